#include "hotspot/join_code.h"

#include "app/no_case.h"

namespace wavenest {

std::string EscapeJoinField(std::string_view field) {
    std::string out;
    out.reserve(field.size());
    for (char c : field) {
        if (c == '\\' || c == ';' || c == ',' || c == ':' || c == '"') out += '\\';
        out += c;
    }
    return out;
}

namespace {

bool OnlyHexDigits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text)
        if (!IsHexDigit(c)) return false;
    return true;
}

// Scanners read a name made only of hex digits as the name's bytes written in
// hex, and would join another network; in quotation marks it is text.
std::string NameField(std::string_view ssid) {
    const std::string escaped = EscapeJoinField(ssid);
    return OnlyHexDigits(ssid) ? '"' + escaped + '"' : escaped;
}

}  // namespace

std::string WifiJoinText(std::string_view ssid, std::string_view key, std::string_view type) {
    return "WIFI:T:" + std::string(type) + ";S:" + NameField(ssid) + ";P:" + EscapeJoinField(key) + ";;";
}

}  // namespace wavenest
