// UTF-8 <-> UTF-16: every input converts; well-formed text survives the round
// trip in both directions. Made-whole UTF-8 is what the round trip gives, and
// every text equals itself without regard to case.
#include "app/no_case.h"
#include "app/utf16.h"
#include "fuzz_input.h"

using namespace wavenest;
using namespace wavenest::fuzz;

namespace {

bool WellFormedUtf16(std::u16string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF) {
            if (i + 1 >= text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF) return false;
            ++i;
        } else if (c >= 0xDC00 && c <= 0xDFFF) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes = Text(data, size);
    const std::u16string wide = Utf8ToUtf16(bytes);
    Require(WellFormedUtf16(wide), "UTF-8 gave malformed UTF-16");
    const std::string narrow = Utf16ToUtf8(wide);
    Require(Utf8ToUtf16(narrow) == wide, "UTF-8 -> UTF-16 -> UTF-8 is not stable");
    // For well-formed UTF-8 (what the UTF-16 gives back) the trip is exact.
    Require(Utf16ToUtf8(Utf8ToUtf16(narrow)) == narrow, "UTF-8 round trip", narrow);
    Require(ValidUtf8(bytes) == narrow, "made-whole UTF-8 differs from the round trip", bytes);
    Require(EqualsNoCase(bytes, bytes), "a text differs from itself without regard to case", bytes);

    std::u16string units(size / 2, u'\0');
    for (std::size_t i = 0; i < units.size(); ++i)
        units[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
    const std::u16string back = Utf8ToUtf16(Utf16ToUtf8(units));
    if (WellFormedUtf16(units)) Require(back == units, "UTF-16 round trip");
    Require(WellFormedUtf16(back), "UTF-16 -> UTF-8 -> UTF-16 is malformed");
    return 0;
}
