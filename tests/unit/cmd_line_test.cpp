#include <gtest/gtest.h>

#include <string>

#include "simhost/cmd_line.h"

using simhost::cmdline::Chain;
using simhost::cmdline::ParseLine;
using simhost::cmdline::Redirect;

namespace {

// The parse on one line: the pipelines with their joins between them, the
// stages of a pipeline joined by " | ", each stage's text in brackets followed
// by its redirections (descriptor, operator, target).
std::string Describe(const Chain& chain) {
    std::string out;
    for (std::size_t p = 0; p < chain.pipelines.size(); ++p) {
        if (p > 0) out += " " + chain.joins[p - 1] + " ";
        const auto& stages = chain.pipelines[p].stages;
        for (std::size_t i = 0; i < stages.size(); ++i) {
            if (i > 0) out += " | ";
            out += "[" + stages[i].text + "]";
            for (const Redirect& r : stages[i].redirects) {
                out += " " + std::to_string(r.fd);
                switch (r.kind) {
                    case Redirect::Write: out += ">" + r.target; break;
                    case Redirect::Append: out += ">>" + r.target; break;
                    case Redirect::Read: out += "<" + r.target; break;
                    case Redirect::Duplicate: out += ">&" + std::to_string(r.from); break;
                }
            }
        }
    }
    return out;
}

}  // namespace

TEST(CmdLine, CommandsPipelinesAndRedirections) {
    struct Case {
        const char* line;
        const char* parse;
    };
    const Case cases[] = {
        {"netsh wlan show drivers", "[netsh wlan show drivers]"},
        // Each stage keeps the blanks before the bar; the program gets them.
        {"arp -a |  findstr /V 255 | findstr /V Interface | findstr /V Type",
         "[arp -a ] | [findstr /V 255 ] | [findstr /V Interface ] | [findstr /V Type]"},
        {"  \t echo x", "[echo x]"},
        {"a & b && c || d", "[a ] & [b ] && [c ] || [d]"},
        {R"x(echo "a&b|c<d>e(f)" & echo x^&y)x", R"x([echo "a&b|c<d>e(f)" ] & [echo x&y])x"},
        {R"(netsh wlan set hostednetwork ssid="a & b" key="x|y")",
         R"([netsh wlan set hostednetwork ssid="a & b" key="x|y"])"},
        {R"(echo "open & quote)", R"([echo "open & quote])"},
        {"echo x^", "[echo x]"},
        {"netsh wlan show drivers >out.txt 2>&1", "[netsh wlan show drivers  ] 1>out.txt 2>&1"},
        {R"(net start wlansvc >>"my file.txt" 2>nul)", "[net start wlansvc  ] 1>>my file.txt 2>nul"},
        {"findstr /V 255 < input.txt", "[findstr /V 255 ] 0<input.txt"},
        {"findstr x<in.txt>out.txt", "[findstr x] 0<in.txt 1>out.txt"},
        // A digit is a stream only on its own before '>'.
        {"echo a2>x", "[echo a2] 1>x"},
        {"echo x >a^&b", "[echo x ] 1>a&b"},
        {"echo x &", "[echo x ] & []"},
        {"", "[]"},
        {"   ", "[]"},
    };
    for (const Case& c : cases) {
        std::string error;
        const Chain chain = ParseLine(c.line, &error);
        EXPECT_EQ(error, "") << c.line;
        EXPECT_EQ(Describe(chain), c.parse) << c.line;
        EXPECT_EQ(chain.joins.size() + 1, chain.pipelines.size()) << c.line;
    }
}

TEST(CmdLine, SyntaxErrorsNameWhatWasUnexpected) {
    struct Case {
        const char* line;
        const char* error;
    };
    const Case cases[] = {
        {"| findstr x", "| was unexpected at this time."},
        {"arp -a | | findstr x", "| was unexpected at this time."},
        {"& echo x", "& was unexpected at this time."},
        {"echo x && && echo y", "&& was unexpected at this time."},
        {"echo x ||", "|| was unexpected at this time."},
        {"echo x >", "The syntax of the command is incorrect."},
        {"echo x 2> & echo y", "The syntax of the command is incorrect."},
    };
    for (const Case& c : cases) {
        std::string error;
        ParseLine(c.line, &error);
        EXPECT_EQ(error, c.error) << c.line;
    }
}
