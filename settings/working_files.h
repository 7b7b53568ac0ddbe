#pragma once
// The program's folders and the working files in them, and the start-up step
// that prepares the data folder with the two carried scripts.
#include <string>

namespace wavenest {

inline constexpr const char* settingsFileName = "settings.dat";
inline constexpr const char* wlanInfoFileName = "wlan_info.txt";
inline constexpr const char* runtimeResourcesFolderName = "resources";
inline constexpr const char* resetScriptName = "reset.bat";
inline constexpr const char* windowIconName = "wifi_logo.ico";
inline constexpr const char* connectionListName = "conn.txt";
inline constexpr const char* connectionScriptName = "lconn.vbs";
inline constexpr const char* sharingScriptName = "ics.vbs";
inline constexpr const char* sharingOutputName = "ics_out";
// The adapter's address backup: prefix, the adapter's GUID, suffix.
inline constexpr const char* backupFilePrefix = "backup-tcpip-";
inline constexpr const char* backupFileSuffix = ".txt";

// The two folders, each ending with the platform's separator, and the paths
// of the working files in them.
struct WorkingFiles {
    std::string programFolder;  // beside the executable: settings, driver report, resources
    std::string dataFolder;     // the user's: scripts and their output, the address backup

    std::string SettingsFile() const;      // programFolder "settings.dat"
    std::string WlanInfoFile() const;      // programFolder "wlan_info.txt"
    std::string ResourcesFolder() const;   // programFolder "resources" sep
    std::string ResetScript() const;       // programFolder "resources" sep "reset.bat"
    std::string WindowIcon() const;        // programFolder "resources" sep "wifi_logo.ico"
    std::string ConnectionList() const;    // dataFolder "conn.txt"
    std::string ConnectionScript() const;  // dataFolder "lconn.vbs"
    std::string SharingScript() const;     // dataFolder "ics.vbs"
    std::string SharingOutput() const;     // dataFolder "ics_out"
    // dataFolder "backup-tcpip-" GUID ".txt"
    std::string BackupFile(const std::string& hostedAdapterGuid) const;
};

// dataFolder from this process's environment: "AppData" + "Wavenest" when
// that variable is set, else the XDG data home (or ~/.local/share) + "Wavenest".
std::string DataFolderFromEnvironment();

// Both folders of this process: the executable's folder and the data folder.
WorkingFiles ProcessWorkingFiles();

// True when the path names an existing directory.
bool IsDirectory(const std::string& path);

// Writes the carried resource `resourceId` to `path`, replacing any file there,
// byte for byte. False when the resource is unknown or the file cannot be written.
bool WriteResourceToFile(const std::string& path, int resourceId);

// Replaces "wlan_info.txt" with the driver report's text. False when it could
// not be written.
bool WriteDriverReport(const WorkingFiles& files, const std::string& report);

// Creates the data folder (one level) when it is not a directory, then writes
// both scripts into it afresh. Silent: a folder that cannot be made (a plain
// file in its place, say) leaves the step undone and writes nothing.
void PrepareDataFolder(const WorkingFiles& files);

}  // namespace wavenest
