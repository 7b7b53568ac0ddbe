#include "simhost/mobile_hotspot.h"

#include <array>
#include <cctype>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

namespace simhost {

namespace {

using wavenest::TetheringCapability;
using wavenest::TetheringClient;
using wavenest::TetheringFacts;
using wavenest::TetheringOutcome;
using wavenest::TetheringState;

constexpr int statusUnknown = 1;
constexpr int defaultMaxClients = 8;
// The running network's name and passphrase, kept from its start until it
// stops: a configuration made meanwhile takes effect at the next start.
constexpr const char* runningSsidKey = "runningSsid";
constexpr const char* runningPassphraseKey = "runningPassphrase";

constexpr std::array<std::pair<const char*, TetheringCapability>, 8> capabilityNames{{
    {"enabled", TetheringCapability::enabled},
    {"disabledByGroupPolicy", TetheringCapability::disabledByGroupPolicy},
    {"disabledByHardwareLimitation", TetheringCapability::disabledByHardwareLimitation},
    {"disabledByOperatorProvisioning", TetheringCapability::disabledByOperatorProvisioning},
    {"disabledBySku", TetheringCapability::disabledBySku},
    {"disabledByRequiredAppNotInstalled", TetheringCapability::disabledByRequiredAppNotInstalled},
    {"disabledDueToUnknownCause", TetheringCapability::disabledDueToUnknownCause},
    {"disabledBySystemCapability", TetheringCapability::disabledBySystemCapability},
}};

// The system's TetheringOperationStatus values, by their codes.
constexpr std::array<const char*, 9> statusNames{"success",
                                                 "unknown",
                                                 "mobileBroadbandDeviceOff",
                                                 "wiFiDeviceOff",
                                                 "entitlementCheckTimeout",
                                                 "entitlementCheckFailure",
                                                 "operationInProgress",
                                                 "bluetoothDeviceOff",
                                                 "networkLimitedConnectivity"};

bool SameAscii(const std::string& a, const char* b) {
    std::size_t i = 0;
    for (; i < a.size() && b[i]; ++i) {
        const auto x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (std::tolower(x) != std::tolower(y)) return false;
    }
    return i == a.size() && !b[i];
}

std::int64_t Number(const Json& object, const char* key, std::int64_t otherwise) {
    const auto it = object.find(key);
    return it != object.end() && it->is_number_integer() ? it->get<std::int64_t>() : otherwise;
}


// The state object for editing; a damaged one starts afresh.
Json& HotspotForEdit(Json& machine) {
    Json& hotspot = machine["mobileHotspot"];
    if (!hotspot.is_object()) hotspot = Json::object();
    return hotspot;
}

// The tethering manager came with Windows 10: an older system has no class
// to ask, and the program keeps to what the driver says.
constexpr int firstWindowsWithTethering = 10;

bool HasTetheringManager(const Json& machine) {
    const auto value = Member(machine, "switches").find("windowsMajor");
    return value == Member(machine, "switches").end() || !value->is_number_integer() ||
           value->get<int>() >= firstWindowsWithTethering;
}

TetheringCapability CapabilityOf(const Json& machine) {
    // Without a wireless adapter there is nothing to host the access point
    // on, whatever the switch says: Windows reports the hardware.
    if (!Switch(machine, "wirelessInterface")) return TetheringCapability::disabledByHardwareLimitation;
    const Json& switches = Member(machine, "switches");
    const auto value = switches.find("mobileHotspot");
    if (value == switches.end()) return TetheringCapability::enabled;  // machines made before the switch
    if (value->is_string()) {
        if (auto named = TetheringCapabilityNamed(value->get<std::string>())) return *named;
    } else if (value->is_number_integer()) {
        const auto code = value->get<std::int64_t>();
        if (code >= 0 && code < static_cast<std::int64_t>(capabilityNames.size()))
            return static_cast<TetheringCapability>(code);
    }
    return TetheringCapability::disabledDueToUnknownCause;
}

int MaxClientsOf(const Json& hotspot) {
    const std::int64_t max = Number(hotspot, "maxClients", defaultMaxClients);
    return max < 0 ? 0 : max > 1000 ? 1000 : static_cast<int>(max);
}

TetheringState StateOf(const Json& hotspot) {
    const std::string state = Text(hotspot, "state");
    if (state == "on") return TetheringState::on;
    if (state == "inTransition") return TetheringState::inTransition;
    if (state == "off" || state.empty()) return TetheringState::off;
    return TetheringState::unknown;
}

// Asked through a connection's profile and allowed to run; else the outcome that says why not.
std::optional<TetheringOutcome> Refusal(const Json& machine, const std::string& connection) {
    if (!MobileHotspotConnection(machine, connection))
        return TetheringOutcome{TetheringOutcome::cannotAsk, "no connection profile to ask the tethering manager"};
    const TetheringCapability capability = CapabilityOf(machine);
    if (capability != TetheringCapability::enabled)
        return TetheringOutcome{statusUnknown, "Mobile hotspot: " + TetheringCapabilityName(capability)};
    return std::nullopt;
}

// What the system accepts for an access point: a name of 1 to 32 bytes and a
// WPA2 passphrase of 8 to 63 printable ASCII characters.
std::string ConfigurationFault(const std::string& ssid, const std::string& passphrase) {
    if (ssid.empty() || ssid.size() > 32) return "the network name must have 1 to 32 bytes";
    if (passphrase.size() < 8 || passphrase.size() > 63) return "the passphrase must have 8 to 63 characters";
    for (unsigned char c : passphrase)
        if (c < 0x20 || c > 0x7E) return "the passphrase must be printable ASCII";
    return {};
}

// The outcome the next start or stop (`change`: "Start", "Stop") is scripted
// to have, taken (used once); success when none is.
TetheringOutcome TakeScripted(Json& machine, const char* change) {
    const std::string name = NextChangeSwitch(change), messageName = name + "Message";
    TetheringOutcome outcome{TetheringOutcome::success, {}};
    const Json switches = Member(machine, "switches");
    const auto value = switches.find(name);
    if (value != switches.end()) {
        std::optional<int> status;
        if (value->is_string()) status = TetheringStatusNamed(value->get<std::string>());
        else if (value->is_number_integer() && value->get<std::int64_t>() >= 0 && value->get<std::int64_t>() < 1000)
            status = static_cast<int>(value->get<std::int64_t>());
        // A value the simulation does not know fails the way an unknown cause does.
        outcome.status = status.value_or(statusUnknown);
        outcome.message = Text(switches, messageName.c_str());
    }
    if (machine.contains("switches") && machine["switches"].is_object()) {
        machine["switches"].erase(name);
        machine["switches"].erase(messageName);
    }
    return outcome;
}

// One line whatever the name holds: the journal's text form is a line per record.
std::string JournalLine(const std::string& verb, std::string argument) {
    for (char& c : argument)
        if (static_cast<unsigned char>(c) < 0x20) c = '?';
    return argument.empty() ? "tethering " + verb : "tethering " + verb + " " + argument;
}

template <typename Change>
TetheringOutcome ChangeIn(const std::string& dir, const std::string& journalLine, Change change) {
    const std::int64_t start = NowMs();
    TetheringOutcome outcome{TetheringOutcome::cannotAsk, {}};
    std::string line = journalLine;
    std::string error;
    const bool ok = UpdateMachine(
        dir,
        [&](Json& machine) {
            if (!HasTetheringManager(machine)) {
                outcome = {TetheringOutcome::cannotAsk, "no tethering manager before Windows 10"};
                return false;
            }
            try {
                outcome = change(machine, line);
            } catch (const Json::exception& damage) {
                outcome = {TetheringOutcome::cannotAsk, std::string("the machine is damaged: ") + damage.what()};
                return false;
            }
            return true;  // a failed scripted start has used its switch up
        },
        &error);
    if (!ok) {
        outcome = {TetheringOutcome::cannotAsk, error};
        return outcome;  // no machine to journal in
    }
    AppendJournal(dir, line, start, NowMs(), outcome.status);
    return outcome;
}

}  // namespace

std::string NextChangeSwitch(const char* change) { return std::string("mobileHotspotNext") + change; }

std::string MobileHotspotRunningSsid(const Json& machine) {
    const Json& hotspot = Member(machine, "mobileHotspot");
    if (StateOf(hotspot) != TetheringState::on) return {};
    const auto running = hotspot.find(runningSsidKey);
    return running != hotspot.end() && running->is_string() ? running->get<std::string>() : Text(hotspot, "ssid");
}

std::optional<TetheringCapability> TetheringCapabilityNamed(const std::string& name) {
    for (const auto& [text, capability] : capabilityNames)
        if (SameAscii(name, text)) return capability;
    return std::nullopt;
}

std::string TetheringCapabilityName(TetheringCapability capability) {
    for (const auto& [text, value] : capabilityNames)
        if (value == capability) return text;
    return "disabledDueToUnknownCause";
}

std::optional<int> TetheringStatusNamed(const std::string& name) {
    for (std::size_t i = 0; i < statusNames.size(); ++i)
        if (SameAscii(name, statusNames[i])) return static_cast<int>(i);
    char* end = nullptr;
    const long number = std::strtol(name.c_str(), &end, 10);
    if (!name.empty() && *end == '\0' && number >= 0 && number < 1000) return static_cast<int>(number);
    return std::nullopt;
}

std::vector<ConnectionProfileView> ConnectionProfiles(const Json& machine) {
    std::vector<ConnectionProfileView> profiles;
    const auto list = machine.find("connections");
    if (list == machine.end() || !list->is_array()) return profiles;
    for (const Json& c : *list) {
        if (!c.is_object() || Number(c, "status", 0) != 2) continue;  // 2: connected
        const auto profile = c.find("profile");
        if (profile != c.end() && profile->is_null()) continue;
        const std::string connection = Text(c, "name");
        const std::string name = profile != c.end() && profile->is_string() ? profile->get<std::string>() : connection;
        profiles.push_back({connection, name, Text(c, "adapterId"), Number(c, "metric", -1)});
    }
    return profiles;
}

std::string ConnectionAdapterId(const Json& machine, const std::string& name) {
    const auto list = machine.find("connections");
    if (name.empty() || list == machine.end() || !list->is_array()) return {};
    for (const Json& c : *list)
        if (c.is_object() && Text(c, "name") == name) return Text(c, "adapterId");
    return {};
}

std::optional<std::string> MobileHotspotConnection(const Json& machine, const std::string& connection) {
    std::optional<std::string> internet;
    std::int64_t lowest = -1;
    for (const ConnectionProfileView& profile : ConnectionProfiles(machine)) {
        if (!connection.empty() && profile.connection == connection) return connection;
        if (profile.metric >= 0 && (lowest < 0 || profile.metric < lowest)) {
            lowest = profile.metric;
            internet = profile.connection;
        }
    }
    return internet;
}

std::vector<ClientView> MobileHotspotClients(const Json& machine, std::int64_t nowMs) {
    const Json& hotspot = Member(machine, "mobileHotspot");
    if (CapabilityOf(machine) != TetheringCapability::enabled || StateOf(hotspot) != TetheringState::on) return {};
    const std::int64_t since = nowMs - Number(hotspot, "startedAtMs", nowMs);
    return JoinedClients(machine, since, static_cast<std::size_t>(MaxClientsOf(hotspot)));
}

TetheringFacts MobileHotspotFactsOf(const Json& machine, std::int64_t nowMs) {
    TetheringFacts facts;
    const Json& hotspot = Member(machine, "mobileHotspot");
    facts.capability = CapabilityOf(machine);
    facts.ssid = Text(hotspot, "ssid");
    facts.passphrase = Text(hotspot, "passphrase");
    facts.maxClientCount = MaxClientsOf(hotspot);
    facts.state = facts.capability == TetheringCapability::enabled ? StateOf(hotspot) : TetheringState::off;
    for (const ClientView& joined : MobileHotspotClients(machine, nowMs)) {
        TetheringClient client{joined.mac, {}};
        if (!joined.ip.empty()) client.hostNames.push_back(joined.ip);
        if (!joined.name.empty()) client.hostNames.push_back(joined.name);
        facts.clients.push_back(std::move(client));
    }
    facts.clientCount = static_cast<int>(facts.clients.size());
    return facts;
}

TetheringOutcome ConfigureMobileHotspot(Json& machine, const std::string& connection, const std::string& ssid,
                                        const std::string& passphrase) {
    if (auto refused = Refusal(machine, connection)) return *refused;
    const std::string fault = ConfigurationFault(ssid, passphrase);
    if (!fault.empty()) return {statusUnknown, fault};
    Json& hotspot = HotspotForEdit(machine);
    hotspot["ssid"] = ssid;
    hotspot["passphrase"] = passphrase;
    return {TetheringOutcome::success, {}};
}

TetheringOutcome StartMobileHotspot(Json& machine, const std::string& connection, std::int64_t nowMs) {
    if (auto refused = Refusal(machine, connection)) return *refused;
    Json& hotspot = HotspotForEdit(machine);
    if (StateOf(hotspot) == TetheringState::on) return {TetheringOutcome::success, {}};
    TetheringOutcome outcome = TakeScripted(machine, "Start");
    if (!outcome.Succeeded()) return outcome;
    hotspot["state"] = "on";
    hotspot[runningSsidKey] = Text(hotspot, "ssid");
    hotspot[runningPassphraseKey] = Text(hotspot, "passphrase");
    hotspot["startedAtMs"] = nowMs;
    hotspot["connection"] = *MobileHotspotConnection(machine, connection);
    return outcome;
}

TetheringOutcome StopMobileHotspot(Json& machine, const std::string& connection) {
    if (auto refused = Refusal(machine, connection)) return *refused;
    if (StateOf(Member(machine, "mobileHotspot")) == TetheringState::off) return {TetheringOutcome::success, {}};
    TetheringOutcome outcome = TakeScripted(machine, "Stop");
    if (outcome.Succeeded()) TurnOffMobileHotspot(machine);
    return outcome;
}

void TurnOffMobileHotspot(Json& machine) {
    const auto found = machine.find("mobileHotspot");
    if (found == machine.end() || !found->is_object()) return;
    (*found)["state"] = "off";
    (*found)["startedAtMs"] = 0;
    found->erase(runningSsidKey);
    found->erase(runningPassphraseKey);
}

std::optional<TetheringFacts> QueryMobileHotspotIn(const std::string& dir, const std::string& connection) {
    const auto machine = ReadMachine(dir, nullptr);
    if (!machine || !HasTetheringManager(*machine) || !MobileHotspotConnection(*machine, connection))
        return std::nullopt;
    try {
        wavenest::TetheringFacts facts = MobileHotspotFactsOf(*machine, NowMs());
        facts.sharedConnection = *MobileHotspotConnection(*machine, connection);
        return facts;
    } catch (const Json::exception&) {
        return std::nullopt;  // a damaged machine has nothing to ask
    }
}

TetheringOutcome ConfigureMobileHotspotIn(const std::string& dir, const std::string& connection,
                                          const std::string& ssid, const std::string& passphrase) {
    return ChangeIn(dir, JournalLine("configure", ssid), [&](Json& machine, std::string&) {
        return ConfigureMobileHotspot(machine, connection, ssid, passphrase);
    });
}

TetheringOutcome StartMobileHotspotIn(const std::string& dir, const std::string& connection) {
    return ChangeIn(dir, JournalLine("start", connection), [&](Json& machine, std::string& line) {
        if (auto shared = MobileHotspotConnection(machine, connection)) line = JournalLine("start", *shared);
        return StartMobileHotspot(machine, connection, NowMs());
    });
}

TetheringOutcome StopMobileHotspotIn(const std::string& dir, const std::string& connection) {
    return ChangeIn(dir, JournalLine("stop", connection), [&](Json& machine, std::string& line) {
        if (auto shared = MobileHotspotConnection(machine, connection)) line = JournalLine("stop", *shared);
        return StopMobileHotspot(machine, connection);
    });
}

}  // namespace simhost
