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
};

class HostedNetworkBackend final : public HotspotBackend {
public:
    // `readers` take the answers of the queries its sequences carry.
    HostedNetworkBackend(HotspotContext& context, HostedNetworkHandlers readers)
        : context_(context), readers_(std::move(readers)) {}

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

    HostedNetworkWayState& Own() { return own_; }

    // How a Start sets the network up before its sequence: the system's own
    // (the window tests put theirs here).
    std::function<HostedNetworkSetupResult(const std::string& ssid, const std::string& key)> setUp =
        &SetUpHostedNetwork;

private:
    void Finish();  // the Start or Stop under way ended

    HotspotContext& context_;
    HostedNetworkHandlers readers_;
    HostedNetworkWayState own_;
    std::function<void()> done_;
};

}  // namespace wavenest
