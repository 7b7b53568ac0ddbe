// cmd: the command interpreter, running a line as cmd_line.h reads it. The
// stages of a pipeline run as real processes side by side; each program gets
// its command text untouched after the program name, as Windows hands it over.
// .bat files run here line by line (echo on/off, @, rem, labels and goto,
// %0-%9, %~1, %*, %VAR%).
#include "simhost/tool.h"

#include "simhost/cmd_line.h"

#include "simhost/registry_store.h"
#include "app/utf16.h"
#include "app/windows_command_line.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>

extern char** environ;

namespace simhost {
namespace {

using cmdline::Chain;
using cmdline::Command;
using cmdline::IsBlank;
using cmdline::Pipeline;
using cmdline::Redirect;
using cmdline::Trim;

struct Context {
    int errorlevel = 0;
    bool echo = true;
    bool delayedExpansion = false;  // !NAME! expands: /v:on, or the registry's DelayedExpansion without /v:off
    std::string commandLine;        // the interpreter's own command line (%CMDCMDLINE%)
    bool exitRequested = false;
    int exitStatus = 0;
    // The batch file being run, if any.
    bool inBatch = false;
    bool endBatch = false;
    std::vector<std::string> batchLines;
    std::size_t nextBatchLine = 0;
};

std::string Getenv(const std::string& name, const Context& ctx) {
    // Variable names are case-insensitive on Windows.
    for (char** e = environ; e && *e; ++e) {
        const char* eq = std::strchr(*e, '=');
        if (!eq) continue;
        if (SameText(std::string(static_cast<const char*>(*e), eq), name)) return std::string(eq + 1);
    }
    if (SameText(name, "errorlevel")) return std::to_string(ctx.errorlevel);
    if (SameText(name, "cmdcmdline")) return ctx.commandLine;
    if (SameText(name, "cd")) {
        char cwd[PATH_MAX];
        return ::getcwd(cwd, sizeof cwd) ? std::string(cwd) : std::string();
    }
    return std::string("\x01");  // not defined
}

// The text between two percent signs (or exclamation marks): NAME,
// NAME:str1=str2 (every str1, found without regard to case, replaced by str2;
// "*str1" replaces everything up to and including the first str1) or
// NAME:~start[,length] (negative numbers count from the end). Nothing when
// the variable is not defined.
std::optional<std::string> ExpandReference(const std::string& body, const Context& ctx) {
    const auto colon = body.find(':');
    const std::string value = Getenv(body.substr(0, colon), ctx);
    if (value == "\x01") return std::nullopt;
    if (colon == std::string::npos) return value;
    const std::string modifier = body.substr(colon + 1);
    if (!modifier.empty() && modifier[0] == '~') {
        const long size = static_cast<long>(value.size());
        char* end = nullptr;
        long start = std::strtol(modifier.c_str() + 1, &end, 10);
        long length = size;
        if (*end == ',') length = std::strtol(end + 1, nullptr, 10);
        if (start < 0) start = std::max(0L, size + start);
        start = std::min(start, size);
        if (length < 0) length = std::max(0L, size - start + length);
        return value.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(std::min(length, size - start)));
    }
    const auto eq = modifier.find('=');
    if (eq == std::string::npos || eq == 0) return body;  // no substitution: as typed
    std::string search = modifier.substr(0, eq);
    const std::string replacement = modifier.substr(eq + 1);
    const bool throughFirst = search[0] == '*';
    if (throughFirst) search.erase(0, 1);
    const std::string folded = Lower(value), foldedSearch = Lower(search);
    if (search.empty()) return value;
    std::string out;
    std::size_t at = 0;
    while (true) {
        const auto hit = folded.find(foldedSearch, at);
        if (hit == std::string::npos) break;
        out += throughFirst ? replacement : value.substr(at, hit - at) + replacement;
        at = hit + search.size();
        if (throughFirst) break;
    }
    return out + value.substr(at);
}

// %NAME% (with its modifiers) on a command line: replaced when defined, left
// as typed otherwise. The line is scanned once, raw: carets do not protect
// a percent sign here.
std::string ExpandCommandLine(const std::string& line, const Context& ctx) {
    std::string out;
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == '%') {
            const auto close = line.find('%', i + 1);
            if (close != std::string::npos && close > i + 1) {
                if (const auto value = ExpandReference(line.substr(i + 1, close - i - 1), ctx)) {
                    out += *value;
                    i = close + 1;
                    continue;
                }
                out += line.substr(i, close - i);
                i = close;
                continue;
            }
        }
        out += line[i++];
    }
    return out;
}

