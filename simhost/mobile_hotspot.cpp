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
constexpr std::array<const char*, 12> statusNames{"success",
                                                  "unknown",
                                                  "mobileBroadbandDeviceOff",
                                                  "wiFiDeviceOff",
                                                  "entitlementCheckTimeout",
                                                  "entitlementCheckFailure",
                                                  "operationInProgress",
                                                  "bluetoothDeviceOff",
                                                  "networkLimitedConnectivity",
                                                  "alreadyOn",
                                                  "radioRestriction",
                                                  "bandInterference"};

// The system's TetheringWiFiBand and TetheringWiFiAuthenticationKind names, by code.
constexpr std::array<const char*, 4> bandNames{"auto", "twoPointFourGigahertz", "fiveGigahertz", "sixGigahertz"};
constexpr std::array<const char*, 3> securityNames{"wpa2", "wpa3TransitionMode", "wpa3"};

// The simulated builds, oldest first, and the first that has each setting.
constexpr std::array<const char*, 3> windowsBuilds{"1909", "2004", "24H2"};
constexpr int defaultBuild = 1;  // 2004
constexpr int firstBuildWithBand = 1, firstBuildWithTimeoutSwitch = 1, firstBuildWithSecurity = 2;

// Windows turns a hotspot without devices off after five minutes.
constexpr std::int64_t defaultNoConnectionsTimeoutMs = 300000;
// The 6 GHz band needs a second radio beside the one the 2.4 and 5 GHz bands share.
constexpr std::int64_t radiosForSixGigahertz = 2;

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


int BuildOf(const Json& machine) {
    const std::string build = Text(Member(machine, "switches"), "windowsBuild");
    for (std::size_t i = 0; i < windowsBuilds.size(); ++i)
        if (build == windowsBuilds[i]) return static_cast<int>(i);
    return defaultBuild;
}

template <std::size_t N>
std::optional<int> CodeNamed(const std::array<const char*, N>& names, const std::string& name) {
    for (std::size_t i = 0; i < names.size(); ++i)
        if (SameAscii(name, names[i])) return static_cast<int>(i);
    return std::nullopt;
}

// The names listed in switch `key` as codes, or `otherwise` when it lists none.
template <std::size_t N>
std::vector<int> CodesListed(const Json& machine, const char* key, const std::array<const char*, N>& names,
                             std::vector<int> otherwise) {
    const Json& switches = Member(machine, "switches");
    const auto list = switches.find(key);
    if (list == switches.end() || !list->is_array()) return otherwise;
    std::vector<int> codes;
    for (const Json& item : *list)
        if (item.is_string())
            if (auto code = CodeNamed(names, item.get<std::string>())) codes.push_back(*code);
    return codes;
}

std::vector<int> AdapterBands(const Json& machine) { return CodesListed(machine, "mobileHotspotBands", bandNames, {0, 1, 2}); }
std::vector<int> AdapterSecurities(const Json& machine) {
    return CodesListed(machine, "mobileHotspotSecurities", securityNames, {0, 1, 2});
}

bool Listed(const std::vector<int>& codes, int code) {
    for (const int each : codes)
        if (each == code) return true;
    return false;
}

// The configured band and security; the system's defaults (auto, WPA2) when none is.
wavenest::TetheringBand BandOf(const Json& hotspot) {
    const auto code = CodeNamed(bandNames, Text(hotspot, "band"));
    return static_cast<wavenest::TetheringBand>(code.value_or(0));
}
wavenest::TetheringSecurity SecurityOf(const Json& hotspot) {
    const auto code = CodeNamed(securityNames, Text(hotspot, "security"));
    return static_cast<wavenest::TetheringSecurity>(code.value_or(0));
}

