#include "hotspot/driver_report.h"

#include "engine/line_search.h"

namespace wavenest {

DriverCheck CheckDriverReport(const std::string& output, bool mayStartWirelessService, bool elevated) {
    if (LineContains(output, "The Wireless AutoConfig Service (wlansvc) is not running.")) {
        if (mayStartWirelessService)
            return {DriverVerdict::startService, 101, 0, true, ServiceStartSequence(), false};
        return {DriverVerdict::serviceCannotStart, 103, -1, false, {}, false};
    }
    if (LineContains(output, "There is no wireless interface on the system."))
        return {DriverVerdict::noInterface, 102, -1, true, ServiceStopSequence(), false};
    if (!LineContainsBoth(output, "Hosted network supported", "Yes"))
        return {DriverVerdict::notSupported, 42, -1, false, {}, true};
    if (!elevated) return {DriverVerdict::notElevated, 69, -1, false, {}, true};
    return {DriverVerdict::ready, 41, 1, false, {}, true};
}

}  // namespace wavenest
