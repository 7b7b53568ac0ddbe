#pragma once
// The settings the window acts on besides its check boxes: read from the
// settings file and the registry at start-up, or limits of this run.
#include <optional>
#include <string>

namespace wavenest {

struct SettingsFlags {
    bool autoRefreshClients = true;  // "Enable auto-refresh of connected clients list"
    // Set by the settings load; each is acted on once by the one-second tick.
    bool startHotspotWithProgram = false;
    bool checkForUpdates = false;
    bool showUpdateDialog = true;  // "ShowUpdateDialog" is not "0"
    bool resetDone = false;        // one Wi-Fi reset per run
    // The saved shared-connection field, chosen once the connection list is
    // read (the first run's: the automatic item).
    std::optional<std::string> savedConnection;
};

}  // namespace wavenest
