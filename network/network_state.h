#pragma once
// The window's picture of the network side: the computer's connections, what
// is shared, the hosted network's adapter and the addresses sharing gives it.
#include <optional>
#include <string>

#include "network/connection_table.h"
#include "network/sharing.h"

namespace wavenest {

struct NetworkWindowState {
    ConnectionTable connectionTable;  // the computer's connections, from "conn.txt"
    SharingState sharing;             // what is shared, and what the next start shares
    // The hosted network's adapter: its interface GUID and connection name.
    std::string hostedAdapterGuid;
    std::string hostedConnectionName;
    std::string icsScopeAddress;       // the address sharing gives the hosted network
    std::string icsDhcpAddress;        // the first address its DHCP hands out
    bool ipConfigurationBusy = false;  // the fixed address is being changed
    // What the exit does to the hotspot and the sharing, decided by its first
    // step that asks (WavenestFrame::ExitPlan).
    std::optional<ExitSharingPlan> exitPlan;
};

}  // namespace wavenest
