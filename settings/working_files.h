#pragma once
// The program's folders and the working files in them, and the start-up step
// that prepares the protected working folder with the two carried scripts.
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
// The adapter's address backup an earlier version kept in the user's data
// folder: prefix, the adapter's GUID, suffix. Read as data only (never
// imported), then removed once its values are restored.
inline constexpr const char* backupFilePrefix = "backup-tcpip-";
inline constexpr const char* backupFileSuffix = ".txt";

// The two folders, each ending with the platform's separator, and the paths
// of the working files in them.
struct WorkingFiles {
    std::string programFolder;  // beside the executable: settings, driver report, resources
    // The protected working folder (ProtectedWorkFolder(): only administrators
    // can write there): the scripts the program runs and their answers.
    std::string dataFolder;
    // The user's own data folder, where an earlier version kept the scripts
    // and the address backup: nothing there is run; an old backup is read.
    std::string userDataFolder;

    std::string SettingsFile() const;      // programFolder "settings.dat"
    std::string WlanInfoFile() const;      // programFolder "wlan_info.txt"
    std::string ResourcesFolder() const;   // programFolder "resources" sep
    std::string ResetScript() const;       // programFolder "resources" sep "reset.bat"
    std::string WindowIcon() const;        // programFolder "resources" sep "wifi_logo.ico"
    std::string ConnectionList() const;    // dataFolder "conn.txt"
    std::string ConnectionScript() const;  // dataFolder "lconn.vbs"
    std::string SharingScript() const;     // dataFolder "ics.vbs"
    std::string SharingOutput() const;     // dataFolder "ics_out"
    // userDataFolder "backup-tcpip-" GUID ".txt": an earlier version's backup
    std::string BackupFile(const std::string& hostedAdapterGuid) const;
};

// userDataFolder from this process's environment: "AppData" + "Wavenest" when
// that variable is set, else the XDG data home (or ~/.local/share) + "Wavenest".
std::string DataFolderFromEnvironment();

// The folders of this process: the executable's folder, the protected
// working folder and the user's data folder.
WorkingFiles ProcessWorkingFiles();

// True when the path names an existing directory.
bool IsDirectory(const std::string& path);

// Writes the carried resource `resourceId` to `path`, replacing any file there,
// byte for byte. False when the resource is unknown or the file cannot be written.
bool WriteResourceToFile(const std::string& path, int resourceId);

// Replaces "wlan_info.txt" with the driver report's text. False when it could
// not be written.
bool WriteDriverReport(const WorkingFiles& files, const std::string& report);

// Makes the protected working folder (or takes an existing one over, its
// owner and access list set again), then writes both scripts into it afresh,
// each a new file. Silent: a folder that cannot be made or secured (a
// junction or a plain file in its place, say) leaves the step undone and
// writes nothing; what is there is then never run or read.
void PrepareDataFolder(const WorkingFiles& files);

}  // namespace wavenest
