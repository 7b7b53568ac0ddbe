// RunAndWait keeps the toolkit's events flowing while the child runs.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <wx/timer.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "system/system_operations.h"

namespace {

using Clock = std::chrono::steady_clock;

class RunAndWaitTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "wavenest-wait-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }
    std::string Script(const std::string& name, const std::string& body) {
        const std::string path = folder_ + "/" + name;
        std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
        ::chmod(path.c_str(), 0755);
        return path;
    }
    std::string folder_;
};

}  // namespace

TEST_F(RunAndWaitTest, AOneSecondTimerKeepsTickingWhileAChildSleepsTwoSeconds) {
    const std::string sleeper = Script("sleeper", "sleep 2\nexit 3");
    wxTimer timer;
    int ticks = 0;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { ++ticks; });
    timer.Start(1000);
    const auto start = Clock::now();
    const int code = wavenest::RunAndWait("open", sleeper, "", "", 100);
    const auto elapsed = Clock::now() - start;
    timer.Stop();
    EXPECT_EQ(code, 3);
    EXPECT_GE(ticks, 1);                                    // events were dispatched during the wait
    EXPECT_GE(elapsed, std::chrono::milliseconds(2100));    // the child's two seconds, then the pause
}

TEST_F(RunAndWaitTest, AFileThatCannotBeStartedReturnsAtOnceWithoutThePause) {
    const auto start = Clock::now();
    EXPECT_EQ(wavenest::RunAndWait("open", folder_ + "/absent.vbs", "", "", 5000), -1);
    EXPECT_EQ(wavenest::RunAndWait("open", "no-such-program-here", "", "", 5000), -1);
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(4000));
}

TEST_F(RunAndWaitTest, TheChildRunsInTheGivenDirectory) {
    const std::string writer = Script("writer", "echo here > marker");
    EXPECT_EQ(wavenest::RunAndWait("open", writer, "", folder_, 0), 0);
    EXPECT_TRUE(std::filesystem::exists(folder_ + "/marker"));
}
