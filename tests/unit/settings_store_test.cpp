#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <stdlib.h>

#include "hotspot/input_validation.h"
#include "settings/settings_store.h"
#include "system/system_protect.h"

using namespace wavenest;
namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteAll(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

class SettingsStore : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("wavenest-settings-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder);
        fs::create_directories(folder / "with space");
        file = (folder / "with space" / settingsFileName).string();
#ifndef _WIN32
        // The stand-in protection keeps the user's key in the profile: a
        // profile of the test's own.
        const char* old = std::getenv("AppData");
        if (old) savedAppData = old;
        ::setenv("AppData", (folder / "AppData").string().c_str(), 1);
#endif
    }
    void TearDown() override {
#ifndef _WIN32
        if (savedAppData) ::setenv("AppData", savedAppData->c_str(), 1);
        else ::unsetenv("AppData");
#endif
        fs::remove_all(folder);
    }

    static SavedSettings Example() {
        SavedSettings s;
        s.networkName = "Cafe";
        s.password = "pa&ss|w(rd)";
        s.sharedConnection = "_auto*";
        s.remember = 1;
        s.language = 3;
        s.updateCheck = s.keepActive = s.autoRefresh = 1;
        return s;
    }

    fs::path folder;
    std::string file;
    std::optional<std::string> savedAppData;
};

}  // namespace

TEST_F(SettingsStore, SavedSettingsLoadBackWithThePasswordNeverInClear) {
    ASSERT_TRUE(SaveSettingsFile(file, Example()));
    const std::string text = ReadAll(file);
    EXPECT_EQ(text.find("pa&ss"), std::string::npos);
    EXPECT_EQ(text.rfind("Cafe$$#", 0), 0u);
    const std::string tail = "$$#_auto*$$#1$$#0$$#3$$#1$$#1$$#1$$#";
    ASSERT_GT(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
    EXPECT_FALSE(fs::exists(file + ".new"));

    const SettingsFileRead read = LoadSettingsFile(file);
    ASSERT_EQ(read.state, SettingsFileState::loaded);
    EXPECT_EQ(read.settings.networkName, "Cafe");
    EXPECT_EQ(read.settings.password, "pa&ss|w(rd)");
    EXPECT_EQ(read.settings.language, 3);
    EXPECT_EQ(read.settings.autoRefresh, true);

    // Each save protects afresh: the same password never gives the same text.
    ASSERT_TRUE(SaveSettingsFile(file, Example()));
    EXPECT_NE(ReadAll(file), text);
}

TEST_F(SettingsStore, PasswordFieldsFromOlderFilesAndOtherUsers) {
    // An older version's clear password still loads.
    WriteAll(file, "Cafe$$#abcd2024$$#_auto*$$#1$$#");
    EXPECT_EQ(LoadSettingsFile(file).settings.password, "abcd2024");
    // The empty password stays empty.
    EXPECT_EQ(UnprotectForUser(ProtectForUser("").value()), "");
    // Protected data that has been tampered with opens to nothing.
    std::string sealed = ProtectForUser("secret-password").value();
    sealed[sealed.size() / 2] = sealed[sealed.size() / 2] == 'A' ? 'B' : 'A';
    EXPECT_EQ(UnprotectForUser(sealed), "");
}

TEST_F(SettingsStore, MissingAndUnreadableFiles) {
    EXPECT_EQ(LoadSettingsFile(file).state, SettingsFileState::missing);
    fs::create_directory(file);  // exists, but is no file that can be read
    EXPECT_EQ(LoadSettingsFile(file).state, SettingsFileState::unreadable);
}

TEST_F(SettingsStore, AFailedSaveLeavesTheOldFileWhole) {
    ASSERT_TRUE(SaveSettingsFile(file, Example()));
    const std::string before = ReadAll(file);

    // The temporary file cannot be created.
    fs::create_directory(file + ".new");
    SavedSettings other = Example();
    other.networkName = "Other";
    EXPECT_FALSE(SaveSettingsFile(file, other));
    EXPECT_EQ(ReadAll(file), before);
    fs::remove(file + ".new");

    // A folder that does not exist.
    EXPECT_FALSE(SaveSettingsFile((folder / "gone" / settingsFileName).string(), other));
}

// A program folder such as "C:\Users\Łukasz\Downloads\wavenest": letters
// outside the ANSI code page.
TEST_F(SettingsStore, AFolderWithLettersOutsideTheCodePageSavesAndLoads) {
    const fs::path program = folder / fs::path(u8"Łukasz ąę");
    fs::create_directories(program);
    const std::u8string name = (program / settingsFileName).u8string();
    const std::string path(name.begin(), name.end());
    ASSERT_TRUE(SaveSettingsFile(path, Example()));
    EXPECT_TRUE(fs::is_regular_file(program / settingsFileName));
    const SettingsFileRead read = LoadSettingsFile(path);
    EXPECT_EQ(read.state, SettingsFileState::loaded);
    EXPECT_EQ(read.settings.networkName, "Cafe");
    EXPECT_EQ(read.settings.language, 3);
}

#ifndef _WIN32
#include <signal.h>
#include <sys/resource.h>

TEST_F(SettingsStore, AFullDiskLeavesTheOldFileWhole) {
    const std::string before(5000, 'x');
    WriteAll(file, before);
    // Writes beyond 100 bytes fail as on a full disk.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool written = ReplaceFileContent(file, std::string(4000, 'y'));
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(written);
    EXPECT_EQ(ReadAll(file), before);
    EXPECT_FALSE(fs::exists(file + ".new"));
}
#endif

// The first-run password is random, readable aloud and accepted by the
// start's own checks.
TEST(DefaultPassword, RandomGroupsOfUnambiguousCharactersThatPassTheChecks) {
    std::set<std::string> seen;
    std::set<char> used;
    for (int i = 0; i < 200; ++i) {
        const std::string p = DefaultPassword();
        ASSERT_EQ(p.size(), 19u) << p;
        EXPECT_EQ(CheckPassword(p), 0) << p;
        for (std::size_t k = 0; k < p.size(); ++k) {
            if (k % 5 == 4) {
                EXPECT_EQ(p[k], '-') << p;
                continue;
            }
            EXPECT_EQ(std::string_view("0Oo1lIi5Ss2Zz8BbgqQ").find(p[k]), std::string_view::npos) << p;
            used.insert(p[k]);
        }
        seen.insert(p);
    }
    EXPECT_EQ(seen.size(), 200u);  // 72 bits: a repeat means the source is not random
    // Every character of the alphabet turns up: none is cut off by the draw.
    EXPECT_EQ(used.size(), DefaultPasswordAlphabet.size());
}
