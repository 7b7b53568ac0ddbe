#include "hotspot/tethering_choices.h"

#include <algorithm>
#include <array>

#include "language/text_rows.h"

namespace wavenest {

namespace {

// The system's own names, by code: what is remembered.
constexpr std::array<std::string_view, 4> bandNames{"auto", "twoPointFourGigahertz", "fiveGigahertz", "sixGigahertz"};
constexpr std::array<std::string_view, 3> securityNames{"wpa2", "wpa3TransitionMode", "wpa3"};

template <typename T>
bool Contains(const std::vector<T>& list, T value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

template <typename T>
std::optional<T> ToApply(const std::optional<T>& remembered, const std::optional<T>& inEffect,
                         const std::vector<T>& offered) {
    if (offered.empty()) return std::nullopt;  // the system has no such setting
    if (remembered && Contains(offered, *remembered)) return remembered;
    if (inEffect && Contains(offered, *inEffect)) return inEffect;
    return std::nullopt;
}

}  // namespace

std::vector<TetheringBand> OfferedBands(const TetheringFacts& facts) {
    std::vector<TetheringBand> offered;
    if (!facts.band) return offered;
    for (const TetheringBand band : allTetheringBands)
        if (band == TetheringBand::automatic || Contains(facts.bands, band)) offered.push_back(band);
    return offered;
}

std::vector<TetheringSecurity> OfferedSecurities(const TetheringFacts& facts) {
    std::vector<TetheringSecurity> offered;
    if (!facts.security) return offered;
    for (const TetheringSecurity security : allTetheringSecurities)
        if (security == TetheringSecurity::wpa2 || Contains(facts.securities, security)) offered.push_back(security);
    return offered;
}

std::optional<TetheringBand> BandToApply(const std::optional<TetheringBand>& remembered, const TetheringFacts& facts) {
    return ToApply(remembered, facts.band, OfferedBands(facts));
}

std::optional<TetheringSecurity> SecurityToApply(const std::optional<TetheringSecurity>& remembered,
                                                 const TetheringFacts& facts) {
    return ToApply(remembered, facts.security, OfferedSecurities(facts));
}

std::string RememberedText(TetheringBand band) {
    const auto code = static_cast<std::size_t>(band);
    return std::string(code < bandNames.size() ? bandNames[code] : bandNames[0]);
}

std::string RememberedText(TetheringSecurity security) {
    const auto code = static_cast<std::size_t>(security);
    return std::string(code < securityNames.size() ? securityNames[code] : securityNames[0]);
}

std::optional<TetheringBand> RememberedBand(std::string_view text) {
    for (std::size_t i = 0; i < bandNames.size(); ++i)
        if (text == bandNames[i]) return static_cast<TetheringBand>(i);
    return std::nullopt;
}

std::optional<TetheringSecurity> RememberedSecurity(std::string_view text) {
    for (std::size_t i = 0; i < securityNames.size(); ++i)
        if (text == securityNames[i]) return static_cast<TetheringSecurity>(i);
    return std::nullopt;
}

int BandRow(TetheringBand band) {
    switch (band) {
        case TetheringBand::automatic: return rowBandAuto;
        case TetheringBand::twoPointFourGigahertz: return rowBandTwoPointFour;
        case TetheringBand::fiveGigahertz: return rowBandFive;
        case TetheringBand::sixGigahertz: return rowBandSix;
    }
    return rowBandAuto;
}

int SecurityRow(TetheringSecurity security) {
    switch (security) {
        case TetheringSecurity::wpa2: return rowSecurityWpa2;
        case TetheringSecurity::wpa3Transition: return rowSecurityWpa3Transition;
        case TetheringSecurity::wpa3: return rowSecurityWpa3;
    }
    return rowSecurityWpa2;
}

namespace {
constexpr std::string_view wpa2Personal = "WPA2-Personal";
constexpr std::string_view transitionPersonal = "WPA2/WPA3-Personal";
constexpr std::string_view wpa3Personal = "WPA3-Personal";
}  // namespace

std::string AuthenticationText(const std::optional<TetheringSecurity>& security) {
    if (security == TetheringSecurity::wpa3) return std::string(wpa3Personal);
    if (security == TetheringSecurity::wpa3Transition) return std::string(transitionPersonal);
    return std::string(wpa2Personal);
}

std::string JoinSecurityType(std::string_view authentication) {
    return authentication == wpa3Personal ? "SAE" : "WPA";
}

std::optional<int> TetheringRefusalRow(int status) {
    if (status == static_cast<int>(TetheringStatus::success) || status < 0) return std::nullopt;
    switch (static_cast<TetheringStatus>(status)) {
        case TetheringStatus::success: return std::nullopt;
        case TetheringStatus::unknown: return rowTetheringUnknown;
        case TetheringStatus::mobileBroadbandDeviceOff: return rowTetheringMobileBroadbandOff;
        case TetheringStatus::wiFiDeviceOff: return rowTetheringWifiOff;
        case TetheringStatus::entitlementCheckTimeout: return rowTetheringEntitlementTimeout;
        case TetheringStatus::entitlementCheckFailure: return rowTetheringEntitlementFailure;
        case TetheringStatus::operationInProgress: return rowTetheringInProgress;
        case TetheringStatus::bluetoothDeviceOff: return rowTetheringBluetoothOff;
        case TetheringStatus::networkLimitedConnectivity: return rowTetheringLimitedConnectivity;
        case TetheringStatus::alreadyOn: return rowTetheringAlreadyOn;
        case TetheringStatus::radioRestriction: return rowTetheringRadioRestriction;
        case TetheringStatus::bandInterference: return rowTetheringBandInterference;
    }
    return rowTetheringUnknown;  // a code added after this program
}

std::optional<int> ReasonAdviceRow(int reasonRow) {
    switch (reasonRow) {
        case rowMobileHotspotGroupPolicy: return rowCapabilityAdviceGroupPolicy;
        case rowMobileHotspotHardware: return rowCapabilityAdviceHardware;
        case rowMobileHotspotOperator: return rowCapabilityAdviceOperator;
        case rowMobileHotspotEdition: return rowCapabilityAdviceEdition;
        case rowMobileHotspotAppMissing: return rowCapabilityAdviceAppMissing;
        case rowMobileHotspotUnknownCause: return rowCapabilityAdviceUnknownCause;
        case rowMobileHotspotSystemCapability: return rowCapabilityAdviceSystem;
        default: return std::nullopt;
    }
}

}  // namespace wavenest
