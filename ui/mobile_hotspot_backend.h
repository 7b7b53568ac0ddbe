#pragma once
// The hotspot as the system's Mobile hotspot, where the driver hosts no
// network: the tethering operations, waited for while the window's events go
// on. The system shares the chosen connection itself, so no command, sharing
// script, fixed address or adapter setting is involved; what the window shows
// is the hosted network's picture, filled from the Mobile hotspot's facts.
#include <optional>
#include <string>

#include "app/tethering_facts.h"
#include "ui/hotspot_backend.h"

class WavenestFrame;

class MobileHotspotBackend final : public HotspotBackend {
public:
    MobileHotspotBackend(WavenestFrame& frame, HotspotEvents& events) : frame_(frame), events_(events) {}

    void Start(const wavenest::CheckedHotspotInputs& inputs) override;
    void Stop() override;
    void Refresh() override;
    void StopAtClose() override;
    void StopAtExit() override {}  // stopped at the close, while the window could wait
    bool ReadsHostedNetworkStatus() const override { return false; }
    std::string SharedConnection() const override;
    int ReadyRow() const override;

    // The start-up verdict's question, asked only where the driver hosts no
    // network: the connection chosen now is the one asked about until a
    // Start chooses another.
    std::optional<wavenest::TetheringFacts> Ask();
    // What the system reports, shown; Start and Stop follow it when allowed.
    void ApplyFacts(const wavenest::TetheringFacts& facts, bool mayChangeStartStop);

private:
    void ShowAsItIs(bool wantedOn);

    WavenestFrame& frame_;
    HotspotEvents& events_;
};