// With delayed expansion on, !NAME! in a command's text is replaced after the
// line has been split into commands, so a value's & | < > run nothing; an
// undefined name and a lone "!" disappear.
std::string ExpandDelayed(const std::string& text, const Context& ctx) {
    if (!ctx.delayedExpansion || text.find('!') == std::string::npos) return text;
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '!') {
            out += text[i++];
            continue;
        }
        const auto close = text.find('!', i + 1);
        if (close == std::string::npos) break;
        if (const auto value = ExpandReference(text.substr(i + 1, close - i - 1), ctx)) out += *value;
        i = close + 1;
    }
    return out;
}

std::string Unquote(const std::string& word) {
    if (word.size() >= 2 && word.front() == '"' && word.back() == '"') return word.substr(1, word.size() - 2);
    return word;
}

// In a batch file: %0-%9, %~0-%~9, %*, %% and %NAME% (empty when not defined).
std::string ExpandBatchLine(const std::string& line, const std::vector<std::string>& args, const std::string& all,
                            const Context& ctx) {
    std::string out;
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] != '%') {
            out += line[i++];
            continue;
        }
        if (i + 1 >= line.size()) break;  // a lone % at the end disappears
        const char next = line[i + 1];
        if (next == '%') {
            out += '%';
            i += 2;
        } else if (next == '*') {
            out += all;
            i += 2;
        } else if (std::isdigit(static_cast<unsigned char>(next))) {
            const std::size_t k = static_cast<std::size_t>(next - '0');
            out += k < args.size() ? args[k] : std::string();
            i += 2;
        } else if (next == '~' && i + 2 < line.size() && std::isdigit(static_cast<unsigned char>(line[i + 2]))) {
            const std::size_t k = static_cast<std::size_t>(line[i + 2] - '0');
            out += k < args.size() ? Unquote(args[k]) : std::string();
            i += 3;
        } else {
            const auto close = line.find('%', i + 1);
            if (close == std::string::npos) {
                i += 1;  // a lone % disappears
                continue;
            }
            if (const auto value = ExpandReference(line.substr(i + 1, close - i - 1), ctx)) out += *value;
            i = close + 1;
        }
    }
    return out;
}

// Batch arguments: blanks, commas, semicolons and equal signs separate them
// outside quotes; the quotes stay part of the argument.
std::vector<std::string> SplitBatchArguments(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    bool quoted = false;
    for (char c : text) {
        if (c == '"') quoted = !quoted;
        if (!quoted && (IsBlank(c) || c == ',' || c == ';' || c == '=')) {
            if (!word.empty()) words.push_back(word);
            word.clear();
            continue;
        }
        word += c;
    }
    if (!word.empty()) words.push_back(word);
    return words;
}

bool IsFile(const std::string& path, bool executable) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    return !executable || ::access(path.c_str(), X_OK) == 0;
}

bool EndsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && SameText(text.substr(text.size() - tail.size()), tail);
}

bool IsBatchName(const std::string& name) { return EndsWith(name, ".bat") || EndsWith(name, ".cmd"); }

