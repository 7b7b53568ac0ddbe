#pragma once
// The Mobile hotspot's settings beyond the name and passphrase, toolkit-free:
// which bands and security kinds to offer from what the system says, how the
// chosen ones are remembered, how the security reads in the details and the
// QR code, and the row that says what each refusal of the system means and
// what the person can do about it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/tethering_facts.h"

namespace wavenest {

// The bands to offer, Auto first: only where the system has the setting
// (none else), and only those the adapter supports. Auto is always offered
// there: it leaves the choice to the adapter.
std::vector<TetheringBand> OfferedBands(const TetheringFacts& facts);
// The kinds to offer, WPA2 first: only where the system has the setting, and
// only those the adapter supports (WPA2 at least, which every adapter runs).
std::vector<TetheringSecurity> OfferedSecurities(const TetheringFacts& facts);

// What to apply at a start: the remembered choice while it is still offered,
// else the one in effect, else nothing (the system keeps its own).
std::optional<TetheringBand> BandToApply(const std::optional<TetheringBand>& remembered,
                                         const TetheringFacts& facts);
std::optional<TetheringSecurity> SecurityToApply(const std::optional<TetheringSecurity>& remembered,
                                                 const TetheringFacts& facts);

// The choices as remembered under the program's registry key (the system's
// own names: "auto", "fiveGigahertz", "wpa3TransitionMode", ...). Anything
// else, an older version's absence of the value included, reads as no choice.
std::string RememberedText(TetheringBand band);
std::string RememberedText(TetheringSecurity security);
std::optional<TetheringBand> RememberedBand(std::string_view text);
std::optional<TetheringSecurity> RememberedSecurity(std::string_view text);

// The rows naming a band and a security kind in the window's choices.
int BandRow(TetheringBand band);
int SecurityRow(TetheringSecurity security);

// The authentication the details window shows for the Mobile hotspot
// ("WPA2-Personal", "WPA2/WPA3-Personal", "WPA3-Personal"); WPA2 where the
// system does not say.
std::string AuthenticationText(const std::optional<TetheringSecurity>& security);

// The Wi-Fi join format's T: field for a network whose authentication the
// details show as `authentication`: "SAE" for WPA3 alone (a phone must not
// try WPA2 there), "WPA" for WPA2 and for the transition mode (where WPA2
// devices join too, and WPA3 devices upgrade on their own).
std::string JoinSecurityType(std::string_view authentication);

// The row that says what a refused configure, start or stop means and what
// to do: one for each status the system names, the unknown one for a code it
// added later. Nothing for success and for "could not ask at all".
std::optional<int> TetheringRefusalRow(int status);
// What to do about the reason the Mobile hotspot cannot run at all (one of
// the capability rows CapabilityReasonRow gives); nothing for another row.
std::optional<int> ReasonAdviceRow(int reasonRow);

}  // namespace wavenest
