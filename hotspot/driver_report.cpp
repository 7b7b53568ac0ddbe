#include "hotspot/driver_report.h"

#include "engine/line_search.h"

namespace wavenest {

DriverFindings FindingsInDriverReport(const std::string& output) {
    return {LineContains(output, "The Wireless AutoConfig Service (wlansvc) is not running."),
            LineContains(output, "There is no wireless interface on the system."),
            LineContainsBoth(output, "Hosted network supported", "Yes")};
}

DriverCheck VerdictOnDriver(const DriverFindings& findings, bool mayStartWirelessService, bool elevated) {
    if (findings.serviceStopped) {
        if (mayStartWirelessService)
            return {DriverVerdict::startService, 101, 0, true, ServiceStartSequence(), false};
        return {DriverVerdict::serviceCannotStart, 103, -1, false, {}, false};
    }
    if (findings.noInterface)
        return {DriverVerdict::noInterface, 102, -1, true, ServiceStopSequence(), false};
    if (!findings.hostedNetworkSupported)
        return {DriverVerdict::notSupported, 42, -1, false, {}, true};
    if (!elevated) return {DriverVerdict::notElevated, 69, -1, false, {}, true};
    return {DriverVerdict::ready, 41, 1, false, {}, true};
}

DriverCheck CheckDriverReport(const std::string& output, bool mayStartWirelessService, bool elevated) {
    return VerdictOnDriver(FindingsInDriverReport(output), mayStartWirelessService, elevated);
}

}  // namespace wavenest
