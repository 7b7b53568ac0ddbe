#pragma once
// The window's picture of the hotspot: whether one runs, what the system
// last said about it and its clients, and what this run may still try.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "hotspot/client_table.h"
#include "hotspot/hosted_network_status.h"

namespace wavenest {

// How the hotspot runs: the driver's hosted network (netsh, the sharing
// script), or, where the driver hosts none, the system's Mobile hotspot,
// which shares the chosen connection itself. The start-up verdict decides.
enum class HotspotWay {
    hostedNetwork,
    mobileHotspot,
};

enum class HotspotState {
    none,      // no hotspot runs, or none is known to
    creating,  // a Start's sequence is under way
    running,
};

// Keeps `flag` set while it lives: a step that waits with the window's events
// going on (a Start, a Mobile hotspot Stop) cannot be entered again meanwhile.
class FlagHeld {
public:
    explicit FlagHeld(bool& flag) : flag_(flag) { flag_ = true; }
    ~FlagHeld() { flag_ = false; }
    FlagHeld(const FlagHeld&) = delete;
    FlagHeld& operator=(const FlagHeld&) = delete;

private:
    bool& flag_;
};

struct HotspotWindowState {
    HotspotState state = HotspotState::none;
    // How Start, Stop, the refresh and the exit reach the hotspot: the start-up
    // verdict's way, or the Mobile hotspot while one found running at
    // start-up (kept from the last exit) runs whatever the verdict.
    HotspotWay way = HotspotWay::hostedNetwork;
    HotspotWay verdictWay = HotspotWay::hostedNetwork;  // written by the start-up verdict only
    // The connection the Mobile hotspot is asked about (the shared one of its
    // last Start; before any Start, the one chosen at start-up).
    std::string tetheringConnection;
    // The connection the Mobile hotspot shares as the system last said (the
    // chosen one where Windows has its profile, else the one that reaches the
    // Internet); empty when it did not say.
    std::string tetheringShared;
    // A Mobile hotspot Stop waits for the system's answer: refreshes meanwhile
    // see only a moment of the change.
    bool stopping = false;
    bool stoppedAtExit = false;  // the exit's Mobile hotspot stop was asked for
    // Why the Mobile hotspot cannot stand in where the driver hosts no network
    // (a row of language/text_rows.h), shown in the hotspot label in place of "No
    // HotSpot is active"; -1 when there is nothing to say.
    int unavailableReasonRow = -1;
    // A Start is on the stack: its checks and its sharing step can wait with
    // the window's events going on, and no second Start may begin meanwhile.
    bool starting = false;
    bool mayStartWirelessService = true;  // the one start of the wireless service this run may try
    // The hosted network's Starts and Stops begun this run, and their count
    // when the running client refresh asked for the status: an answer asked
    // for before the last one began tells of the time before it.
    unsigned startStopChanges = 0;
    unsigned refreshAskedAtChange = 0;
    HotspotStatus status;                 // the values last read from the status and security output
    ClientTable clientTable;              // the connected clients
    std::string lastDriversOutput;        // written to "wlan_info.txt" at exit
    // The clients of the last refresh since the hotspot started; nothing until
    // the first refresh after a start, which is not noticed.
    std::optional<std::vector<std::string>> noticedClients;
    // Their names where the system told them (the Mobile hotspot does), by MAC
    // address: a device that left is still called by its name.
    std::map<std::string, std::string> noticedNames;
};

}  // namespace wavenest
