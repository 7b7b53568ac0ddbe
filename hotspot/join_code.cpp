#include "hotspot/join_code.h"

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

std::string WifiJoinText(std::string_view ssid, std::string_view key) {
    return "WIFI:T:WPA;S:" + EscapeJoinField(ssid) + ";P:" + EscapeJoinField(key) + ";;";
}

}  // namespace wavenest
