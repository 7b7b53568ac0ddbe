#pragma once
// The line format of "settings.dat": nine fields, each followed by "$$#",
// on one line with nothing after the last separator. The password field is
// handled here as an opaque text: protecting it is the system seam's job.
#include <optional>
#include <string>
#include <vector>

namespace wavenest {

inline constexpr const char* settingsSeparator = "$$#";
inline constexpr const char* autoConnectionField = "_auto*";
inline constexpr const char* noConnectionField = "_none*";

struct SavedSettings {
    std::string networkName;
    std::string password;          // already protected by the caller
    std::string sharedConnection;  // field 3, encoded by EncodeSharedChoice
    int remember = 0;
    int startWithProgram = 0;
    int language = 0;
    int updateCheck = 0;
    int keepActive = 0;
    int autoRefresh = 0;
};

// Builds the line. A text field that would break the format (one holding
// "$$#", which would shift every later field, or a line end, which would cut
// the line) is not written as it is: field 3 is saved as "_auto*", fields 1
// and 2 as empty texts, so the other settings survive.
std::string BuildSettingsLine(const SavedSettings& settings);

// What a file's first line holds. A field is absent when the line ends before
// its separator; the window leaves the matching control alone.
struct LoadedSettings {
    std::optional<std::string> networkName;
    std::optional<std::string> password;
    std::optional<std::string> sharedConnection;
    std::optional<bool> remember;          // "1" ticks, anything else clears
    std::optional<bool> startWithProgram;
    std::optional<int> language;           // always 0 to 4: anything else loads as 0
    std::optional<bool> updateCheck;
    std::optional<bool> keepActive;
    std::optional<bool> autoRefresh;
};

// Reads the first line of the file's text (up to the first CR or LF). Only
// complete fields count; text after the last separator, fields beyond the
// ninth and further lines are ignored.
LoadedSettings ParseSettingsText(const std::string& fileText);

// Field 3 from the shared-connection choice: "_auto*" for the automatic item
// (item 0 of more than two), "_none*" for the ad hoc item (the last), else
// the selected item's text (empty when nothing is selected).
std::string EncodeSharedChoice(const std::vector<std::string>& items, int selected);

// The item field 3 selects: "_none*" the last, "_auto*" item 0, a name the
// first item equal to it without regard to case, anything else item 0. -1
// when there are no items.
int DecodeSharedChoice(const std::string& field, const std::vector<std::string>& items);

}  // namespace wavenest
