#include "app/window_place.h"

namespace wavenest {

PixelRect PlaceOnSuggested(const PixelRect& suggested, int width, int height) {
    if (width <= 0 || height <= 0) return suggested;  // nothing known of its own size
    const auto leaning = [](int difference) { return difference >= 0 ? difference / 2 : (difference - 1) / 2; };
    return {suggested.left + leaning(suggested.width - width), suggested.top + leaning(suggested.height - height),
            width, height};
}

}  // namespace wavenest
