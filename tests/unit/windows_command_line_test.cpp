#include <gtest/gtest.h>

#include "app/windows_command_line.h"

using wavenest::JoinArguments;
using wavenest::SplitArguments;
using wavenest::SplitProgram;

TEST(WindowsCommandLine, ProgramIsTheFirstWordAndTheRestIsUntouched) {
    auto s = SplitProgram(R"(cmd /c netsh wlan set hostednetwork mode=allow ssid="a b" key="x&y")");
    EXPECT_EQ(s.program, "cmd");
    EXPECT_EQ(s.rest, R"(/c netsh wlan set hostednetwork mode=allow ssid="a b" key="x&y")");

    s = SplitProgram(R"("C:\Program Files\x.exe"  -a  "b")");
    EXPECT_EQ(s.program, R"(C:\Program Files\x.exe)");
    EXPECT_EQ(s.rest, R"(-a  "b")");
}

TEST(WindowsCommandLine, SplitsWithTheRuntimeRules) {
    struct Case { const char* line; std::vector<std::string> words; };
    const Case cases[] = {
        {R"x(wlan set ssid="Cafe" key="a&b|c(d)")x", {"wlan", "set", "ssid=Cafe", "key=a&b|c(d)"}},
        {R"("a b" c)", {"a b", "c"}},
        {R"(a\\b \"x\" "y\\" z)", {R"(a\\b)", R"("x")", R"(y\)", "z"}},
        {R"("say ""hi""")", {R"(say "hi")"}},
        {"  \t ", {}},
        {R"("" x)", {"", "x"}},
    };
    for (const auto& c : cases) EXPECT_EQ(SplitArguments(c.line), c.words) << c.line;
}

TEST(WindowsCommandLine, JoinThenSplitGivesTheWordsBack) {
    const std::vector<std::string> words = {"plain", "two words", "", R"(q"uote)", R"(trail\)",
                                            R"(C:\dir with space\)", "a&b|c"};
    EXPECT_EQ(SplitArguments(JoinArguments(words)), words);
}
