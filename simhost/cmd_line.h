#pragma once
// The simulated command interpreter's reading of one line, before anything
// runs: the commands joined by & && ||, the stages of each pipeline, each
// command's redirections. Outside double quotes & && || | < > >> n> n>&m and
// ^ are special; inside them everything is plain text. Nothing here touches
// the environment, files or processes.
#include <string>
#include <vector>

namespace simhost::cmdline {

struct Redirect {
    int fd = 1;
    enum Kind { Write, Append, Read, Duplicate } kind = Write;
    std::string target;  // file name, quotes removed
    int from = -1;       // for Duplicate: n>&from
};

struct Command {
    std::string text;  // the command as typed, quotes kept, carets removed
    std::vector<Redirect> redirects;
};

struct Pipeline {
    std::vector<Command> stages;
};

struct Chain {
    std::vector<Pipeline> pipelines;
    std::vector<std::string> joins;  // joins[i] sits before pipelines[i + 1]: "&", "&&" or "||"
};

// Parses one line. On a syntax error, *error holds the interpreter's message
// (the unexpected token, or a redirection without a file) and the chain is
// not to be run.
Chain ParseLine(const std::string& line, std::string* error);

bool IsBlank(char c);
std::string Trim(const std::string& text);

}  // namespace simhost::cmdline
