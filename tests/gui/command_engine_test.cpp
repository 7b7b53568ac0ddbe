// The command engine with real child processes. The "commands" are small
// shell scripts in a temporary folder put first on PATH; like every command on
// this platform they receive the rest of their command line as one argument.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <wx/evtloop.h>
#include <wx/timer.h>

#include "ui/command_engine.h"
#include "engine/operation_ids.h"

using namespace wavenest;
namespace fs = std::filesystem;

namespace {

// Records what the engine calls out, in order, with the pauses it asks for.
struct RecordingHandler {
    std::vector<std::string> events;
    std::function<void(const std::string& id)> onResult;
    std::function<void()> inPause;  // runs inside each pause, as a click would
    void Pause(unsigned long ms) {
        events.push_back("sleep " + std::to_string(ms));
        if (inPause) inPause();
    }
    // A handler that reports its result under `id`.
    ResultHandler Reports(const std::string& id) {
        return [this, id](const CommandResult& r) {
            events.push_back("result " + id + "|" + r.output + "|" + r.errors + "|" + std::to_string(r.exitStatus));
            if (onResult) onResult(id);
        };
    }
    // Each command's failure reported under its ID, each sequence's end under its name.
    QueuedCommand Entry(const std::string& line, const std::string& id) {
        QueuedCommand entry(line, id);
        if (entry.IsEnd())
            entry.onEnd = Reports(line);
        else
            entry.onFailure = Reports(id);
        return entry;
    }
    CommandList List(const std::vector<std::pair<std::string, std::string>>& entries) {
        CommandList list;
        for (const auto& [line, id] : entries) list.push_back(Entry(line, id));
        return list;
    }
};

class Checker : public wxTimer {
public:
    Checker(wxEventLoopBase& loop, std::function<bool()> done) : loop_(loop), done_(std::move(done)) {}
    void Notify() override {
        if (done_()) loop_.Exit();
    }

private:
    wxEventLoopBase& loop_;
    std::function<bool()> done_;
};

// Runs the toolkit's events until `done` holds; false after the time limit.
bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(20)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    bool timedOut = false;
    wxEventLoop loop;
    Checker checker(loop, [&] {
        if (std::chrono::steady_clock::now() > deadline) timedOut = true;
        return timedOut || done();
    });
    checker.Start(5);
    loop.Run();
    checker.Stop();
    return !timedOut;
}

class CommandEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/wavenest-engine-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir_ = pattern;
        // Each script notes that it ran, then does its part.
        Script("out", R"(printf '%b' "$1")");
        Script("err", R"(printf '%b' "$1" >&2)");
        Script("exit3", R"(printf 'partial\n'; exit 3)");
        Script("args", R"(printf '%s|%s\n' "$#" "$1")");
        Script("big", R"(i=0; while [ $i -lt 20000 ]; do echo "line $i of a long report"; i=$((i+1)); done)");
        Script("slow", R"(sleep 1; echo late)");
        // Long enough to be still running when the launch returns.
        Script("slowfail", R"(sleep 0.3; printf 'partial\n'; exit 3)");
        oldPath_ = std::getenv("PATH") ? std::getenv("PATH") : "";
        ::setenv("PATH", (dir_.string() + ":" + oldPath_).c_str(), 1);
        engine_ = std::make_unique<CommandEngine>([this](unsigned long ms) { handler_.Pause(ms); });
    }

    void TearDown() override {
        engine_.reset();
        ::setenv("PATH", oldPath_.c_str(), 1);
        fs::remove_all(dir_);
    }

    void Script(const std::string& name, const std::string& body) {
        const fs::path path = dir_ / name;
        std::ofstream(path) << "#!/bin/sh\nprintf '%s\\n' \"${0##*/}\" >> \"${0%/*}/ran.txt\"\n" << body << "\n";
        fs::permissions(path, fs::perms::owner_all);
    }

    std::vector<std::string> Ran() const {
        std::ifstream in(dir_ / "ran.txt");
        std::vector<std::string> names;
        for (std::string line; std::getline(in, line);) names.push_back(line);
        return names;
    }

    void Queue(CommandQueue& queue, const std::vector<std::pair<std::string, std::string>>& entries) {
        for (const auto& [line, id] : entries) ASSERT_TRUE(Enqueue(queue, handler_.Entry(line, id)));
    }

    void QueueEntries(CommandQueue& queue, CommandList entries) {
        for (auto& entry : entries) ASSERT_TRUE(Enqueue(queue, std::move(entry)));
    }

    bool RunToIdle() {
        return RunUntil([this] {
            return engine_->StartedProcessCount(engine_->mainQueue) == 0 &&
                   engine_->StartedProcessCount(engine_->clientsQueue) == 0;
        });
    }

    void ExpectIdleAndEmpty(const CommandQueue& queue) {
        EXPECT_EQ(queue.lastIndex, -1);
        EXPECT_TRUE(queue.Idle());
        EXPECT_TRUE(queue.output.empty());
        EXPECT_TRUE(queue.errors.empty());
        EXPECT_EQ(engine_->RunningProcessCount(queue), 0u);
        EXPECT_EQ(engine_->StartedProcessCount(queue), 0u);
    }

    fs::path dir_;
    std::string oldPath_;
    RecordingHandler handler_;
    std::unique_ptr<CommandEngine> engine_;
};

}  // namespace

