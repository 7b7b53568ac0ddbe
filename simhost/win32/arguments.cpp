// On Windows a program gets one command line: the rest after the program's
// name is taken exactly as the caller wrote it, quotes included, as the real
// tools see it.
#include <vector>
#include "simhost/tool.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>

namespace simhost {

namespace {

// Binary standard streams: the tools write the CRLF line ends of the real
// tools themselves and read pipes byte for byte.
const int binaryStreams = [] {
    _setmode(0, _O_BINARY);
    _setmode(1, _O_BINARY);
    _setmode(2, _O_BINARY);
    return 0;
}();

}  // namespace

std::string RestFromArguments(int, char**) {
    const wchar_t* line = GetCommandLineW();
    // The program name: quoted up to the closing quote, else up to a blank.
    if (*line == L'"') {
        ++line;
        while (*line && *line != L'"') ++line;
        if (*line) ++line;
    } else {
        while (*line && *line != L' ' && *line != L'\t') ++line;
    }
    while (*line == L' ' || *line == L'\t') ++line;
    const int n = WideCharToMultiByte(CP_UTF8, 0, line, -1, nullptr, 0, nullptr, nullptr);
    if (n <= 1) return std::string();
    std::string rest(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, line, -1, rest.data(), n, nullptr, nullptr);
    rest.resize(static_cast<std::size_t>(n - 1));
    return rest;
}

std::string ToolProgramPath(int, char**) {
    std::vector<wchar_t> buffer(32768);
    const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0 || length >= buffer.size()) return std::string();
    const int n =
        WideCharToMultiByte(CP_UTF8, 0, buffer.data(), static_cast<int>(length), nullptr, 0, nullptr, nullptr);
    if (n <= 0) return std::string();
    std::string path(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, buffer.data(), static_cast<int>(length), path.data(), n, nullptr, nullptr);
    return path;
}

}  // namespace simhost
