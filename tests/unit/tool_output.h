#pragma once
// What the tools print, as the parsers get it. The transcripts themselves are
// files under tests/transcripts/, byte for byte as the tools print them; the
// simulated host's shell tests compare its tools' output with the same files.
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>

// Turns a transcript of what a tool printed into what the command engine hands
// the parsers: line ends dropped, empty lines dropped, each remaining line
// followed by "\n".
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

// The bytes of tests/transcripts/<name>, e.g. "en-US/arp-a-one-client.txt".
// A missing file ends the test program with its path: every test reading it
// would otherwise pass or fail on an empty text.
inline std::string Transcript(const std::string& name) {
    const std::string path = std::string(WAVENEST_SOURCE_DIR) + "/tests/transcripts/" + name;
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("missing transcript " + path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A transcript as the command engine hands it on.
inline std::string DeliveredTranscript(const std::string& name) { return Delivered(Transcript(name)); }
