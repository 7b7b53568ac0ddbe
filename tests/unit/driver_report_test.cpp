#include <gtest/gtest.h>

#include <string>

#include "command_list_eq.h"
#include "hotspot/driver_report.h"
#include "tool_output.h"

using namespace wavenest;

namespace {

const std::string capableDriver = DeliveredTranscript("en-US/netsh-wlan-show-drivers.txt");

std::string WithHostedNo() {
    std::string text = capableDriver;
    const std::string from = "Hosted network supported  : Yes";
    text.replace(text.find(from), from.size(), "Hosted network supported  : No");
    return text;
}

const std::string serviceStopped = DeliveredTranscript("en-US/netsh-service-not-running.txt");
const std::string noInterface = DeliveredTranscript("en-US/netsh-no-wireless-interface.txt");

}  // namespace

TEST(DriverReport, VerdictRowAndKindForEachReport) {
    struct Case {
        const char* name;
        std::string output;
        bool mayStart;
        bool elevated;
        DriverVerdict verdict;
        int row;
        StatusKind kind;
        bool recorded;
    };
    const Case cases[] = {
        {"ready", capableDriver, true, true, DriverVerdict::ready, 41, StatusKind::ready, true},
        {"not elevated", capableDriver, true, false, DriverVerdict::notElevated, 69, StatusKind::error, true},
        {"driver says No (other lines say Yes)", WithHostedNo(), true, true, DriverVerdict::notSupported, 42, StatusKind::error, true},
        {"words on different lines", "    Hosted network supported  :\n    Yes\n", true, true,
         DriverVerdict::notSupported, 42, StatusKind::error, true},
        {"unterminated last line is not read", "    Hosted network supported  : Yes", true, true,
         DriverVerdict::notSupported, 42, StatusKind::error, true},
        {"service stopped, first time", serviceStopped, true, true, DriverVerdict::startService, 101, StatusKind::progress, false},
        {"service stopped again", serviceStopped, false, true, DriverVerdict::serviceCannotStart, 103, StatusKind::error, false},
        {"no interface", noInterface, true, true, DriverVerdict::noInterface, 102, StatusKind::error, false},
        {"empty output", "", true, true, DriverVerdict::notSupported, 42, StatusKind::error, true},
    };
    for (const auto& c : cases) {
        const DriverCheck d = CheckDriverReport(c.output, c.mayStart, c.elevated);
        EXPECT_EQ(d.verdict, c.verdict) << c.name;
        EXPECT_EQ(d.statusRow, c.row) << c.name;
        EXPECT_EQ(d.statusKind, c.kind) << c.name;
        EXPECT_EQ(d.recordOutput, c.recorded) << c.name;
        EXPECT_EQ(d.replaceQueueWith != nullptr,
                  c.verdict == DriverVerdict::startService || c.verdict == DriverVerdict::noInterface)
            << c.name;
    }
}

TEST(DriverReport, ServiceVerdictsReplaceTheQueue) {
    const DriverCheck start = CheckDriverReport(serviceStopped, true, true);
    ASSERT_TRUE(start.replaceQueueWith);
    const CommandList expectedStart = {
        {"cmd /d /v:off /c net start wlansvc", "WLAN_SVC_START"},
        {"cmd /d /v:off /c netsh wlan show drivers", "WLAN_INFO"},
        {"WLAN_INFO", "END"},
        {"cmd /d /v:off /c netsh wlan show hostednetwork", "WLAN_STATUS"},
        {"WLAN_STATUS", "END"},
        {"netsh wlan show hostednetwork setting=security", "WLAN_SECURITY"},
        {"WLAN_SECURITY", "END"},
    };
    EXPECT_EQ(start.replaceQueueWith({}), expectedStart);

    const DriverCheck stop = CheckDriverReport(noInterface, true, true);
    const CommandList expectedStop = {{"cmd /d /v:off /c net stop wlansvc", "WLAN_SVC_STOP"}, {"WLAN_SVC_STOP_F", "END"}};
    ASSERT_TRUE(stop.replaceQueueWith);
    EXPECT_EQ(stop.replaceQueueWith({}), expectedStop);
}