// Finds a program the way cmd does: the current folder first, then PATH, trying
// the name as typed and with the usual extensions.
std::string Resolve(std::string name) {
    const auto candidates = [](const std::string& base) {
        std::vector<std::string> c{base};
        if (EndsWith(base, ".exe") || EndsWith(base, ".com")) c.push_back(base.substr(0, base.size() - 4));
        else if (!IsBatchName(base)) {
            c.push_back(base + ".exe");
            c.push_back(base + ".bat");
            c.push_back(base + ".cmd");
        }
        return c;
    };
    const auto usable = [](const std::string& path) { return IsBatchName(path) ? IsFile(path, false) : IsFile(path, true); };
    if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos) {
        for (const auto& c : candidates(name))
            if (usable(c)) return c;
        for (auto& ch : name)
            if (ch == '\\') ch = '/';
        for (const auto& c : candidates(name))
            if (usable(c)) return c;
        return std::string();
    }
    std::vector<std::string> dirs{"."};
    const char* path = std::getenv("PATH");
    std::stringstream split(path ? path : "");
    std::string dir;
    while (std::getline(split, dir, ':'))
        if (!dir.empty()) dirs.push_back(dir);
    for (const auto& d : dirs)
        for (const auto& c : candidates(name))
            if (usable(d + "/" + c)) return d == "." ? "./" + c : d + "/" + c;
    return std::string();
}

int ExecuteLine(const std::string& line, Context& ctx);
int RunBatch(const std::string& path, const std::string& typedName, const std::string& argText, Context& ctx);

