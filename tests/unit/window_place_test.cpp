// Where the window goes when the system moves it to a display of another scale.
#include "app/window_place.h"

#include <gtest/gtest.h>

#include <cstdlib>

using wavenest::PixelRect;

TEST(WindowPlace, TheSuggestionsCentreKeepsTheWindowOnTheNewDisplay) {
    struct Case {
        const char* name;
        PixelRect suggested;
        int width, height;
        PixelRect expected;
    };
    const Case cases[] = {
        {"the same size: the suggestion itself", {1900, 100, 612, 510}, 612, 510, {1900, 100, 612, 510}},
        {"a frame a few pixels larger", {1900, 100, 612, 510}, 616, 514, {1898, 98, 616, 514}},
        {"a frame a few pixels smaller", {1900, 100, 612, 510}, 608, 506, {1902, 102, 608, 506}},
        {"an odd difference leans up and left", {1900, 100, 612, 510}, 615, 511, {1898, 99, 615, 511}},
        {"on a display left of the first", {-1300, -40, 420, 360}, 412, 352, {-1296, -36, 412, 352}},
        {"no size of its own: the suggestion", {10, 20, 300, 200}, 0, 0, {10, 20, 300, 200}},
    };
    for (const Case& c : cases) {
        const PixelRect placed = wavenest::PlaceOnSuggested(c.suggested, c.width, c.height);
        EXPECT_EQ(placed, c.expected) << c.name << ": " << placed.left << "," << placed.top << " " << placed.width
                                      << "x" << placed.height;
        // The centre stays within half a pixel of the suggestion's.
        EXPECT_LE(std::abs((2 * placed.left + placed.width) - (2 * c.suggested.left + c.suggested.width)), 1) << c.name;
    }
}
