#pragma once
// The QR code of the details window: the running network in the Wi-Fi join
// text phones read with their camera, and its symbol as a grid of modules.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wavenest {

// The field with '\', ';', ',', ':' and '"' each preceded by a backslash, so
// that a password holding ';' still reads whole.
std::string EscapeJoinField(std::string_view field);

// "WIFI:T:WPA;S:<name>;P:<password>;;", both escaped; a name made only of hex
// digits is put in quotation marks (S:"12345678";), as scanners would
// otherwise read it as hex bytes. `type` is the T: field ("SAE" for a
// network that runs WPA3 alone).
std::string WifiJoinText(std::string_view ssid, std::string_view key, std::string_view type = "WPA");

// The symbol's modules, without the quiet zone.
struct JoinSymbol {
    int size = 0;            // modules a side
    std::vector<bool> dark;  // row by row
    bool Dark(int x, int y) const { return dark[static_cast<std::size_t>(y * size + x)]; }
};

// Modules of quiet zone around the symbol, and the pixels a module is drawn as.
inline constexpr int joinQuietZone = 4, joinModulePixels = 4;

// The symbol of `text` (medium error correction, byte mode for UTF-8 names);
// nothing when the text does not fit a QR code.
std::optional<JoinSymbol> EncodeJoinSymbol(const std::string& text);

}  // namespace wavenest
