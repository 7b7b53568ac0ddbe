#pragma once
// The hotspot as the driver's hosted network: its set-up through the system's
// wireless interface, the netsh sequences on the main queue, Internet
// Connection Sharing around the first start, and the results of those
// sequences.
#include <functional>
#include <string>

#include "hotspot/hotspot_backend.h"
#include "hotspot/hotspot_commands.h"
#include "system/system_operations.h"

namespace wavenest {

// What only the hosted network's way keeps.
struct HostedNetworkWayState {
    // The hosted network's Starts and Stops begun this run, and their count
    // when the running client refresh asked for the status: an answer asked
    // for before the last one began tells of the time before it.
    unsigned startStopChanges = 0;
    unsigned refreshAskedAtChange = 0;
    bool mayStartWirelessService = true;  // the one start of the wireless service this run may try
    std::string lastDriversOutput;        // written to "wlan_info.txt" at exit
    // A network may run: a Start reached the system, or the system said one
    // runs, and since then neither a stop succeeded, nor a first start was
    // refused, nor a status answer said none runs. Failures the system may
    // have carried out all the same (a refused set-up, a stop that ended
    // otherwise) leave it as it was: the exit then stops rather than leaves
    // a network on.
    bool mayRun = false;
};

class HostedNetworkBackend final : public HotspotBackend {
public:
    // `driversRead` takes the driver report, whose verdict chooses between
    // the ways (Hotspot::OnWlanInfoResult).
    HostedNetworkBackend(HotspotContext& context, ResultHandler driversRead)
        : context_(context), driversRead_(std::move(driversRead)) {}

    void Start(const CheckedHotspotInputs& inputs, std::function<void()> done) override;
    void Stop(std::function<void()> done) override;
    void Refresh() override;
    void StopAtClose() override {}  // its stop is the exit's: StopAtExit
    void StopAtExit() override;
    bool ReadsHostedNetworkStatus() const override { return true; }
    std::string SharedConnection() const override;
    int ReadyRow() const override;

    // The start-up inspection of the wireless driver and the hosted network.
    void QueueInspection();
    // Create, start, (sharing), stop, start again; then status and security.
    void QueueCreateAndStart(const CheckedHotspotInputs& inputs);
    // The handlers its sequences carry. The engine that calls them dies
    // before the hotspot does.
    HostedNetworkHandlers Handlers();

    // The results of the Start's and the Stop's sequences.
    void OnCreateAndStartResult(const std::string& output, const std::string& errors, int exitStatus);
    void OnCreateWifiResult(const std::string& output, const std::string& errors, int exitStatus);
    void OnStopWifiButtonResult(const std::string& output, const std::string& errors, int exitStatus);
    void OnStartWifi1Result(const std::string& output, const std::string& errors, int exitStatus);
    // The answers of its queries: the status of the main queue (start-up,
    // Start) and of the client refresh, the security settings, the ARP table.
    void OnWlanStatusResult(const std::string& output, const std::string& errors, int exitStatus);
    void OnRefreshStatusResult(const std::string& output, const std::string& errors, int exitStatus);
    void OnWlanSecurityResult(const std::string& output, const std::string& errors, int exitStatus);
    void OnLoadClientsResult(const std::string& output, const std::string& errors, int exitStatus);
    // Whether the exit is to count a network as running (HostedNetworkWayState::mayRun).
    bool MayRun() const { return own_.mayRun; }

    HostedNetworkWayState& Own() { return own_; }

    // How a Start sets the network up before its sequence: the system's own
    // (the window tests put theirs here).
    std::function<HostedNetworkSetupResult(const std::string& ssid, const std::string& key)> setUp =
        &SetUpHostedNetwork;

private:
    void Finish();  // the Start or Stop under way ended
    // Its answers describe the hotspot only while it is the way in use.
    bool InUse() const { return context_.state.way == HotspotWay::hostedNetwork; }
    // What a status answer says, taken as the hotspot's state when
    // `mayChangeStartStop`, and told.
    void Seen(HostedNetworkState state, bool mayChangeStartStop);

    HotspotContext& context_;
    ResultHandler driversRead_;
    HostedNetworkWayState own_;
    std::function<void()> done_;
};

}  // namespace wavenest
