// The script host (cscript, the console host; wscript, the windowed one). It
// cannot run VBScript: it recognises the program's two scripts by their file
// name and does what they do against the machine's state.
#include "simhost/tool.h"

#include "system/system_operations.h"
#include "app/windows_command_line.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <fstream>

namespace simhost {
namespace {

const char* const banner =
    "Microsoft (R) Windows Script Host Version 5.812\n"
    "Copyright (C) Microsoft Corporation. All rights reserved.\n\n";

std::string BaseName(const std::string& path) {
    const auto slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string FullPath(const std::string& path) {
    // Absolute: "/..." on Linux, "C:\..." when the tools run on Windows.
    if (!path.empty() && path[0] == '/') return path;
    if (path.size() > 2 && path[1] == ':' && (path[2] == '\\' || path[2] == '/')) return path;
    char cwd[PATH_MAX];
    if (!::getcwd(cwd, sizeof cwd)) return path;
    return std::string(cwd) + "/" + path;
}

// WScript.Echo: a line on the console host; the windowed host would show a
// message box, which stands in here as a line on stdout too.
void Echo(const std::string& line) { Out(line + "\n"); }

int ConnectionList(const Json& machine) {
    // Written where the script runs, as the script does.
    std::string text;
    for (const auto& c : machine.value("connections", Json::array())) {
        const std::string name = c.value("name", std::string());
        const std::string product = c.value("productName", std::string());
        if (c.value("adapterType", std::string("Ethernet 802.3")) != "Ethernet 802.3") continue;
        if (name.empty() || product == "Microsoft Hosted Network Virtual Adapter" ||
            product == "Microsoft Wavenest Miniport Adapter")
            continue;
        const long long metric = c.value("metric", -1LL);
        const bool withMetric = metric >= 0 && metric < 500;
        const std::string fields[] = {withMetric ? "[INTCON]" : "[NETCON]", name, product,
                                      std::to_string(c.value("status", 0)), std::to_string(c.value("index", 0)),
                                      withMetric ? std::to_string(metric) : "-1"};
        for (const auto& f : fields) text += f + "-%>";
        text += "\r\n";
    }
    std::ofstream out("conn.txt", std::ios::binary | std::ios::trunc);
    if (!out) {
        Err(FullPath("lconn.vbs") + "(1, 1) Microsoft VBScript runtime error: Permission denied\n");
        return 1;
    }
    // CreateTextFile(..., False): the system's ANSI code page, not Unicode.
    out << wavenest::Utf8ToAnsi(text);
    return 0;
}

// The connections the sharing manager enumerates: every adapter's connection,
// and the hosted network's while its adapter exists (the mode is allowed).
std::vector<std::string> SharingConnections(const Json& machine) {
    std::vector<std::string> names;
    for (const auto& c : machine.value("connections", Json::array()))
        if (!c.value("name", std::string()).empty()) names.push_back(c.value("name", std::string()));
    if (HostedNetworkAvailable(machine))
        names.push_back(machine["hostedNetwork"].value("connectionName", std::string()));
    return names;
}

int Sharing(const std::string& dir, const std::string& scriptPath, const std::vector<std::string>& args,
            bool console) {
    if (args.empty()) {
        Echo("Error_001x1: Invalid usage of Internet Connection Sharing Service(ICS).");
        return 0;
    }
    if (args.size() < 3) {
        Err(scriptPath + "(12, 1) Microsoft VBScript runtime error: Subscript out of range\n");
        return 1;
    }
    const std::string& publicName = args[0];
    const std::string& privateName = args[1];
    const std::string& operation = args[2];
    const bool enable = SameText(operation, "true");
    if (!enable && !SameText(operation, "false")) {
        Err(scriptPath + "(30, 13) Microsoft VBScript runtime error: Type mismatch: '[string: \"" + operation +
            "\"]'\n");
        return 1;
    }
    enum class Result { Done, NotInstalled, NotFound, Refused } result = Result::Done;
    std::string error;
    const bool ok = UpdateMachine(
        dir,
        [&](Json& m) {
            if (!Switch(m, "sharingInstalled")) {
                result = Result::NotInstalled;
                return false;
            }
            const auto names = SharingConnections(m);
            const auto exists = [&](const std::string& n) {
                return std::find(names.begin(), names.end(), n) != names.end();
            };
            Json& sharing = m["sharing"];
            if (!sharing.is_array()) sharing = Json::array();
            const auto roleOf = [&](const std::string& role) -> std::string {
                for (const auto& s : sharing)
                    if (s.value("role", std::string()) == role) return s.value("connection", std::string());
                return std::string();
            };
            const auto setRole = [&](const std::string& name, const char* role) {
                Json kept = Json::array();
                for (const auto& s : sharing)
                    if (s.value("connection", std::string()) != name) kept.push_back(s);
                if (role) kept.push_back({{"connection", name}, {"role", role}});
                sharing = kept;
            };
            bool found = false, changed = false;
            // Private side first, then the public side, as the script goes.
            for (const auto& [name, role] : {std::pair<std::string, const char*>{privateName, "private"},
                                             std::pair<std::string, const char*>{publicName, "public"}}) {
                if (!exists(name)) continue;
                found = true;
                if (enable) {
                    // The sharing manager allows one public and one private
                    // connection; enabling a second one raises an error.
                    const std::string holder = roleOf(role);
                    if (!holder.empty() && holder != name) {
                        result = Result::Refused;
                        return changed;
                    }
                    setRole(name, role);
                } else {
                    setRole(name, nullptr);
                }
                changed = true;
            }
            if (!found) result = Result::NotFound;
            return changed;
        },
        &error);
    if (!ok) {
        Err("ics.vbs: " + error + "\n");
        return 1;
    }
    switch (result) {
        case Result::NotInstalled:
            Echo("Error_001x2: Connection Sharing is not available on this platform.");
            return 0;
        case Result::NotFound:
            Echo("Erorr_001x3: Internet Connection Sharing could not be applied.");
            return 0;
        case Result::Refused:
            Err(scriptPath + "(41, 17) (null): An event was unable to invoke any of the subscribers.\n");
            return 1;
        case Result::Done:
            break;
    }
    if (console) Echo("Shared_successfully. Enable:" + operation);
    return 0;
}

int ScriptHost(const ToolCall& call, bool console) {
    const auto words = wavenest::SplitArguments(call.rest);
    bool logo = console;
    std::string script;
    std::vector<std::string> args;
    for (const auto& w : words) {
        if (w.rfind("//", 0) == 0) {
            const std::string option = Lower(w.substr(2));
            if (option == "nologo" || option == "b") logo = false;
            else if (option == "logo") logo = console;
            else if (option.rfind("e:", 0) == 0 || option.rfind("t:", 0) == 0 || option == "i" || option == "d" ||
                     option == "x" || option == "u" || option == "s" || option.rfind("h:", 0) == 0) {
            } else {
                if (logo) Out(banner);
                Err("Input Error: Unknown option \"" + w + "\" specified.\n");
                return 1;
            }
            continue;
        }
        if (script.empty())
            script = w;
        else
            args.push_back(w);
    }
    if (logo) Out(banner);
    if (script.empty()) {
        Out("Usage: CScript scriptname.extension [option...] [arguments...]\n");
        return 1;
    }
    const std::string path = FullPath(script);
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        Err("Input Error: Can not find script file \"" + path + "\".\n");
        return 1;
    }
    const std::string name = Lower(BaseName(path));
    const auto dot = name.rfind('.');
    const std::string ext = dot == std::string::npos ? std::string() : name.substr(dot);
    if (ext != ".vbs") {
        Err("Input Error: There is no script engine for file extension \"" + ext + "\".\n");
        return 1;
    }
    std::string error;
    const auto machine = ReadMachine(call.machineDir, &error);
    if (!machine) {
        Err(call.name + ": " + error + "\n");
        return 1;
    }
    if (name == "lconn.vbs") return ConnectionList(*machine);
    if (name == "ics.vbs") return Sharing(call.machineDir, path, args, console);
    Err(path + "(1, 1) Microsoft VBScript runtime error: the simulated script host runs only lconn.vbs and ics.vbs\n");
    return 1;
}

}  // namespace

int CscriptMain(const ToolCall& call) { return ScriptHost(call, true); }
int WscriptMain(const ToolCall& call) { return ScriptHost(call, false); }

}  // namespace simhost
