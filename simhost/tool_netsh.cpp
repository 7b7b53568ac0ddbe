// netsh wlan: the hosted network and the driver report, answered from the
// machine's state with Windows 10's texts in the machine's display language.
#include "simhost/tool.h"

#include "simhost/display_language.h"

#include "system/system_operations.h"
#include "app/windows_command_line.h"

#include <cstdio>

namespace simhost {
namespace {

// The texts netsh prints as lines of their own, each followed by a blank line.
std::string Said(std::initializer_list<const char*> lines) {
    std::string text;
    for (const char* line : lines) text += Say(line) + "\n";
    return text + "\n";
}

const char* const notInCorrectState = EnglishSystemMessage(wavenest::errorInvalidState);

// Characters, not bytes: the localized labels hold accented letters.
std::size_t Width(const std::string& text) {
    std::size_t n = 0;
    for (unsigned char c : text) n += (c & 0xC0) != 0x80;
    return n;
}

std::string Field(const std::string& englishLabel, const std::string& value) {
    // Labels are padded to 23 characters before the colon, as netsh aligns them.
    const std::string label = Say(englishLabel);
    std::string line = "    " + label;
    if (Width(label) < 23) line.append(23 - Width(label), ' ');
    else if (label != englishLabel) line += ' ';
    return line + ": " + value + "\n";
}

std::string Heading(const char* english) {
    const std::string text = Say(english);
    return text + "\n" + std::string(Width(text), '-') + "\n";
}

std::string NumberText(const Json& object, const char* key, long long otherwise) {
    const auto it = object.find(key);
    return std::to_string(it != object.end() && it->is_number() ? it->get<long long>() : otherwise);
}

int ShowDrivers(const Json& machine) {
    if (!Switch(machine, "wirelessInterface")) {
        Out(Said({"There is no wireless interface on the system."}));
        return 1;
    }
    const Json& w = machine.value("wireless", Json::object());
    const std::string supported = Say(Switch(machine, "hostedNetworkSupported") ? "Yes" : "No");
    // The driver report aligns its labels on 26 characters.
    const auto row = [](const char* english, const std::string& value) {
        const std::string label = Say(english);
        std::string line = "    " + label;
        if (Width(label) < 26) line.append(26 - Width(label), ' ');
        else line += ' ';
        return line + ": " + value + "\n";
    };
    std::string t = "\n" + Say("Interface name:") + " " + Text(w, "interfaceName") + "\n\n";
    t += row("Driver", Text(w, "driver"));
    t += row("Vendor", Text(w, "vendor"));
    t += row("Provider", Text(w, "provider"));
    t += row("Date", Text(w, "date"));
    t += row("Version", Text(w, "version"));
    t += row("INF file", Text(w, "infFile"));
    t += row("Type", Say("Native Wi-Fi Driver"));
    t += row("Radio types supported", "802.11b 802.11g 802.11n 802.11a 802.11ac");
    t += row("FIPS 140-2 mode supported", Say("Yes"));
    t += row("802.11w Management Frame Protection supported", Say("Yes"));
    t += row("Hosted network supported", supported);
    t += "    " + Say("Authentication and cipher supported in infrastructure mode:") + "\n";
    const char* infrastructure[] = {"Open            None",     "WPA2-Personal   CCMP", "Open            WEP-40bit",
                                    "Open            WEP-104bit", "Open            WEP",  "WPA-Enterprise  TKIP",
                                    "WPA-Personal    TKIP",     "WPA2-Enterprise TKIP", "WPA2-Personal   TKIP",
                                    "WPA-Enterprise  CCMP",     "WPA-Personal    CCMP", "WPA2-Enterprise CCMP",
                                    "Vendor defined  Vendor defined"};
    for (const char* line : infrastructure) t += std::string(32, ' ') + line + "\n";
    t += "    " + Say("Authentication and cipher supported in ad-hoc mode:") + "\n";
    const char* adhoc[] = {"Open            None", "Open            WEP-40bit", "Open            WEP-104bit",
                           "Open            WEP", "WPA2-Personal   CCMP"};
    for (const char* line : adhoc) t += std::string(32, ' ') + line + "\n";
    t += "    " + Say("Wireless Display Supported") + ": " + Say("Yes (Graphics Driver: Yes, Wi-Fi Driver: Yes)") +
         "\n\n";
    Out(t);
    return 0;
}

int ShowHostedNetwork(const Json& machine) {
    const Json& h = machine.value("hostedNetwork", Json::object());
    const std::string mode = Text(h, "mode");
    std::string t = "\n" + Heading("Hosted network settings");
    if (mode == "Allowed" || mode == "Disallowed") {
        t += Field("Mode", Say(mode));
        t += Field("SSID name", "\"" + Text(h, "ssid") + "\"");
        t += Field("Max number of clients", NumberText(h, "maxClients", 100));
        t += Field("Authentication", Say("WPA2-Personal"));
        t += Field("Cipher", "CCMP");
    } else {
        t += Field("Mode", Say("Not configured"));
        t += Field("Settings", Say("<Not configured>"));
    }
    t += "\n" + Heading("Hosted network status");
    if (HostedNetworkStarted(machine)) {
        const auto clients = AssociatedClients(machine, NowMs());
        t += Field("Status", Say("Started"));
        t += Field("BSSID", Text(h, "bssid"));
        t += Field("Radio type", Text(h, "radioType"));
        t += Field("Channel", NumberText(h, "channel", 11));
        t += Field("Number of clients", std::to_string(clients.size()));
        for (const auto& c : clients) t += "        " + c.mac + "        " + Say("Authenticated") + "\n";
    } else if (HostedNetworkAvailable(machine)) {
        t += Field("Status", Say("Not started"));
    } else {
        t += Field("Status", Say("Not available"));
    }
    Out(t + "\n");
    return 0;
}

int ShowSecurity(const Json& machine) {
    const Json& h = machine.value("hostedNetwork", Json::object());
    std::string t = "\n" + Heading("Hosted network security settings");
    t += Field("Authentication", Say("WPA2-Personal"));
    t += Field("Cipher", "CCMP");
    // Until a network is configured there is no key to show.
    if (Text(h, "mode") == "Allowed" || Text(h, "mode") == "Disallowed") {
        t += Field("System security key", Text(h, "systemKey"));
        if (!Text(h, "key").empty()) {
            t += Field("User security key", Text(h, "key"));
            t += Field("User security key usage", Say(Text(h, "keyUsage")));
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
            Out(Said({"The hosted network couldn't be configured.", "The parameter is incorrect."}));
            return 1;
        }
        const std::string tag = Lower(p.substr(0, eq));
        const std::string value = p.substr(eq + 1);
        if (tag == "mode") mode = value;
        else if (tag == "ssid") ssid = value;
        else if (tag == "key") key = value;
        else if (tag == "keyusage") usage = value;
        else {
            Out(Said({"The hosted network couldn't be configured.", "The parameter is incorrect."}));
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
        Out(Said({"The hosted network couldn't be configured.", "The parameter is incorrect."}));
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
                said += Say(allow ? "The hosted network mode has been set to allow."
                                  : "The hosted network mode has been set to disallow.") +
                        "\n";
            } else if (h.value("mode", std::string()) != "Allowed") {
                h["mode"] = "Disallowed";  // settings exist from now on
            }
            if (ssid) {
                h["ssid"] = *ssid;
                said += Say("The SSID of the hosted network has been successfully changed.") + "\n";
            }
            if (key) {
                h["key"] = *key;
                said += Say("The user key passphrase of the hosted network has been successfully changed.") + "\n";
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
            // A hosted adapter disabled in Device Manager leaves the driver
            // report as it is; only the start fails.
            if (!HostedNetworkAvailable(machine) || Switch(machine, "hostedAdapterDisabled") ||
                h.value("ssid", std::string()).empty() || h.value("key", std::string()).empty())
                return false;
            started = true;
            if (HostedNetworkStarted(machine)) return false;  // already up: nothing changes
            machine["hostedNetwork"]["status"] = "Started";
            machine["hostedNetwork"]["startedAtMs"] = NowMs();
            return true;
        },
        &error);
    if (!started) {
        Out(Said({"The hosted network couldn't be started.", notInCorrectState}));
        return 1;
    }
    Out(Said({"The hosted network started."}));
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
        Out(Said({"The hosted network couldn't be stopped.", notInCorrectState}));
        return 1;
    }
    Out(Said({"The hosted network stopped."}));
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
    UseDisplayLanguage(*machine);
    if (!Switch(*machine, "serviceRunning")) {
        Out(Said({"The Wireless AutoConfig Service (wlansvc) is not running."}));
        return 1;
    }
    const std::string verb = Lower(words[1]);
    const std::string object = words.size() > 2 ? Lower(words[2]) : std::string();
    const std::vector<std::string> params(words.begin() + std::min<std::size_t>(3, words.size()), words.end());

    if (verb == "show" && object == "drivers" && params.empty()) return ShowDrivers(*machine);
    if (verb == "show" && object == "hostednetwork") {
        if (params.empty()) return ShowHostedNetwork(*machine);
        if (params.size() == 1 && SameText(params[0], "setting=security")) return ShowSecurity(*machine);
        Out(Said({"The parameter is incorrect."}));
        return 1;
    }
    if ((verb == "set" || verb == "start" || verb == "stop") && object == "hostednetwork") {
        if (!Switch(*machine, "elevated")) {
            Out(Said({"You must run this command from a command prompt with administrator privilege."}));
            return 1;
        }
        if (verb == "set") return SetHostedNetwork(call.machineDir, params);
        if (!params.empty()) {
            Out(Said({"The parameter is incorrect."}));
            return 1;
        }
        return verb == "start" ? StartHostedNetwork(call.machineDir) : StopHostedNetworkCommand(call.machineDir);
    }
    return notFound();
}

}  // namespace simhost
