#include <gtest/gtest.h>

#include <string>

#include "app/constants.h"

TEST(Constants, ProductKeyIsBuiltFromTheProductWord) {
    EXPECT_EQ(std::string("SOFTWARE\\") + wavenest::productWord, wavenest::productKey);
}

#include "app/paths.h"

namespace {
// A path written with '/' in the platform's own separators.
std::string Native(std::string path) {
    for (char& c : path)
        if (c == '/') c = wavenest::PathSeparator();
    return path;
}
}  // namespace

TEST(Paths, DataFolderPrefersAppDataThenXdgThenHome) {
    EXPECT_EQ(wavenest::DataFolderFrom(Native("/m/AppData"), "/x", "/h"), Native("/m/AppData/Wavenest/"));
    EXPECT_EQ(wavenest::DataFolderFrom(std::nullopt, Native("/x/"), "/h"), Native("/x/Wavenest/"));
    EXPECT_EQ(wavenest::DataFolderFrom("", std::nullopt, Native("/h")), Native("/h/.local/share/Wavenest/"));
}

TEST(Paths, ProgramFolderKeepsTheLastSeparator) {
    EXPECT_EQ(wavenest::ProgramFolderFrom(Native("/opt/tools/wavenest")), Native("/opt/tools/"));
    EXPECT_EQ(wavenest::ProgramFolderFrom("wavenest"), "");
}
