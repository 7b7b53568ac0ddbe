#include "simhost/wlan_settings.h"

#include <cstdio>

#include "simhost/machine.h"

namespace simhost {

namespace {

// Validity first, then the machine: the service, the caller's rights, and
// the change itself, all under one lock; one journal line either way.
template <typename Change>
WlanChange ChangeIn(const std::string& dir, const std::string& line, bool needsElevation, Change change) {
    const std::int64_t start = NowMs();
    WlanChange outcome;
    const bool ok = UpdateMachine(
        dir,
        [&](Json& machine) {
            if (!Switch(machine, "serviceRunning")) {
                outcome = {wlanErrorServiceNotActive, wlanReasonSuccess};
                return false;
            }
            if (needsElevation && !Switch(machine, "elevated")) {
                outcome = {wlanErrorAccessDenied, wlanReasonElevationRequired};
                return false;
            }
            Json& h = machine["hostedNetwork"];
            if (!h.is_object()) h = Json::object();
            // Settings exist from the first change on, as with netsh.
            if (Text(h, "mode") != "Allowed") h["mode"] = "Disallowed";
            change(machine, h);
            return true;
        },
        nullptr);
    if (!ok) return {wlanErrorBadConfiguration, wlanReasonSuccess};
    AppendJournal(dir, line, start, NowMs(), static_cast<int>(outcome.error));
    return outcome;
}

bool PrintableAscii(const std::string& text) {
    for (char c : text)
        if (c < 0x20 || c > 0x7E) return false;
    return true;
}

// One journal line whatever the name holds.
std::string OneLine(std::string text) {
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20) c = '?';
    return text;
}

}  // namespace

WlanChange WlanSetHostedNetworkEnabled(const std::string& dir, bool enabled) {
    return ChangeIn(dir, std::string("WlanHostedNetworkSetProperty enable ") + (enabled ? "TRUE" : "FALSE"), true,
                    [&](Json& machine, Json& h) {
                        if (!enabled) StopHostedNetwork(machine);
                        h["mode"] = enabled ? "Allowed" : "Disallowed";
                    });
}

WlanChange WlanSetHostedNetworkConnection(const std::string& dir, const std::string& ssid, unsigned maxPeers) {
    const std::string line =
        "WlanHostedNetworkSetProperty connection_settings ssid=" + OneLine(ssid) + " peers=" + std::to_string(maxPeers);
    if (ssid.empty() || ssid.size() > 32 || maxPeers == 0) {
        AppendJournal(dir, line, NowMs(), NowMs(), static_cast<int>(wlanErrorInvalidParameter));
        return {wlanErrorInvalidParameter, wlanReasonBadParameters};
    }
    return ChangeIn(dir, line, false, [&](Json&, Json& h) {
        h["ssid"] = ssid;
        h["maxClients"] = maxPeers;
    });
}

WlanChange WlanSetHostedNetworkKey(const std::string& dir, const std::string& key, bool passPhrase, bool persistent) {
    const std::string line = std::string("WlanHostedNetworkSetSecondaryKey ") +
                             (key.empty() ? "removed" : passPhrase ? "passphrase" : "binary") +
                             (persistent ? " persistent" : " temporary");
    const bool valid = key.empty() || (passPhrase ? key.size() >= 8 && key.size() <= 63 && PrintableAscii(key)
                                                  : key.size() == 32);
    if (!valid) {
        AppendJournal(dir, line, NowMs(), NowMs(), static_cast<int>(wlanErrorInvalidParameter));
        return {wlanErrorInvalidParameter, wlanReasonBadParameters};
    }
    return ChangeIn(dir, line, false, [&](Json&, Json& h) {
        std::string stored = key;
        if (!passPhrase) {  // netsh shows and takes a binary key as 64 hex digits
            stored.clear();
            for (unsigned char byte : key) {
                char hex[3];
                std::snprintf(hex, sizeof hex, "%02x", byte);
                stored += hex;
            }
        }
        h["key"] = stored;
        h["keyUsage"] = persistent ? "Persistent" : "Temporary";
    });
}

}  // namespace simhost
