#include "app/hosted_network_facts.h"

namespace wavenest {

// The codes are those of the documented DOT11_AUTH_ALGORITHM and
// DOT11_CIPHER_ALGORITHM enumerations; the names are netsh's English ones, so
// the Details window reads the same whichever way the facts arrived.
std::string AuthenticationName(unsigned long code) {
    switch (code) {
        case 1: return "Open";
        case 2: return "Shared";
        case 3: return "WPA-Enterprise";
        case 4: return "WPA-Personal";
        case 5: return "WPA-None";
        case 6: return "WPA2-Enterprise";
        case 7: return "WPA2-Personal";
        default: return "Unknown";
    }
}

std::string CipherName(unsigned long code) {
    switch (code) {
        case 0x00: return "None";
        case 0x01: return "WEP-40bit";
        case 0x02: return "TKIP";
        case 0x04: return "CCMP";
        case 0x05: return "WEP-104bit";
        case 0x101: return "WEP";
        default: return "Unknown";
    }
}

}  // namespace wavenest
