#pragma once
// "settings.dat" on disk, the first-run defaults and the start-with-Windows
// value. The line format itself is settings_format.h's; the password is
// protected for the user on the way out and opened on the way in
// (system_protect.h), so it is never in the file in clear.
#include <string>
#include <string_view>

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

// The first-run password: four groups of four characters drawn from the
// system's random source, joined by '-' ("k7hx-9dme-..."), some 72 bits. The
// alphabet leaves out every character that reads or sounds like another
// (0 O o, 1 l I i, 5 S s, 2 Z z, 8 B b, g q for 9, upper case at all), so that the
// password can be read aloud and typed from a glance. Empty when the random
// source failed: the start's length check then says so, and no guessable
// password is ever made up in its place.
inline constexpr std::string_view DefaultPasswordAlphabet = "acdefhjkmnprtuvwxy34679";
inline constexpr std::size_t defaultPasswordGroups = 4;
inline constexpr std::size_t defaultPasswordGroupLength = 4;
inline constexpr char defaultPasswordSeparator = '-';
std::string DefaultPassword();

// ---- Start with Windows (the "Wavenest" value of the Run key) ----

// The Run value's text; empty when it is missing or unreadable.
std::string ReadAutostart();
// True when anyone but the administrators may change what the Run value
// would start in every user's session, elevated: the program's folder, the
// executable `programPath`, its resources folder or the reset script in it
// (system_security.h's WritableByOthers). The program then refuses to start
// with Windows.
bool ProgramWritableByOthers(const WorkingFiles& files, const std::string& programPath);
// Writes the program's full path, in double quotes, with no arguments.
// The registry's answer (1 written, 0 or -1 refused).
int EnableAutostart(const std::string& programPath);
void DisableAutostart();

}  // namespace wavenest
