#include "hotspot/hotspot_commands.h"

#include "app/windows_command_line.h"
#include "engine/operation_ids.h"

namespace wavenest {

namespace {

void AppendStatusAndSecurity(CommandList& list) {
    list.push_back({statusCommand, opWlanStatus});
    list.push_back({opWlanStatus, opEnd});
    list.push_back({securityCommand, opWlanSecurity});
    list.push_back({opWlanSecurity, opEnd});
}

}  // namespace

std::optional<std::string> BuildCreateCommand(const std::string& ssid, const std::string& key) {
    if (HasControlCharacter(ssid) || HasControlCharacter(key)) return std::nullopt;
    return "netsh wlan set hostednetwork mode=allow ssid=" + QuoteArgument(ssid) + " key=" + QuoteArgument(key);
}

std::optional<CommandList> CreateAndStartSequence(const std::string& ssid, const std::string& key) {
    const auto createCommand = BuildCreateCommand(ssid, key);
    if (!createCommand) return std::nullopt;
    CommandList list = {
        {*createCommand, opCreateWifi},
        {startCommand, opStartWifi1},
        {stopCommand, opStopWifi},
        {startCommand, opStartWifi2},
        {opCreateAndStart, opEnd},
    };
    AppendStatusAndSecurity(list);
    return list;
}

CommandList InspectionSequence() {
    CommandList list = {{driversCommand, opWlanInfo}, {opWlanInfo, opEnd}};
    AppendStatusAndSecurity(list);
    return list;
}

CommandList StopSequence() { return {{stopCommand, opStopWifiButton}, {opStopWifiButton, opEnd}}; }

CommandList ClientRefreshSequence() {
    return {
        {statusCommand, opWlanStatus},
        {opWlanStatus, opEnd},
        {arpCommand, opLoadClients},
        {opLoadClients, opEnd},
    };
}

CommandList ServiceStartSequence() {
    CommandList list = {
        {serviceStartCommand, opWlanSvcStart},
        {driversCommand, opWlanInfo},
        {opWlanInfo, opEnd},
    };
    AppendStatusAndSecurity(list);
    return list;
}

CommandList ServiceStopSequence() {
    return {{serviceStopCommand, opWlanSvcStop}, {opWlanSvcStopF, opEnd}};
}

std::vector<std::string> EnqueueSequences(CommandQueue& queue, const CommandList& list) {
    std::vector<std::string> leftOut;
    std::size_t begin = 0;
    while (begin < list.size()) {
        std::size_t end = begin;
        while (end < list.size() && list[end].operationId != opEnd) ++end;
        // [begin, end] is one sequence; a list that stops without an END entry
        // has an unnamed last sequence, queued like the others.
        const std::size_t last = end < list.size() ? end : list.size() - 1;
        const int entries = static_cast<int>(last - begin + 1);
        if (HasRoom(queue, entries)) {
            for (std::size_t i = begin; i <= last; ++i) Enqueue(queue, list[i].commandLine, list[i].operationId);
        } else {
            leftOut.push_back(end < list.size() ? list[end].commandLine : std::string());
        }
        begin = last + 1;
    }
    return leftOut;
}

}  // namespace wavenest
