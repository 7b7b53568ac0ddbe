// RunSystemTool keeps the toolkit's events flowing while the child runs, and
// starts only the tools of the machine's system folder.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>
#include <sys/stat.h>
#include <wx/timer.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>

#include "system/system_operations.h"

namespace {

using Clock = std::chrono::steady_clock;

class RunAndWaitTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "wavenest-wait-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        std::filesystem::create_directory(folder_ + "/bin");
        const char* host = std::getenv("WAVENEST_HOST");
        oldHost_ = host ? std::optional<std::string>(host) : std::nullopt;
        ::setenv("WAVENEST_HOST", folder_.c_str(), 1);
    }
    void TearDown() override {
        if (oldHost_)
            ::setenv("WAVENEST_HOST", oldHost_->c_str(), 1);
        else
            ::unsetenv("WAVENEST_HOST");
        std::filesystem::remove_all(folder_);
    }
    // A tool in the machine's system folder.
    std::string Script(const std::string& name, const std::string& body, const std::string& where = "/bin/") {
        const std::string path = folder_ + where + name;
        std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
        ::chmod(path.c_str(), 0755);
        return path;
    }
    std::string folder_;
    std::optional<std::string> oldHost_;
};

}  // namespace

TEST_F(RunAndWaitTest, AOneSecondTimerKeepsTickingWhileAChildSleepsTwoSeconds) {
    Script("sleeper", "sleep 2\nexit 3");
    wxTimer timer;
    int ticks = 0;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { ++ticks; });
    timer.Start(1000);
    const auto start = Clock::now();
    const int code = wavenest::RunSystemTool("sleeper", "", "", 100);
    const auto elapsed = Clock::now() - start;
    timer.Stop();
    EXPECT_EQ(code, 3);
    EXPECT_GE(ticks, 1);                                    // events were dispatched during the wait
    EXPECT_GE(elapsed, std::chrono::milliseconds(2100));    // the child's two seconds, then the pause
}

// Only a bare name found in the system folder starts: a path, a relative
// name, a script, or a program found only on PATH or in the current folder
// fails at once, as a failed command does.
TEST_F(RunAndWaitTest, AnythingButASystemToolFailsAtOnceWithoutThePause) {
    const std::string outside = Script("planted", "touch " + folder_ + "/ran", "/");
    Script("tool", "exit 0");
    const auto start = Clock::now();
    for (const std::string& name : {outside, std::string("./planted"), std::string("bin/tool"), folder_ + "/bin/tool",
                                   std::string("planted"), std::string("sh"), std::string("absent.vbs"),
                                   std::string("")}) {
        EXPECT_EQ(wavenest::RunSystemTool(name, "", folder_, 5000), -1) << name;
        EXPECT_FALSE(wavenest::StartSystemTool(name, "", folder_)) << name;
    }
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(4000));
    EXPECT_FALSE(std::filesystem::exists(folder_ + "/ran"));
    EXPECT_EQ(wavenest::RunSystemTool("tool", "", "", 0), 0);
    EXPECT_EQ(wavenest::RunSystemTool("tool.exe", "", "", 0), 0);
}

// The elevated program asks the shell for nothing: every verb is refused,
// and the refusal is written where the tests look for broken contracts.
TEST_F(RunAndWaitTest, TheShellRefusesEveryVerbOfTheElevatedProgram) {
    const std::string marker = folder_ + "/ran";
    const std::string program = Script("program", "touch " + marker, "/");
    ::setenv("WAVENEST_ELEVATED", "1", 1);
    for (const char* verb : {"open", "runas", ""}) wavenest::RunDetached(verb, program, "", "");
    ::unsetenv("WAVENEST_ELEVATED");
    ::usleep(300 * 1000);
    EXPECT_FALSE(std::filesystem::exists(marker));
    std::ifstream log(folder_ + "/contract-violations.log");
    const std::string text((std::istreambuf_iterator<char>(log)), {});
    EXPECT_NE(text.find("ShellExecuteEx"), std::string::npos);
}

TEST_F(RunAndWaitTest, TheChildRunsInTheGivenDirectory) {
    Script("writer", "echo here > marker");
    EXPECT_EQ(wavenest::RunSystemTool("writer", "", folder_, 0), 0);
    EXPECT_TRUE(std::filesystem::exists(folder_ + "/marker"));
}
