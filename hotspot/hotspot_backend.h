#pragma once
// A way of running the hotspot, what it needs from the program around it, and
// what it announces. A way owns its state, its sequences and the answers to
// them; it knows no window. What any view shows when a hotspot starts, fails
// to, stops or fails to stop is that view's own, rendered from the hotspot's
// state when told (hotspot/hotspot.h holds the ways and tells every view).
#include <functional>
#include <optional>
#include <string>

#include "app/tethering_facts.h"
#include "hotspot/hosted_network_status.h"
#include "hotspot/input_validation.h"
#include "hotspot/hotspot_state.h"

namespace wavenest {

struct ExitSharingPlan;
class CommandRunner;

// What a view hears, in the order it happens. Each renders from the
// hotspot's state (Hotspot::State()) when told; none is asked anything.
class HotspotListener {
public:
    // A Start is under way, at the step row `row` names.
    virtual void HotspotStarting(int row) = 0;
    // It runs: the status line says so and the Clients page counts its clients.
    virtual void HotspotStarted() = 0;
    // A Start that did not get it running: the inputs back, no hotspot, row
    // `row` in red.
    virtual void HotspotStartFailed(int row) = 0;
    // A Start that touched nothing (the Mobile hotspot shares no ad hoc
    // network): ready as before.
    virtual void HotspotStartRefused() = 0;
    // A Stop is under way.
    virtual void HotspotStopping() = 0;
    // It stopped: ready to start again.
    virtual void HotspotStopped() = 0;
    // A Stop the system refused or did not answer.
    virtual void HotspotStopFailed() = 0;
    // What the system says of it now (a status answer, a refresh): `state`
    // may change what Start and Stop offer only when `mayChangeStartStop`.
    virtual void HotspotSeen(HostedNetworkState state, bool mayChangeStartStop) = 0;
    // It runs after a change whose answer never came: Stop offered, the
    // inputs kept.
    virtual void HotspotRunsOn() = 0;
    // Its clients, as the last answer listed them.
    virtual void HotspotClientsChanged() = 0;
    // The way that runs it was chosen again.
    virtual void HotspotWayChanged() = 0;
    // The start-up verdict on the wireless side (the state's verdict fields).
    virtual void HotspotVerdictGiven() = 0;
    // The security answer: the key is known (or known again).
    virtual void HotspotKeyRead() = 0;
    // The client list could not be read.
    virtual void HotspotClientsUnread() = 0;
    // What the system reports of the Mobile hotspot itself: the bands and
    // security kinds it offers, the one in effect, its no-device switch.
    virtual void MobileHotspotFactsSeen(const TetheringFacts& facts) = 0;

protected:
    ~HotspotListener() = default;
};

// The program's waits, which keep the window answering: any handler can run
// inside them, a close arriving meanwhile is carried out after the outermost.
class HotspotWait {
public:
    // Runs `step`, which waits for the system.
    virtual void During(const std::function<void()>& step) = 0;
    // A designed pause.
    virtual void Pause(unsigned long milliseconds) = 0;
    // The program is closing: nothing new starts, steps after a wait are left.
    virtual bool Closing() const = 0;
    // `work` from the event loop, after the current event: never inside a wait.
    virtual void Later(std::function<void()> work) = 0;

protected:
    ~HotspotWait() = default;
};

// What the program around the hotspot does for it: the inputs, the sharing
// steps of the hosted network, the message boxes, the exit's plan.
class HotspotSurroundings {
public:
    // The name and password when they pass their checks (the view says why not).
    virtual std::optional<CheckedHotspotInputs> CheckStartInputs() = 0;
    // The connection the choice stands for; empty: the ad hoc item.
    virtual std::string SharedConnectionName() const = 0;
    // Sharing before a Start and after its first start; the connection
    // recorded as shared (empty: none); whether the first start shares.
    virtual void PrepareSharing() = 0;
    virtual void ApplySharingAfterStart() = 0;
    virtual std::string SharedConnection() const = 0;
    virtual bool ShareOnStart() const = 0;
    // The Wi-Fi profiles that a new hosted network replaces.
    virtual void DeleteWirelessProfiles() = 0;
    // A modal box with row `textRow` under the caption row `captionRow`.
    virtual void Tell(int textRow, int captionRow) = 0;
    // The Mobile hotspot's configuration for a Start with `inputs`: the name,
    // the passphrase, and the band and security chosen where the system offers them.
    virtual TetheringAccessPoint MobileHotspotAccessPoint(const CheckedHotspotInputs& inputs) const = 0;
    // The exit's plan for the hotspot and sharing, decided once.
    virtual const ExitSharingPlan& ExitPlan(bool hotspotRuns) = 0;
    // The exit stops the hotspot: no click reaches the program any more.
    virtual void ExitBegins() = 0;

protected:
    ~HotspotSurroundings() = default;
};

// What each way is given. `runner` is null once the program let go of its
// queues (at exit).
struct HotspotContext {
    HotspotWindowState& state;  // the hotspot's, which every view renders from
    CommandRunner* runner = nullptr;
    HotspotWait& wait;
    HotspotSurroundings& around;
    HotspotListener& events;
};

class HotspotBackend {
public:
    virtual ~HotspotBackend() = default;

    // Start with the inputs that passed their checks. Every Start and Stop
    // ends with `done`, once, on every path, after what it announced.
    virtual void Start(const CheckedHotspotInputs& inputs, std::function<void()> done) = 0;
    virtual void Stop(std::function<void()> done) = 0;
    // The client refresh (automatic, the button, focus, power resume).
    virtual void Refresh() = 0;
    // At the close, while the window still lives: a stop that waits for the
    // system's answer, when the exit plan stops the hotspot.
    virtual void StopAtClose() = 0;
    // In the destructor, when the exit plan stops the hotspot: a stop that
    // nobody waits for.
    virtual void StopAtExit() = 0;

    // What it supports.
    // The hosted network's status, security and client answers describe it.
    virtual bool ReadsHostedNetworkStatus() const = 0;
    // The connection it shares; empty: none.
    virtual std::string SharedConnection() const = 0;
    // The status line's row once it is ready and no hotspot runs.
    virtual int ReadyRow() const = 0;
};

}  // namespace wavenest
