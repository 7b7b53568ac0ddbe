// The command interpreter model the builder harness trusts: what it must flag
// and what it must read as one plain command.
#include <gtest/gtest.h>

#include "cmd_model.h"

using namespace wavenest::fuzz;

TEST(CmdModel, FlagsWhatCouldRunMoreThanOneCommand) {
    struct Case { const char* line; const char* why; };
    const Case cases[] = {
        {"/c netsh x & calc", nullptr},              // two commands: understood, but two
        {"/c echo %PATH%", "%PATH% may expand"},
        {"/c echo \"%PATH%\"", "%PATH% may expand"},  // quotes do not stop it
        {"/c echo \"a!b!\"", "! under delayed expansion"},
        {"/c echo (x)", "a bracket outside quotes"},
        {"/c echo x^", "a caret ends the line"},
        {"/c echo a\nb", "a line end inside the command"},
        {"/c \"C:\\Program Files\\x.exe\"", "quotes kept or stripped depending on whether a program of that name exists"},
        {"/x /c echo", "unknown switch /x"},
        {"echo", "no /c"},
    };
    for (const Case& c : cases) {
        const CmdReading reading = ReadCmdLine(c.line);
        if (c.why) {
            EXPECT_FALSE(reading.understood) << c.line;
            EXPECT_EQ(reading.why, c.why) << c.line;
        } else {
            EXPECT_TRUE(reading.understood) << c.line;
            EXPECT_EQ(reading.commands.size(), 2u) << c.line;
        }
    }
}

TEST(CmdModel, ReadsQuotedCaretedAndRedirectedCommands) {
    CmdReading reading = ReadCmdLine("/d /v:off /c netsh ssid=\"a & b\" key=x^&y^!z >\"C:\\out file.txt\" 2>&1");
    ASSERT_TRUE(reading.understood) << reading.why;
    ASSERT_EQ(reading.commands.size(), 1u);
    EXPECT_EQ(reading.commands[0].text, "netsh ssid=\"a & b\" key=x&y!z  ");
    ASSERT_EQ(reading.commands[0].redirections.size(), 2u);
    EXPECT_EQ(reading.commands[0].redirections[0].operation, ">");
    EXPECT_EQ(Unquoted(reading.commands[0].redirections[0].target), "C:\\out file.txt");
    EXPECT_EQ(reading.commands[0].redirections[1].operation, "2>&1");

    // A caret inside the name of a %...% pair leaves it unexpanded on a command line.
    reading = ReadCmdLine("/c echo ^%PATH^%");
    EXPECT_TRUE(reading.understood) << reading.why;
    // /s strips the outer quotes whatever they hold.
    reading = ReadCmdLine("/s /c \"\"C:\\a b\\x.exe\" \"y\"\"");
    ASSERT_TRUE(reading.understood) << reading.why;
    EXPECT_EQ(reading.commands[0].text, "\"C:\\a b\\x.exe\" \"y\"");

    // A variable set for the run expands once: the percent signs of its value stay.
    reading = ReadCmdLine("/s /c \"\"%v%\" r %W%\"", {{"V", "C:\\100%OS% & (x)\\a.bat"}, {"w", "%V%"}});
    ASSERT_TRUE(reading.understood) << reading.why;
    EXPECT_EQ(reading.commands[0].text, "\"C:\\100%OS% & (x)\\a.bat\" r %V%");
    EXPECT_EQ(ReadCmdLine("/c \"%V%\" %OS%", {{"V", "x"}}).why, "%OS% may expand");

    EXPECT_EQ(BatchArguments("r \"Local Area Connection* 12\",x=y"),
              (std::vector<std::string>{"r", "\"Local Area Connection* 12\"", "x", "y"}));
}
