#include "hotspot/english_keys.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>

#include "hotspot/arp_table.h"
#include "hotspot/output_lines.h"

namespace wavenest {

namespace {

// netsh's two refusals, in English, are read by the English paths as they
// always were.
constexpr std::string_view serviceStopped = "The Wireless AutoConfig Service (wlansvc) is not running.";
constexpr std::string_view noInterface = "There is no wireless interface on the system.";

// "BSSID" and "Mode" are printed unchanged in every language, and "Status"
// in several: they tell nothing about the language, so they are not keys here.
constexpr std::string_view statusKeys[] = {"Hosted network", "SSID name", "Max number of clients", "Authentication",
                                           "Cipher",         "Channel",   "Number of clients",     serviceStopped,
                                           noInterface};
constexpr std::string_view securityKeys[] = {"Hosted network", "User security key", "System security key",
                                             serviceStopped, noInterface};
constexpr std::string_view driverKeys[] = {"Hosted network supported", serviceStopped, noInterface};

// The line's key: the text before its colon, or the whole of a line without
// one (a heading, a message). The value after the colon is the user's (the
// network's name, the key) and may hold any English word.
std::string_view KeyOfLine(std::string_view line) { return line.substr(0, line.find(':')); }

template <std::size_t N>
bool AnyLineHolds(const std::string& output, const std::string_view (&keys)[N]) {
    bool found = false;
    ForEachCompleteLine(output, [&](std::string_view line) {
        const std::string_view lineKey = KeyOfLine(line);
        found = found || std::any_of(std::begin(keys), std::end(keys), [&](std::string_view key) {
                    return lineKey.find(key) != std::string_view::npos;
                });
    });
    return found;
}

}  // namespace

bool HoldsEnglishKeys(ToolOutput tool, const std::string& output) {
    switch (tool) {
        case ToolOutput::driverReport: return AnyLineHolds(output, driverKeys);
        case ToolOutput::hostedNetworkStatus: return AnyLineHolds(output, statusKeys);
        case ToolOutput::securitySettings: return AnyLineHolds(output, securityKeys);
        case ToolOutput::arpTable: return HoldsArpEntry(output);
    }
    return false;
}

}  // namespace wavenest
