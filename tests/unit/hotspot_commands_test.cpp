#include <gtest/gtest.h>

#include "command_list_eq.h"
#include "engine/operation_ids.h"
#include "hotspot/hotspot_commands.h"

using namespace wavenest;

TEST(HotspotCommands, SequencesInQueueOrder) {
    // The network is set up through the system's interface before: no
    // command line of a Start names it or holds its key.
    const CommandList create = CreateAndStartSequence();
    const CommandList expectedCreate = {
        {"cmd /d /v:off /c netsh wlan start hostednetwork", "START_WIFI_1"},
        {"cmd /d /v:off /c netsh wlan stop hostednetwork", "STOP_WIFI"},
        {"cmd /d /v:off /c netsh wlan start hostednetwork", "START_WIFI_2"},
        {"CREATE_AND_START", "END"},
        {"cmd /d /v:off /c netsh wlan show hostednetwork", "WLAN_STATUS"},
        {"WLAN_STATUS", "END"},
        {"netsh wlan show hostednetwork setting=security", "WLAN_SECURITY"},
        {"WLAN_SECURITY", "END"},
    };
    EXPECT_EQ(create, expectedCreate);

    const CommandList expectedInspection = {
        {"cmd /d /v:off /c netsh wlan show drivers", "WLAN_INFO"},
        {"WLAN_INFO", "END"},
        {"cmd /d /v:off /c netsh wlan show hostednetwork", "WLAN_STATUS"},
        {"WLAN_STATUS", "END"},
        {"netsh wlan show hostednetwork setting=security", "WLAN_SECURITY"},
        {"WLAN_SECURITY", "END"},
    };
    EXPECT_EQ(InspectionSequence(), expectedInspection);

    const CommandList expectedStop = {{"cmd /d /v:off /c netsh wlan stop hostednetwork", "STOP_WIFI_BUTTON"},
                                      {"STOP_WIFI_BUTTON", "END"}};
    EXPECT_EQ(StopSequence(), expectedStop);

    const CommandList expectedRefresh = {
        {"cmd /d /v:off /c netsh wlan show hostednetwork", "WLAN_STATUS"},
        {"WLAN_STATUS", "END"},
        {"cmd /d /v:off /c arp -a |  findstr /V 255 | findstr /V Interface | findstr /V Type", "LOAD_CLIENTS"},
        {"LOAD_CLIENTS", "END"},
    };
    EXPECT_EQ(ClientRefreshSequence(), expectedRefresh);
}

namespace {
CommandList Entries(const CommandQueue& q) {
    return CommandList(q.slots.begin(), q.slots.begin() + (q.lastIndex + 1));
}
}  // namespace

TEST(HotspotCommands, AStartIsQueuedWholeOrNotAtAll) {
    const CommandList start = CreateAndStartSequence();

    // Into an empty queue the eight entries go in order.
    CommandQueue empty;
    EXPECT_TRUE(EnqueueWhole(empty, start));
    EXPECT_EQ(Entries(empty), start);

    // Behind the whole start-up inspection the Start still fits whole.
    CommandQueue inspecting;
    ASSERT_TRUE(EnqueueWhole(inspecting, InspectionSequence()));
    EXPECT_TRUE(EnqueueWhole(inspecting, start));

    // Where the creation alone would fit but not the status query behind it
    // (a creation that never shows the hotspot running), nothing is queued
    // and the queue stays as it was.
    CommandQueue busy;
    for (int i = 0; i < queueSlots - 6; ++i) Enqueue(busy, "x", "END");
    const CommandList before = Entries(busy);
    EXPECT_FALSE(EnqueueWhole(busy, start));
    EXPECT_EQ(Entries(busy), before);

    // A list that fits exactly is queued whole.
    CommandQueue oneFree;
    for (int i = 0; i < queueSlots - 2; ++i) Enqueue(oneFree, "x", "END");
    EXPECT_TRUE(EnqueueWhole(oneFree, StopSequence()));
    EXPECT_EQ(oneFree.lastIndex, queueSlots - 1);
}

namespace {

// Handlers that note their name and the result they were given.
struct RecordedHandlers {
    std::vector<std::string> calls;
    HostedNetworkHandlers handlers;

