#pragma once
// Turning a fuzzer's bytes into the pieces a harness needs.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <vector>

namespace wavenest::fuzz {

inline std::string Text(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// The input cut at each NUL: several texts from one input. Always `count`
// pieces (missing ones empty, extra text joined into the last).
inline std::vector<std::string> Pieces(const std::string& input, std::size_t count) {
    std::vector<std::string> pieces(1);
    for (char c : input) {
        if (c == '\0' && pieces.size() < count)
            pieces.emplace_back();
        else
            pieces.back() += c;
    }
    pieces.resize(count);
    return pieces;
}

// A broken property: print what broke and stop, so the fuzzer keeps the input.
[[noreturn]] inline void Fail(const char* what, const std::string& detail = {}) {
    std::fprintf(stderr, "property broken: %s\n%s\n", what, detail.c_str());
    std::abort();
}

inline void Require(bool holds, const char* what, const std::string& detail = {}) {
    if (!holds) Fail(what, detail);
}

}  // namespace wavenest::fuzz
