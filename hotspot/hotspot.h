#pragma once
// The one owner of the hotspot: its state, the two ways of running it, the
// one place that chooses the way, the order of work that lets a Start or a
// Stop run only after the one under way, and the views that hear of every
// change. It knows no window: the window is one view among any number, and
// gives it its waits and the steps around a Start (hotspot/hotspot_backend.h).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hotspot/hosted_network_backend.h"
#include "hotspot/hotspot_backend.h"
#include "hotspot/hotspot_state.h"
#include "hotspot/hotspot_work.h"
#include "hotspot/mobile_hotspot_backend.h"

namespace wavenest {

class Hotspot final : private HotspotListener {
public:
    Hotspot(CommandRunner* runner, HotspotWait& wait, HotspotSurroundings& around);
    Hotspot(const Hotspot&) = delete;
    Hotspot& operator=(const Hotspot&) = delete;

    // Views hear every change in the order it happens; they outlive the
    // hotspot or leave before they go.
    void AddListener(HotspotListener& listener);
    void RemoveListener(HotspotListener& listener);

    // A click on Start or Stop: run now, or after the work under way.
    void Start();
    void Stop();
    // While the view puts the saved inputs in place, clicks wait their turn:
    // a Start taken before would start with what is not yet there.
    void HoldClicks() { work_.Hold(); }
    void ReleaseClicks();
    // The client refresh of the way in use.
    void Refresh() { Backend().Refresh(); }
    // The exit's steps (HotspotBackend::StopAtClose, StopAtExit).
    void StopAtClose() { Backend().StopAtClose(); }
    void StopAtExit() { Backend().StopAtExit(); }
    // Whether the exit is to count a hotspot as running: one runs or is being
    // created, a Start or Stop is under way or waits its turn, or the way
    // cannot rule out that the system runs one (HostedNetworkWayState::mayRun).
    bool MayRun() const;
    // The client table is let go of (a view shows no hotspot).
    void ForgetClients() { state_.clientTable.lastClientIndex = -1; }

    // The driver report, answered to the start-up inspection: the verdict,
    // the way it chooses, and a Mobile hotspot kept on at the last exit.
    void OnWlanInfoResult(const std::string& output, const std::string& errors, int exitStatus);
    // The queues are let go of (at exit): nothing more is queued.
    void ReleaseRunner() { context_.runner = nullptr; }

    // Chooses the way again: at the verdict, and when what ran has gone.
    void ChooseWay(bool mobileHotspotRuns);

    HotspotBackend& Backend();
    HostedNetworkBackend& HostedNetwork() { return hostedNetwork_; }
    MobileHotspotBackend& MobileHotspot() { return mobileHotspot_; }
    HotspotWindowState& State() { return state_; }
    const HotspotWindowState& State() const { return state_; }
    const HotspotWorkOrder& Work() const { return work_; }

private:
    void Run(HotspotAsk ask);
    void WorkEnded();
    void RunLater(std::optional<HotspotAsk> next);

    // What the ways announce, told to every view.
    void HotspotStarting(int row) override;
    void HotspotStarted() override;
    void HotspotStartFailed(int row) override;
    void HotspotStartRefused() override;
    void HotspotStopping() override;
    void HotspotStopped() override;
    void HotspotStopFailed() override;
    void HotspotSeen(HostedNetworkState state, bool mayChangeStartStop) override;
    void HotspotRunsOn() override;
    void HotspotClientsChanged() override;
    void HotspotWayChanged() override;
    void HotspotVerdictGiven() override;
    void HotspotKeyRead() override;
    void HotspotClientsUnread() override;
    void MobileHotspotFactsSeen(const TetheringFacts& facts) override;
    void Tell(const std::function<void(HotspotListener&)>& announce);

    HotspotWindowState state_;
    HotspotContext context_;
    HotspotWorkOrder work_;
    std::vector<HotspotListener*> listeners_;
    HostedNetworkBackend hostedNetwork_;
    MobileHotspotBackend mobileHotspot_;
    // Lives as long as the hotspot: a next turn posted for later runs only
    // while it does.
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace wavenest
