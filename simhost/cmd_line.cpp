#include "simhost/cmd_line.h"

#include <cctype>

namespace simhost::cmdline {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string Trim(const std::string& text) {
    std::size_t b = 0, e = text.size();
    while (b < e && IsBlank(text[b])) ++b;
    while (e > b && IsBlank(text[e - 1])) --e;
    return text.substr(b, e - b);
}

Chain ParseLine(const std::string& line, std::string* error) {
    Chain chain;
    chain.pipelines.emplace_back();
    Command current;
    bool quoted = false;
    const auto endCommand = [&]() -> bool {
        // Blanks before the program name go; the rest of the text, trailing
        // blanks included, is what the program gets ("echo x & ..." prints "x ").
        std::size_t b = 0;
        while (b < current.text.size() && IsBlank(current.text[b])) ++b;
        current.text.erase(0, b);
        if (Trim(current.text).empty()) current.text.clear();
        chain.pipelines.back().stages.push_back(current);
        current = Command();
        return true;
    };
    std::size_t i = 0;
    const std::size_t n = line.size();
    while (i < n) {
        const char c = line[i];
        if (c == '"') {
            quoted = !quoted;
            current.text += c;
            ++i;
            continue;
        }
        if (quoted) {
            current.text += c;
            ++i;
            continue;
        }
        if (c == '^') {
            if (i + 1 < n) current.text += line[i + 1];
            i += 2;
            continue;
        }
        if (c == '|' || c == '&') {
            const bool doubled = i + 1 < n && line[i + 1] == c;
            endCommand();
            if (c == '|' && !doubled) {
                i += 1;
                continue;  // the next stage of this pipeline
            }
            chain.joins.push_back(doubled ? std::string(2, c) : std::string(1, c));
            chain.pipelines.emplace_back();
            i += doubled ? 2 : 1;
            continue;
        }
        if (c == '>' || c == '<') {
            Redirect r;
            if (c == '<') {
                r.fd = 0;
                r.kind = Redirect::Read;
                ++i;
            } else {
                // A single digit right before '>' (and after a blank) names the stream.
                const std::size_t len = current.text.size();
                if (len >= 1 && std::isdigit(static_cast<unsigned char>(current.text[len - 1])) &&
                    (len == 1 || IsBlank(current.text[len - 2]))) {
                    r.fd = current.text[len - 1] - '0';
                    current.text.pop_back();
                }
                ++i;
                r.kind = Redirect::Write;
                if (i < n && line[i] == '>') {
                    r.kind = Redirect::Append;
                    ++i;
                }
                if (i + 1 < n && line[i] == '&' && std::isdigit(static_cast<unsigned char>(line[i + 1]))) {
                    r.kind = Redirect::Duplicate;
                    r.from = line[i + 1] - '0';
                    i += 2;
                    current.redirects.push_back(r);
                    continue;
                }
            }
            while (i < n && IsBlank(line[i])) ++i;
            bool q = false;
            while (i < n) {
                const char t = line[i];
                if (t == '"') {
                    q = !q;
                    ++i;
                    continue;
                }
                if (!q && (IsBlank(t) || t == '&' || t == '|' || t == '<' || t == '>')) break;
                if (!q && t == '^' && i + 1 < n) {
                    r.target += line[i + 1];
                    i += 2;
                    continue;
                }
                r.target += t;
                ++i;
            }
            if (r.target.empty()) {
                if (error) *error = "The syntax of the command is incorrect.";
                return chain;
            }
            current.redirects.push_back(r);
            continue;
        }
        current.text += c;
        ++i;
    }
    endCommand();
    // Empty commands: a pipeline stage, or anything before a join, is a syntax
    // error; a trailing '&' with nothing after it is not.
    for (std::size_t p = 0; p < chain.pipelines.size(); ++p) {
        auto& stages = chain.pipelines[p].stages;
        for (const auto& s : stages) {
            if (!s.text.empty() || !s.redirects.empty()) continue;
            if (stages.size() > 1) {
                if (error) *error = "| was unexpected at this time.";
                return chain;
            }
            if (p + 1 < chain.pipelines.size() || (p > 0 && chain.joins[p - 1] != "&")) {
                if (error) *error = (p < chain.joins.size() ? chain.joins[p] : chain.joins[p - 1]) +
                                    " was unexpected at this time.";
                return chain;
            }
        }
    }
    return chain;
}

}  // namespace simhost::cmdline
