#pragma once
// "settings.dat" on disk, the first-run defaults and the start-with-Windows
// value. The line format itself is settings_format.h's; the password is
// protected for the user on the way out and opened on the way in
// (system_protect.h), so it is never in the file in clear.
#include <string>

#include "app/settings_format.h"
#include "settings/working_files.h"

namespace wavenest {

inline constexpr const char* defaultNetworkName = "my.Hotspot";

// Replaces the file's content with `content` so that the old content survives
// any failure: written whole beside it ("<path>.new"), then renamed over it.
// False when anything failed; the old file is then as it was.
bool ReplaceFileContent(const std::string& path, const std::string& content);

// Writes the settings; `settings.password` is the password in clear and is
// stored protected. A password that cannot be protected is stored empty,
// never in clear. False when the file could not be written.
bool SaveSettingsFile(const std::string& path, SavedSettings settings);

enum class SettingsFileState {
    missing,     // no file: the first-run defaults apply
    unreadable,  // it exists but cannot be opened
    loaded,
};

struct SettingsFileRead {
    SettingsFileState state = SettingsFileState::missing;
    LoadedSettings settings;  // the password opened (clear), see UnprotectForUser
};

// Reads the file's first line (at most 64 KiB are looked at).
SettingsFileRead LoadSettingsFile(const std::string& path);

// The first-run password: the build's four-letter prefix and the year as four
// digits; eight characters.
std::string DefaultPassword(int year);
// The same with the current year in local time.
std::string DefaultPassword();

// ---- Start with Windows (the "Wavenest" value of the Run key) ----

// The Run value's text; empty when it is missing or unreadable.
std::string ReadAutostart();
// Writes the program's full path, in double quotes, with no arguments.
// The registry's answer (1 written, 0 or -1 refused).
int EnableAutostart(const std::string& programPath);
void DisableAutostart();

}  // namespace wavenest
