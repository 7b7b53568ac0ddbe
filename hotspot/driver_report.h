#pragma once
// The verdict on "netsh wlan show drivers" output at start-up: is the
// wireless service running, is there an adapter, can it host a network, and
// may this process manage it.
#include <string>

#include "hotspot/hotspot_commands.h"
#include "language/status_line.h"

namespace wavenest {

enum class DriverVerdict {
    startService,        // service stopped, first time: try to start it and look again
    serviceCannotStart,  // service still stopped after the attempt
    noInterface,         // no wireless adapter (or disabled): stop the service again
    ready,               // hosted network supported and elevated: enable the inputs
    notElevated,         // supported, but without administrator rights
    notSupported,        // the driver cannot host a network
    readyMobileHotspot,  // it cannot, but the system's Mobile hotspot may run: enable the inputs
    unread,              // neither the report nor the system says: enable the inputs, Start will tell
};

struct DriverCheck {
    DriverVerdict verdict;
    int statusRow;         // a row of language/text_rows.h
    StatusKind statusKind;
    // When set: reset the main queue, then queue what this builds.
    SequenceBuilder replaceQueueWith;
    bool recordOutput;     // the output becomes lastDriversOutput (written at exit)
};

// What a driver report, or the system itself, says about the wireless side.
struct DriverFindings {
    bool serviceStopped = false;
    bool noInterface = false;
    bool hostedNetworkSupported = false;
};

// The verdict on the findings, however they were learnt.
DriverCheck VerdictOnDriver(const DriverFindings& findings, bool mayStartWirelessService, bool elevated);

// The verdict when the report is in no language the program reads and the
// system cannot be asked: nothing says the adapter cannot host a network, so
// only the rights decide.
DriverCheck VerdictOnUnreadReport(bool elevated);

// The findings in "netsh wlan show drivers" output, by its English texts.
DriverFindings FindingsInDriverReport(const std::string& output);

// mayStartWirelessService: the one start attempt of this run has not been
// used yet (the caller clears its flag when the verdict is startService).
// elevated: the answer of IsElevated.
DriverCheck CheckDriverReport(const std::string& output, bool mayStartWirelessService, bool elevated);

}  // namespace wavenest
