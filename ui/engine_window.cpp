// What the window asks of the command engine.
#include "ui/WavenestMain.h"

// True while no command of the main queue runs and no end of one is being
// handled (its pauses included).
bool WavenestFrame::MainQueueIdle() const {
    return !engine || (engine->mainQueue.Idle() && !engine->HandlingEnd(engine->mainQueue));
}

bool WavenestFrame::ClientsRefreshBusy() const {
    return engine && engine->clientsRefreshBusy;
}

// At exit: lets go of the process objects still listed; children still running
// go on by themselves and their ends are never processed.
void WavenestFrame::ReleaseProcessObjects() {
    hotspotOwner.ReleaseRunner();
    engine.reset();
}
