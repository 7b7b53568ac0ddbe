// Reading "conn.txt" from the data folder into the connection table.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "network/connection_file.h"
#include "system/system_operations.h"

namespace {

struct DataFolder {
    // A name with a space, as many users' folders have.
    DataFolder() {
        const auto folder =
            std::filesystem::temp_directory_path() / ("wavenest data " + std::to_string(std::random_device()()));
        path = folder.string() + "/";
        EXPECT_TRUE(wavenest::SecureWorkFolder(path));
    }
    ~DataFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    void Write(const std::string& text) const { std::ofstream(path + "conn.txt", std::ios::binary) << text; }
    std::string path;
};

std::string Line(const std::string& name, const std::string& status, const std::string& metric) {
    return "[INTCON]-%>" + name + "-%>Product-%>" + status + "-%>1-%>" + metric + "-%>\r\n";
}

}  // namespace

TEST(ConnectionFile, AMissingFileKeepsTheEarlierTable) {
    DataFolder folder;
    wavenest::ConnectionTable table;
    folder.Write(Line("Ethernet", "2", "25") + Line("Wi-Fi", "7", "-1"));
    ASSERT_TRUE(wavenest::LoadConnectionFile(folder.path, table));
    ASSERT_EQ(table.lastConnectionIndex, 1);
    EXPECT_EQ(table.connectionTable[1].name, "Wi-Fi");

    std::filesystem::remove(folder.path + "conn.txt");
    EXPECT_FALSE(wavenest::LoadConnectionFile(folder.path, table));
    EXPECT_EQ(table.lastConnectionIndex, 1);

    // An empty file is an answer: no connection at all.
    folder.Write("");
    EXPECT_TRUE(wavenest::LoadConnectionFile(folder.path, table));
    EXPECT_EQ(table.lastConnectionIndex, -1);

    // A list others could have written, or one in a folder others can write
    // to, is not read: the earlier table stays.
    folder.Write(Line("Planted", "2", "1"));
    std::filesystem::permissions(folder.path + "conn.txt", std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::add);
    EXPECT_FALSE(wavenest::LoadConnectionFile(folder.path, table));
    std::filesystem::permissions(folder.path + "conn.txt", std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::remove);
    std::filesystem::permissions(folder.path, std::filesystem::perms::group_write,
                                 std::filesystem::perm_options::add);
    EXPECT_FALSE(wavenest::LoadConnectionFile(folder.path, table));
    EXPECT_EQ(table.lastConnectionIndex, -1);
}

TEST(ConnectionFile, MoreThanTwentyAdaptersKeepTheFirstTwenty) {
    DataFolder folder;
    std::string text;
    for (int i = 0; i < 25; ++i) text += Line("Adapter " + std::to_string(i), "2", std::to_string(100 - i));
    folder.Write(text);
    wavenest::ConnectionTable table;
    ASSERT_TRUE(wavenest::LoadConnectionFile(folder.path, table));
    EXPECT_EQ(table.lastConnectionIndex, 19);
    EXPECT_EQ(table.connectionTable[19].name, "Adapter 19");
    // The best one is chosen among those kept.
    EXPECT_EQ(wavenest::BestConnection(table), "Adapter 19");
}
