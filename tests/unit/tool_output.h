#pragma once
// Turns a transcript of what a tool printed into what the command engine hands
// the parsers: line ends dropped, empty lines dropped, each remaining line
// followed by "\n".
#include <sstream>
#include <string>

inline std::string Delivered(const std::string& transcript) {
    std::istringstream in(transcript);
    std::string line;
    std::string out;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        out += line;
        out += '\n';
    }
    return out;
}
