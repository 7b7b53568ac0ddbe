// Which connection profile the Mobile hotspot's manager is made from: the
// chosen connection's, found through its network adapter among the system's
// profiles, else (nothing) the one that reaches the Internet.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/shared_profile.h"

namespace {

using wavenest::ConnectionAdapter;
using wavenest::ProfileOfChosenAdapter;

const std::string ethernet = "{3F6A2B10-8C4D-4E5F-9A1B-2C3D4E5F6A70}";
const std::string wifi = "{5B7C9D1E-2F3A-4B5C-8D6E-7F8091A2B3C4}";
const std::string usb = "{C1D2E3F4-A5B6-4C7D-8E9F-0A1B2C3D4E5F}";

}  // namespace

TEST(SharedProfile, TheChosenAdaptersProfileElseTheInternetOne) {
    struct Case {
        const char* what;
        std::vector<std::string> profiles;  // each profile's adapter, in the system's order
        std::string chosen;
        std::optional<std::size_t> shared;
    };
    const Case cases[] = {
        {"the chosen adapter's profile", {ethernet, wifi}, wifi, 1},
        {"as the system writes it: lower case, no braces", {ethernet, "5b7c9d1e-2f3a-4b5c-8d6e-7f8091a2b3c4"}, wifi, 1},
        {"the first of two profiles of one adapter", {wifi, ethernet, wifi}, wifi, 0},
        {"a chosen connection without a profile", {ethernet, wifi}, usb, std::nullopt},
        {"a profile no adapter carries is nobody's", {"", wifi}, "", std::nullopt},
        {"an unknown chosen adapter", {ethernet, ""}, "", std::nullopt},
        {"no profiles at all", {}, wifi, std::nullopt},
        {"a prefix of an identifier is not it", {wifi.substr(0, 20)}, wifi, std::nullopt},
        {"half a brace is no GUID of the same text", {"{" + wifi.substr(1, 36)}, wifi, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ProfileOfChosenAdapter(c.profiles, c.chosen), c.shared) << c.what;
}

TEST(SharedProfile, AConnectionAndItsAdapterAreFoundEitherWay) {
    const std::vector<ConnectionAdapter> adapters = {{"Ethernet", ethernet}, {"Wi-Fi", wifi}, {"Ethernet 2", usb}};
    EXPECT_EQ(wavenest::AdapterIdOfConnection(adapters, "Wi-Fi"), wifi);
    EXPECT_EQ(wavenest::AdapterIdOfConnection(adapters, "Wi-Fi 2"), "");
    EXPECT_EQ(wavenest::AdapterIdOfConnection(adapters, ""), "");
    EXPECT_EQ(wavenest::ConnectionOfAdapterId(adapters, "c1d2e3f4-a5b6-4c7d-8e9f-0a1b2c3d4e5f"), "Ethernet 2");
    EXPECT_EQ(wavenest::ConnectionOfAdapterId(adapters, ""), "");
    EXPECT_EQ(wavenest::ConnectionOfAdapterId({{"Bluetooth", ""}}, ""), "") << "no adapter matches no adapter";
}
