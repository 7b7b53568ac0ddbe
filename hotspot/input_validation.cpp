#include "hotspot/input_validation.h"

#include "language/language_table.h"

namespace wavenest {

namespace {

// Number of bytes of the well-formed UTF-8 sequence starting at text[i], or 0.
std::size_t SequenceLength(std::string_view text, std::size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80           ? 1
                               : (lead >> 5) == 0x06 ? 2
                               : (lead >> 4) == 0x0E ? 3
                               : (lead >> 3) == 0x1E ? 4
                                                     : 0;
    if (length == 0 || text.size() - i < length) return 0;
    for (std::size_t k = 1; k < length; ++k)
        if ((static_cast<unsigned char>(text[i + k]) >> 6) != 0x02) return 0;
    return length;
}

// Every byte of a non-ASCII character is outside both sets, so a byte-wise test
// rejects exactly the texts holding a character outside the set.
bool OnlyCharactersOf(std::string_view text, std::string_view allowed) {
    for (char c : text)
        if (allowed.find(c) == std::string_view::npos) return false;
    return true;
}

}  // namespace

std::size_t Utf16Length(std::string_view utf8) {
    std::size_t units = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t length = SequenceLength(utf8, i);
        units += length == 4 ? 2 : 1;  // beyond U+FFFF: a surrogate pair
        i += length == 0 ? 1 : length;
    }
    return units;
}

int CheckSsid(std::string_view text) {
    const std::size_t length = Utf16Length(text);
    if (length == 0) return rowSsidEmpty;
    if (length > maxInputLength) return rowSsidTooLong;
    if (!OnlyCharactersOf(text, SsidCharacters)) return rowSsidForbiddenCharacter;
    return 0;
}

int CheckPassword(std::string_view text) {
    const std::size_t length = Utf16Length(text);
    if (length < minPasswordLength) return rowPasswordTooShort;
    if (length > maxInputLength) return rowPasswordTooLong;
    if (!OnlyCharactersOf(text, PasswordCharacters)) return rowPasswordForbiddenCharacter;
    return 0;
}

std::string CheckMessage(int row) { return row == 0 ? std::string() : Text(row); }

StartValidation ValidateStartInputs(std::string_view ssid, std::string_view password, int selection) {
    const int ssidRow = CheckSsid(ssid);
    const int passwordRow = CheckPassword(password);
    const int failedRow = ssidRow     ? ssidRow
                          : passwordRow ? passwordRow
                          : selection < 0 ? rowNoConnectionChosen
                                          : 0;
    if (failedRow == 0) return {true, rowValidating, StatusKind::progress, rowValidating, StatusKind::progress};
    // Only the selection message is remembered as the status line's row: after a
    // failed name or password check a change of language redraws the
    // "Validating" line in black, as users of earlier versions know it.
    if (failedRow == rowNoConnectionChosen) return {false, failedRow, StatusKind::error, failedRow, StatusKind::error};
    return {false, failedRow, StatusKind::error, rowValidating, StatusKind::progress};
}

}  // namespace wavenest
