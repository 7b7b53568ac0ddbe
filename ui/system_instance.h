#pragma once
// One running copy of the program, and the restart with administrator rights.
// Windows: the named semaphore "wavenest_already_running" and the main window
// marked so that a second copy can find it. Elsewhere: a lock file and a local
// socket in the user's runtime folder, through which a second copy asks the
// first to bring its window forward.
#include <memory>

class wxTopLevelWindow;

namespace wavenest {

class SingleInstance {
public:
    SingleInstance();
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // Takes the single-instance object. False when another copy holds it.
    bool Claim();

    // Lets go of it, so that a copy started now is not taken for a running one.
    void Release();

    // The first copy's window: made findable by a second copy, which shows it
    // in its normal state and gives it the focus.
    void ServeWindow(wxTopLevelWindow* window);

    // In a second copy: brings the first copy's window forward, if it can be
    // found. Never reports anything.
    static void RaiseRunningInstance();

private:
    struct State;
    std::unique_ptr<State> state_;
};

// Asks the shell to start this program's executable again with the verb
// "runas" (no parameters, normal show state). True when the shell accepted.
bool RelaunchElevated();

}  // namespace wavenest