std::string BaseName(const std::string& path) {
    const auto slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Built-in commands are found by their leading word, which may end at one of
// these characters as well as at a blank ("echo.", "cd..").
bool SplitBuiltin(const std::string& text, std::string* name, std::string* args, bool* delimited) {
    static const char* names[] = {"echo", "rem", "exit", "cd", "chdir", "type", "set", "ver", "call", "goto"};
    std::size_t end = 0;
    while (end < text.size() && std::isalpha(static_cast<unsigned char>(text[end]))) ++end;
    const std::string word = Lower(text.substr(0, end));
    for (const char* candidate : names) {
        if (word != candidate) continue;
        if (end < text.size() && !IsBlank(text[end]) && !std::strchr(".:/\\(+;=,", text[end])) return false;
        *name = word;
        *delimited = end < text.size() && !IsBlank(text[end]);
        // "echo." and "echo:" drop their delimiter; "cd.." keeps it.
        if (end >= text.size()) *args = std::string();
        else if (IsBlank(text[end]) || word == "echo") *args = text.substr(end + 1);
        else *args = text.substr(end);
        return true;
    }
    return false;
}

int Builtin(const std::string& name, const std::string& args, bool delimited, Context& ctx) {
    if (name == "rem") return ctx.errorlevel;
    if (name == "echo") {
        const std::string word = Lower(Trim(args));
        if (!delimited && word.empty()) {
            Out(std::string("ECHO is ") + (ctx.echo ? "on" : "off") + ".\n");
        } else if (!delimited && (word == "on" || word == "off")) {
            ctx.echo = word == "on";
        } else {
            Out(args + "\n");
        }
        return 0;
    }
    if (name == "ver") {
        Out("\nMicrosoft Windows [Version 10.0.19045.3803]\n");
        return 0;
    }
    if (name == "exit") {
        auto words = wavenest::SplitArguments(args);
        bool batchOnly = false;
        if (!words.empty() && SameText(words[0], "/b")) {
            batchOnly = true;
            words.erase(words.begin());
        }
        const int status = words.empty() ? ctx.errorlevel : std::atoi(words[0].c_str());
        if (batchOnly && ctx.inBatch)
            ctx.endBatch = true;
        else
            ctx.exitRequested = true;
        ctx.exitStatus = status;
        return status;
    }
    if (name == "cd" || name == "chdir") {
        auto words = wavenest::SplitArguments(args);
        if (!words.empty() && SameText(words[0], "/d")) words.erase(words.begin());
        if (words.empty()) {
            char cwd[PATH_MAX];
            Out(std::string(::getcwd(cwd, sizeof cwd) ? cwd : "") + "\n");
            return 0;
        }
        std::string target;
        for (const auto& w : words) target += (target.empty() ? "" : " ") + w;
        if (::chdir(target.c_str()) != 0) {
            Err("The system cannot find the path specified.\n");
            return 1;
        }
        return 0;
    }
    if (name == "type") {
        const auto words = wavenest::SplitArguments(args);
        if (words.empty()) {
            Err("The syntax of the command is incorrect.\n");
            return 1;
        }
        int status = 0;
        for (const auto& w : words) {
            std::ifstream in(w, std::ios::binary);
            if (!in) {
                Err("The system cannot find the file specified.\n");
                status = 1;
                continue;
            }
            std::stringstream s;
            s << in.rdbuf();
            OutRaw(s.str());
        }
        return status;
    }
    if (name == "set") {
        std::string text = Trim(args);
        // set "NAME=value" takes what lies between the first quote and the last one.
        if (!text.empty() && text[0] == '"') {
            const auto last = text.rfind('"');
            text = last > 0 ? text.substr(1, last - 1) : text.substr(1);
        }
        const auto eq = text.find('=');
        if (eq != std::string::npos && eq > 0) {
            const std::string var = text.substr(0, eq);
            const std::string value = text.substr(eq + 1);
            if (value.empty()) ::unsetenv(var.c_str());
            else ::setenv(var.c_str(), value.c_str(), 1);
            return 0;
        }
        if (eq == 0) {
            Err("The syntax of the command is incorrect.\n");
            return 1;
        }
        std::string listing;
        for (char** e = environ; e && *e; ++e)
            if (Lower(std::string(*e)).rfind(Lower(text), 0) == 0) listing += std::string(*e) + "\n";
        if (listing.empty()) {
            Err("Environment variable " + text + " not defined\n");
            return 1;
        }
        Out(listing);
        return 0;
    }
    if (name == "call") return ExecuteLine(args, ctx);
    if (name == "goto") {
        std::string label = Lower(Trim(args));
        if (!label.empty() && label[0] == ':') label.erase(0, 1);
        if (!ctx.inBatch) return ctx.errorlevel;
        if (label == "eof") {
            ctx.endBatch = true;
            return ctx.errorlevel;
        }
        for (std::size_t i = 0; i < ctx.batchLines.size(); ++i) {
            const std::string l = Trim(ctx.batchLines[i]);
            if (!l.empty() && l[0] == ':' && Lower(Trim(l.substr(1))) == label) {
                ctx.nextBatchLine = i + 1;
                return ctx.errorlevel;
            }
        }
        Err("The system cannot find the batch label specified - " + Trim(args) + "\n");
        ctx.endBatch = true;
        return 1;
    }
    return 0;
}

// Applies a command's redirections to this process's descriptors.
bool ApplyRedirects(const std::vector<Redirect>& redirects) {
    for (const auto& r : redirects) {
        if (r.kind == Redirect::Duplicate) {
            if (::dup2(r.from, r.fd) < 0) return false;
            continue;
        }
        std::string target = r.target;
        if (SameText(target, "nul")) target = "/dev/null";
        int flags = O_CLOEXEC;
        if (r.kind == Redirect::Read) flags |= O_RDONLY;
        else flags |= O_WRONLY | O_CREAT | (r.kind == Redirect::Append ? O_APPEND : O_TRUNC);
        const int fd = ::open(target.c_str(), flags, 0644);
        if (fd < 0) {
            Err(r.kind == Redirect::Read ? "The system cannot find the file specified.\n"
                                         : "The system cannot find the path specified.\n");
            return false;
        }
        ::dup2(fd, r.fd);
        ::close(fd);
    }
    return true;
}

enum class Kind { Builtin, Batch, Program, Missing, Nothing };

struct Resolved {
    Kind kind = Kind::Nothing;
    std::string builtin, builtinArgs;  // Builtin
    bool delimited = false;
    std::string path;                  // Batch, Program
    std::string typedName;             // the program as typed, quotes removed
    std::string rest;                  // the command text after the program name
};

Resolved ResolveCommand(const std::string& text) {
    Resolved r;
    if (text.empty()) return r;
    if (SplitBuiltin(text, &r.builtin, &r.builtinArgs, &r.delimited)) {
        r.kind = Kind::Builtin;
        return r;
    }
    const auto split = wavenest::SplitProgram(text);
    r.typedName = split.program;
    r.rest = split.rest;
    r.path = Resolve(split.program);
    r.kind = r.path.empty() ? Kind::Missing : IsBatchName(r.path) ? Kind::Batch : Kind::Program;
    return r;
}

[[noreturn]] void ExecProgram(const Resolved& r) {
    ::signal(SIGPIPE, SIG_DFL);
    std::string name = BaseName(r.typedName);
    std::vector<char*> argv{name.data()};
    std::string rest = r.rest;
    if (!rest.empty()) argv.push_back(rest.data());
    argv.push_back(nullptr);
    ::execv(r.path.c_str(), argv.data());
    Err("The system cannot execute the specified program.\n");
    ::_exit(1);
}

// Runs one resolved command in this process (the descriptors already set up);
// programs are started and waited for.
int RunHere(const Resolved& r, Context& ctx) {
    switch (r.kind) {
        case Kind::Nothing:
            return ctx.errorlevel;
        case Kind::Builtin:
            return Builtin(r.builtin, r.builtinArgs, r.delimited, ctx);
        case Kind::Batch:
            return RunBatch(r.path, r.typedName, r.rest, ctx);
        case Kind::Missing:
            Err("'" + r.typedName + "' is not recognized as an internal or external command,\n"
                "operable program or batch file.\n");
            return 9009;
        case Kind::Program: {
            const pid_t pid = ::fork();
            if (pid < 0) return 1;
            if (pid == 0) ExecProgram(r);
            int status = 0;
            while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
            return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
        }
    }
    return 0;
}

// A command as it runs: with delayed expansion on, its text and its
// redirections' targets get their !NAME! values now, not when the line was read.
Command AtRunTime(const Command& command, const Context& ctx) {
    Command expanded = command;
    expanded.text = ExpandDelayed(command.text, ctx);
    for (auto& r : expanded.redirects) r.target = ExpandDelayed(r.target, ctx);
    return expanded;
}

int RunPipeline(const Pipeline& typed, Context& ctx) {
    Pipeline pipeline;
    for (const auto& stage : typed.stages) pipeline.stages.push_back(AtRunTime(stage, ctx));
    if (pipeline.stages.size() == 1) {
        const Command& command = pipeline.stages[0];
        // Save the descriptors a redirection replaces, so that cmd gets them back.
        std::vector<std::pair<int, int>> saved;
        for (const auto& r : command.redirects) {
            bool already = false;
            for (const auto& s : saved) already = already || s.first == r.fd;
            if (!already) saved.emplace_back(r.fd, ::fcntl(r.fd, F_DUPFD_CLOEXEC, 10));
        }
        int status = 1;
        if (ApplyRedirects(command.redirects)) status = RunHere(ResolveCommand(command.text), ctx);
        for (const auto& [fd, copy] : saved) {
            if (copy >= 0) {
                ::dup2(copy, fd);
                ::close(copy);
            } else {
                ::close(fd);
            }
        }
        return status;
    }
    std::vector<pid_t> pids;
    int input = -1;
    for (std::size_t i = 0; i < pipeline.stages.size(); ++i) {
        int pipeFds[2] = {-1, -1};
        const bool last = i + 1 == pipeline.stages.size();
        if (!last && ::pipe2(pipeFds, O_CLOEXEC) != 0) break;
        const pid_t pid = ::fork();
        if (pid == 0) {
            if (input >= 0) ::dup2(input, 0);
            if (!last) ::dup2(pipeFds[1], 1);
            const Command& command = pipeline.stages[i];
            if (!ApplyRedirects(command.redirects)) ::_exit(1);
            const Resolved r = ResolveCommand(command.text);
            if (r.kind == Kind::Program) ExecProgram(r);
            Context child = ctx;
            const int status = RunHere(r, child);
            ::_exit(child.exitRequested ? child.exitStatus : status);
        }
        if (input >= 0) ::close(input);
        if (!last) ::close(pipeFds[1]);
        input = last ? -1 : pipeFds[0];
        if (pid > 0) pids.push_back(pid);
    }
    if (input >= 0) ::close(input);
    int status = 0;
    for (std::size_t i = 0; i < pids.size(); ++i) {
        int s = 0;
        while (::waitpid(pids[i], &s, 0) < 0 && errno == EINTR) {
        }
        if (i + 1 == pids.size()) status = WIFEXITED(s) ? WEXITSTATUS(s) : 1;
    }
    return status;
}

int ExecuteLine(const std::string& line, Context& ctx) {
    std::string error;
    const Chain chain = cmdline::ParseLine(line, &error);
    if (!error.empty()) {
        Err(error + "\n");
        ctx.errorlevel = 255;
        return 255;
    }
    for (std::size_t i = 0; i < chain.pipelines.size(); ++i) {
        if (i > 0) {
            const std::string& join = chain.joins[i - 1];
            if (join == "&&" && ctx.errorlevel != 0) continue;
            if (join == "||" && ctx.errorlevel == 0) continue;
        }
        const auto& p = chain.pipelines[i];
        if (p.stages.size() == 1 && p.stages[0].text.empty() && p.stages[0].redirects.empty()) continue;
        ::fflush(nullptr);
        ctx.errorlevel = RunPipeline(p, ctx);
        if (ctx.exitRequested || ctx.endBatch) break;
    }
    return ctx.errorlevel;
}

int RunBatch(const std::string& path, const std::string& typedName, const std::string& argText, Context& ctx) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Err("The system cannot find the path specified.\n");
        return 1;
    }
    Context batch = ctx;
    batch.inBatch = true;
    batch.endBatch = false;
    batch.nextBatchLine = 0;
    batch.batchLines.clear();
    std::string l;
    while (std::getline(in, l)) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        batch.batchLines.push_back(l);
    }
    std::vector<std::string> args{typedName};
    for (const auto& a : SplitBatchArguments(argText)) args.push_back(a);
    std::size_t skip = 0;
    while (skip < argText.size() && (IsBlank(argText[skip]) || std::strchr(",;=", argText[skip]))) ++skip;
    const std::string all = argText.substr(skip);
    char cwd[PATH_MAX];
    while (batch.nextBatchLine < batch.batchLines.size() && !batch.endBatch && !batch.exitRequested) {
        std::string text = batch.batchLines[batch.nextBatchLine++];
        std::string trimmed = Trim(text);
        if (trimmed.empty() || trimmed[0] == ':') continue;  // labels and "::" comments
        bool quiet = false;
        while (!trimmed.empty() && trimmed[0] == '@') {
            quiet = true;
            trimmed = Trim(trimmed.substr(1));
        }
        const std::string expanded = ExpandBatchLine(trimmed, args, all, batch);
        if (batch.echo && !quiet) Out(std::string("\n") + (::getcwd(cwd, sizeof cwd) ? cwd : "") + ">" + expanded + "\n");
        ExecuteLine(expanded, batch);
    }
    ctx.echo = batch.echo;
    ctx.errorlevel = batch.errorlevel;  // after "exit /b N" that is N
    if (batch.exitRequested) {
        ctx.exitRequested = true;
        ctx.exitStatus = batch.exitStatus;
    }
    return ctx.errorlevel;
}

