#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/command_queue.h"
#include "engine/operation_ids.h"

using namespace wavenest;

namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;  // command line, operation ID

// The ID the last handler called reported its result under.
std::string reportedId;

// Each command's failure handler and each END entry's end handler report
// under the command's ID or the sequence's name.
CommandQueue QueueOf(const Entries& entries) {
    CommandQueue q;
    for (const auto& [line, id] : entries) {
        QueuedCommand entry(line, id);
        const std::string resultId = id == opEnd ? line : id;
        ResultHandler reports = [resultId](const CommandResult&) { reportedId = resultId; };
        (id == opEnd ? entry.onEnd : entry.onFailure) = reports;
        EXPECT_TRUE(Enqueue(q, std::move(entry)));
    }
    return q;
}

// The ID the result is reported under, or "" when nothing takes it.
std::string ResultIdOf(const Completion& done) {
    const ResultHandler* handler = done.Handler();
    if (!handler) return "";
    reportedId.clear();
    (*handler)(done.result);
    return reportedId;
}

Entries EntriesOf(const CommandQueue& q) {
    Entries out;
    for (int i = 0; i <= q.lastIndex; ++i) out.emplace_back(q.slots[i].commandLine, q.slots[i].operationId);
    return out;
}

}  // namespace

TEST(CommandQueue, CommandAndEndFillSlotsZeroAndOne) {
    CommandQueue q;
    EXPECT_EQ(q.lastIndex, -1);
    EXPECT_TRUE(Enqueue(q, "cmd /c netsh wlan show hostednetwork", opWlanStatus));
    EXPECT_TRUE(Enqueue(q, opWlanStatus, opEnd));
    EXPECT_EQ(q.lastIndex, 1);
    EXPECT_EQ(EntriesOf(q), (Entries{{"cmd /c netsh wlan show hostednetwork", opWlanStatus}, {opWlanStatus, opEnd}}));
    EXPECT_TRUE(HeadIsLaunchable(q));
}

TEST(CommandQueue, FullQueueRefusesTheEntryAndStaysIntact) {
    CommandQueue q;
    for (int i = 0; i < queueSlots; ++i) ASSERT_TRUE(Enqueue(q, std::to_string(i), "ID"));
    const Entries before = EntriesOf(q);
    EXPECT_FALSE(HasRoom(q, 1));
    EXPECT_FALSE(Enqueue(q, "overflow", "ID"));
    EXPECT_EQ(q.lastIndex, queueSlots - 1);
    EXPECT_EQ(EntriesOf(q), before);
}

TEST(CommandQueue, HasRoomCountsFreeSlots) {
    CommandQueue q = QueueOf({{"a", "A"}});
    EXPECT_TRUE(HasRoom(q, queueSlots - 1));
    EXPECT_FALSE(HasRoom(q, queueSlots));
    EXPECT_TRUE(HasRoom(q, 0));
}

TEST(CommandQueue, ResetDiscardsEveryEntry) {
    CommandQueue q = QueueOf({{"a", "A"}, {"S", opEnd}});
    ResetQueue(q);
    EXPECT_EQ(q.lastIndex, -1);
    EXPECT_FALSE(HeadIsLaunchable(q));
    EXPECT_TRUE(Enqueue(q, "b", "B"));
    EXPECT_EQ(EntriesOf(q), (Entries{{"b", "B"}}));
}

TEST(CommandQueue, HeadIsLaunchableOnlyForARealIdleHeadWithItsEnd) {
    struct Case {
        const char* name;
        Entries entries;
        std::string running;
        bool launchable;
    };
    const Case cases[] = {
        {"empty", {}, "", false},
        {"only an END entry", {{"S", opEnd}}, "", false},
        {"a command without END", {{"a", "A"}}, "", false},
        {"END at the head", {{"S", opEnd}, {"a", "A"}, {"T", opEnd}}, "", false},
        {"empty command line", {{"", "A"}, {"S", opEnd}}, "", false},
        {"a command of the queue runs", {{"a", "A"}, {"S", opEnd}}, "X", false},
        {"command and END, idle", {{"a", "A"}, {"S", opEnd}}, "", true},
    };
    for (const auto& c : cases) {
        CommandQueue q = QueueOf(c.entries);
        q.running.operationId = c.running;
        EXPECT_EQ(HeadIsLaunchable(q), c.launchable) << c.name;
    }
}

