#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "hotspot/join_code.h"
#include "hotspot/tethering_choices.h"

using namespace wavenest;

TEST(JoinCode, EveryReservedCharacterIsEscapedInNameAndPassword) {
    struct Case {
        const char* ssid;
        const char* key;
        const char* text;
    };
    const Case cases[] = {
        {"Cafe_Net", "password1", "WIFI:T:WPA;S:Cafe_Net;P:password1;;"},
        {"Cafe", "pass;word", "WIFI:T:WPA;S:\"Cafe\";P:pass\\;word;;"},  // hex digits only: quoted
        {"12345678", "12345678", "WIFI:T:WPA;S:\"12345678\";P:12345678;;"},
        {"Cafe1g", "x", "WIFI:T:WPA;S:Cafe1g;P:x;;"},
        {"a,b", "c,d", "WIFI:T:WPA;S:a\\,b;P:c\\,d;;"},
        {"x:y", "http://", "WIFI:T:WPA;S:x\\:y;P:http\\://;;"},
        {"say \"hi\"", "\"", "WIFI:T:WPA;S:say \\\"hi\\\";P:\\\";;"},
        {"back\\slash", "\\;", "WIFI:T:WPA;S:back\\\\slash;P:\\\\\\;;;"},
        {"My Home Wi-Fi", "a&b|c(d)e!", "WIFI:T:WPA;S:My Home Wi-Fi;P:a&b|c(d)e!;;"},
        {"Kawiarnia Łódź", "zażółć;gęślą", "WIFI:T:WPA;S:Kawiarnia Łódź;P:zażółć\\;gęślą;;"},
    };
    for (const Case& c : cases) EXPECT_EQ(WifiJoinText(c.ssid, c.key), c.text) << c.ssid << " / " << c.key;
}

#ifdef WAVENEST_JOIN_SYMBOL
namespace {

// The symbol as a PGM picture, quiet zone included, each module a square of
// `scale` pixels.
void WritePicture(const JoinSymbol& symbol, const std::filesystem::path& path, int scale) {
    const int side = (symbol.size + 2 * joinQuietZone) * scale;
    std::ofstream out(path, std::ios::binary);
    out << "P5\n" << side << " " << side << "\n255\n";
    for (int py = 0; py < side; ++py) {
        for (int px = 0; px < side; ++px) {
            const int x = px / scale - joinQuietZone, y = py / scale - joinQuietZone;
            const bool dark = x >= 0 && y >= 0 && x < symbol.size && y < symbol.size && symbol.Dark(x, y);
            out.put(static_cast<char>(dark ? 0 : 255));
        }
    }
}

std::string Decode(const std::filesystem::path& picture) {
    const std::string command = "zbarimg --quiet --raw -Sdisable -Sqrcode.enable '" + picture.string() + "'";
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[512];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
        ::pclose(pipe);
    }
    if (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
}

}  // namespace

// A decoder reads back exactly the text, reserved characters and UTF-8 included.
TEST(JoinCode, SymbolDecodesToTheJoinText) {
    if (std::system("command -v zbarimg >/dev/null 2>&1") != 0) GTEST_SKIP() << "zbarimg (zbar-tools) missing";
    const auto folder = std::filesystem::temp_directory_path() / ("wavenest-qr-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string texts[] = {
        WifiJoinText("Cafe_Net", "a;b,c:d\"e\\f"),
        WifiJoinText("Kawiarnia Łódź", "zażółć gęślą jaźń"),
        WifiJoinText("12345678", "password1"),
        WifiJoinText(std::string(32, 'N'), std::string(63, ';')),  // the longest a network takes
        // A WPA3-only Mobile hotspot, as phones expect it.
        WifiJoinText("Cafe_Net", "password1", JoinSecurityType(AuthenticationText(TetheringSecurity::wpa3))),
    };
    EXPECT_EQ(texts[4], "WIFI:T:SAE;S:Cafe_Net;P:password1;;");
    int n = 0;
    for (const std::string& text : texts) {
        const auto symbol = EncodeJoinSymbol(text);
        ASSERT_TRUE(symbol) << text;
        const auto picture = folder / ("symbol" + std::to_string(n++) + ".pgm");
        WritePicture(*symbol, picture, joinModulePixels);
        EXPECT_EQ(Decode(picture), text);
    }
    std::filesystem::remove_all(folder);
}

TEST(JoinCode, TextTooLongForASymbolIsNone) {
    EXPECT_FALSE(EncodeJoinSymbol(std::string(4000, 'x')));
}
#endif