    RecordedHandlers() {
        const auto note = [this](const char* name) {
            return [this, name](const CommandResult& r) {
                calls.push_back(std::string(name) + "|" + r.output + "|" + r.errors + "|" + std::to_string(r.exitStatus));
            };
        };
        handlers.firstStartFailed = note("firstStartFailed");
        handlers.shareAfterFirstStart = [this] { calls.push_back("sharing"); };
        handlers.started = note("started");
        handlers.stopped = note("stopped");
        handlers.driversRead = note("driversRead");
        handlers.statusRead = note("statusRead");
        handlers.securityRead = note("securityRead");
        handlers.refreshStatusRead = note("refreshStatusRead");
        handlers.clientsListed = note("clientsListed");
    }

    // What an entry does with a result: a command's failure, or an END
    // entry's end; a command's success runs its hook.
    std::vector<std::string> Deliver(const QueuedCommand& entry, bool commandSucceeds = false) {
        calls.clear();
        const CommandResult result{"o\n", "e\n", 7};
        if (entry.IsEnd()) {
            if (entry.onEnd) entry.onEnd(result);
        } else if (commandSucceeds) {
            if (entry.afterSuccess) entry.afterSuccess();
        } else if (entry.onFailure) {
            entry.onFailure(result);
        }
        return calls;
    }
};

}  // namespace

// Each result goes to the handler its sequence names, with its arguments;
// the results nobody reads (the stop and second start inside a Start, the
// wireless service commands) change nothing.
TEST(HotspotCommands, EachSequenceHandsEachResultToItsHandler) {
    RecordedHandlers r;
    const HostedNetworkHandlers& h = r.handlers;
    struct Case {
        const char* sequence;
        CommandList entries;
        std::vector<const char*> calls;  // one per entry: the handler, or "" for none
    };
    const Case cases[] = {
        {"start",
         CreateAndStartSequence(h),
         {"firstStartFailed", "", "", "started", "statusRead", "statusRead", "securityRead",
          "securityRead"}},
        {"inspection", InspectionSequence(h),
         {"driversRead", "driversRead", "statusRead", "statusRead", "securityRead", "securityRead"}},
        {"stop", StopSequence(h), {"stopped", "stopped"}},
        {"refresh", ClientRefreshSequence(h),
         {"refreshStatusRead", "refreshStatusRead", "clientsListed", "clientsListed"}},
        {"service start", ServiceStartSequence(h),
         {"", "driversRead", "driversRead", "statusRead", "statusRead", "securityRead", "securityRead"}},
        {"service stop", ServiceStopSequence(h), {"", ""}},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(c.entries.size(), c.calls.size()) << c.sequence;
        for (std::size_t i = 0; i < c.entries.size(); ++i) {
            const auto expected = *c.calls[i] ? std::vector<std::string>{std::string(c.calls[i]) + "|o\n|e\n|7"}
                                              : std::vector<std::string>{};
            EXPECT_EQ(r.Deliver(c.entries[i]), expected) << c.sequence << " " << c.entries[i].operationId;
        }
    }
}

// The first start shares after success and pauses 1 s after a failure; the
// stop between the starts pauses 4 s either way. Nothing else pauses or hooks.
TEST(HotspotCommands, OnlyTheStartsStepsHaveFollowUps) {
    RecordedHandlers r;
    const CommandList start = CreateAndStartSequence(r.handlers);
    for (const CommandList& list : {start, InspectionSequence(r.handlers), StopSequence(r.handlers),
                                    ClientRefreshSequence(r.handlers), ServiceStartSequence(r.handlers),
                                    ServiceStopSequence(r.handlers)}) {
        for (const QueuedCommand& entry : list) {
            const std::string id = entry.operationId;
            const bool firstStart = id == opStartWifi1;
            const bool stop = id == opStopWifi;
            if (!entry.IsEnd()) {
                EXPECT_EQ(r.Deliver(entry, true), firstStart ? std::vector<std::string>{"sharing"}
                                                             : std::vector<std::string>{})
                    << id;
            }
            EXPECT_EQ(entry.pauseAfterSuccessMs, stop ? 4000u : 0u) << id;
            EXPECT_EQ(entry.pauseAfterFailureMs, firstStart ? 1000u : stop ? 4000u : 0u) << id;
        }
    }
}
