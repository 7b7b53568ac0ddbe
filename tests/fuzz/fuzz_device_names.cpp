// A name sent by a Wi-Fi client, made showable: whatever the bytes, the
// result is well-formed UTF-8 without a control or bidirectional character,
// at most the longest name's code points, and showing it again changes
// nothing.
#include <cstddef>
#include <cstdint>
#include <string>

#include "hotspot/device_names.h"
#include "fuzz_input.h"

using wavenest::fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string sent = wavenest::fuzz::Text(data, size);
    const std::string shown = wavenest::ShowableDeviceName(sent);
    std::size_t codePoints = 0;
    for (std::size_t i = 0; i < shown.size();) {
        const auto lead = static_cast<unsigned char>(shown[i]);
        const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x06 ? 2 : (lead >> 4) == 0x0E ? 3 : 4;
        Require(!(lead >= 0x80 && lead < 0xC2) && lead <= 0xF4 && i + length <= shown.size(), "not UTF-8", shown);
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(shown[i + k]);
            Require((next >> 6) == 0x02, "not UTF-8", shown);
            c = (c << 6) | (next & 0x3F);
        }
        const bool control = c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029;
        const bool bidi = c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
                          (c >= 0x2066 && c <= 0x2069);
        Require(!control && !bidi && !(c >= 0xD800 && c <= 0xDFFF), "an unshowable character kept", shown);
        ++codePoints;
        i += length;
    }
    Require(codePoints <= wavenest::longestDeviceName, "too long", shown);
    Require(wavenest::ShowableDeviceName(shown) == shown, "not settled after one pass", shown);
    return 0;
}
