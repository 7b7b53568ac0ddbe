#pragma once
// Whether a tool's output can be read by its English parser at all. netsh and
// arp print their texts in the system's display language; an output holding
// none of the English texts a parser looks for (another language, or a tool
// that printed something unexpected) is answered by the system's own
// interface instead.
#include <string>

namespace wavenest {

enum class ToolOutput {
    driverReport,         // netsh wlan show drivers
    hostedNetworkStatus,  // netsh wlan show hostednetwork
    securitySettings,     // netsh wlan show hostednetwork setting=security
    arpTable,             // the filtered arp -a
};

// Output as the command engine delivers it (each line ended by "\n").
bool HoldsEnglishKeys(ToolOutput tool, const std::string& output);

}  // namespace wavenest
