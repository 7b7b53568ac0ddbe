#include "ui/system_window.h"

namespace wavenest {

// GTK scales its windows itself and suggests no place.
void FollowSuggestedPlaceOnScaleChange(wxTopLevelWindow&) {}

}  // namespace wavenest
