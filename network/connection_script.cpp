// The connection script's run, on its own: the waiting run it uses comes
// with the window's layer on the simulated host.
#include "network/connection_file.h"
#include "network/sharing.h"
#include "system/system_operations.h"

namespace wavenest {

int RunConnectionScript(const std::string& dataFolder, int pauseMs) {
    const std::string script = dataFolder + connectionScriptName;
    if (!IsProtectedFolder(dataFolder) || !IsProtectedFile(script)) return -1;
    return RunSystemTool(sharingScriptHost, ConnectionScriptParameters(script), dataFolder, pauseMs);
}

}  // namespace wavenest
