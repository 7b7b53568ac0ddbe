/*
 * Pins the table from operation IDs to result branches as RouteOperation gives it, without a
 * dispatcher or any side effects. IDs without a branch, and texts that only resemble an ID by
 * case, a trailing space or a shortened form, must give ResultBranch::none.
 */
#include <gtest/gtest.h>

#include "engine/operation_ids.h"
#include "engine/operation_routing.h"

using namespace wavenest;

TEST(OperationRouting, EachBranchHasExactlyItsId) {
    struct Case {
        const char* id;
        ResultBranch branch;
    };
    const Case cases[] = {
        {opCreateAndStart, ResultBranch::createAndStart},
        {opCreateWifi, ResultBranch::createWifi},
        {opStopWifiButton, ResultBranch::stopWifiButton},
        {opLoadClients, ResultBranch::loadClients},
        {opStartWifi1, ResultBranch::startWifi1},
        {opWlanInfo, ResultBranch::wlanInfo},
        {opWlanStatus, ResultBranch::wlanStatus},
        {opWlanSecurity, ResultBranch::wlanSecurity},
        // Results without a branch change nothing.
        {opStopWifi, ResultBranch::none},
        {opStartWifi2, ResultBranch::none},
        {opWlanSvcStart, ResultBranch::none},
        {opWlanSvcStop, ResultBranch::none},
        {opWlanSvcStopF, ResultBranch::none},
        {opEnd, ResultBranch::none},
        {"", ResultBranch::none},
        {"wlan_info", ResultBranch::none},
        {"WLAN_INFO ", ResultBranch::none},
        {"WLAN", ResultBranch::none},
    };
    // The quotes in the failure text make an empty ID or a trailing space visible.
    for (const auto& c : cases) EXPECT_EQ(RouteOperation(c.id), c.branch) << '"' << c.id << '"';
}
