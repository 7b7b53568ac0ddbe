// Internet Connection Sharing: the command line that runs the sharing script,
// its answer, and the state kept across Start, the first start and exit.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <vector>

#include "app/constants.h"
#include "system/system_operations.h"
#include "app/windows_command_line.h"
#include "network/sharing.h"
#include "tests/unit/simulated_machine.h"

using wavenest::test::SimulatedMachine;

namespace {

void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST(SharingCommand, PlainNamesAndPathsAreQuotedAsTheScriptExpects) {
    EXPECT_EQ(wavenest::SharingHostParameters("C:\\Data Folder\\ics.vbs", "Ethernet", "Local Area Connection* 12", "true"),
              "//Nologo //E:vbscript \"C:\\Data Folder\\ics.vbs\" \"Ethernet\" \"Local Area Connection* 12\" true");
}

// The script host splits its command line by the C runtime's rules and no
// command interpreter reads it: whatever a name or the data folder holds
// arrives as that one argument.
TEST(SharingCommand, ANameOrPathReachesTheScriptAsOneArgument) {
    const std::vector<std::string> texts = {
        "Ethernet",
        "A & B",
        "x\" & calc & \"",
        "\"quoted\"",
        "50% off %PATH% and %OS%",
        "%CMDCMDLINE:#=%#&mkdir C:\\x &",
        "Wi-Fi!Home!",
        "pipe | less > out < in ^ caret (paren)",
        "trailing backslash\\",
        "back\\\"slash quote",
        "",
    };
    for (const auto& text : texts) {
        const std::string script = "C:\\Users\\Wave %OS% & !x! (data)\\" + text + "\\ics.vbs";
        const auto parameters = wavenest::SharingHostParameters(script, text, "Hosted & \"co\"\\", "false");
        ASSERT_TRUE(parameters) << text;
        EXPECT_EQ(wavenest::SplitArguments(*parameters),
                  (std::vector<std::string>{"//Nologo", "//E:vbscript", script, text, "Hosted & \"co\"\\", "false"}))
            << *parameters;
    }
}

TEST(SharingCommand, TextsNoCommandLineCarriesAreRefused) {
    EXPECT_EQ(wavenest::SharingHostParameters("/d/ics.vbs", "Line\r\nTwo", "H", "true"), std::nullopt);
    EXPECT_EQ(wavenest::SharingHostParameters("/d/ics.vbs", "E", "Tab\there", "true"), std::nullopt);
    EXPECT_EQ(wavenest::SharingHostParameters("/d\nx/ics.vbs", "E", "H", "true"), std::nullopt);
    EXPECT_EQ(wavenest::SharingHostParameters("/d/ics.vbs", "E", "H", "true & calc"), std::nullopt);
}

TEST(SharingAnswer, SuccessIsTheSuccessTextAnywhereInAnyLine) {
    EXPECT_TRUE(wavenest::SharingAnswerSucceeded("Microsoft (R) Windows Script Host Version 5.812\r\n"
                                                 "Copyright (C) Microsoft Corporation. All rights reserved.\r\n\r\n"
                                                 "Shared_successfully. Enable:true\r\n"));
    EXPECT_TRUE(wavenest::SharingAnswerSucceeded("xShared_successfully."));
    EXPECT_FALSE(wavenest::SharingAnswerSucceeded("Erorr_001x3: Internet Connection Sharing could not be applied.\r\n"));
    EXPECT_FALSE(wavenest::SharingAnswerSucceeded("Error_001x2: Connection Sharing is not available on this platform."));
    EXPECT_FALSE(wavenest::SharingAnswerSucceeded(""));
}

TEST(SharingScriptRun, OnlyThisRunsAnswerCounts) {
    SimulatedMachine machine;
    const std::filesystem::path folder = std::filesystem::path(machine.Folder()) / "Data Folder";
    const std::string dataFolder = folder.string() + "/";
    ASSERT_TRUE(wavenest::SecureWorkFolder(dataFolder));

    struct Call {
        std::string program, parameters, output;
        int pause;
    };
    std::vector<Call> calls;
    std::string answerToWrite;
    const wavenest::WaitingRun run = [&](const std::string& program, const std::string& parameters,
                                         const std::string& output, int pause) {
        calls.push_back({program, parameters, output, pause});
        if (!answerToWrite.empty()) WriteText(output, answerToWrite);
        return 0;
    };

    // No script: nothing runs, and a success left by an earlier run does not count.
    WriteText(folder / "ics_out", "Shared_successfully. Enable:true\r\n");
    EXPECT_EQ(wavenest::RunSharingScript(dataFolder, "Ethernet", "Hosted", "true", run), 0);
    EXPECT_TRUE(calls.empty());

    WriteText(folder / "ics.vbs", "' the sharing script\r\n");
    answerToWrite = "Shared_successfully. Enable:true\r\n";
    EXPECT_EQ(wavenest::RunSharingScript(dataFolder, "Ethernet", "Hosted", "true", run), 1);
    ASSERT_EQ(calls.size(), 1u);
    // The console host itself, its output sent to the answer file by the program.
    EXPECT_EQ(calls[0].program, "cscript");
    EXPECT_EQ(calls[0].parameters, "//Nologo //E:vbscript \"" + dataFolder + "ics.vbs\" \"Ethernet\" \"Hosted\" true");
    EXPECT_EQ(calls[0].output, dataFolder + "ics_out");
    EXPECT_EQ(calls[0].pause, 10);

    // A failing script after a successful one: its own answer decides, and the
    // file stays for whoever looks at it.
    answerToWrite = "Erorr_001x3: Internet Connection Sharing could not be applied.\r\n";
    EXPECT_EQ(wavenest::RunSharingScript(dataFolder, "Ethernet", "Hosted", "true", run), 0);
    EXPECT_EQ(ReadText(folder / "ics_out"), answerToWrite);

    // A script that writes nothing (the host could not run it).
    answerToWrite.clear();
    EXPECT_EQ(wavenest::RunSharingScript(dataFolder, "Ethernet", "Hosted", "false", run), 0);
    // A name no command line can carry: nothing runs.
    EXPECT_EQ(wavenest::RunSharingScript(dataFolder, "Bad\nName", "Hosted", "false", run), 0);
    EXPECT_EQ(calls.size(), 3u);
}

// Only administrators may write where the script runs from: a folder others
// can write to, a script or an answer with a second name or writable by
// others, and a link in the folder's place are never run or read.
TEST(SharingScriptRun, NothingOutsideTheProtectedFolderIsRunOrRead) {
    SimulatedMachine machine;
    const std::filesystem::path folder = std::filesystem::path(machine.Folder()) / "work";
    const std::string dataFolder = folder.string() + "/";
    int runs = 0;
    const wavenest::WaitingRun run = [&](const std::string&, const std::string&, const std::string& output, int) {
        ++runs;
        WriteText(output, "Shared_successfully. Enable:true\r\n");
        return 0;
    };
    const auto fresh = [&] {
        std::filesystem::remove_all(folder);
        ASSERT_TRUE(wavenest::SecureWorkFolder(dataFolder));
        WriteText(folder / "ics.vbs", "' the sharing script\r\n");
    };
    using Perms = std::filesystem::perms;
    const struct {
        const char* what;
        std::function<void()> spoil;
        int runsExpected;
    } cases[] = {
        {"as prepared", [] {}, 1},
        {"folder writable by others",
         [&] { std::filesystem::permissions(folder, Perms::others_write | Perms::others_exec, std::filesystem::perm_options::add); }, 0},
        {"script writable by others",
         [&] { std::filesystem::permissions(folder / "ics.vbs", Perms::others_write, std::filesystem::perm_options::add); }, 0},
        {"script with a second name",
         [&] { std::filesystem::create_hard_link(folder / "ics.vbs", folder.parent_path() / "planted.vbs"); }, 0},
        {"folder replaced by a link",
         [&] {
             std::filesystem::rename(folder, folder.parent_path() / "elsewhere");
             std::filesystem::create_directory_symlink(folder.parent_path() / "elsewhere", folder);
         }, 0},
    };
    for (const auto& c : cases) {
        fresh();
        std::filesystem::remove(folder.parent_path() / "planted.vbs");
        c.spoil();
        runs = 0;
        EXPECT_EQ(wavenest::RunSharingScript(dataFolder, "Ethernet", "Hosted", "true", run), c.runsExpected) << c.what;
        EXPECT_EQ(runs, c.runsExpected) << c.what;
        std::filesystem::remove_all(folder);  // the link alone, when it is one
        std::filesystem::remove_all(folder.parent_path() / "elsewhere");
    }
    // A folder that can be secured is never a link: the link stays refused.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directory(folder.parent_path() / "elsewhere");
    std::filesystem::create_directory_symlink(folder.parent_path() / "elsewhere", folder);
    EXPECT_FALSE(wavenest::SecureWorkFolder(dataFolder));
}

namespace {

// The sharing script as the decisions see it: answers from a list, calls recorded.
struct FakeScript {
    explicit FakeScript(std::vector<int> scriptAnswers = {}) : answers(std::move(scriptAnswers)) {}
    std::vector<int> answers;
    std::vector<std::string> calls;
    wavenest::SharingScript Function() {
        return [this](const std::string& publicName, const std::string& privateName, const std::string& operation) {
            calls.push_back(publicName + "|" + privateName + "|" + operation);
            if (answers.empty()) return 0;
            const int answer = answers.front();
            answers.erase(answers.begin());
            return answer;
        };
    }
};

std::string Recorded() { return wavenest::ReadRegistryString(wavenest::productKey, wavenest::valueSharedConnection); }

struct Machine : SimulatedMachine {
    Machine() : SimulatedMachine("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Wavenest]\r\n\r\n") {}
};

}  // namespace

TEST(SharingState, FirstStartSharesTheChosenConnectionAndRecordsIt) {
    Machine machine;
    wavenest::SharingState state;
    FakeScript script{{1}};
    std::vector<int> shown;
    const wavenest::SharingProgress progress = [&](int row) { shown.push_back(row); };

    wavenest::PrepareSharing(state, "Ethernet", "Hosted", script.Function(), progress);
    EXPECT_TRUE(script.calls.empty());
    EXPECT_TRUE(state.shareOnStart);
    EXPECT_EQ(Recorded(), "ERR0R");

    wavenest::ApplySharing(state, "Hosted", script.Function(), progress);
    EXPECT_EQ(script.calls, std::vector<std::string>{"Ethernet|Hosted|true"});
    EXPECT_TRUE(state.sharingActive);
    EXPECT_EQ(state.sharedConnection, "Ethernet");
    EXPECT_EQ(Recorded(), "Ethernet");
    EXPECT_EQ(shown, (std::vector<int>{54, 55}));

    // Started again later with the same connection: the script is not run at all.
    script.calls.clear();
    shown.clear();
    wavenest::PrepareSharing(state, "Ethernet", "Hosted", script.Function(), progress);
    wavenest::ApplySharing(state, "Hosted", script.Function(), progress);
    EXPECT_TRUE(script.calls.empty());
    EXPECT_FALSE(state.shareOnStart);
    EXPECT_EQ(shown, std::vector<int>{55});
    EXPECT_EQ(Recorded(), "Ethernet");
}

TEST(SharingState, TheTableOfMoments) {
    struct Case {
        const char* what;
        std::optional<std::string> recordedAtStartup;  // the registry value, absent when none
        std::string chosen;
        std::vector<int> answers;  // the script's results in call order
        std::vector<std::string> calls;
        bool shareOnStart;
        bool active;
        std::string shared;
        std::string registry;
    };
    const std::vector<Case> cases = {
        {"start-up without a record, ad hoc chosen", std::nullopt, "", {}, {}, false, false, "", "ERR0R"},
        {"none chosen while A is shared: disabled", "A", "", {1}, {"A|Hosted|false"}, false, false, "", "ERR0R"},
        {"B chosen while A is shared: A disabled, B shared",
         "A", "B", {1, 1}, {"A|Hosted|false", "B|Hosted|true"}, true, true, "B", "B"},
        {"disable fails: everything stays, B still asked for",
         "A", "B", {0, 0}, {"A|Hosted|false", "B|Hosted|true"}, true, true, "A", "A"},
        {"disable succeeds, enable fails", "A", "B", {1, 0}, {"A|Hosted|false", "B|Hosted|true"}, true, false, "B",
         "ERR0R"},
        {"enable fails on a first start", std::nullopt, "A", {0}, {"A|Hosted|true"}, true, false, "", "ERR0R"},
        {"same connection as recorded", "A", "A", {}, {}, false, true, "A", "A"},
        {"names compare exactly", "a", "A", {1, 1}, {"a|Hosted|false", "A|Hosted|true"}, true, true, "A", "A"},
    };
    for (const auto& c : cases) {
        Machine machine;
        if (c.recordedAtStartup)
            wavenest::WriteRegistryString(wavenest::productKey, wavenest::valueSharedConnection, *c.recordedAtStartup);
        wavenest::SharingState state;
        wavenest::RestoreRecordedSharing(state, c.recordedAtStartup);
        FakeScript script{c.answers};
        wavenest::PrepareSharing(state, c.chosen, "Hosted", script.Function(), {});
        EXPECT_EQ(state.shareOnStart, c.shareOnStart) << c.what;
        wavenest::ApplySharing(state, "Hosted", script.Function(), {});
        EXPECT_EQ(script.calls, c.calls) << c.what;
        EXPECT_EQ(state.sharingActive, c.active) << c.what;
        EXPECT_EQ(state.sharedConnection, c.shared) << c.what;
        EXPECT_EQ(state.chosenConnection, c.chosen) << c.what;
        EXPECT_EQ(Recorded(), c.registry) << c.what;
    }
}

TEST(SharingState, AFailedEnableAfterADisableLeavesTheConnectionUnsharedUntilAnotherIsChosen) {
    Machine machine;
    wavenest::SharingState state;
    wavenest::RestoreRecordedSharing(state, "A");
    FakeScript script{{1, 0}};
    wavenest::PrepareSharing(state, "B", "Hosted", script.Function(), {});
    wavenest::ApplySharing(state, "Hosted", script.Function(), {});
    ASSERT_EQ(state.sharedConnection, "B");
    ASSERT_FALSE(state.sharingActive);

    script.calls.clear();
    wavenest::PrepareSharing(state, "B", "Hosted", script.Function(), {});
    wavenest::ApplySharing(state, "Hosted", script.Function(), {});
    EXPECT_TRUE(script.calls.empty());
    EXPECT_FALSE(state.shareOnStart);

    script.answers = {1};
    wavenest::PrepareSharing(state, "C", "Hosted", script.Function(), {});
    wavenest::ApplySharing(state, "Hosted", script.Function(), {});
    EXPECT_EQ(script.calls, std::vector<std::string>{"C|Hosted|true"});
    EXPECT_EQ(Recorded(), "C");
}

TEST(SharingState, ExitStopsAndRemovesUnlessTheHotspotIsKept) {
    struct Case {
        bool keepActive, running, active;
        bool stop, remove;
    };
    const std::vector<Case> cases = {
        {true, true, true, false, false},   {true, true, false, false, false},
        {true, false, true, false, true},   {true, false, false, false, false},
        {false, true, true, true, true},    {false, true, false, true, false},
        {false, false, true, false, true},  {false, false, false, false, false},
    };
    for (const auto& c : cases) {
        wavenest::SharingState state;
        state.sharingActive = c.active;
        const auto plan = wavenest::PlanSharingAtExit(state, c.keepActive, c.running);
        EXPECT_EQ(plan.stopHotspot, c.stop) << c.keepActive << c.running << c.active;
        EXPECT_EQ(plan.removeSharing, c.remove) << c.keepActive << c.running << c.active;
    }
}

TEST(SharingState, TheRecordGoesAtExitEvenWhenTheScriptCannotStart) {
    Machine machine;
    wavenest::WriteRegistryString(wavenest::productKey, wavenest::valueSharedConnection, "Ethernet");
    wavenest::SharingState state;
    wavenest::RestoreRecordedSharing(state, "Ethernet");
    wavenest::RemoveSharingAtExit(state, machine.Folder() + "/no such folder/", "Hosted");
    EXPECT_EQ(Recorded(), "ERR0R");
}
