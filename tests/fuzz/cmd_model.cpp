#include "cmd_model.h"

#include <algorithm>
#include <cctype>

namespace wavenest::fuzz {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool IsSpecial(char c) {
    switch (c) {
        case '&': case '|': case '<': case '>': case '(': case ')': case '@': case '^':
            return true;
        default:
            return false;
    }
}

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

CmdReading NotUnderstood(std::string why) {
    CmdReading reading;
    reading.why = std::move(why);
    return reading;
}

// The quote rule of /c and /k.
bool StripOuterQuotes(std::string& text, bool strip, std::string& why) {
    if (text.empty() || text.front() != '"') return true;
    if (!strip) {
        std::size_t quotes = 0;
        for (char c : text) quotes += c == '"';
        const std::size_t second = text.find('"', 1);
        bool keeps = quotes == 2;
        bool blank = false;
        for (std::size_t i = 1; keeps && i < second; ++i) {
            if (IsSpecial(text[i])) keeps = false;
            blank = blank || IsBlank(text[i]);
        }
        if (keeps && blank) {
            why = "quotes kept or stripped depending on whether a program of that name exists";
            return false;
        }
    }
    text.erase(0, 1);
    const std::size_t last = text.rfind('"');
    if (last != std::string::npos) text.erase(last, 1);
    return true;
}

// Percent expansion, which ignores quotes and carets: the given variables are
// replaced by their values, which are not read for percent signs again; any
// other name may expand.
bool ExpandPercent(std::string& text, const CmdVariables& variables, std::string& why) {
    std::string expanded;
    std::size_t copied = 0;
    for (std::size_t at = text.find('%'); at != std::string::npos;) {
        const std::size_t close = text.find('%', at + 1);
        if (close == std::string::npos) break;
        const std::string body = text.substr(at + 1, close - at - 1);
        const std::string name = body.substr(0, body.find(':'));
        if (name.empty() || name.find('^') != std::string::npos) {
            at = close;
            continue;
        }
        const auto known = std::find_if(variables.begin(), variables.end(),
                                        [&](const auto& variable) { return Lower(variable.first) == Lower(body); });
        if (known == variables.end()) {
            why = "%" + name + "% may expand";
            return false;
        }
        expanded += text.substr(copied, at - copied) + known->second;
        copied = close + 1;
        at = text.find('%', copied);
    }
    text = expanded + text.substr(copied);
    return true;
}

}  // namespace

std::vector<std::string> BatchArguments(const std::string& text) {
    std::vector<std::string> words;
    bool quoted = false, inWord = false;
    for (char c : text) {
        const bool delimiter = !quoted && (IsBlank(c) || c == ',' || c == ';' || c == '=');
        if (delimiter) {
            inWord = false;
            continue;
        }
        if (!inWord) words.emplace_back();
        inWord = true;
        if (c == '"') quoted = !quoted;
        words.back() += c;
    }
    return words;
}

std::string Unquoted(const std::string& target) {
    std::string name;
    for (char c : target)
        if (c != '"') name += c;
    return name;
}

CmdReading ReadCmdLine(const std::string& arguments, const CmdVariables& variables) {
    std::size_t at = 0;
    bool strip = false, delayedOff = false, found = false;
    while (at < arguments.size()) {
        while (at < arguments.size() && IsBlank(arguments[at])) ++at;
        if (at >= arguments.size() || arguments[at] != '/') break;
        std::size_t end = at;
        while (end < arguments.size() && !IsBlank(arguments[end])) ++end;
        const std::string option = Lower(arguments.substr(at, end - at));
        at = end;
        if (option == "/c" || option == "/k") {
            found = true;
            break;
        }
        if (option == "/s") strip = true;
        else if (option == "/v:off") delayedOff = true;
        else if (option == "/v:on") delayedOff = false;
        else if (option != "/d" && option != "/q") return NotUnderstood("unknown switch " + option);
    }
    if (!found) return NotUnderstood("no /c");
    while (at < arguments.size() && IsBlank(arguments[at])) ++at;
    std::string text = arguments.substr(at);
    for (char c : text)
        if (c == '\n' || c == '\r' || c == '\0') return NotUnderstood("a line end inside the command");

    std::string why;
    if (!StripOuterQuotes(text, strip, why) || !ExpandPercent(text, variables, why)) return NotUnderstood(why);

    CmdReading reading;
    reading.commands.emplace_back();
    bool quoted = false;
    std::string* into = &reading.commands.back().text;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"') quoted = false;
            *into += c;
            continue;
        }
        if (c == '"') {
            quoted = true;
            *into += c;
            continue;
        }
        if (c == '^') {
            if (i + 1 >= text.size()) return NotUnderstood("a caret ends the line");
            *into += text[++i];
            continue;
        }
        if (c == '(' || c == ')') return NotUnderstood("a bracket outside quotes");
        if (c == '&' || c == '|') {
            if (i + 1 < text.size() && text[i + 1] == c) ++i;
            reading.commands.emplace_back();
            into = &reading.commands.back().text;
            continue;
        }
        if (c == '<' || c == '>') {
            CmdRedirection redirection;
            // A handle digit standing alone right before the operator belongs to it.
            std::string& command = reading.commands.back().text;
            if (!command.empty() && std::isdigit(static_cast<unsigned char>(command.back())) &&
                (command.size() == 1 || IsBlank(command[command.size() - 2]))) {
                redirection.operation = command.back();
                command.pop_back();
            }
            redirection.operation += c;
            if (c == '>' && i + 1 < text.size() && text[i + 1] == '>') redirection.operation += text[++i];
            if (i + 1 < text.size() && text[i + 1] == '&') {
                redirection.operation += text[++i];
                if (i + 1 < text.size()) redirection.operation += text[++i];
                reading.commands.back().redirections.push_back(redirection);
                continue;
            }
            while (i + 1 < text.size() && IsBlank(text[i + 1])) ++i;
            bool targetQuoted = false;
            while (i + 1 < text.size()) {
                const char t = text[i + 1];
                if (!targetQuoted && (IsBlank(t) || t == '&' || t == '|' || t == '<' || t == '>')) break;
                if (t == '"') targetQuoted = !targetQuoted;
                if (!targetQuoted && t == '^' && i + 2 < text.size()) ++i;
                redirection.target += text[++i];
            }
            if (redirection.target.empty()) return NotUnderstood("a redirection without a target");
            reading.commands.back().redirections.push_back(redirection);
            continue;
        }
        *into += c;
    }
    if (!delayedOff)
        for (const CmdCommand& command : reading.commands) {
            bool bang = command.text.find('!') != std::string::npos;
            for (const CmdRedirection& redirection : command.redirections)
                bang = bang || redirection.target.find('!') != std::string::npos;
            if (bang) return NotUnderstood("! under delayed expansion");
        }
    reading.understood = true;
    return reading;
}

}  // namespace wavenest::fuzz
