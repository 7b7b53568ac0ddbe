#include "app/windows_command_line.h"

namespace wavenest {
namespace {
bool IsBlank(char c) { return c == ' ' || c == '\t'; }
}  // namespace

ProgramAndRest SplitProgram(const std::string& commandLine) {
    ProgramAndRest out;
    std::size_t i = 0;
    const std::size_t n = commandLine.size();
    while (i < n && IsBlank(commandLine[i])) ++i;
    if (i < n && commandLine[i] == '"') {
        ++i;
        while (i < n && commandLine[i] != '"') out.program += commandLine[i++];
        if (i < n) ++i;  // closing quote
    } else {
        while (i < n && !IsBlank(commandLine[i])) out.program += commandLine[i++];
    }
    while (i < n && IsBlank(commandLine[i])) ++i;
    out.rest = commandLine.substr(i);
    return out;
}

std::vector<std::string> SplitArguments(const std::string& text) {
    std::vector<std::string> words;
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (true) {
        while (i < n && IsBlank(text[i])) ++i;
        if (i >= n) break;
        std::string word;
        bool quoted = false;
        while (i < n && (quoted || !IsBlank(text[i]))) {
            if (text[i] == '\\') {
                std::size_t slashes = 0;
                while (i < n && text[i] == '\\') { ++slashes; ++i; }
                if (i < n && text[i] == '"') {
                    word.append(slashes / 2, '\\');
                    if (slashes % 2 == 1) {
                        word += '"';
                        ++i;
                    }
                } else {
                    word.append(slashes, '\\');
                }
            } else if (text[i] == '"') {
                if (quoted && i + 1 < n && text[i + 1] == '"') {
                    word += '"';
                    i += 2;
                } else {
                    quoted = !quoted;
                    ++i;
                }
            } else {
                word += text[i++];
            }
        }
        words.push_back(std::move(word));
    }
    return words;
}

bool HasControlCharacter(const std::string& text) {
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7f) return true;
    return false;
}

std::string QuoteArgument(const std::string& word) {
    std::string quoted = "\"";
    std::size_t slashes = 0;
    for (char c : word) {
        if (c == '\\') {
            ++slashes;
            continue;
        }
        quoted.append(c == '"' ? slashes * 2 + 1 : slashes, '\\');
        slashes = 0;
        quoted += c;
    }
    quoted.append(slashes * 2, '\\');
    return quoted + '"';
}

std::string JoinArguments(const std::vector<std::string>& words) {
    std::string line;
    for (const auto& word : words) {
        if (!line.empty()) line += ' ';
        const bool needsQuotes = word.empty() || word.find_first_of(" \t\"") != std::string::npos;
        line += needsQuotes ? QuoteArgument(word) : word;
    }
    return line;
}

}  // namespace wavenest
