// The stand-in for the user-bound protection: the user's key file and what
// another user's data gives. The start-with-Windows value on the simulated
// machine's registry.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "app/constants.h"
#include "settings/settings_store.h"
#include "system/system_operations.h"
#include "system/system_protect.h"
#include "tests/unit/registry_scratch.h"

using namespace wavenest;
namespace fs = std::filesystem;

namespace {

// Two user profiles; AppData names the current one.
class Profiles : public ::testing::Test {
protected:
    void SetUp() override {
        const char* old = std::getenv("AppData");
        if (old) savedAppData = old;
        root = fs::temp_directory_path() / "wavenest-profiles";
        fs::remove_all(root);
        UseProfile("alice");
    }
    void TearDown() override {
        if (savedAppData) ::setenv("AppData", savedAppData->c_str(), 1);
        else ::unsetenv("AppData");
        fs::remove_all(root);
    }
    void UseProfile(const std::string& user) {
        ::setenv("AppData", (root / user / "AppData").string().c_str(), 1);
    }
    fs::path KeyFile(const std::string& user) const {
        return root / user / "AppData" / "Microsoft" / "Protect" / "user.key";
    }

    std::optional<std::string> savedAppData;
    fs::path root;
};

}  // namespace

TEST_F(Profiles, TheKeyIsTheUsersAloneAndAnotherUsersDataOpensToNothing) {
    const std::string sealed = ProtectForUser("hunter2-password").value();
    EXPECT_EQ(sealed.find("hunter2"), std::string::npos);
    struct stat info {};
    ASSERT_EQ(::stat(KeyFile("alice").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(UnprotectForUser(sealed), "hunter2-password");

    UseProfile("bob");  // no key at all yet: nothing opens, and no key is made
    EXPECT_EQ(UnprotectForUser(sealed), "");
    EXPECT_FALSE(fs::exists(KeyFile("bob")));
    ASSERT_TRUE(ProtectForUser("bobs-own-password"));  // bob now has a key of his own
    EXPECT_EQ(UnprotectForUser(sealed), "");

    UseProfile("alice");
    EXPECT_EQ(UnprotectForUser(sealed), "hunter2-password");
}

TEST_F(Profiles, ADamagedKeyProtectsNothing) {
    fs::create_directories(KeyFile("alice").parent_path());
    std::ofstream(KeyFile("alice")) << "short";
    EXPECT_FALSE(ProtectForUser("password"));
}

TEST(Autostart, RunValueIsTheQuotedPathAndClearingRemovesIt) {
    test::ScratchRegistry registry;
    ASSERT_TRUE(registry.CreateKey(runKey));
    EXPECT_EQ(ReadAutostart(), "");
    EXPECT_EQ(EnableAutostart("/opt/Wave Nest/wavenest"), 1);
    EXPECT_EQ(ReadAutostart(), "\"/opt/Wave Nest/wavenest\"");
    const auto raw = registry.GetRaw(runKey, runValueName);
    ASSERT_TRUE(raw);
    EXPECT_EQ(raw->type, 1u);  // REG_SZ
    DisableAutostart();
    EXPECT_EQ(ReadRegistryString(runKey, runValueName), registryError);
    EXPECT_EQ(ReadAutostart(), "");
    // An empty value counts as no autostart.
    WriteRegistryString(runKey, runValueName, "");
    EXPECT_EQ(ReadAutostart(), "");
}
