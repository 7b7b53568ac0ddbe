#include <gtest/gtest.h>

#include "ui/wifi_reset.h"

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
