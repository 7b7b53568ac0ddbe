#include <gtest/gtest.h>

#include "hotspot/hotspot_commands.h"
#include "hotspot/start_stop_state.h"

using namespace wavenest;

namespace {

CommandQueue Holding(const CommandList& list) {
    CommandQueue queue;
    EXPECT_TRUE(EnqueueWhole(queue, list));
    return queue;
}

}  // namespace

TEST(StartStopState, OnlyTheMainQueuesOwnWorkDecidesWhileItChangesTheHotspot) {
    const CommandQueue idle;
    const CommandQueue stopping = Holding(StopSequence());
    // The Start's status and security queries behind a Stop clicked in between.
    const CommandList inspection = InspectionSequence();
    CommandList statusThenStop(inspection.begin() + 2, inspection.end());
    for (const auto& entry : StopSequence()) statusThenStop.push_back(entry);
    const CommandQueue stoppingLater = Holding(statusThenStop);
    const CommandQueue inspecting = Holding(inspection);
    const CommandQueue starting = Holding(CreateAndStartSequence());

    struct Case {
        const char* name;
        HotspotState hotspotState;
        const CommandQueue& mainQueue;
        bool refreshMaySet;
        bool stopOffered;
    };
    const Case cases[] = {
        {"nothing runs", HotspotState::none, idle, true, false},
        {"start-up inspection", HotspotState::none, inspecting, true, false},
        {"a Start in progress", HotspotState::creating, starting, false, false},
        {"a Start whose creation failed midway", HotspotState::creating, idle, false, false},
        {"running", HotspotState::running, idle, true, true},
        {"running, Stop waits", HotspotState::running, stopping, false, false},
        {"running, Stop waits behind queries", HotspotState::running, stoppingLater, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RefreshMaySetStartStop(c.hotspotState, c.mainQueue), c.refreshMaySet) << c.name;
        EXPECT_EQ(StopMayBeOffered(c.hotspotState, c.mainQueue), c.stopOffered) << c.name;
    }
    // The start-up status query answers for the time before a Start queued
    // behind it; the Start's own query, after the creation, decides.
    CommandQueue startBehindInspection = inspecting;
    ASSERT_TRUE(EnqueueWhole(startBehindInspection, CreateAndStartSequence()));
    EXPECT_FALSE(MainStatusMaySetStartStop(startBehindInspection));
    EXPECT_FALSE(MainStatusMaySetStartStop(starting));
    EXPECT_TRUE(MainStatusMaySetStartStop(inspecting));
    EXPECT_TRUE(MainStatusMaySetStartStop(idle));
}
