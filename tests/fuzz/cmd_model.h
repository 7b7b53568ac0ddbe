#pragma once
// A model of how the Windows command interpreter reads the line it is started
// with ("cmd [switches] /c TEXT"), after its published parsing rules, to check
// what the program's command builders hand it:
//  - /c TEXT beginning with a double quote loses that quote and the last one
//    of the line, except in the one case where cmd keeps both (exactly two
//    quotes, blanks and no special characters between them, naming a program),
//    which depends on the disk and so counts as not understood; /s always strips.
//  - %NAME% (and %NAME:...%) anywhere, inside quotes too, may be replaced by
//    a variable. Names holding a caret are taken to be undefined, which
//    leaves the text as it is on a command line. A variable the caller sets
//    for the run is replaced by its value, in one pass: percent signs in the
//    value stay as they are.
//  - Outside double quotes a caret makes the next character plain and is
//    removed; & && | || separate commands; < > >> n> n>&m redirect; ( ) open
//    and close blocks. A double quote switches quoting on and off and stays.
//  - Unless /v:off is given, delayed expansion may be on (the registry can
//    turn it on): then every '!' left after the steps above may be replaced or
//    removed.
// Anything that could make cmd do more than one plainly read command is
// reported as not understood, with the reason.
#include <string>
#include <utility>
#include <vector>

namespace wavenest::fuzz {

struct CmdRedirection {
    std::string operation;  // ">", ">>", "<", "2>", "2>&1", ...
    std::string target;     // quotes kept, as the command text keeps them
};

struct CmdCommand {
    std::string text;  // the command with carets removed and redirections taken out
    std::vector<CmdRedirection> redirections;
};

struct CmdReading {
    bool understood = false;
    std::string why;                 // when not understood
    std::vector<CmdCommand> commands;  // separated by & && | ||
};

// The variables a command line is run with, by name (any letter case).
using CmdVariables = std::vector<std::pair<std::string, std::string>>;

// `arguments` is the text after the program name "cmd".
CmdReading ReadCmdLine(const std::string& arguments, const CmdVariables& variables = {});

// The arguments a batch file sees (%1, %2, ...): split at blanks, commas,
// semicolons and equals signs outside double quotes, quotes kept.
std::vector<std::string> BatchArguments(const std::string& text);

// A target read back as the file name cmd opens, or a batch argument as %~n
// gives it: its quotes removed.
std::string Unquoted(const std::string& target);

}  // namespace wavenest::fuzz
