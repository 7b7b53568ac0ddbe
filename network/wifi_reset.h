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

// Whether the script is given the adapter's name, and so puts the adapter's
// IPv4 address back to automatic: a fixed address set from the Settings page
// is then gone.
bool ResetScriptNamesAdapter(const std::string& connectionName);

// The environment variable through which the command interpreter gets the
// script's full path.
inline constexpr const char* resetScriptVariable = "WAVENEST_RESET_SCRIPT";

// How the script is started (process creation, no shell verb). A batch file needs the command
// interpreter, which looks for the script's "netsh" in its working folder
// first: it runs in the system folder (an empty directory), where only the
// system's own tools are, and gets the script by its full path. That path is
// the program folder's, which may hold % & ( ) ^ or !: it reaches the
// interpreter only as the value of resetScriptVariable, whose expansion is
// never read again, inside double quotes. /d keeps the registry's AutoRun
// commands from running first and /v:off keeps a DelayedExpansion setting
// from expanding "!" in the name; /s makes the outer quotes go whatever
// stands between them.
struct ResetScriptRun {
    std::string file;        // "cmd"
    std::string parameters;  // /d /v:off /s /c ""%WAVENEST_RESET_SCRIPT%" r "<name>""
    std::string directory;   // empty: the system folder
    std::string scriptPath;  // the value resetScriptVariable must hold for the run
    bool returnsAdapterToDhcp = false;  // the name reached the script
};
ResetScriptRun ResetScriptRunFor(const std::string& scriptPath, const std::string& connectionName);

}  // namespace wavenest
