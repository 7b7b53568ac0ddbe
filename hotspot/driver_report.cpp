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
            return {DriverVerdict::startService, rowStartingService, StatusKind::progress, true, ServiceStartSequence(), false};
        return {DriverVerdict::serviceCannotStart, rowServiceCannotStart, StatusKind::error, false, {}, false};
    }
    if (findings.noInterface)
        return {DriverVerdict::noInterface, rowNoWirelessAdapter, StatusKind::error, true, ServiceStopSequence(), false};
    if (!findings.hostedNetworkSupported)
        return {DriverVerdict::notSupported, rowHostedNetworkUnsupported, StatusKind::error, false, {}, true};
    if (!elevated) return {DriverVerdict::notElevated, rowNeedsAdministrator, StatusKind::error, false, {}, true};
    return {DriverVerdict::ready, rowReadyToManage, StatusKind::ready, false, {}, true};
}

DriverCheck VerdictOnUnreadReport(bool elevated) {
    if (!elevated) return {DriverVerdict::notElevated, rowNeedsAdministrator, StatusKind::error, false, {}, true};
    return {DriverVerdict::unread, rowAdapterAnswerUnread, StatusKind::ready, false, {}, true};
}

DriverCheck CheckDriverReport(const std::string& output, bool mayStartWirelessService, bool elevated) {
    return VerdictOnDriver(FindingsInDriverReport(output), mayStartWirelessService, elevated);
}

}  // namespace wavenest
