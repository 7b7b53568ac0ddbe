#include <gtest/gtest.h>

#include "ui/wifi_reset.h"

using namespace wavenest;

TEST(WifiReset, TheConnectionNameReachesTheScriptAsOneQuotedArgument) {
    struct Case {
        const char* name;
        const char* parameters;
    };
    for (const Case& c : {
             Case{"", "r "},
             Case{"Local Area Connection* 12", "r \"Local Area Connection* 12\""},
             // Plain text inside quotes: the interpreter's & | < > ( ) ^ included.
             Case{"Wi-Fi & calc.exe | x (y) ^z <a> b", "r \"Wi-Fi & calc.exe | x (y) ^z <a> b\""},
             Case{"Zażółć Wi-Fi", "r \"Zażółć Wi-Fi\""},
             // What could leave the quotes or expand is never passed.
             Case{"a\" & calc & \"", "r "},
             Case{"%COMSPEC%", "r "},
             Case{"a!PATH!b", "r "},
             Case{"two\r\nlines", "r "},
             Case{"tab\there", "r "},
         })
        EXPECT_EQ(ResetScriptParameters(c.name), c.parameters) << c.name;
}

// The batch file runs in its own folder by a relative name: the program
// folder's path never reaches the command interpreter, which starts without
// the registry's AutoRun commands and with delayed expansion off.
TEST(WifiReset, TheScriptRunsFromItsFolderWithoutAutoRunOrDelayedExpansion) {
    const ResetScriptRun run = ResetScriptRunIn("C:\\Wave %OS% & !x! (data)\\resources\\", "Local Area Connection* 12");
    EXPECT_EQ(run.file, "cmd");
    EXPECT_EQ(run.parameters, "/d /v:off /c .\\reset.bat r \"Local Area Connection* 12\"");
    EXPECT_EQ(run.directory, "C:\\Wave %OS% & !x! (data)\\resources\\");
    EXPECT_EQ(ResetScriptRunIn("/p/resources/", "").parameters, "/d /v:off /c .\\reset.bat r ");
}
