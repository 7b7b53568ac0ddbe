#include <gtest/gtest.h>

#include <string>

#include "app/constants.h"

TEST(Constants, ProductKeyIsBuiltFromTheProductWord) {
    EXPECT_EQ(std::string("SOFTWARE\\") + wavenest::productWord, wavenest::productKey);
}

#include "app/paths.h"

TEST(Paths, DataFolderPrefersAppDataThenXdgThenHome) {
    EXPECT_EQ(wavenest::DataFolderFrom("/m/AppData", "/x", "/h"), "/m/AppData/Wavenest/");
    EXPECT_EQ(wavenest::DataFolderFrom(std::nullopt, "/x/", "/h"), "/x/Wavenest/");
    EXPECT_EQ(wavenest::DataFolderFrom("", std::nullopt, "/h"), "/h/.local/share/Wavenest/");
}

TEST(Paths, ProgramFolderKeepsTheLastSeparator) {
    EXPECT_EQ(wavenest::ProgramFolderFrom("/opt/tools/wavenest"), "/opt/tools/");
    EXPECT_EQ(wavenest::ProgramFolderFrom("wavenest"), "");
}
