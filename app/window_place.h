#pragma once
// Where a window goes when the system moves it to a display of another
// scale. The system suggests a rectangle on the new display; a window of
// fixed content size keeps its own size, and takes the suggestion's centre,
// so that it stays on the display the system put it on (a window whose
// centre went back over the border would change scale again, and again).
namespace wavenest {

struct PixelRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const PixelRect&) const = default;
};

// The suggestion itself when the sizes agree; otherwise `width` x `height`
// centred where the suggestion is (an odd difference leans up and left).
PixelRect PlaceOnSuggested(const PixelRect& suggested, int width, int height);

}  // namespace wavenest