// What follows /c: with a leading quote, cmd keeps the quotes only when the line
// has exactly two, nothing special between them, a blank between them, and they
// name a program; otherwise it removes the first and the last quote.
std::string StripOuterQuotes(const std::string& text, bool keepRule) {
    if (text.empty() || text[0] != '"') return text;
    const auto count = std::count(text.begin(), text.end(), '"');
    const auto second = text.find('"', 1);
    if (keepRule && count == 2) {
        const std::string inner = text.substr(1, second - 1);
        const bool special = inner.find_first_of("&<>()@^|") != std::string::npos;
        const bool blank = inner.find_first_of(" \t") != std::string::npos;
        if (!special && blank && !Resolve(inner).empty()) return text;
    }
    std::string out = text.substr(1);
    const auto last = out.rfind('"');
    if (last != std::string::npos) out.erase(last, 1);
    return out;
}

// What the registry says about every interpreter started on the machine: the
// machine's and then the user's AutoRun command, and DelayedExpansion (the
// user's value over the machine's), both in "Command Processor".
struct ProcessorSettings {
    std::vector<std::string> autoRun;
    bool delayedExpansion = false;
};

ProcessorSettings ReadProcessorSettings(const std::string& machineDir) {
    ProcessorSettings settings;
    wavenest::RegistryTree tree;
    if (wavenest::RegistryStore(machineDir + "/" + registryFile).Load(tree) != wavenest::RegistryStatus::ok)
        return settings;
    for (const char* root : {"HKEY_LOCAL_MACHINE", "HKEY_CURRENT_USER"}) {
        const std::string key = std::string(root) + "\\Software\\Microsoft\\Command Processor";
        wavenest::RegistryValue value;
        if (tree.GetValue(key, "AutoRun", value) == wavenest::RegistryStatus::ok &&
            (value.type == wavenest::regSz || value.type == wavenest::regExpandSz)) {
            std::u16string units;
            for (std::size_t b = 0; b + 1 < value.data.size(); b += 2) {
                const char16_t unit = static_cast<char16_t>(value.data[b] | (value.data[b + 1] << 8));
                if (unit == 0) break;
                units += unit;
            }
            if (!units.empty()) settings.autoRun.push_back(wavenest::Utf16ToUtf8(units));
        }
        if (tree.GetValue(key, "DelayedExpansion", value) == wavenest::RegistryStatus::ok &&
            value.type == wavenest::regDword && value.data.size() == 4)
            settings.delayedExpansion = value.data[0] == 1 && value.data[1] == 0 && value.data[2] == 0 &&
                                        value.data[3] == 0;
    }
    return settings;
}

}  // namespace

