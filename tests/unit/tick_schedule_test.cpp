#include <gtest/gtest.h>

#include <vector>

#include "hotspot/tick_schedule.h"

using namespace wavenest;

namespace {

TickWindow Active() {
    TickWindow w;
    w.windowActive = true;
    return w;
}

TickWindow InactiveOnClients() {
    TickWindow w;
    w.clientsPageSelected = true;
    w.hotspotState = HotspotState::running;
    return w;
}

TickWindow Busy(TickWindow w) {
    w.clientsRefreshBusy = true;
    return w;
}

struct Tick {
    TickWindow window;
    bool refresh;
    std::int64_t nextRefreshAt;  // after the tick
};

// Runs the ticks from a fresh state; tick i has elapsedSeconds i.
void RunTicks(const char* name, TickState state, const std::vector<Tick>& ticks) {
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        const TickActions a = OnSecondTickDecision(state, ticks[i].window);
        EXPECT_EQ(state.elapsedSeconds, static_cast<std::int64_t>(i)) << name << " tick " << i;
        EXPECT_EQ(a.refreshClients, ticks[i].refresh) << name << " tick " << i;
        EXPECT_EQ(state.nextRefreshAt, ticks[i].nextRefreshAt) << name << " tick " << i;
    }
}

}  // namespace

TEST(TickSchedule, AutomaticClientRefreshTickByTick) {
    TickWindow noHotspotActive = Active();
    RunTicks("first tick, active, no hotspot: at once", {},
             {{noHotspotActive, true, 30}, {noHotspotActive, false, 30}});

    TickWindow configPage;  // inactive, Configuration page
    configPage.hotspotState = HotspotState::running;
    RunTicks("inactive on the Configuration page: never", {}, {{configPage, false, 0}, {configPage, false, 0}});

    // With the join and leave notices on, a guest who joins while the window
    // is behind others is still announced: every 30 s, whatever the page.
    TickWindow noticesBehind = configPage;
    noticesBehind.clientNotices = true;
    std::vector<Tick> every30 = {{noticesBehind, true, 30}};
    for (int i = 1; i < 30; ++i) every30.push_back({noticesBehind, false, 30});
    every30.push_back({noticesBehind, true, 60});
    RunTicks("inactive, notices on, another page: every 30 s", {}, every30);
    TickWindow noticesNoHotspot = noticesBehind;
    noticesNoHotspot.hotspotState = HotspotState::none;
    RunTicks("inactive, notices on, no hotspot: never", {}, {{noticesNoHotspot, false, 0}});

    TickState nine;
    nine.refreshInterval = 9;
    const TickWindow c = InactiveOnClients();
    std::vector<Tick> every9 = {{c, true, 9}};
    for (int i = 1; i < 9; ++i) every9.push_back({c, false, 9});
    every9.push_back({c, true, 18});                              // tick 9
    for (int i = 10; i < 18; ++i) every9.push_back({c, false, 18});
    every9.push_back({Busy(c), false, 18});                       // tick 18: a refresh is still running
    every9.push_back({c, true, 28});                              // tick 19: counted from here
    RunTicks("inactive on Clients, every 9 s, busy skips", nine, every9);

    TickWindow noHotspotClients = InactiveOnClients();
    noHotspotClients.hotspotState = HotspotState::none;
    RunTicks("inactive on Clients without hotspot: never", nine, {{noHotspotClients, false, 0}});

    const TickWindow a = Active();
    RunTicks("activation refreshes at once, then by schedule", nine,
             {{c, true, 9},          // 0: inactive, due
              {a, true, 10},         // 1: becomes active: at once
              {a, false, 10},        // 2..9: follow nextRefreshAt
              {a, false, 10}, {a, false, 10}, {a, false, 10}, {a, false, 10}, {a, false, 10}, {a, false, 10},
              {a, false, 10},
              {a, true, 19},         // 10: due
              {c, false, 19},        // 11: inactive again
              {Busy(a), false, 19},  // 12: active but busy: nothing, and no catch-up at once
              {a, false, 19},        // 13: not due yet
              {c, false, 19},        // 14: inactive
              {a, true, 24}});       // 15: active again: at once

    TickWindow off = Active();
    off.autoRefreshClients = false;
    TickState st;
    OnSecondTickDecision(st, off);
    EXPECT_FALSE(st.activeSeen);  // steps of the refresh never run
    EXPECT_EQ(st.nextRefreshAt, 0);
}

