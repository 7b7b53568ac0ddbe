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
            return {DriverVerdict::startService, rowStartingService, StatusKind::progress, ServiceStartSequence, false};
        return {DriverVerdict::serviceCannotStart, rowServiceCannotStart, StatusKind::error, nullptr, false};
    }
    if (findings.noInterface)
        return {DriverVerdict::noInterface, rowNoWirelessAdapter, StatusKind::error, ServiceStopSequence, false};
    if (!findings.hostedNetworkSupported)
        return {DriverVerdict::notSupported, rowHostedNetworkUnsupported, StatusKind::error, nullptr, true};
    if (!elevated) return {DriverVerdict::notElevated, rowNeedsAdministrator, StatusKind::error, nullptr, true};
    return {DriverVerdict::ready, rowReadyToManage, StatusKind::ready, nullptr, true};
}

DriverCheck VerdictOnUnreadReport(bool elevated) {
    if (!elevated) return {DriverVerdict::notElevated, rowNeedsAdministrator, StatusKind::error, nullptr, true};
    return {DriverVerdict::unread, rowAdapterAnswerUnread, StatusKind::ready, nullptr, true};
}

DriverCheck CheckDriverReport(const std::string& output, bool mayStartWirelessService, bool elevated) {
    return VerdictOnDriver(FindingsInDriverReport(output), mayStartWirelessService, elevated);
}

}  // namespace wavenest
