#include "hotspot/start_failure.h"

#include <cctype>
#include <string>
#include <string_view>

namespace wavenest {

namespace {

constexpr std::string_view englishInvalidState =
    "The group or resource is not in the correct state to perform the requested operation";

// The message's first line without the blanks around it: netsh prints it as
// a line of its own.
std::string_view FirstLine(std::string_view text) {
    text = text.substr(0, text.find_first_of("\r\n"));
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// Punctuation is where the console's code page and the system's message part:
// the French message's typographic apostrophe (U+2019) is not in code page
// 850, so piped output carries another character in its place. The letters
// and digits are compared alone (ASCII ones without case); the ASCII marks,
// the blanks, the general punctuation block (U+2000-U+206F, quotes and dashes),
// the no-break space, the guillemets and the replacement character are left
// out on both sides.
std::string Skeleton(std::string_view text) {
    std::string kept;
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80) {
            if (std::isalnum(byte)) kept += static_cast<char>(std::tolower(byte));
            ++i;
            continue;
        }
        const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        const std::string_view sequence = text.substr(i, length);
        i += sequence.size();
        unsigned codePoint = length == 1 ? 0xFFFD : byte & (0x7F >> length);
        for (std::size_t k = 1; k < sequence.size(); ++k)
            codePoint = (codePoint << 6) | (static_cast<unsigned char>(sequence[k]) & 0x3F);
        const bool mark = (codePoint >= 0x2000 && codePoint <= 0x206F) || codePoint == 0xA0 || codePoint == 0xAB ||
                          codePoint == 0xBB || codePoint == 0xFFFD;
        if (!mark) kept += sequence;
    }
    return kept;
}

// Some complete line holds the message, punctuation aside.
bool LineHolds(std::string_view output, std::string_view message) {
    const std::string wanted = Skeleton(message);
    if (wanted.empty()) return false;
    for (std::size_t end = output.find('\n'); end != std::string_view::npos; end = output.find('\n')) {
        if (Skeleton(output.substr(0, end)).find(wanted) != std::string::npos) return true;
        output.remove_prefix(end + 1);
    }
    return false;
}

}  // namespace

bool StartFailedForAdapterState(const std::string& output, const std::string& systemMessage) {
    return LineHolds(output, FirstLine(systemMessage)) || LineHolds(output, englishInvalidState);
}

}  // namespace wavenest
