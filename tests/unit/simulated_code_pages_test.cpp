// The simulated machine's ANSI code pages, and the connection list read in
// the machine's code page.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "simhost/simulated_code_pages.h"
#include "system/system_operations.h"
#include "network/connection_file.h"
#include "simulated_machine.h"

using namespace wavenest;

TEST(SimulatedCodePages, EveryByteReadsAndWritesBackAsItWas) {
    for (const int codePage : {1250, 1252}) {
        std::string all;
        for (int byte = 1; byte < 256; ++byte) all += static_cast<char>(byte);
        const std::string text = CodePageToUtf8(codePage, all);
        EXPECT_EQ(Utf8ToCodePage(codePage, text), all) << codePage;
    }
}

TEST(SimulatedCodePages, LettersOfEachCodePage) {
    struct Case {
        int codePage;
        std::string text;
        std::string bytes;
    };
    const Case cases[] = {
        {1250, "Połączenie lokalne", "Po\xb3\xb9" "czenie lokalne"},
        {1250, "ŹRÓDŁO €", "\x8f" "R\xd3" "D\xa3" "O \x80"},
        {1252, "Réseau « été » œ €", "R\xe9seau \xab \xe9t\xe9 \xbb \x9c \x80"},
        // Letters the code page lacks: one '?' each, a pair of UTF-16 halves too.
        {1252, "Połączenie 📶", "Po??czenie ?"},
        {1250, "Réseau ß ü", "R\xe9seau \xdf \xfc"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8ToCodePage(c.codePage, c.text), c.bytes) << c.text;
        if (c.bytes.find('?') == std::string::npos) {
            EXPECT_EQ(CodePageToUtf8(c.codePage, c.bytes), c.text) << c.text;
        }
    }
    EXPECT_EQ(CodePageToUtf8(1252, "\x81\x9d"), "\u0081\u009d");  // undefined: the C1 controls
    EXPECT_EQ(CodePageToUtf8(437, "\xe9"), "\u00e9");               // not simulated: as 1252
}

TEST(SimulatedCodePages, TheConnectionListIsReadInTheMachinesCodePage) {
    test::SimulatedMachine machine;
    const std::string line = "[INTCON]-%>Po\xb3\xb9" "czenie lokalne-%>Realtek-%>2-%>1-%>25-%>\r\n";
    std::ofstream(machine.Folder() + "/conn.txt", std::ios::binary) << line;
    struct Case {
        const char* machineJson;
        const char* name;
    };
    const Case cases[] = {
        {R"({"switches": {"ansiCodePage": 1250}})", "Połączenie lokalne"},
        {R"({"switches": {}})", "Po\u00b3\u00b9czenie lokalne"},                     // 1252
        {R"({"switches": {"ansiCodePage": 866}})", "Po\u00b3\u00b9czenie lokalne"},  // not simulated: 1252
        {R"({"switches": {"ansiCodePage": "1250"}})", "Po\u00b3\u00b9czenie lokalne"},
    };
    for (const Case& c : cases) {
        std::ofstream(machine.Folder() + "/machine.json", std::ios::trunc) << c.machineJson;
        ConnectionTable table;
        ASSERT_TRUE(LoadConnectionFile(machine.Folder() + "/", table));
        ASSERT_EQ(table.lastConnectionIndex, 0) << c.machineJson;
        EXPECT_EQ(table.connectionTable[0].name, c.name) << c.machineJson;
    }
    // What the simulated script host writes comes back whole.
    std::ofstream(machine.Folder() + "/machine.json", std::ios::trunc) << R"({"switches": {"ansiCodePage": 1250}})";
    EXPECT_EQ(AnsiToUtf8(Utf8ToAnsi("Połączenie lokalne")), "Połączenie lokalne");
}
