#include "update/link_policy.h"

#include "app/no_case.h"
#include "update/update_centre.h"

// Set by the build (update/CMakeLists.txt); this fallback only serves builds
// outside CMake.
#ifndef WAVENEST_LINK_HOSTS
#define WAVENEST_LINK_HOSTS "wavenest.example"
#endif

namespace wavenest {

namespace {

constexpr std::string_view secureScheme = "https://";

}  // namespace

std::string_view LinkHosts() { return WAVENEST_LINK_HOSTS; }

bool IsOpenableLink(const std::string& address, std::string_view allowedHosts) {
    if (!IsWebAddress(address) || address.size() < secureScheme.size() ||
        !EqualsNoCase(std::string_view(address).substr(0, secureScheme.size()), secureScheme))
        return false;
    std::string_view rest = std::string_view(address).substr(secureScheme.size());
    const std::string_view host = rest.substr(0, rest.find_first_of("/:?#"));
    if (host.empty()) return false;
    while (!allowedHosts.empty()) {
        const std::size_t cut = allowedHosts.find(',');
        std::string_view allowed = allowedHosts.substr(0, cut);
        while (!allowed.empty() && allowed.front() == ' ') allowed.remove_prefix(1);
        while (!allowed.empty() && allowed.back() == ' ') allowed.remove_suffix(1);
        if (!allowed.empty() && EqualsNoCase(host, allowed)) return true;
        if (cut == std::string_view::npos) break;
        allowedHosts.remove_prefix(cut + 1);
    }
    return false;
}

bool IsOpenableLink(const std::string& address) { return IsOpenableLink(address, LinkHosts()); }

}  // namespace wavenest
