#include "settings/settings_store.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "app/constants.h"
#include "system/system_operations.h"
#include "system/system_protect.h"
#include "app/utf8_path.h"

#ifndef WAVENEST_DEFAULT_PASSWORD_PREFIX
#define WAVENEST_DEFAULT_PASSWORD_PREFIX "wave"
#endif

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

std::string DefaultPassword(int year) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%04d", ((year % 10000) + 10000) % 10000);
    return std::string(WAVENEST_DEFAULT_PASSWORD_PREFIX) + digits;
}

std::string DefaultPassword() {
    const std::time_t now = std::time(nullptr);
    const std::tm* local = std::localtime(&now);
    return DefaultPassword(local ? local->tm_year + 1900 : 1970);
}

std::string ReadAutostart() {
    const std::string value = ReadRegistryString(runKey, runValueName);
    return value == registryError ? std::string() : value;
}

int EnableAutostart(const std::string& programPath) {
    return WriteRegistryString(runKey, runValueName, "\"" + programPath + "\"");
}

void DisableAutostart() { DeleteRegistryValue(runKey, runValueName); }

}  // namespace wavenest
