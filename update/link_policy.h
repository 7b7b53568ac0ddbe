#pragma once
// Which web links the program opens: only https, and only to the hosts the
// update centre may name, a setting of the build (WAVENEST_LINK_HOSTS, names
// separated by ','). Anything else is not opened at all, whoever offers it
// (the update centre's answer, the About page).
#include <string>
#include <string_view>

namespace wavenest {

// True for an address IsWebAddress accepts, over https, whose host (any
// letter case) is one of `allowedHosts` (names separated by ',').
bool IsOpenableLink(const std::string& address, std::string_view allowedHosts);

// The same with the build's hosts.
bool IsOpenableLink(const std::string& address);

// The build's hosts, as set.
std::string_view LinkHosts();

}  // namespace wavenest
