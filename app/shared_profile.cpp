#include "app/shared_profile.h"

#include "app/no_case.h"

namespace wavenest {

namespace {

std::string_view WithoutBraces(std::string_view id) {
    if (id.size() >= 2 && id.front() == '{' && id.back() == '}') return id.substr(1, id.size() - 2);
    return id;
}

}  // namespace

bool SameAdapterId(std::string_view a, std::string_view b) {
    a = WithoutBraces(a);
    b = WithoutBraces(b);
    return !a.empty() && ToLowerAscii(std::string(a)) == ToLowerAscii(std::string(b));
}

std::optional<std::size_t> ProfileOfChosenAdapter(const std::vector<std::string>& profileAdapterIds,
                                                  std::string_view chosenAdapterId) {
    for (std::size_t i = 0; i < profileAdapterIds.size(); ++i)
        if (SameAdapterId(profileAdapterIds[i], chosenAdapterId)) return i;
    return std::nullopt;
}

std::string AdapterIdOfConnection(const std::vector<ConnectionAdapter>& adapters, std::string_view connection) {
    if (connection.empty()) return {};
    for (const ConnectionAdapter& adapter : adapters)
        if (adapter.connection == connection) return adapter.adapterId;
    return {};
}

std::string ConnectionOfAdapterId(const std::vector<ConnectionAdapter>& adapters, std::string_view adapterId) {
    for (const ConnectionAdapter& adapter : adapters)
        if (SameAdapterId(adapter.adapterId, adapterId)) return adapter.connection;
    return {};
}

}  // namespace wavenest
