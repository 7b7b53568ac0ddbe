#include <gtest/gtest.h>

#include "network/wifi_reset.h"
#include "../fuzz/cmd_model.h"

using namespace wavenest;

TEST(WifiReset, TheConnectionNameReachesTheScriptAsOneQuotedArgument) {
    struct Case {
        const char* name;
        const char* parameters;
    };
    for (const Case& c : std::initializer_list<Case>{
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
    {
        EXPECT_EQ(ResetScriptParameters(c.name), c.parameters) << c.name;
        // Only a script that got the name can put the adapter's address back to automatic.
        EXPECT_EQ(ResetScriptNamesAdapter(c.name), std::string(c.parameters) != "r ") << c.name;
    }
}

// The batch file runs in the system folder by its full path, which the
// command interpreter gets through a variable: whatever the program folder's
// name holds, it runs that one script with the intended arguments, without
// the registry's AutoRun commands and with delayed expansion off.
TEST(WifiReset, TheScriptRunsByItsFullPathFromTheSystemFolder) {
    const std::string script = "C:\\Wave 100%OS% & !x! (data) ^a\\resources\\reset.bat";
    for (const std::string name : {"Local Area Connection* 12", "a\"b"}) {
        const ResetScriptRun run = ResetScriptRunFor(script, name);
        EXPECT_EQ(run.file, "cmd");
        EXPECT_EQ(run.directory, "");
        EXPECT_EQ(run.scriptPath, script);
        EXPECT_EQ(run.parameters.rfind("/d /v:off ", 0), 0u) << run.parameters;
        const fuzz::CmdReading reading = fuzz::ReadCmdLine(run.parameters, {{resetScriptVariable, script}});
        ASSERT_TRUE(reading.understood) << reading.why;
        ASSERT_EQ(reading.commands.size(), 1u);
        EXPECT_TRUE(reading.commands[0].redirections.empty());
        std::vector<std::string> expected{"\"" + script + "\"", "r"};
        if (run.returnsAdapterToDhcp) expected.push_back("\"" + name + "\"");
        EXPECT_EQ(fuzz::BatchArguments(reading.commands[0].text), expected);
    }
}
