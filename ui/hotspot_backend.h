#pragma once
// A way of running the hotspot, and the events every way reports. The window
// holds one backend per way and asks the one the start-up verdict chose (or a
// Mobile hotspot found running); what the window shows when a hotspot starts,
// fails to, stops or fails to stop is the sink's alone, whichever way ran it.
#include <string>

namespace wavenest {
struct CheckedHotspotInputs;
}

// Where the backends report. The window is the one sink.
class HotspotEvents {
public:
    // It runs: the status line says so and the Clients page counts its clients.
    virtual void HotspotStarted() = 0;
    // A Start that did not get it running: the inputs back, no hotspot, row
    // `row` in red.
    virtual void HotspotStartFailed(int row) = 0;
    // It stopped: ready to start again.
    virtual void HotspotStopped() = 0;
    // A Stop the system refused or did not answer.
    virtual void HotspotStopFailed() = 0;

protected:
    ~HotspotEvents() = default;
};

class HotspotBackend {
public:
    virtual ~HotspotBackend() = default;

    // Start with the inputs that passed their checks.
    virtual void Start(const wavenest::CheckedHotspotInputs& inputs) = 0;
    virtual void Stop() = 0;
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