bool NoConnectionsTimeoutOn(const Json& hotspot) {
    const auto value = hotspot.find("noConnectionsTimeout");
    return value == hotspot.end() || !value->is_boolean() || value->get<bool>();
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

TetheringState StoredStateOf(const Json& hotspot) {
    const std::string state = Text(hotspot, "state");
    if (state == "on") return TetheringState::on;
    if (state == "inTransition") return TetheringState::inTransition;
    if (state == "off" || state.empty()) return TetheringState::off;
    return TetheringState::unknown;
}

// A running hotspot that no device joined within the time-out, while the
// switch is on, has been turned off by the system by `nowMs`. The simulated
// clients only join (each after its delay from the start), so the hotspot
// is without devices from its start until its first client joins.
bool TimedOut(const Json& machine, std::int64_t nowMs) {
    const Json& hotspot = Member(machine, "mobileHotspot");
    if (StoredStateOf(hotspot) != TetheringState::on || !NoConnectionsTimeoutOn(hotspot)) return false;
    const std::int64_t timeoutMs =
        Number(Member(machine, "switches"), "noConnectionsTimeoutMs", defaultNoConnectionsTimeoutMs);
    const std::int64_t startedAt = Number(hotspot, "startedAtMs", nowMs);
    if (nowMs - startedAt < timeoutMs) return false;
    return JoinedClients(machine, timeoutMs, static_cast<std::size_t>(MaxClientsOf(hotspot))).empty();
}

TetheringState StateOf(const Json& machine, std::int64_t nowMs) {
    return TimedOut(machine, nowMs) ? TetheringState::off : StoredStateOf(Member(machine, "mobileHotspot"));
}

// Why a start with the configured band cannot run now, as the system says
// it; nothing when it can.
std::optional<TetheringOutcome> RadioRefusal(const Json& machine) {
    const Json& switches = Member(machine, "switches");
    if (Switch(machine, "airplaneMode"))
        return TetheringOutcome{static_cast<int>(wavenest::TetheringStatus::wiFiDeviceOff), "airplane mode is on"};
    if (Switch(machine, "wifiOff"))
        return TetheringOutcome{static_cast<int>(wavenest::TetheringStatus::wiFiDeviceOff), "Wi-Fi is off"};
    if (!HasBandSetting(machine)) return std::nullopt;
    const wavenest::TetheringBand band = BandOf(Member(machine, "mobileHotspot"));
    if (band == wavenest::TetheringBand::automatic) return std::nullopt;
    if (band == wavenest::TetheringBand::sixGigahertz &&
        Number(switches, "mobileHotspotRadios", radiosForSixGigahertz) < radiosForSixGigahertz)
        return TetheringOutcome{static_cast<int>(wavenest::TetheringStatus::radioRestriction),
                                "6 GHz needs a second radio"};
    // One radio serves this computer's own Wi-Fi connection and the hotspot
    // (6 GHz has a radio of its own): the hotspot keeps to the connection's band.
    const auto connectionBand = CodeNamed(bandNames, Text(switches, "wifiConnectionBand"));
    if (connectionBand && *connectionBand != 0 && band != wavenest::TetheringBand::sixGigahertz &&
        *connectionBand != static_cast<int>(wavenest::TetheringBand::sixGigahertz) &&
        *connectionBand != static_cast<int>(band))
        return TetheringOutcome{static_cast<int>(wavenest::TetheringStatus::bandInterference),
                                "the Wi-Fi connection runs on " + std::string(bandNames[*connectionBand])};
    if (connectionBand && band == wavenest::TetheringBand::sixGigahertz &&
        *connectionBand == static_cast<int>(wavenest::TetheringBand::fiveGigahertz))
        return TetheringOutcome{static_cast<int>(wavenest::TetheringStatus::bandInterference),
                                "6 GHz is not possible beside a Wi-Fi connection on 5 GHz"};
    return std::nullopt;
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
                // What the system did meanwhile: a hotspot that timed out without devices is off.
                if (TimedOut(machine, start)) TurnOffMobileHotspot(machine);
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
    if (StateOf(machine, NowMs()) != TetheringState::on) return {};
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
    if (CapabilityOf(machine) != TetheringCapability::enabled || StateOf(machine, nowMs) != TetheringState::on)
        return {};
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
    facts.state = facts.capability == TetheringCapability::enabled ? StateOf(machine, nowMs) : TetheringState::off;
    if (HasBandSetting(machine)) {
        facts.band = BandOf(hotspot);
        for (const wavenest::TetheringBand band : wavenest::allTetheringBands)
            if (AdapterSupports(machine, band)) facts.bands.push_back(band);
    }
    if (HasSecuritySetting(machine)) {
        facts.security = SecurityOf(hotspot);
        for (const wavenest::TetheringSecurity security : wavenest::allTetheringSecurities)
            if (AdapterSupports(machine, security)) facts.securities.push_back(security);
    }
    facts.noConnectionsTimeout = NoConnectionsTimeoutOf(machine);
    for (const ClientView& joined : MobileHotspotClients(machine, nowMs)) {
        TetheringClient client{joined.mac, {}};
        if (!joined.ip.empty()) client.hostNames.push_back(joined.ip);
        if (!joined.name.empty()) client.hostNames.push_back(joined.name);
        facts.clients.push_back(std::move(client));
    }
    facts.clientCount = static_cast<int>(facts.clients.size());
    return facts;
}

TetheringOutcome ConfigureMobileHotspot(Json& machine, const std::string& connection,
                                        const wavenest::TetheringAccessPoint& accessPoint) {
    if (auto refused = Refusal(machine, connection)) return *refused;
    const std::string fault = ConfigurationFault(accessPoint.ssid, accessPoint.passphrase);
    if (!fault.empty()) return {statusUnknown, fault};
    // A setting this build lacks cannot be asked for; one the adapter lacks is refused.
    const bool band = accessPoint.band && HasBandSetting(machine);
    const bool security = accessPoint.security && HasSecuritySetting(machine);
    if (band && !AdapterSupports(machine, *accessPoint.band)) return {statusUnknown, "the adapter lacks this band"};
    if (security && !AdapterSupports(machine, *accessPoint.security))
        return {statusUnknown, "the adapter lacks this authentication kind"};
    Json& hotspot = HotspotForEdit(machine);
    hotspot["ssid"] = accessPoint.ssid;
    hotspot["passphrase"] = accessPoint.passphrase;
    if (band) hotspot["band"] = TetheringBandName(*accessPoint.band);
    if (security) hotspot["security"] = TetheringSecurityName(*accessPoint.security);
    return {TetheringOutcome::success, {}};
}

TetheringOutcome SetNoConnectionsTimeout(Json& machine, bool enabled) {
    if (!HasNoConnectionsTimeoutSwitch(machine))
        return {TetheringOutcome::cannotAsk, "no time-out switch before Windows 10 2004"};
    HotspotForEdit(machine)["noConnectionsTimeout"] = enabled;
    return {TetheringOutcome::success, {}};
}

bool HasBandSetting(const Json& machine) { return BuildOf(machine) >= firstBuildWithBand; }
bool HasSecuritySetting(const Json& machine) { return BuildOf(machine) >= firstBuildWithSecurity; }
bool HasNoConnectionsTimeoutSwitch(const Json& machine) { return BuildOf(machine) >= firstBuildWithTimeoutSwitch; }

std::optional<bool> NoConnectionsTimeoutOf(const Json& machine) {
    if (!HasNoConnectionsTimeoutSwitch(machine)) return std::nullopt;
    return NoConnectionsTimeoutOn(Member(machine, "mobileHotspot"));
}

bool IsSimulatedWindowsBuild(const std::string& name) {
    for (const char* build : windowsBuilds)
        if (name == build) return true;
    return false;
}

// Auto and WPA2 are what every adapter runs, whatever else it lists.
bool AdapterSupports(const Json& machine, wavenest::TetheringBand band) {
    return band == wavenest::TetheringBand::automatic || Listed(AdapterBands(machine), static_cast<int>(band));
}
bool AdapterSupports(const Json& machine, wavenest::TetheringSecurity security) {
    return security == wavenest::TetheringSecurity::wpa2 ||
           Listed(AdapterSecurities(machine), static_cast<int>(security));
}

std::optional<wavenest::TetheringBand> TetheringBandNamed(const std::string& name) {
    const auto code = CodeNamed(bandNames, name);
    return code ? std::optional(static_cast<wavenest::TetheringBand>(*code)) : std::nullopt;
}
std::string TetheringBandName(wavenest::TetheringBand band) {
    const auto code = static_cast<std::size_t>(band);
    return code < bandNames.size() ? bandNames[code] : bandNames[0];
}
std::optional<wavenest::TetheringSecurity> TetheringSecurityNamed(const std::string& name) {
    const auto code = CodeNamed(securityNames, name);
    return code ? std::optional(static_cast<wavenest::TetheringSecurity>(*code)) : std::nullopt;
}
std::string TetheringSecurityName(wavenest::TetheringSecurity security) {
    const auto code = static_cast<std::size_t>(security);
    return code < securityNames.size() ? securityNames[code] : securityNames[0];
}

TetheringOutcome StartMobileHotspot(Json& machine, const std::string& connection, std::int64_t nowMs) {
    if (auto refused = Refusal(machine, connection)) return *refused;
    Json& hotspot = HotspotForEdit(machine);
    if (StateOf(machine, nowMs) == TetheringState::on) return {TetheringOutcome::success, {}};
    TetheringOutcome outcome = TakeScripted(machine, "Start");
    if (!outcome.Succeeded()) return outcome;
    if (auto refused = RadioRefusal(machine)) return *refused;
    hotspot["state"] = "on";
    hotspot[runningSsidKey] = Text(hotspot, "ssid");
    hotspot[runningPassphraseKey] = Text(hotspot, "passphrase");
    hotspot["startedAtMs"] = nowMs;
    hotspot["connection"] = *MobileHotspotConnection(machine, connection);
    return outcome;
}

TetheringOutcome StopMobileHotspot(Json& machine, const std::string& connection) {
    if (auto refused = Refusal(machine, connection)) return *refused;
    if (StateOf(machine, NowMs()) == TetheringState::off) return {TetheringOutcome::success, {}};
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
                                          const wavenest::TetheringAccessPoint& accessPoint) {
    return ChangeIn(dir, JournalLine("configure", accessPoint.ssid), [&](Json& machine, std::string&) {
        return ConfigureMobileHotspot(machine, connection, accessPoint);
    });
}

TetheringOutcome SetNoConnectionsTimeoutIn(const std::string& dir, bool enabled) {
    return ChangeIn(dir, JournalLine("noConnectionsTimeout", enabled ? "on" : "off"),
                    [&](Json& machine, std::string&) { return SetNoConnectionsTimeout(machine, enabled); });
}

bool MachineHas(const std::string& dir, bool (*setting)(const Json&)) {
    const auto machine = dir.empty() ? std::nullopt : ReadMachine(dir, nullptr);
    return machine && HasTetheringManager(*machine) && setting(*machine);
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
