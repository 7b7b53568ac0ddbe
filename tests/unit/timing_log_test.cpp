#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/timing_log.h"
#include "system/system_operations.h"
#include "system/test_hooks.h"

TEST(TimingLog, AppendsOneLinePerEventInTimeOrder) {
    const auto path = std::filesystem::temp_directory_path() / ("wavenest-timing-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::filesystem::remove(path);
    {
        wavenest::TimingLog log(path.string());
        ASSERT_TRUE(log.Enabled());
        log.Record("start", "main", "WLAN_INFO");
        log.Record("end", "main", "WLAN_INFO");
    }
    double t1 = 0, t2 = 0;
    std::string e1, q1, id1, e2, q2, id2;
    {
        std::ifstream in(path);
        in >> t1 >> e1 >> q1 >> id1 >> t2 >> e2 >> q2 >> id2;
    }  // closed before the file is removed (Windows refuses otherwise)
    EXPECT_EQ(e1 + " " + q1 + " " + id1, "start main WLAN_INFO");
    EXPECT_EQ(e2 + " " + q2 + " " + id2, "end main WLAN_INFO");
    EXPECT_LE(t1, t2);
    std::filesystem::remove(path);
}

TEST(TimingLog, AFileThatCannotBeOpenedDisablesIt) {
    wavenest::TimingLog log("/nonexistent-dir/x/log");
    EXPECT_FALSE(log.Enabled());
    log.Record("start", "main", "X");  // no effect, no crash
}

// The program runs elevated: a file named in the user's environment is
// written only by a build made for the tests, never by the shipped one.
TEST(TimingLog, TheEnvironmentNamesTheFileOnlyInABuildWithTheTestHooks) {
    const auto path = std::filesystem::temp_directory_path() /
                      ("wavenest-hook-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::filesystem::remove(path);
    ASSERT_TRUE(wavenest::SetEnvironmentVariableTo(wavenest::engineLogVariable, path.string()));
    {
        wavenest::TimingLog log = wavenest::TimingLog::FromEnvironment();
        log.Record("start", "main", "WLAN_INFO");
        EXPECT_EQ(log.Enabled(), wavenest::TestHooksBuiltIn());
    }
    wavenest::SetEnvironmentVariableTo(wavenest::engineLogVariable, "");
    EXPECT_EQ(std::filesystem::exists(path), wavenest::TestHooksBuiltIn());
    std::filesystem::remove(path);
}
