#pragma once
// Windows hands a program one command-line string and the program splits it
// itself. These are the rules of the C runtime's splitting, used by the
// simulated host's tools and by the Linux process start that stands in for
// Windows process creation.
#include <string>
#include <vector>

namespace wavenest {

struct ProgramAndRest {
    std::string program;  // first word, quotes removed
    std::string rest;     // the remainder, untouched but for the blanks after the first word
};

// Splits off the program name the way process creation finds it.
ProgramAndRest SplitProgram(const std::string& commandLine);

// Splits arguments with the C runtime's rules: blanks separate words outside
// double quotes; 2n backslashes before a quote give n backslashes and a quote
// that opens or closes; 2n+1 give n backslashes and a literal quote; "" inside
// quotes is a literal quote; other backslashes are literal.
std::vector<std::string> SplitArguments(const std::string& text);

// One argument in double quotes, with the C runtime's escapes: a quote of
// its own gets a backslash, and the backslashes before any quote (the closing
// one included) are doubled, so that SplitArguments (CommandLineToArgvW)
// gives back exactly `word` and a trailing backslash cannot swallow the
// closing quote and merge the next argument into this one. Every command line
// the program builds quotes its texts with this.
std::string QuoteArgument(const std::string& word);

// True when the text holds a control character (line breaks, tabs, NUL):
// no command line carries one intact, so the builders refuse such texts.
bool HasControlCharacter(const std::string& text);

// Quotes each word so that SplitArguments gives it back unchanged, and joins
// the words with one space (what a POSIX shell start with several arguments
// turns into, as Windows would have seen it).
std::string JoinArguments(const std::vector<std::string>& words);

}  // namespace wavenest
