#include "ui/wifi_reset.h"

#include "app/windows_command_line.h"
#include "app/working_files.h"

namespace wavenest {

namespace {

bool PlainInsideQuotes(const std::string& text) {
    return !HasControlCharacter(text) && text.find_first_of("\"%!") == std::string::npos;
}

}  // namespace

std::string ResetScriptParameters(const std::string& connectionName) {
    if (connectionName.empty() || !PlainInsideQuotes(connectionName)) return "r ";
    return "r \"" + connectionName + "\"";
}

ResetScriptRun ResetScriptRunIn(const std::string& scriptFolder, const std::string& connectionName) {
    return {"cmd", std::string("/d /v:off /c .\\") + resetScriptName + " " + ResetScriptParameters(connectionName),
            scriptFolder};
}

}  // namespace wavenest