int CmdMain(const ToolCall& call) {
    ::signal(SIGPIPE, SIG_IGN);
    Context ctx;
    ctx.echo = true;
    ctx.commandLine = call.Line();
    const ProcessorSettings settings = ReadProcessorSettings(call.machineDir);
    ctx.delayedExpansion = settings.delayedExpansion;
    bool runAutoRun = true;
    const std::string& rest = call.rest;
    std::size_t i = 0;
    bool strictQuotes = false, haveCommand = false;
    while (i < rest.size()) {
        while (i < rest.size() && IsBlank(rest[i])) ++i;
        if (i + 1 < rest.size() && rest[i] == '/') {
            const char option = static_cast<char>(std::tolower(static_cast<unsigned char>(rest[i + 1])));
            if (option == 'c' || option == 'k') {
                i += 2;
                while (i < rest.size() && IsBlank(rest[i])) ++i;
                haveCommand = true;
                break;
            }
            std::size_t end = i;
            while (end < rest.size() && !IsBlank(rest[end])) ++end;
            const std::string word = Lower(rest.substr(i, end - i));
            if (option == 's') strictQuotes = true;
            if (option == 'q') ctx.echo = false;
            if (option == 'd') runAutoRun = false;
            if (word == "/v" || word == "/v:on") ctx.delayedExpansion = true;
            if (word == "/v:off") ctx.delayedExpansion = false;
            i = end;
            continue;
        }
        break;
    }
    // The registry's AutoRun commands run before anything else unless /d.
    if (runAutoRun)
        for (const auto& command : settings.autoRun)
            if (!ctx.exitRequested) ExecuteLine(ExpandCommandLine(command, ctx), ctx);
    if (ctx.exitRequested) return ctx.exitStatus;
    if (!haveCommand) {
        // No /c: commands come from the input, as a console's would.
        std::string line;
        char buffer[4096];
        std::string input;
        ssize_t n;
        while ((n = ::read(0, buffer, sizeof buffer)) > 0) input.append(buffer, static_cast<std::size_t>(n));
        std::stringstream lines(input);
        while (std::getline(lines, line) && !ctx.exitRequested) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            ExecuteLine(ExpandCommandLine(line, ctx), ctx);
        }
        return ctx.exitRequested ? ctx.exitStatus : ctx.errorlevel;
    }
    const std::string line = StripOuterQuotes(rest.substr(i), !strictQuotes);
    ExecuteLine(ExpandCommandLine(line, ctx), ctx);
    return ctx.exitRequested ? ctx.exitStatus : ctx.errorlevel;
}

}  // namespace simhost