TEST_F(CommandEngineTest, OutputLosesEmptyLinesAndCarriageReturns) {
    Queue(engine_->mainQueue, {{R"(out x\r\n\r\ny\r\n)", "A"}, {"S", opEnd}});
    engine_->LaunchHead(engine_->mainQueue);
    ASSERT_TRUE(RunToIdle());
    EXPECT_EQ(handler_.events, (std::vector<std::string>{"result S|x\ny\n||0"}));
    ExpectIdleAndEmpty(engine_->mainQueue);
}

TEST_F(CommandEngineTest, TheRestOfTheLineIsTheProgramsOneArgument) {
    Queue(engine_->mainQueue, {{R"(args wlan set hostednetwork ssid="a b" key="x&y|z")", "A"}, {"S", opEnd}});
    engine_->LaunchHead(engine_->mainQueue);
    ASSERT_TRUE(RunToIdle());
    EXPECT_EQ(handler_.events,
              (std::vector<std::string>{R"(result S|1|wlan set hostednetwork ssid="a b" key="x&y|z"
||0)"}));
}

TEST_F(CommandEngineTest, ALineOnStandardErrorWithExitZeroFailsTheSequence) {
    Queue(engine_->mainQueue, {{R"(err oops\n)", "A"}, {"out b", "B"}, {"S", opEnd}});
    engine_->LaunchHead(engine_->mainQueue);
    ASSERT_TRUE(RunToIdle());
    EXPECT_EQ(handler_.events, (std::vector<std::string>{"result A||oops\n|0"}));
    EXPECT_EQ(Ran(), (std::vector<std::string>{"err"}));
    ExpectIdleAndEmpty(engine_->mainQueue);
}

TEST_F(CommandEngineTest, NonZeroExitReportsTheCommandAndSkipsTheRestOfItsSequence) {
    Queue(engine_->mainQueue, {{"exit3", "A"}, {"out b", "B"}, {"S", opEnd}});
    engine_->LaunchHead(engine_->mainQueue);
    ASSERT_TRUE(RunToIdle());
    EXPECT_EQ(handler_.events, (std::vector<std::string>{"result A|partial\n||3"}));
    EXPECT_EQ(Ran(), (std::vector<std::string>{"exit3"}));
    ExpectIdleAndEmpty(engine_->mainQueue);
}

TEST_F(CommandEngineTest, SuccessfulCommandsRunInOrderAndOnlyTheSequenceEndIsReported) {
    Queue(engine_->mainQueue, {{R"(out a\n)", "A"}, {R"(out b\n)", "B"}, {"S", opEnd}});
    engine_->LaunchHead(engine_->mainQueue);
    ASSERT_TRUE(RunToIdle());
    // The result carries the last command's output only.
    EXPECT_EQ(handler_.events, (std::vector<std::string>{"result S|b\n||0"}));
    EXPECT_EQ(Ran(), (std::vector<std::string>{"out", "out"}));
}

TEST_F(CommandEngineTest, ASecondSequenceWaitsAndStillRunsAfterTheFirstFails) {
    Queue(engine_->mainQueue, {{"slowfail", "A"}, {"S1", opEnd}});
    engine_->LaunchHead(engine_->mainQueue);
    ASSERT_EQ(engine_->StartedProcessCount(engine_->mainQueue), 1u);
    EXPECT_EQ(engine_->mainQueue.running.operationId, "A");
    // Queued while the first runs: its launch starts nothing yet.
    Queue(engine_->mainQueue, {{R"(out c\n)", "C"}, {"S2", opEnd}});
    engine_->LaunchHead(engine_->mainQueue);
    EXPECT_EQ(engine_->StartedProcessCount(engine_->mainQueue), 1u);
    ASSERT_TRUE(RunToIdle());
    EXPECT_EQ(handler_.events, (std::vector<std::string>{"result A|partial\n||3", "result S2|c\n||0"}));
    ExpectIdleAndEmpty(engine_->mainQueue);
}

TEST_F(CommandEngineTest, ACommandThatCannotStartLeavesTheQueueAsItWas) {
    for (const char* line : {"no-such-program-here arg", "   ", R"("")"}) {
        CommandQueue& q = engine_->mainQueue;
        ResetQueue(q);
        Queue(q, {{line, "A"}, {"S", opEnd}});
        engine_->LaunchHead(q);
        EXPECT_EQ(q.lastIndex, 1) << line;
        EXPECT_EQ(q.slots[0].commandLine, line);
        EXPECT_EQ(q.slots[0].operationId, "A");
        EXPECT_TRUE(q.Idle()) << line;
        EXPECT_EQ(engine_->StartedProcessCount(q), 0u) << line;
        EXPECT_EQ(engine_->RunningProcessCount(q), 0u) << line;
    }
    ASSERT_TRUE(RunUntil([] { return true; }));
    EXPECT_TRUE(handler_.events.empty());
    EXPECT_TRUE(Ran().empty());
}

TEST_F(CommandEngineTest, AResultBranchMayReplaceTheQueueAndItsWorkRunsNext) {
    Queue(engine_->mainQueue, {{"out", "A"}, {"S1", opEnd}, {"exit3", "B"}, {"S2", opEnd}});
    handler_.onResult = [this](const std::string& id) {
        if (id != "S1") return;
        ResetQueue(engine_->mainQueue);
        Enqueue(engine_->mainQueue, handler_.Entry(R"(out r\n)", "R"));
        Enqueue(engine_->mainQueue, handler_.Entry("S3", opEnd));
    };
    engine_->LaunchHead(engine_->mainQueue);
    ASSERT_TRUE(RunToIdle());
    EXPECT_EQ(handler_.events, (std::vector<std::string>{"result S1|||0", "result S3|r\n||0"}));
    EXPECT_EQ(Ran(), (std::vector<std::string>{"out", "out"}));
}

// A command's follow-ups as a Start's first start and stop carry them.
TEST_F(CommandEngineTest, FollowUpsOfTheFirstStartAndTheStopOnTheMainQueue) {
    const auto firstStart = [this](const std::string& line) {
        QueuedCommand entry = handler_.Entry(line, opStartWifi1);
        entry.afterSuccess = [this] { handler_.events.push_back("sharing"); };
        entry.pauseAfterFailureMs = 1000;
        return entry;
    };
    const auto stop = [this](const std::string& line) {
        QueuedCommand entry = handler_.Entry(line, opStopWifi);
        entry.pauseAfterSuccessMs = entry.pauseAfterFailureMs = 4000;
        return entry;
    };
    // The first start succeeds: sharing, then the stop and its pause, then the rest.
    QueueEntries(engine_->mainQueue, {firstStart("out"), stop("out"), handler_.Entry(R"(out on\n)", opStartWifi2),
                               handler_.Entry(opCreateAndStart, opEnd)});
    engine_->LaunchHead(engine_->mainQueue);
    ASSERT_TRUE(RunToIdle());
    EXPECT_EQ(handler_.events, (std::vector<std::string>{"sharing", "sleep 4000", "result CREATE_AND_START|on\n||0"}));

    // The first start fails: the pause comes before the result; nothing else runs.
    handler_.events.clear();
    QueueEntries(engine_->mainQueue, {firstStart("exit3"), stop("out"), handler_.Entry(opCreateAndStart, opEnd)});
    engine_->LaunchHead(engine_->mainQueue);
    ASSERT_TRUE(RunToIdle());
    EXPECT_EQ(handler_.events, (std::vector<std::string>{"sleep 1000", "result START_WIFI_1|partial\n||3"}));

    // A failed stop pauses too, and its ID has a result of its own.
    handler_.events.clear();
    QueueEntries(engine_->mainQueue, {stop("exit3"), handler_.Entry(opCreateAndStart, opEnd)});
    engine_->LaunchHead(engine_->mainQueue);
    ASSERT_TRUE(RunToIdle());
    EXPECT_EQ(handler_.events, (std::vector<std::string>{"sleep 4000", "result STOP_WIFI|partial\n||3"}));
}

// The window's events go on during a pause. A sequence queued inside one (a
// Stop clicked during the Start's 4 s pause) starts nothing then: the rest of
// the running sequence comes first, after the pause, as if queued before it.
TEST_F(CommandEngineTest, WorkQueuedInsideAPauseWaitsForItsEndAndItsTurn) {
    QueuedCommand stop = handler_.Entry("out", opStopWifi);
    stop.pauseAfterSuccessMs = 4000;
    QueueEntries(engine_->mainQueue, {stop, handler_.Entry(R"(out on\n)", opStartWifi2), handler_.Entry(opCreateAndStart, opEnd)});
    std::size_t runningInPause = 99;
    handler_.inPause = [&] {
        handler_.inPause = nullptr;
        EXPECT_TRUE(engine_->QueueAndLaunch(engine_->mainQueue, handler_.List({{"args late", "LATE"}, {"S2", opEnd}})));
        runningInPause = engine_->RunningProcessCount(engine_->mainQueue);
        EXPECT_TRUE(engine_->HandlingEnd(engine_->mainQueue));
    };
    engine_->LaunchHead(engine_->mainQueue);
    ASSERT_TRUE(RunToIdle());
    EXPECT_EQ(runningInPause, 0u) << "a command started inside the pause";
    EXPECT_EQ(handler_.events,
              (std::vector<std::string>{"sleep 4000", "result CREATE_AND_START|on\n||0", "result S2|1|late\n||0"}));
    EXPECT_EQ(Ran(), (std::vector<std::string>{"out", "out", "args"}));
    EXPECT_FALSE(engine_->HandlingEnd(engine_->mainQueue));
}

TEST_F(CommandEngineTest, TheClientsQueueHasNoFollowUpsAndEndsTheRefreshEvenAfterAFailure) {
    engine_->clientsRefreshBusy = true;
    Queue(engine_->clientsQueue, {{"out", opStartWifi1}, {opWlanStatus, opEnd}, {"exit3", opLoadClients},
                                  {opLoadClients, opEnd}});
    engine_->LaunchHead(engine_->clientsQueue);
    ASSERT_TRUE(RunToIdle());
    EXPECT_EQ(handler_.events,
              (std::vector<std::string>{"result WLAN_STATUS|||0", "result LOAD_CLIENTS|partial\n||3"}));
    EXPECT_FALSE(engine_->clientsRefreshBusy);
    ExpectIdleAndEmpty(engine_->clientsQueue);
}

// New work goes in whole or not at all, finds no leftover output, starts at
// once and, on the clients queue, marks the refresh until that queue runs dry.
TEST_F(CommandEngineTest, QueueAndLaunchQueuesWholeClearsLeftoversAndStartsTheHead) {
    CommandQueue& main = engine_->mainQueue;
    main.output = "stale\n";
    main.errors = "stale\n";
    EXPECT_TRUE(engine_->QueueAndLaunch(main, handler_.List({{R"(out a\n)", "A"}, {"SA", opEnd}, {R"(out b\n)", "B"}, {"SB", opEnd}})));
    EXPECT_EQ(main.running.operationId, "A");
    EXPECT_FALSE(engine_->clientsRefreshBusy);
    ASSERT_TRUE(RunToIdle());
    EXPECT_EQ(handler_.events, (std::vector<std::string>{"result SA|a\n||0", "result SB|b\n||0"}));
    ExpectIdleAndEmpty(main);

    handler_.events.clear();
    EXPECT_TRUE(engine_->QueueAndLaunch(engine_->clientsQueue, handler_.List({{R"(out c\n)", "C"}, {"SC", opEnd}})));
    EXPECT_TRUE(engine_->clientsRefreshBusy);
    ASSERT_TRUE(RunToIdle());
    EXPECT_EQ(handler_.events, (std::vector<std::string>{"result SC|c\n||0"}));
    EXPECT_FALSE(engine_->clientsRefreshBusy);

    // A queue without room for all of it keeps what it had.
    main.running.operationId = "X";  // as if its head ran: nothing starts
    for (int i = 0; i < queueSlots - 1; ++i) Enqueue(main, "x", opEnd);
    EXPECT_FALSE(engine_->QueueAndLaunch(main, handler_.List({{"out", "A"}, {"SA", opEnd}})));
    EXPECT_EQ(main.lastIndex, queueSlots - 2);
    main.running = QueuedCommand{};
    ResetQueue(main);
}

TEST_F(CommandEngineTest, BothQueuesRunAtTheSameTime) {
    Queue(engine_->mainQueue, {{"slow", "M"}, {"SM", opEnd}});
    Queue(engine_->clientsQueue, {{R"(out c\n)", "C"}, {"SC", opEnd}});
    engine_->LaunchHead(engine_->mainQueue);
    engine_->LaunchHead(engine_->clientsQueue);
    EXPECT_EQ(engine_->mainQueue.running.operationId, "M");
    ASSERT_TRUE(RunToIdle());
    // The clients' command ended while the main one still ran.
    EXPECT_EQ(handler_.events, (std::vector<std::string>{"result SC|c\n||0", "result SM|late\n||0"}));
}

TEST_F(CommandEngineTest, OutputLargerThanAPipeHoldsDoesNotBlockTheChild) {
    Queue(engine_->mainQueue, {{"big", "A"}, {"S", opEnd}});
    engine_->LaunchHead(engine_->mainQueue);
    ASSERT_TRUE(RunToIdle());
    ASSERT_EQ(handler_.events.size(), 1u);
    const std::string& event = handler_.events[0];
    EXPECT_EQ(event.rfind("result S|line 0 of a long report\nline 1 ", 0), 0u);
    EXPECT_NE(event.find("line 19999 of a long report\n||0"), std::string::npos);
}

TEST_F(CommandEngineTest, DestroyingTheEngineLeavesARunningChildAlone) {
    Queue(engine_->mainQueue, {{"slow", "A"}, {"S", opEnd}});
    engine_->LaunchHead(engine_->mainQueue);
    ASSERT_EQ(engine_->StartedProcessCount(engine_->mainQueue), 1u);
    engine_.reset();
    // The child ends on its own; its end reaches nobody.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
    RunUntil([&] { return std::chrono::steady_clock::now() > until; });
    EXPECT_TRUE(handler_.events.empty());
    EXPECT_EQ(Ran(), (std::vector<std::string>{"slow"}));
}
