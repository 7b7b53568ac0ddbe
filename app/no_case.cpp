#include "app/no_case.h"

#include <cstdint>

#include "app/utf16.h"

namespace wavenest {

namespace {

// Upper and lower case alternate within [first, last]: the upper case letter
// on the code points of the same parity as `first`.
constexpr bool InAlternatingRun(char32_t c, char32_t first, char32_t last) {
    return c >= first && c <= last && ((c - first) % 2 == 0);
}

// The code point at text[i], advancing i; a byte that is not UTF-8 stands
// for itself, outside Unicode, so that it equals only the same stray byte.
char32_t NextCodePoint(std::string_view text, std::size_t& i) {
    const std::size_t at = i;
    return NextUtf8CodePoint(text, i).value_or(0x110000 + static_cast<std::uint8_t>(text[at]));
}

}  // namespace

char32_t FoldCase(char32_t c) {
    if (c < 0x80) return c >= 'A' && c <= 'Z' ? c + 0x20 : c;
    // Latin-1: À to Þ but ×; µ folds to Greek mu.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
    if (c == 0xB5) return 0x3BC;
    // Latin Extended-A.
    if (InAlternatingRun(c, 0x100, 0x12F) || InAlternatingRun(c, 0x132, 0x137) ||
        InAlternatingRun(c, 0x139, 0x148) || InAlternatingRun(c, 0x14A, 0x177) ||
        InAlternatingRun(c, 0x179, 0x17E))
        return c + 1;
    if (c == 0x178) return 0xFF;   // Ÿ
    if (c == 0x17F) return 's';    // long s
    // Latin Extended-B: the Vietnamese horned letters, the caron and
    // comma-below letters of Romanian and others.
    if (c == 0x1A0 || c == 0x1AF || c == 0x1F4) return c + 1;  // Ơ Ư Ǵ
    if (InAlternatingRun(c, 0x1CD, 0x1DC) || InAlternatingRun(c, 0x1DE, 0x1EF) ||
        InAlternatingRun(c, 0x1F8, 0x21F) || InAlternatingRun(c, 0x222, 0x233))
        return c + 1;
    // Greek.
    if (c == 0x386) return 0x3AC;
    if (c >= 0x388 && c <= 0x38A) return c + 0x25;
    if (c == 0x38C) return 0x3CC;
    if (c == 0x38E || c == 0x38F) return c + 0x3F;
    if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 0x20;
    if (c == 0x3C2) return 0x3C3;  // final sigma
    if (InAlternatingRun(c, 0x3D8, 0x3EF)) return c + 1;
    // Cyrillic.
    if (c >= 0x400 && c <= 0x40F) return c + 0x50;
    if (c >= 0x410 && c <= 0x42F) return c + 0x20;
    if (InAlternatingRun(c, 0x460, 0x481) || InAlternatingRun(c, 0x48A, 0x4BF) ||
        InAlternatingRun(c, 0x4D0, 0x52F))
        return c + 1;
    if (InAlternatingRun(c, 0x4C1, 0x4CE)) return c + 1;
    if (c == 0x4C0) return 0x4CF;
    // Latin Extended Additional, Vietnamese among them (ẞ folds to ß).
    if (InAlternatingRun(c, 0x1E00, 0x1E95) || InAlternatingRun(c, 0x1EA0, 0x1EFF)) return c + 1;
    if (c == 0x1E9E) return 0xDF;
    return c;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size())
        if (FoldCase(NextCodePoint(a, i)) != FoldCase(NextCodePoint(b, j))) return false;
    return i == a.size() && j == b.size();
}

std::string ToLowerAscii(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

std::string ToUpperAscii(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace wavenest
