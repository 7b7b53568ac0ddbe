#pragma once
// The settings the window acts on besides its check boxes: read from the
// settings file and the registry at start-up, or limits of this run.
namespace wavenest {

struct SettingsFlags {
    bool autoRefreshClients = true;  // "Enable auto-refresh of connected clients list"
    // Set by the settings load; each is acted on once by the one-second tick.
    bool startHotspotWithProgram = false;
    bool checkForUpdates = false;
    bool showUpdateDialog = true;  // "ShowUpdateDialog" is not "0"
    bool resetDone = false;        // one Wi-Fi reset per run
};

}  // namespace wavenest
