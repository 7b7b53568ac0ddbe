#include "settings/settings_store.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "app/constants.h"
#include "system/system_operations.h"
#include "system/system_protect.h"
#include "system/system_security.h"
#include "app/utf8_path.h"

namespace wavenest {

namespace {

constexpr std::size_t settingsReadLimit = 64 * 1024;

}  // namespace

bool ReplaceFileContent(const std::string& path, const std::string& content) {
    const std::string temp = path + ".new";
    std::error_code ignored;
    {
        std::ofstream out = OpenToReplace(temp);
        if (!out) return false;  // nothing of ours to clean up
        out.write(content.data(), static_cast<std::streamsize>(content.size()));
        out.close();
        if (!out) {
            std::filesystem::remove(PathFromUtf8(temp), ignored);
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(PathFromUtf8(temp), PathFromUtf8(path), error);
    if (error) {
        std::filesystem::remove(PathFromUtf8(temp), ignored);
        return false;
    }
    return true;
}

bool SaveSettingsFile(const std::string& path, SavedSettings settings) {
    const auto protectedPassword = ProtectForUser(settings.password);
    settings.password = protectedPassword.value_or(std::string());
    return ReplaceFileContent(path, BuildSettingsLine(settings));
}

SettingsFileRead LoadSettingsFile(const std::string& path) {
    SettingsFileRead read;
    std::error_code error;
    const auto status = std::filesystem::status(PathFromUtf8(path), error);
    if (error || !std::filesystem::exists(status)) return read;
    read.state = SettingsFileState::unreadable;
    if (std::filesystem::is_directory(status)) return read;
    std::ifstream in = OpenToRead(path);
    if (!in) return read;
    std::string text(settingsReadLimit, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    read.state = SettingsFileState::loaded;
    read.settings = ParseSettingsText(text);
    if (read.settings.password) read.settings.password = UnprotectForUser(*read.settings.password);
    return read;
}

std::string DefaultPassword() {
    constexpr std::size_t alphabetSize = DefaultPasswordAlphabet.size();
    // The largest multiple of the alphabet's size that a byte holds: bytes at
    // or above it are drawn again, so that every character is equally likely.
    constexpr unsigned acceptBelow = 256 / alphabetSize * alphabetSize;
    std::string password;
    unsigned char pool[64];
    std::size_t used = sizeof pool;
    std::size_t drawn = 0;
    while (drawn < defaultPasswordGroups * defaultPasswordGroupLength) {
        if (used == sizeof pool) {
            if (!FillWithSystemRandom(pool, sizeof pool)) return std::string();
            used = 0;
        }
        const unsigned byte = pool[used++];
        if (byte >= acceptBelow) continue;
        if (drawn > 0 && drawn % defaultPasswordGroupLength == 0) password += defaultPasswordSeparator;
        password += DefaultPasswordAlphabet[byte % alphabetSize];
        ++drawn;
    }
    return password;
}

std::string ReadAutostart() {
    const std::string value = ReadRegistryString(runKey, runValueName);
    return value == registryError ? std::string() : value;
}

bool ProgramWritableByOthers(const WorkingFiles& files, const std::string& programPath) {
    for (const std::string& path : {files.programFolder, programPath, files.ResourcesFolder(), files.ResetScript()})
        if (WritableByOthers(path)) return true;
    return false;
}

int EnableAutostart(const std::string& programPath) {
    return WriteRegistryString(runKey, runValueName, "\"" + programPath + "\"");
}

void DisableAutostart() { DeleteRegistryValue(runKey, runValueName); }

}  // namespace wavenest
