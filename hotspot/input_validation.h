#pragma once
// The checks on the network name, the password and the shared-connection
// selection that run before a hotspot is created. Texts are UTF-8 as the
// controls hold them; results are rows of the language table.
#include <cstddef>
#include <string>
#include <string_view>

#include "language/status_line.h"
#include "language/text_rows.h"

namespace wavenest {

// Characters allowed in a network name and in a password.
inline constexpr std::string_view SsidCharacters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-.:";
inline constexpr std::string_view PasswordCharacters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789*-+~!?,.;:|=_)(*&@$";

inline constexpr int maxInputLength = 30;
inline constexpr int minPasswordLength = 8;

// Length of a UTF-8 text in UTF-16 code units, as the edit control counts it.
// A byte that does not start a well-formed sequence counts as one unit.
std::size_t Utf16Length(std::string_view utf8);

// 0 when the name is acceptable, else rowSsidEmpty, rowSsidTooLong (over 30)
// or rowSsidForbiddenCharacter (a character outside SsidCharacters). Length is judged before characters.
int CheckSsid(std::string_view text);

// 0 when the password is acceptable, else rowPasswordTooShort (under 8),
// rowPasswordTooLong (over 30) or rowPasswordForbiddenCharacter (a character
// outside PasswordCharacters). Length is judged before characters.
int CheckPassword(std::string_view text);

// The message of a check's row in the current language; empty for 0.
std::string CheckMessage(int row);

// The network name and password as they were checked: a start uses this copy
// to the end, whatever the text boxes hold by then.
struct CheckedHotspotInputs {
    std::string ssid;
    std::string key;
};

// Where the status line stands after the checks at the start of a hotspot start.
struct StartValidation {
    bool passed = false;  // all three checks passed: the start goes on
    int shownRow = 0;     // rowValidating in black when passed, else the first failing message in red
    StatusKind shownKind = StatusKind::progress;  // progress (black) when passed, else error (red)
    int statusRow = 0;    // what a change of language redraws
    StatusKind statusKind = StatusKind::progress;
};

// Runs the name, password and selection checks in that order (all of them; the
// first failure is the one shown). selection is the choice's selected index,
// negative when nothing is selected.
StartValidation ValidateStartInputs(std::string_view ssid, std::string_view password, int selection);

}  // namespace wavenest
