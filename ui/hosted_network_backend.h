#pragma once
// The hotspot as the driver's hosted network: its set-up through the system's
// wireless interface, the netsh sequences on the main queue, Internet
// Connection Sharing around the first start, and the results of those
// sequences.
#include <functional>
#include <string>

#include "hotspot/hotspot_commands.h"
#include "system/system_operations.h"
#include "ui/hotspot_backend.h"

class WavenestFrame;

class HostedNetworkBackend final : public HotspotBackend {
public:
    HostedNetworkBackend(WavenestFrame& frame, HotspotEvents& events) : frame_(frame), events_(events) {}

    void Start(const wavenest::CheckedHotspotInputs& inputs) override;
    void Stop() override;
    void Refresh() override;
    void StopAtClose() override {}  // its stop is the exit's: StopAtExit
    void StopAtExit() override;
    bool ReadsHostedNetworkStatus() const override { return true; }
    std::string SharedConnection() const override;
    int ReadyRow() const override;

    // The start-up inspection of the wireless driver and the hosted network.
    void QueueInspection();
    // Create, start, (sharing), stop, start again; then status and security.
    void QueueCreateAndStart(const wavenest::CheckedHotspotInputs& inputs);
    // The handlers its sequences carry. The engine that calls them is the
    // window's own and dies with it.
    wavenest::HostedNetworkHandlers Handlers();

    // The results of the Start's and the Stop's sequences.
    void OnCreateAndStartResult(const std::string& output, const std::string& errors, int exitStatus);
    void OnCreateWifiResult(const std::string& output, const std::string& errors, int exitStatus);
    void OnStopWifiButtonResult(const std::string& output, const std::string& errors, int exitStatus);
    void OnStartWifi1Result(const std::string& output, const std::string& errors, int exitStatus);

    // How a Start sets the network up before its sequence: the system's own
    // (the window tests put theirs here).
    std::function<wavenest::HostedNetworkSetupResult(const std::string& ssid, const std::string& key)> setUp =
        &wavenest::SetUpHostedNetwork;

private:
    WavenestFrame& frame_;
    HotspotEvents& events_;
};