TEST(TickSchedule, UpdateCheckAndAutomaticStart) {
    struct Case {
        const char* name;
        TickWindow window;
        bool update, start, checkAfter, startFlagAfter;
    };
    TickWindow base;
    base.checkForUpdates = true;
    base.startHotspotWithProgram = true;
    base.autoStartBoxCheckedAndEnabled = true;
    base.autoRefreshClients = false;

    auto with = [&](auto change) {
        TickWindow w = base;
        change(w);
        return w;
    };
    const Case cases[] = {
        {"shown, idle: both", base, true, true, false, false},
        {"hidden: neither", with([](TickWindow& w) { w.windowShown = false; }), false, false, true, true},
        {"hotspot being created: flag dropped", with([](TickWindow& w) { w.hotspotState = HotspotState::creating; }),
         true, false, false, false},
        {"hotspot running: flag dropped", with([](TickWindow& w) { w.hotspotState = HotspotState::running; }), true,
         false, false, false},
        {"box not enabled yet: retry later", with([](TickWindow& w) { w.autoStartBoxCheckedAndEnabled = false; }), true,
         false, false, true},
        {"inspection still queued: retry later", with([](TickWindow& w) { w.mainQueueLastIndex = 3; }), true, false,
         false, true},
        {"one entry left counts as idle", with([](TickWindow& w) { w.mainQueueLastIndex = 0; }), true, true, false,
         false},
        {"no update check asked", with([](TickWindow& w) { w.checkForUpdates = false; }), false, true, false, false},
        {"auto-refresh on does not block them", with([](TickWindow& w) { w.autoRefreshClients = true; }), true, true,
         false, false},
    };
    for (const auto& c : cases) {
        TickState s;
        const TickActions a = OnSecondTickDecision(s, c.window);
        EXPECT_EQ(a.runUpdateCheck, c.update) << c.name;
        EXPECT_EQ(a.startHotspot, c.start) << c.name;
        EXPECT_EQ(a.checkForUpdates, c.checkAfter) << c.name;
        EXPECT_EQ(a.startHotspotWithProgram, c.startFlagAfter) << c.name;
    }

    // Waiting for the inspection, then starting once.
    TickState s;
    TickWindow w = base;
    w.mainQueueLastIndex = 5;
    TickActions a = OnSecondTickDecision(s, w);
    EXPECT_FALSE(a.startHotspot);
    w.checkForUpdates = a.checkForUpdates;
    w.startHotspotWithProgram = a.startHotspotWithProgram;
    w.mainQueueLastIndex = -1;
    a = OnSecondTickDecision(s, w);
    EXPECT_TRUE(a.startHotspot);
    EXPECT_FALSE(a.runUpdateCheck);
    w.startHotspotWithProgram = a.startHotspotWithProgram;
    EXPECT_FALSE(OnSecondTickDecision(s, w).startHotspot);
}

TEST(TickSchedule, ResumeAndFocusRefreshOnlyARunningIdleHotspot) {
    EXPECT_TRUE(ShouldRefreshClientsNow(HotspotState::running, true, false));
    EXPECT_FALSE(ShouldRefreshClientsNow(HotspotState::none, true, false));
    EXPECT_FALSE(ShouldRefreshClientsNow(HotspotState::creating, true, false));
    EXPECT_FALSE(ShouldRefreshClientsNow(HotspotState::running, false, false));
    EXPECT_FALSE(ShouldRefreshClientsNow(HotspotState::running, true, true));
}
