#pragma once
// Which connection the system's Mobile hotspot shares. Windows makes its
// tethering manager from a connection profile: the chosen connection is
// shared when one of the system's profiles belongs to its network adapter,
// else the profile that reaches the Internet is. Adapters are told apart by
// their identifiers (the interface GUID, as text), connections by the name
// the connection list gives them.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wavenest {

// Both name the same adapter: GUID texts equal without regard to letter case
// or surrounding braces. An empty identifier names no adapter.
bool SameAdapterId(std::string_view a, std::string_view b);

// The profile to make the tethering manager from: the first of
// `profileAdapterIds` (each profile's adapter identifier in the system's
// order, empty for a profile without an adapter) that is `chosenAdapterId`.
// Nothing when none is, or when the chosen connection's adapter is unknown:
// the Internet profile is shared then.
std::optional<std::size_t> ProfileOfChosenAdapter(const std::vector<std::string>& profileAdapterIds,
                                                  std::string_view chosenAdapterId);

// A connection and its network adapter's identifier.
struct ConnectionAdapter {
    std::string connection;
    std::string adapterId;
};

// The adapter of the connection named `connection` (empty when none is
// known), and the connection of the adapter `adapterId` (empty likewise).
std::string AdapterIdOfConnection(const std::vector<ConnectionAdapter>& adapters, std::string_view connection);
std::string ConnectionOfAdapterId(const std::vector<ConnectionAdapter>& adapters, std::string_view adapterId);

}  // namespace wavenest
