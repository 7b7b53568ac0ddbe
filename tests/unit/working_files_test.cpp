// The data folder's preparation and the carried scripts, on both systems.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/paths.h"
#include "system/system_operations.h"
#include "settings/working_files.h"
#include "resources/resource_bytes.h"

using namespace wavenest;
namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class DataFolder : public ::testing::Test {
protected:
    void SetUp() override {
        base_ = fs::temp_directory_path() /
                ("wavenest-data-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        fs::create_directory(base_);
        files_.dataFolder = (base_ / "Wavenest").string() + PathSeparator();
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(base_, ignored);
    }
    fs::path base_;
    WorkingFiles files_;
};

}  // namespace

TEST(CarriedScripts, AreTheBytesOfTheScriptFiles) {
    for (const auto& [id, name] : {std::pair{sharingScriptResource, "ics.vbs"}, {connectionScriptResource, "lconn.vbs"}}) {
        const std::string source = ReadAll(fs::path(WAVENEST_SOURCE_DIR) / "resources" / name);
        ASSERT_FALSE(source.empty()) << name;
        EXPECT_EQ(ResourceBytes(id), source) << name;
    }
    EXPECT_TRUE(ResourceBytes(99).empty());
}

TEST_F(DataFolder, IsCreatedAndGetsBothScriptsByteForByte) {
    EXPECT_FALSE(IsDirectory(files_.dataFolder));
    PrepareDataFolder(files_);
    EXPECT_TRUE(IsDirectory(files_.dataFolder));
    EXPECT_EQ(ReadAll(files_.SharingScript()), ResourceBytes(sharingScriptResource));
    EXPECT_EQ(ReadAll(files_.ConnectionScript()), ResourceBytes(connectionScriptResource));
}

TEST_F(DataFolder, EditedScriptsAreOverwrittenAtTheNextStartAndOtherFilesStay) {
    PrepareDataFolder(files_);
    std::ofstream(files_.SharingScript(), std::ios::binary) << std::string(20000, 'x');  // longer than the script
    std::ofstream(files_.ConnectionScript(), std::ios::binary) << "edited";
    std::ofstream(files_.ConnectionList(), std::ios::binary) << "kept";
    PrepareDataFolder(files_);
    EXPECT_EQ(ReadAll(files_.SharingScript()), ResourceBytes(sharingScriptResource));
    EXPECT_EQ(ReadAll(files_.ConnectionScript()), ResourceBytes(connectionScriptResource));
    EXPECT_EQ(ReadAll(files_.ConnectionList()), "kept");
}

TEST_F(DataFolder, APlainFileInItsPlaceIsLeftAloneAndNothingIsWritten) {
    const fs::path plain = base_ / "Wavenest";
    std::ofstream(plain, std::ios::binary) << "not a folder";
    PrepareDataFolder(files_);  // goes on silently
    EXPECT_FALSE(IsDirectory(files_.dataFolder));
    EXPECT_EQ(ReadAll(plain), "not a folder");
    EXPECT_EQ(std::distance(fs::directory_iterator(base_), fs::directory_iterator()), 1);
}

// A program folder and a profile such as "C:\Users\Łukasz": letters outside
// the ANSI code page.
TEST_F(DataFolder, FoldersWithLettersOutsideTheCodePage) {
    const fs::path program = base_ / fs::path(u8"Łukasz ąę");
    fs::create_directory(program);
    const auto utf8 = [](const fs::path& path) {
        const std::u8string text = path.u8string();
        return std::string(text.begin(), text.end()) + PathSeparator();
    };
    const WorkingFiles files{utf8(program), utf8(program / "Wavenest"), ""};
    EXPECT_TRUE(WriteDriverReport(files, "Interface name : Wi-Fi\r\n"));
    EXPECT_EQ(ReadAll(program / wlanInfoFileName), "Interface name : Wi-Fi\r\n");
    PrepareDataFolder(files);
    EXPECT_TRUE(IsDirectory(files.dataFolder));
    EXPECT_TRUE(FileExists(files.ConnectionScript()));
    EXPECT_EQ(ReadAll(program / "Wavenest" / sharingScriptName), ResourceBytes(sharingScriptResource));
}

TEST_F(DataFolder, OnlyOneLevelIsCreated) {
    files_.dataFolder = (base_ / "missing" / "Wavenest").string() + PathSeparator();
    PrepareDataFolder(files_);
    EXPECT_FALSE(fs::exists(base_ / "missing"));
}

TEST_F(DataFolder, AnUnknownResourceWritesNoFile) {
    fs::create_directory(base_ / "Wavenest");
    EXPECT_FALSE(WriteResourceToFile(files_.dataFolder + "x.bin", 99));
    EXPECT_FALSE(fs::exists(files_.dataFolder + "x.bin"));
}

TEST(WorkingFilePaths, FollowTheirFolders) {
    const std::string sep(1, PathSeparator());
    const WorkingFiles files{ProgramFolderFrom("C:" + sep + "Tools" + sep + "app.exe"), "D" + sep, "U" + sep};
    EXPECT_EQ(files.programFolder, "C:" + sep + "Tools" + sep);
    EXPECT_EQ(files.SettingsFile(), files.programFolder + "settings.dat");
    EXPECT_EQ(files.WlanInfoFile(), files.programFolder + "wlan_info.txt");
    EXPECT_EQ(files.ResetScript(), files.programFolder + "resources" + sep + "reset.bat");
    EXPECT_EQ(files.WindowIcon(), files.programFolder + "resources" + sep + "wifi_logo.ico");
    EXPECT_EQ(files.ConnectionList(), "D" + sep + "conn.txt");
    EXPECT_EQ(files.SharingOutput(), "D" + sep + "ics_out");
    EXPECT_EQ(files.BackupFile("{AB-12}"), "U" + sep + "backup-tcpip-{AB-12}.txt");
}

TEST(WorkingFilePaths, DataFolderComesFromAppDataWhenSet) {
    const auto appData = EnvironmentVariable("AppData");
    if (appData && !appData->empty())
        EXPECT_EQ(DataFolderFromEnvironment(), *appData + PathSeparator() + "Wavenest" + PathSeparator());
    else
        EXPECT_TRUE(DataFolderFromEnvironment().ends_with(std::string("Wavenest") + PathSeparator()));
}
