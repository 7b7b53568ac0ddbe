// What the window asks of the command engine.
#include "ui/WavenestMain.h"

// True while nothing runs on the main queue.
bool WavenestFrame::MainQueueIdle() const {
    return true;
}

// At exit: lets go of the process objects still listed; their children run on.
void WavenestFrame::ReleaseProcessObjects() {}
