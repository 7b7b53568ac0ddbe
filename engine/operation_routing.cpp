#include "engine/operation_routing.h"

#include "engine/operation_ids.h"

namespace wavenest {

ResultBranch RouteOperation(std::string_view operationId) {
    struct Route {
        const char* id;
        ResultBranch branch;
    };
    static constexpr Route routes[] = {
        {opCreateAndStart, ResultBranch::createAndStart}, {opCreateWifi, ResultBranch::createWifi},
        {opStopWifiButton, ResultBranch::stopWifiButton}, {opLoadClients, ResultBranch::loadClients},
        {opStartWifi1, ResultBranch::startWifi1},         {opWlanInfo, ResultBranch::wlanInfo},
        {opWlanStatus, ResultBranch::wlanStatus},         {opWlanSecurity, ResultBranch::wlanSecurity},
    };
    for (const Route& r : routes)
        if (operationId == r.id) return r.branch;
    return ResultBranch::none;
}

}  // namespace wavenest
