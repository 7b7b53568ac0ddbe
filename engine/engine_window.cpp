// What the window asks of the command engine.
#include "ui/WavenestMain.h"

// True while no command of the main queue runs.
bool WavenestFrame::MainQueueIdle() const {
    return !engine || engine->mainQueue.Idle();
}

bool WavenestFrame::ClientsRefreshBusy() const {
    return engine && engine->clientsRefreshBusy;
}

// At exit: lets go of the process objects still listed; children still running
// go on by themselves and their ends are never processed.
void WavenestFrame::ReleaseProcessObjects() {
    engine.reset();
}
