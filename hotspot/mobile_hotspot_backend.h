#pragma once
// The hotspot as the system's Mobile hotspot, where the driver hosts no
// network: the tethering operations, waited for while the window's events go
// on. The system shares the chosen connection itself, so no command, sharing
// script, fixed address or adapter setting is involved; what the views show
// is the hosted network's picture, filled from the Mobile hotspot's facts.
#include <functional>
#include <optional>
#include <string>

#include "app/tethering_facts.h"
#include "hotspot/hotspot_backend.h"

namespace wavenest {

// What only the Mobile hotspot's way keeps.
struct MobileHotspotState {
    // The connection the Mobile hotspot is asked about (the shared one of its
    // last Start; before any Start, the one chosen at start-up).
    std::string tetheringConnection;
    // The connection the Mobile hotspot shares as the system last said (the
    // chosen one where Windows has its profile, else the one that reaches the
    // Internet); empty when it did not say.
    std::string tetheringShared;
    // A Mobile hotspot Stop waits for the system's answer: refreshes meanwhile
    // see only a moment of the change.
    bool stopping = false;
    bool stoppedAtExit = false;  // the exit's Mobile hotspot stop was asked for
};

class MobileHotspotBackend final : public HotspotBackend {
public:
    // `chooseWay` chooses the way again once the system says it is off.
    MobileHotspotBackend(HotspotContext& context, std::function<void(bool mobileHotspotRuns)> chooseWay)
        : context_(context), chooseWay_(std::move(chooseWay)) {}

    void Start(const CheckedHotspotInputs& inputs, std::function<void()> done) override;
    void Stop(std::function<void()> done) override;
    void Refresh() override;
    void StopAtClose() override;
    void StopAtExit() override {}  // stopped at the close, while the window could wait
    bool ReadsHostedNetworkStatus() const override { return false; }
    std::string SharedConnection() const override;
    int ReadyRow() const override;

    // The start-up verdict's question, asked only where the driver hosts no
    // network: the connection chosen now is the one asked about until a
    // Start chooses another.
    std::optional<TetheringFacts> Ask();
    // What the system reports, shown; Start and Stop follow it when allowed.
    void ApplyFacts(const TetheringFacts& facts, bool mayChangeStartStop);

    MobileHotspotState& Own() { return own_; }

private:
    void StartSteps(const CheckedHotspotInputs& inputs);
    void StopSteps();
    void ShowAsItIs(bool wantedOn);
    // Waits for the system's answer to `step`.
    template <typename Step>
    auto Answer(Step&& step) {
        decltype(step()) answer{};
        context_.wait.During([&] { answer = step(); });
        return answer;
    }

    HotspotContext& context_;
    std::function<void(bool)> chooseWay_;
    MobileHotspotState own_;
    bool busy_ = false;  // a Start or Stop of its own is under way: it goes through off on purpose
};

}  // namespace wavenest
