#include "settings/working_files.h"

#include <filesystem>

#include "app/paths.h"
#include "system/system_operations.h"
#include "app/utf8_path.h"
#include "resources/resource_bytes.h"

namespace wavenest {

std::string WorkingFiles::SettingsFile() const { return programFolder + settingsFileName; }
std::string WorkingFiles::WlanInfoFile() const { return programFolder + wlanInfoFileName; }
std::string WorkingFiles::ResourcesFolder() const {
    return programFolder + runtimeResourcesFolderName + PathSeparator();
}

std::string WorkingFiles::ResetScript() const {
    return ResourcesFolder() + resetScriptName;
}
std::string WorkingFiles::WindowIcon() const {
    return programFolder + runtimeResourcesFolderName + PathSeparator() + windowIconName;
}
std::string WorkingFiles::ConnectionList() const { return dataFolder + connectionListName; }
std::string WorkingFiles::ConnectionScript() const { return dataFolder + connectionScriptName; }
std::string WorkingFiles::SharingScript() const { return dataFolder + sharingScriptName; }
std::string WorkingFiles::SharingOutput() const { return dataFolder + sharingOutputName; }
std::string WorkingFiles::BackupFile(const std::string& hostedAdapterGuid) const {
    return userDataFolder + backupFilePrefix + hostedAdapterGuid + backupFileSuffix;
}

std::string DataFolderFromEnvironment() {
    return DataFolderFrom(EnvironmentVariable("AppData"), EnvironmentVariable("XDG_DATA_HOME"),
                          EnvironmentVariable("HOME"));
}

WorkingFiles ProcessWorkingFiles() {
    return {ProgramFolderFrom(ExecutablePath()), ProtectedWorkFolder(), DataFolderFromEnvironment()};
}

bool IsDirectory(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_directory(PathFromUtf8(path), error);
}

bool WriteResourceToFile(const std::string& path, int resourceId) {
    const std::string_view bytes = ResourceBytes(resourceId);
    if (bytes.empty()) return false;
    return WriteWholeFile(path, bytes);
}

bool WriteDriverReport(const WorkingFiles& files, const std::string& report) {
    return WriteWholeFile(files.WlanInfoFile(), report);
}

void PrepareDataFolder(const WorkingFiles& files) {
    if (files.dataFolder.empty() || !SecureWorkFolder(files.dataFolder)) return;
    // New files, which take the folder's access list; a file someone made
    // there earlier would keep its own (and a second name) when written over.
    for (const auto& [path, resource] : {std::pair{files.SharingScript(), sharingScriptResource},
                                         std::pair{files.ConnectionScript(), connectionScriptResource}}) {
        std::error_code error;
        std::filesystem::remove(PathFromUtf8(path), error);
        WriteResourceToFile(path, resource);
    }
}

}  // namespace wavenest