TEST(CommandQueue, CompletionAdvancesAndSaysWhatToReport) {
    struct Case {
        const char* name;
        Entries entries;
        std::string errors;
        int exitStatus;
        bool reportable;
        std::string resultId;
        Entries left;
    };
    const Case cases[] = {
        {"success inside a sequence: next command, no report",
         {{"a", "A"}, {"b", "B"}, {"S", opEnd}}, "", 0, false, "A", {{"b", "B"}, {"S", opEnd}}},
        {"success of the last command: the sequence's name",
         {{"b", "B"}, {"S", opEnd}}, "", 0, true, "S", {}},
        {"sequence end leaves the next sequence waiting",
         {{"a", "A"}, {"S1", opEnd}, {"c", "C"}, {"S2", opEnd}}, "", 0, true, "S1", {{"c", "C"}, {"S2", opEnd}}},
        {"sequence named like its command",
         {{"w", opWlanStatus}, {opWlanStatus, opEnd}}, "", 0, true, opWlanStatus, {}},
        {"non-zero exit drops the rest of the sequence",
         {{"a", "A"}, {"b", "B"}, {"S", opEnd}}, "", 1, true, "A", {}},
        {"a line on standard error with exit 0 is a failure",
         {{"a", "A"}, {"b", "B"}, {"S", opEnd}}, "oops\n", 0, true, "A", {}},
        {"failure keeps the sequences behind",
         {{"a", "A"}, {"S1", opEnd}, {"c", "C"}, {"S2", opEnd}}, "", 2, true, "A", {{"c", "C"}, {"S2", opEnd}}},
        {"failure in the middle of a sequence",
         {{"b", "B"}, {"x", "X"}, {"S1", opEnd}, {"c", "C"}, {"S2", opEnd}}, "e\n", 1, true, "B",
         {{"c", "C"}, {"S2", opEnd}}},
        {"failure without any END empties the queue", {{"a", "A"}, {"b", "B"}}, "", 1, true, "A", {}},
        {"the whole create-and-start sequence after a failed first start",
         {{"create", opCreateWifi}, {"start", opStartWifi1}, {"stop", opStopWifi}, {"start", opStartWifi2},
          {opCreateAndStart, opEnd}, {"status", opWlanStatus}, {opWlanStatus, opEnd}},
         "", 1, true, opCreateWifi, {{"status", opWlanStatus}, {opWlanStatus, opEnd}}},
    };
    for (const auto& c : cases) {
        CommandQueue q = QueueOf(c.entries);
        q.running = q.slots[0];
        q.output = "out\n";
        q.errors = c.errors;
        const Completion done = CompleteHead(q, c.exitStatus);
        EXPECT_EQ(done.Handler() != nullptr, c.reportable) << c.name;
        if (c.reportable) {
            EXPECT_EQ(ResultIdOf(done), c.resultId) << c.name;
        }
        EXPECT_EQ(done.finished.operationId, c.entries.front().second) << c.name;
        EXPECT_EQ(done.result.output, "out\n") << c.name;
        EXPECT_EQ(done.result.errors, c.errors) << c.name;
        EXPECT_EQ(done.result.exitStatus, c.exitStatus) << c.name;
        EXPECT_EQ(EntriesOf(q), c.left) << c.name;
        EXPECT_EQ(q.lastIndex, static_cast<int>(c.left.size()) - 1) << c.name;
        // The queue is idle and its accumulators are clear until the next start.
        EXPECT_TRUE(q.Idle()) << c.name;
        EXPECT_TRUE(q.output.empty()) << c.name;
        EXPECT_TRUE(q.errors.empty()) << c.name;
    }
}

TEST(CommandQueue, SequenceEndAlwaysCarriesNoErrorsAndStatusZero) {
    CommandQueue q = QueueOf({{"c", "C"}, {opCreateAndStart, opEnd}});
    q.running = q.slots[0];
    const Completion done = CompleteHead(q, 0);
    EXPECT_TRUE(done.sequenceEnded);
    EXPECT_FALSE(done.failed);
    EXPECT_EQ(ResultIdOf(done), opCreateAndStart);
    EXPECT_TRUE(done.result.errors.empty());
    EXPECT_EQ(done.result.exitStatus, 0);
}

TEST(CommandQueue, CompletionOfAQueueResetBehindItsCommandDoesNotUnderflow) {
    CommandQueue q = QueueOf({{"a", "A"}, {"S", opEnd}});
    q.running = q.slots[0];
    ResetQueue(q);
    const Completion done = CompleteHead(q, 1);
    // The failure still reaches the handler the command was started with.
    EXPECT_EQ(ResultIdOf(done), "A");
    EXPECT_EQ(q.lastIndex, -1);
    EXPECT_TRUE(q.Idle());
}

TEST(CommandQueue, StreamLinesDropEmptyLinesAndLineEnds) {
    struct Case {
        const char* stream;
        const char* accumulated;
    };
    const Case cases[] = {
        {"x\r\n\r\ny\r\n", "x\ny\n"},
        {"a\nb", "a\nb\n"},
        {"", ""},
        {"\n\r\n\n", ""},
        {"a\rb\r\n", "a\nb\n"},
        {"  \n", "  \n"},
    };
    for (const auto& c : cases) {
        std::string acc;
        AppendStreamLines(acc, c.stream);
        EXPECT_EQ(acc, c.accumulated) << c.stream;
    }
    std::string acc = "first\n";
    AppendStreamLines(acc, "second\r\n");
    EXPECT_EQ(acc, "first\nsecond\n");
}
