#pragma once
// What a top-level window needs from the system beyond the toolkit. Part of
// the seam to the operating system: one header, one implementation per
// platform.
class wxTopLevelWindow;

namespace wavenest {

// When the system moves `window` to a display of another scale, it is placed
// on the rectangle the system suggests (app/window_place.h) after it has
// sized itself for the new scale. Windows only; GTK suggests nothing.
void FollowSuggestedPlaceOnScaleChange(wxTopLevelWindow& window);

}  // namespace wavenest
