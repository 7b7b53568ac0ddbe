/*
 * Checks how OperationDispatcher hands operation results to the methods of ResultBranches. A
 * recording implementation turns each call into a line of text, and the tests compare the whole
 * list, so a missing, extra or misrouted call fails. Results go in through OnOperationResult with
 * an ID, two texts, a number and the queue they came from. The sharing step and the pauses go
 * through the OperationHandler interface instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>
#include <utility>

#include "engine/operation_dispatcher.h"
#include "engine/operation_ids.h"

using namespace wavenest;

namespace {

// Stands in for the real branches. The calls stay in order, and since ApplySharingAfterStart and
// Pause write to the same list, their order relative to the results shows too.
struct RecordingBranches : ResultBranches {
    std::vector<std::string> calls;
    // Joins the branch name and its arguments with bars: wlanInfo with "o\n", "e\n" and 7 becomes
    // "wlanInfo|o\n|e\n|7". Swapped or trimmed texts would therefore show up as a different line.
    void Note(const char* branch, const std::string& o, const std::string& e, int s) {
        calls.push_back(std::string(branch) + "|" + o + "|" + e + "|" + std::to_string(s));
    }
    void OnCreateAndStartResult(const std::string& o, const std::string& e, int s) override { Note("createAndStart", o, e, s); }
    void OnCreateWifiResult(const std::string& o, const std::string& e, int s) override { Note("createWifi", o, e, s); }
    void OnStopWifiButtonResult(const std::string& o, const std::string& e, int s) override { Note("stopWifiButton", o, e, s); }
    void OnLoadClientsResult(const std::string& o, const std::string& e, int s) override { Note("loadClients", o, e, s); }
    void OnStartWifi1Result(const std::string& o, const std::string& e, int s) override { Note("startWifi1", o, e, s); }
    void OnWlanInfoResult(const std::string& o, const std::string& e, int s) override { Note("wlanInfo", o, e, s); }
    void OnWlanStatusResult(const std::string& o, const std::string& e, int s) override { Note("wlanStatus", o, e, s); }
    void OnRefreshStatusResult(const std::string& o, const std::string& e, int s) override { Note("refreshStatus", o, e, s); }
    void OnWlanSecurityResult(const std::string& o, const std::string& e, int s) override { Note("wlanSecurity", o, e, s); }
    void ApplySharingAfterStart() override { calls.push_back("sharing"); }
    void Pause(unsigned long ms) override { calls.push_back("pause " + std::to_string(ms)); }
};

}  // namespace

TEST(OperationDispatcher, RoutesEachResultToItsBranchWithItsArguments) {
    struct Case {
        const char* id;
        const char* call;  // empty: no branch
    };
    const Case cases[] = {
        {opCreateAndStart, "createAndStart|o\n|e\n|7"}, {opCreateWifi, "createWifi|o\n|e\n|7"},
        {opStopWifiButton, "stopWifiButton|o\n|e\n|7"}, {opLoadClients, "loadClients|o\n|e\n|7"},
        {opStartWifi1, "startWifi1|o\n|e\n|7"},         {opWlanInfo, "wlanInfo|o\n|e\n|7"},
        {opWlanStatus, "wlanStatus|o\n|e\n|7"},         {opWlanSecurity, "wlanSecurity|o\n|e\n|7"},
        {opStopWifi, ""},                               {opStartWifi2, ""},
        {opWlanSvcStopF, ""},                           {"wlan_status", ""},
    };
    for (const auto& c : cases) {
        // A new recorder for each case keeps calls of earlier rows out of the comparison.
        RecordingBranches branches;
        OperationDispatcher dispatcher(branches);
        // The two texts differ and end in a line break, so the check also proves that they arrive
        // in order and untrimmed.
        dispatcher.OnOperationResult(c.id, "o\n", "e\n", 7, ResultQueue::main);
        // An empty call text stands for an empty list, not for a list holding one empty string;
        // the latter would demand a call.
        const std::vector<std::string> expected =
            *c.call ? std::vector<std::string>{c.call} : std::vector<std::string>{};
        EXPECT_EQ(branches.calls, expected) << c.id;
    }
}

// The client refresh's status query gets a branch of its own; every other
// result goes where its ID says, whichever queue it comes from.
TEST(OperationDispatcher, TellsTheRefreshsStatusFromTheMainQueues) {
    // With the clients queue, opWlanStatus must reach refreshStatus instead of wlanStatus, while
    // opLoadClients keeps the branch it has on the main queue.
    const std::pair<const char*, const char*> cases[] = {
        {opWlanStatus, "refreshStatus|o\n||0"},
        {opLoadClients, "loadClients|o\n||0"},
    };
    for (const auto& [id, call] : cases) {
        RecordingBranches branches;
        OperationDispatcher dispatcher(branches);
        dispatcher.OnOperationResult(id, "o\n", "", 0, ResultQueue::clients);
        EXPECT_EQ(branches.calls, std::vector<std::string>{call}) << id;
    }
}

TEST(OperationDispatcher, ForwardsTheSharingStepAndThePauses) {
    RecordingBranches branches;
    OperationDispatcher dispatcher(branches);
    // The calls go through the base interface, so the test also needs the dispatcher to implement
    // it.
    OperationHandler& handler = dispatcher;
    handler.ApplySharingAfterStart();
    handler.Pause(4000);
    EXPECT_EQ(branches.calls, (std::vector<std::string>{"sharing", "pause 4000"}));
}
