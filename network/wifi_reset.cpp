#include "network/wifi_reset.h"

#include "app/windows_command_line.h"

namespace wavenest {

namespace {

bool PlainInsideQuotes(const std::string& text) {
    return !HasControlCharacter(text) && text.find_first_of("\"%!") == std::string::npos;
}

}  // namespace

bool ResetScriptNamesAdapter(const std::string& connectionName) {
    return !connectionName.empty() && PlainInsideQuotes(connectionName);
}

std::string ResetScriptParameters(const std::string& connectionName) {
    if (!ResetScriptNamesAdapter(connectionName)) return "r ";
    return "r \"" + connectionName + "\"";
}

ResetScriptRun ResetScriptRunFor(const std::string& scriptPath, const std::string& connectionName) {
    const std::string command =
        "\"%" + std::string(resetScriptVariable) + "%\" " + ResetScriptParameters(connectionName);
    return {"cmd", "/d /v:off /s /c \"" + command + "\"", std::string(), scriptPath,
            ResetScriptNamesAdapter(connectionName)};
}

}  // namespace wavenest
