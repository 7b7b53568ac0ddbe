// netsh wlan: the hosted network and the driver report, answered from the
// machine's state with English Windows 10's texts.
#include "simhost/tool.h"

#include "app/windows_command_line.h"

#include <cstdio>

namespace simhost {
namespace {

const char* const serviceNotRunning = "The Wireless AutoConfig Service (wlansvc) is not running.\n\n";
const char* const noInterface = "There is no wireless interface on the system.\n\n";
const char* const notAdministrator = "You must run this command from a command prompt with administrator privilege.\n\n";
const char* const cannotConfigure = "The hosted network couldn't be configured.\nThe parameter is incorrect.\n\n";
const char* const cannotStart =
    "The hosted network couldn't be started.\n"
    "The group or resource is not in the correct state to perform the requested operation.\n\n";

std::string Field(const std::string& label, const std::string& value) {
    // Labels are padded to 23 characters before the colon, as netsh aligns them.
    std::string line = "    " + label;
    if (label.size() < 23) line.append(23 - label.size(), ' ');
    return line + ": " + value + "\n";
}

std::string Text(const Json& object, const char* key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::string NumberText(const Json& object, const char* key, long long otherwise) {
    const auto it = object.find(key);
    return std::to_string(it != object.end() && it->is_number() ? it->get<long long>() : otherwise);
}

int ShowDrivers(const Json& machine) {
    if (!Switch(machine, "wirelessInterface")) {
        Out(noInterface);
        return 1;
    }
    const Json& w = machine.value("wireless", Json::object());
    const std::string supported = Switch(machine, "hostedNetworkSupported") ? "Yes" : "No";
    std::string t = "\nInterface name: " + Text(w, "interfaceName") + "\n\n";
    t += "    Driver                    : " + Text(w, "driver") + "\n";
    t += "    Vendor                    : " + Text(w, "vendor") + "\n";
    t += "    Provider                  : " + Text(w, "provider") + "\n";
    t += "    Date                      : " + Text(w, "date") + "\n";
    t += "    Version                   : " + Text(w, "version") + "\n";
    t += "    INF file                  : " + Text(w, "infFile") + "\n";
    t += "    Type                      : Native Wi-Fi Driver\n";
    t += "    Radio types supported     : 802.11b 802.11g 802.11n 802.11a 802.11ac\n";
    t += "    FIPS 140-2 mode supported : Yes\n";
    t += "    802.11w Management Frame Protection supported : Yes\n";
    t += "    Hosted network supported  : " + supported + "\n";
    t += "    Authentication and cipher supported in infrastructure mode:\n";
    const char* infrastructure[] = {"Open            None",     "WPA2-Personal   CCMP", "Open            WEP-40bit",
                                    "Open            WEP-104bit", "Open            WEP",  "WPA-Enterprise  TKIP",
                                    "WPA-Personal    TKIP",     "WPA2-Enterprise TKIP", "WPA2-Personal   TKIP",
                                    "WPA-Enterprise  CCMP",     "WPA-Personal    CCMP", "WPA2-Enterprise CCMP",
                                    "Vendor defined  Vendor defined"};
    for (const char* line : infrastructure) t += std::string(32, ' ') + line + "\n";
    t += "    Authentication and cipher supported in ad-hoc mode:\n";
    const char* adhoc[] = {"Open            None", "Open            WEP-40bit", "Open            WEP-104bit",
                           "Open            WEP", "WPA2-Personal   CCMP"};
    for (const char* line : adhoc) t += std::string(32, ' ') + line + "\n";
    t += "    Wireless Display Supported: Yes (Graphics Driver: Yes, Wi-Fi Driver: Yes)\n\n";
    Out(t);
    return 0;
}

int ShowHostedNetwork(const Json& machine) {
    const Json& h = machine.value("hostedNetwork", Json::object());
    const std::string mode = Text(h, "mode");
    std::string t = "\nHosted network settings\n-----------------------\n";
    if (mode == "Allowed" || mode == "Disallowed") {
        t += Field("Mode", mode);
        t += Field("SSID name", "\"" + Text(h, "ssid") + "\"");
        t += Field("Max number of clients", NumberText(h, "maxClients", 100));
        t += Field("Authentication", "WPA2-Personal");
        t += Field("Cipher", "CCMP");
    } else {
        t += Field("Mode", "Not configured");
        t += Field("Settings", "<Not configured>");
    }
    t += "\nHosted network status\n---------------------\n";
    if (HostedNetworkStarted(machine)) {
        const auto clients = AssociatedClients(machine, NowMs());
        t += Field("Status", "Started");
        t += Field("BSSID", Text(h, "bssid"));
        t += Field("Radio type", Text(h, "radioType"));
        t += Field("Channel", NumberText(h, "channel", 11));
        t += Field("Number of clients", std::to_string(clients.size()));
        for (const auto& c : clients) t += "        " + c.mac + "        Authenticated\n";
    } else if (HostedNetworkAvailable(machine)) {
        t += Field("Status", "Not started");
    } else {
        t += Field("Status", "Not available");
    }
    Out(t + "\n");
    return 0;
}

int ShowSecurity(const Json& machine) {
    const Json& h = machine.value("hostedNetwork", Json::object());
    std::string t = "\nHosted network security settings\n--------------------------------\n";
    t += Field("Authentication", "WPA2-Personal");
    t += Field("Cipher", "CCMP");
    // Until a network is configured there is no key to show.
    if (Text(h, "mode") == "Allowed" || Text(h, "mode") == "Disallowed") {
        t += Field("System security key", Text(h, "systemKey"));
        if (!Text(h, "key").empty()) {
            t += Field("User security key", Text(h, "key"));
            t += "    User security key usage: " + Text(h, "keyUsage") + "\n";
        }
    }
    Out(t + "\n");
    return 0;
}

bool ValidKey(const std::string& key) {
    if (key.size() == 64) {
        bool hex = true;
        for (char c : key) hex = hex && std::isxdigit(static_cast<unsigned char>(c));
        if (hex) return true;
    }
    if (key.size() < 8 || key.size() > 63) return false;
    for (char c : key)
        if (c < 32 || c > 126) return false;
    return true;
}

int SetHostedNetwork(const std::string& dir, const std::vector<std::string>& params) {
    std::optional<std::string> mode, ssid, key, usage;
    for (const auto& p : params) {
        const auto eq = p.find('=');
        if (eq == std::string::npos) {
            Out(cannotConfigure);
            return 1;
        }
        const std::string tag = Lower(p.substr(0, eq));
        const std::string value = p.substr(eq + 1);
        if (tag == "mode") mode = value;
        else if (tag == "ssid") ssid = value;
        else if (tag == "key") key = value;
        else if (tag == "keyusage") usage = value;
        else {
            Out(cannotConfigure);
            return 1;
        }
    }
    if (!mode && !ssid && !key && !usage) {
        Out("One or more essential parameters were not entered.\nVerify the required parameters, and reenter them.\n\n");
        return 1;
    }
    if ((mode && !SameText(*mode, "allow") && !SameText(*mode, "disallow")) ||
        (ssid && (ssid->empty() || ssid->size() > 32)) || (key && !ValidKey(*key)) ||
        (usage && !SameText(*usage, "persistent") && !SameText(*usage, "temporary"))) {
        Out(cannotConfigure);
        return 1;
    }
    std::string said;
    std::string error;
    const bool ok = UpdateMachine(
        dir,
        [&](Json& machine) {
            Json& h = machine["hostedNetwork"];
            if (mode) {
                const bool allow = SameText(*mode, "allow");
                if (!allow) StopHostedNetwork(machine);
                h["mode"] = allow ? "Allowed" : "Disallowed";
                said += std::string("The hosted network mode has been set to ") + (allow ? "allow" : "disallow") + ".\n";
            } else if (h.value("mode", std::string()) != "Allowed") {
                h["mode"] = "Disallowed";  // settings exist from now on
            }
            if (ssid) {
                h["ssid"] = *ssid;
                said += "The SSID of the hosted network has been successfully changed.\n";
            }
            if (key) {
                h["key"] = *key;
                said += "The user key passphrase of the hosted network has been successfully changed.\n";
            }
            if (usage) h["keyUsage"] = SameText(*usage, "temporary") ? "Temporary" : "Persistent";
            return true;
        },
        &error);
    if (!ok) {
        Err("netsh: " + error + "\n");
        return 1;
    }
    Out(said + "\n");
    return 0;
}

int StartHostedNetwork(const std::string& dir) {
    bool started = false;
    std::string error;
    UpdateMachine(
        dir,
        [&](Json& machine) {
            const Json& h = machine["hostedNetwork"];
            if (!HostedNetworkAvailable(machine) || h.value("ssid", std::string()).empty() ||
                h.value("key", std::string()).empty())
                return false;
            started = true;
            if (HostedNetworkStarted(machine)) return false;  // already up: nothing changes
            machine["hostedNetwork"]["status"] = "Started";
            machine["hostedNetwork"]["startedAtMs"] = NowMs();
            return true;
        },
        &error);
    if (!started) {
        Out(cannotStart);
        return 1;
    }
    Out("The hosted network started.\n\n");
    return 0;
}

int StopHostedNetworkCommand(const std::string& dir) {
    bool stopped = false;
    std::string error;
    UpdateMachine(
        dir,
        [&](Json& machine) {
            if (!HostedNetworkAvailable(machine)) return false;
            stopped = true;
            StopHostedNetwork(machine);
            return true;
        },
        &error);
    if (!stopped) {
        Out("The hosted network couldn't be stopped.\n"
            "The group or resource is not in the correct state to perform the requested operation.\n\n");
        return 1;
    }
    Out("The hosted network stopped.\n\n");
    return 0;
}

}  // namespace

int NetshMain(const ToolCall& call) {
    const auto words = wavenest::SplitArguments(call.rest);
    if (words.empty()) return 0;  // the interactive prompt, with nothing on its input
    const auto notFound = [&] {
        Out("The following command was not found: " + call.rest + ".\n");
        return 1;
    };
    if (!SameText(words[0], "wlan") || words.size() < 2) return notFound();

    std::string error;
    const auto machine = ReadMachine(call.machineDir, &error);
    if (!machine) {
        Err("netsh: " + error + "\n");
        return 1;
    }
    if (!Switch(*machine, "serviceRunning")) {
        Out(serviceNotRunning);
        return 1;
    }
    const std::string verb = Lower(words[1]);
    const std::string object = words.size() > 2 ? Lower(words[2]) : std::string();
    const std::vector<std::string> params(words.begin() + std::min<std::size_t>(3, words.size()), words.end());

    if (verb == "show" && object == "drivers" && params.empty()) return ShowDrivers(*machine);
    if (verb == "show" && object == "hostednetwork") {
        if (params.empty()) return ShowHostedNetwork(*machine);
        if (params.size() == 1 && SameText(params[0], "setting=security")) return ShowSecurity(*machine);
        Out("The parameter is incorrect.\n\n");
        return 1;
    }
    if ((verb == "set" || verb == "start" || verb == "stop") && object == "hostednetwork") {
        if (!Switch(*machine, "elevated")) {
            Out(notAdministrator);
            return 1;
        }
        if (verb == "set") return SetHostedNetwork(call.machineDir, params);
        if (!params.empty()) {
            Out("The parameter is incorrect.\n\n");
            return 1;
        }
        return verb == "start" ? StartHostedNetwork(call.machineDir) : StopHostedNetworkCommand(call.machineDir);
    }
    return notFound();
}

}  // namespace simhost
