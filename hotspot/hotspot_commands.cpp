#include "hotspot/hotspot_commands.h"

#include "engine/operation_ids.h"

namespace wavenest {

namespace {

// A command whose failure goes to `onFailure`.
QueuedCommand Run(const std::string& commandLine, const char* operationId, ResultHandler onFailure = {}) {
    QueuedCommand entry(commandLine, operationId);
    entry.onFailure = std::move(onFailure);
    return entry;
}

// The END entry of the sequence `name`, whose end goes to `onEnd`.
QueuedCommand End(const char* name, ResultHandler onEnd = {}) {
    QueuedCommand entry(name, opEnd);
    entry.onEnd = std::move(onEnd);
    return entry;
}

// A query whose answer is read the same whether the command failed or its
// sequence ran through: the handler tells the two apart by the result.
void AppendQuery(CommandList& list, const std::string& commandLine, const char* operationId,
                 const ResultHandler& read) {
    list.push_back(Run(commandLine, operationId, read));
    list.push_back(End(operationId, read));
}

void AppendStatusAndSecurity(CommandList& list, const HostedNetworkHandlers& handlers) {
    AppendQuery(list, statusCommand, opWlanStatus, handlers.statusRead);
    AppendQuery(list, securityCommand, opWlanSecurity, handlers.securityRead);
}

}  // namespace

CommandList CreateAndStartSequence(const HostedNetworkHandlers& handlers) {
    QueuedCommand firstStart = Run(startCommand, opStartWifi1, handlers.firstStartFailed);
    firstStart.afterSuccess = handlers.shareAfterFirstStart;
    firstStart.pauseAfterFailureMs = 1000;
    // The network, now shared, restarts: it is let go of for 4 s before the second start.
    QueuedCommand stop = Run(stopCommand, opStopWifi);
    stop.pauseAfterSuccessMs = stop.pauseAfterFailureMs = 4000;
    CommandList list = {
        std::move(firstStart),
        std::move(stop),
        Run(startCommand, opStartWifi2),
        End(opCreateAndStart, handlers.started),
    };
    AppendStatusAndSecurity(list, handlers);
    return list;
}

CommandList InspectionSequence(const HostedNetworkHandlers& handlers) {
    CommandList list;
    AppendQuery(list, driversCommand, opWlanInfo, handlers.driversRead);
    AppendStatusAndSecurity(list, handlers);
    return list;
}

CommandList StopSequence(const HostedNetworkHandlers& handlers) {
    CommandList list;
    AppendQuery(list, stopCommand, opStopWifiButton, handlers.stopped);
    return list;
}

CommandList ClientRefreshSequence(const HostedNetworkHandlers& handlers) {
    CommandList list;
    AppendQuery(list, statusCommand, opWlanStatus, handlers.refreshStatusRead);
    AppendQuery(list, arpCommand, opLoadClients, handlers.clientsListed);
    return list;
}

CommandList ServiceStartSequence(const HostedNetworkHandlers& handlers) {
    CommandList list = {Run(serviceStartCommand, opWlanSvcStart)};
    AppendQuery(list, driversCommand, opWlanInfo, handlers.driversRead);
    AppendStatusAndSecurity(list, handlers);
    return list;
}

CommandList ServiceStopSequence(const HostedNetworkHandlers&) {
    return {Run(serviceStopCommand, opWlanSvcStop), End(opWlanSvcStopF)};
}

}  // namespace wavenest
