#include "engine/operation_dispatcher.h"

#include "engine/operation_routing.h"

namespace wavenest {

void OperationDispatcher::OnOperationResult(const std::string& id, const std::string& output,
                                            const std::string& errors, int exitStatus, ResultQueue queue) {
    const std::string& out = output;
    const std::string& err = errors;
    switch (RouteOperation(id)) {
        case ResultBranch::createAndStart: branches_.OnCreateAndStartResult(out, err, exitStatus); break;
        case ResultBranch::createWifi: branches_.OnCreateWifiResult(out, err, exitStatus); break;
        case ResultBranch::stopWifiButton: branches_.OnStopWifiButtonResult(out, err, exitStatus); break;
        case ResultBranch::loadClients: branches_.OnLoadClientsResult(out, err, exitStatus); break;
        case ResultBranch::startWifi1: branches_.OnStartWifi1Result(out, err, exitStatus); break;
        case ResultBranch::wlanInfo: branches_.OnWlanInfoResult(out, err, exitStatus); break;
        case ResultBranch::wlanStatus:
            if (queue == ResultQueue::clients)
                branches_.OnRefreshStatusResult(out, err, exitStatus);
            else
                branches_.OnWlanStatusResult(out, err, exitStatus);
            break;
        case ResultBranch::wlanSecurity: branches_.OnWlanSecurityResult(out, err, exitStatus); break;
        case ResultBranch::none: break;
    }
}

}  // namespace wavenest
