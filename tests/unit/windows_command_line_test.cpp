#include <gtest/gtest.h>

#include "app/windows_command_line.h"

using wavenest::JoinArguments;
using wavenest::QuoteArgument;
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

TEST(WindowsCommandLine, QuotedArgumentsKeepTheirBackslashesAndQuotes) {
    struct Case { const char* word; const char* quoted; };
    const Case cases[] = {
        {"Cafe", R"("Cafe")"},
        {"", R"("")"},
        {R"(Cafe\)", R"("Cafe\\")"},
        {R"(a\b)", R"("a\b")"},
        {R"(say "hi")", R"("say \"hi\"")"},
        {R"(x\"y)", R"("x\\\"y")"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(QuoteArgument(c.word), c.quoted) << c.word;
        // Followed by another argument, each still splits back alone.
        EXPECT_EQ(SplitArguments(QuoteArgument(c.word) + " " + QuoteArgument("next")),
                  (std::vector<std::string>{c.word, "next"}));
    }
}
