#include "hotspot/hotspot_work.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using wavenest::HotspotAsk;

// Clicks ('S' Start, 'P' Stop), ends of work ('.'), a hold of the clicks
// ('H') and its release ('R'), and what runs after each: the work a person
// sees happen, in order.
std::string Clicks(const std::string& script) {
    wavenest::HotspotWorkOrder order;
    std::string ran;
    const auto name = [](HotspotAsk ask) { return ask == HotspotAsk::start ? 'S' : 'P'; };
    for (char c : script) {
        if (c == '.') {
            if (const auto next = order.Ended()) ran += name(*next);
        } else if (c == 'H') {
            order.Hold();
        } else if (c == 'R') {
            if (const auto next = order.Release()) ran += name(*next);
        } else if (order.Ask(c == 'S' ? HotspotAsk::start : HotspotAsk::stop)) {
            ran += c;
        }
    }
    return ran + (order.Busy() ? "~" : "");
}

TEST(HotspotWorkOrder, AClickDuringWorkOrAHoldWaitsItsTurnAndTheLaterClickWins) {
    struct Case {
        const char* clicks;
        const char* ran;
    } cases[] = {
        {"S.", "S"},
        {"S.P.", "SP"},
        {"SP..", "SP"},       // Stop during a Start: after it, never inside it
        {"PS..", "PS"},       // Start during a Stop: the restart after the stop
        {"SS.", "S"},         // a second Start adds nothing
        {"SPS.", "S"},        // Stop, then Start again: the Start under way is what was wanted
        {"PSP.", "P"},
        {"PSPS..", "PS"},     // the later click wins
        {"SP", "S~"},         // still under way
        {".", ""},            // an end with nothing under way
        {"HS", "~"},          // held: the click waits
        {"HSR.", "S"},        // and runs at the release
        {"HSPR.", "P"},       // the later click wins there too
        {"HR", ""},
        {"SHP.R.", "SP"},     // work under way ends during a hold: the next waits for the release
    };
    for (const Case& c : cases) EXPECT_EQ(Clicks(c.clicks), c.ran) << c.clicks;
}

TEST(ChooseWay, AMobileHotspotFoundRunningComesFirstThenTheVerdict) {
    using wavenest::HotspotWay;
    EXPECT_EQ(wavenest::ChooseWay({true, HotspotWay::hostedNetwork}), HotspotWay::mobileHotspot);
    EXPECT_EQ(wavenest::ChooseWay({false, HotspotWay::hostedNetwork}), HotspotWay::hostedNetwork);
    EXPECT_EQ(wavenest::ChooseWay({false, HotspotWay::mobileHotspot}), HotspotWay::mobileHotspot);
}

}  // namespace
