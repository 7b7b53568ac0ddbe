// findstr: literal search of its input (or files), case-sensitive unless /I.
// Space-separated words in the search text match any of them; /C: takes the
// text as one string. Exit status 0 when a line was printed, 1 when none.
#include "simhost/tool.h"

#include "app/windows_command_line.h"

#include <unistd.h>

#include <fstream>
#include <sstream>

namespace simhost {
namespace {

std::string ReadAllStdin() {
    std::string data;
    char buffer[65536];
    while (true) {
        const ssize_t n = ::read(0, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        data.append(buffer, static_cast<std::size_t>(n));
    }
    return data;
}

}  // namespace

int FindstrMain(const ToolCall& call) {
    const auto words = wavenest::SplitArguments(call.rest);
    bool invert = false, ignoreCase = false, haveSearch = false, atStart = false, atEnd = false;
    std::vector<std::string> needles, files;
    for (const auto& w : words) {
        if (!haveSearch && w.size() >= 2 && (w[0] == '/' || w[0] == '-')) {
            const std::string option = Lower(w.substr(1));
            if (option.rfind("c:", 0) == 0) {
                needles.push_back(w.substr(3));
                haveSearch = true;
                continue;
            }
            // Options may be run together: /VI.
            bool known = true;
            for (char c : option) {
                if (c == 'v') invert = true;
                else if (c == 'i') ignoreCase = true;
                else if (c == 'b') atStart = true;
                else if (c == 'e') atEnd = true;
                else if (c != 'l' && c != 'r') known = false;
            }
            if (!known) Err("FINDSTR: " + w + " ignored\n");
            continue;
        }
        if (!haveSearch) {
            std::istringstream split(w);
            std::string part;
            while (split >> part) needles.push_back(part);
            haveSearch = true;
        } else {
            files.push_back(w);
        }
    }
    if (!haveSearch || needles.empty()) {
        Err("FINDSTR: Bad command line\n");
        return 2;
    }
    if (ignoreCase)
        for (auto& n : needles) n = Lower(n);

    std::vector<std::pair<std::string, std::string>> inputs;  // (prefix, bytes)
    if (files.empty()) {
        inputs.emplace_back("", ReadAllStdin());
    } else {
        for (const auto& f : files) {
            std::ifstream in(f, std::ios::binary);
            if (!in) {
                Err("FINDSTR: Cannot open " + f + "\n");
                continue;
            }
            std::stringstream s;
            s << in.rdbuf();
            inputs.emplace_back(files.size() > 1 ? f + ":" : "", s.str());
        }
    }
    bool printed = false;
    std::string out;
    for (const auto& [prefix, data] : inputs) {
        std::size_t pos = 0;
        while (pos < data.size()) {
            std::size_t end = data.find('\n', pos);
            std::string line = data.substr(pos, end == std::string::npos ? std::string::npos : end + 1 - pos);
            pos = end == std::string::npos ? data.size() : end + 1;
            std::string content = line;
            while (!content.empty() && (content.back() == '\n' || content.back() == '\r')) content.pop_back();
            const std::string hay = ignoreCase ? Lower(content) : content;
            bool match = false;
            for (const auto& n : needles) {
                if (atStart && atEnd) match = match || hay == n;
                else if (atStart) match = match || hay.rfind(n, 0) == 0;
                else if (atEnd) match = match || (hay.size() >= n.size() && hay.compare(hay.size() - n.size(), n.size(), n) == 0);
                else match = match || hay.find(n) != std::string::npos;
            }
            if (match == invert) continue;
            if (line.empty() || line.back() != '\n') line += "\r\n";
            out += prefix + line;
            printed = true;
        }
    }
    OutRaw(out);
    return printed ? 0 : 1;
}

}  // namespace simhost
