#pragma once
// What the Settings page's Wi-Fi reset hands to its script.
#include <string>

namespace wavenest {

// The script's parameters: "r", a space and the hosted adapter's connection
// name in double quotes, as one argument. The name comes from the registry,
// so it is passed only when every character of it stays plain text inside
// double quotes for the command interpreter: no double quote (which would end
// the quoting), no % or ! (variable expansion), no control character. Any
// other name, and the empty name, gives "r " alone: the script then resets
// the hosted network without the adapter step.
std::string ResetScriptParameters(const std::string& connectionName);

// How the shell starts the script. A batch file needs the command
// interpreter; it is started in the script's own folder by a relative name, so
// that the program folder's path (which may hold % or &) is never read by it,
// with /d so that no AutoRun command of the registry runs first and /v:off so
// that a DelayedExpansion setting cannot expand "!" in the name.
struct ResetScriptRun {
    std::string file;        // "cmd"
    std::string parameters;  // /d /v:off /c .\reset.bat r "<name>"
    std::string directory;   // the script's folder
};
ResetScriptRun ResetScriptRunIn(const std::string& scriptFolder, const std::string& connectionName);

}  // namespace wavenest
