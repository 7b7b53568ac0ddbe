#pragma once
// What the details window shows: its title and its nine label/value rows,
// copied from the hotspot's status at the moment the window opens.
#include <array>
#include <string>

#include "hotspot/hosted_network_status.h"

namespace wavenest {

inline constexpr int detailsRowCount = 9;

struct DetailsRow {
    int labelRow;       // row of the language table for column 0
    std::string value;  // column 1, as shown
};

// English puts the word after the name ("Cafe details"); every other language
// puts it first ("Detalii Cafe").
std::string DetailsTitle(int language, const std::string& ssid);

// scopeAddress and dhcpAddress: the sharing addresses of the hosted adapter
// ("[*.*.*.*]" when none was found); sharedConnection: the connection recorded
// as shared, "-" when there is none.
std::array<DetailsRow, detailsRowCount> DetailsRows(const HotspotStatus& status, const std::string& scopeAddress,
                                                    const std::string& dhcpAddress,
                                                    const std::string& sharedConnection);

}  // namespace wavenest
