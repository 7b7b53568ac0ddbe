// The waiting tool runs on the simulated host: the child is waited for while the
// toolkit's events keep being dispatched, as the Windows message loop does
// while it waits on the process handle.
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <algorithm>
#include <memory>
#include <wx/app.h>
#include <wx/apptrait.h>
#include <wx/evtloop.h>
#include <wx/utils.h>

#include "system/system_operations.h"
#include "simhost/seam/system_operations_simhost.h"

namespace wavenest {

namespace {

constexpr int dispatchSliceMs = 10;

int ExitCodeOf(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

// The toolkit's events dispatched in slices while something is waited for.
// Outside a running loop (start-up before the main loop, tests) a loop of
// our own dispatches them.
class DispatchingWait {
public:
    DispatchingWait() {
        if (wxTheApp && !wxEventLoopBase::GetActive()) {
            ownLoop_.reset(wxTheApp->GetTraits()->CreateEventLoop());
            if (ownLoop_) activator_ = std::make_unique<wxEventLoopActivator>(ownLoop_.get());
        }
    }
    void Slice(int milliseconds = dispatchSliceMs) const {
        if (wxEventLoopBase* loop = wxEventLoopBase::GetActive())
            loop->DispatchTimeout(static_cast<unsigned long>(milliseconds));
        else
            wxMilliSleep(static_cast<unsigned long>(milliseconds));
    }

private:
    std::unique_ptr<wxEventLoopBase> ownLoop_;
    std::unique_ptr<wxEventLoopActivator> activator_;
};

// Waits for the child while the toolkit's events are dispatched, then pauses.
int WaitDispatching(pid_t pid, int pauseMs) {
    const DispatchingWait dispatching;
    int status = 0;
    int exitCode = -1;
    while (true) {
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            exitCode = ExitCodeOf(status);
            break;
        }
        if (done < 0 && errno != EINTR) break;  // reaped elsewhere: the code is lost
        dispatching.Slice();
    }
    PauseDispatching(pauseMs);
    return exitCode;
}

// The simulated system's slow answers are waited for the same way.
[[maybe_unused]] const bool answerWaitInstalled = (SetSimulatedAnswerWait(&PauseDispatching), true);

}  // namespace

void PauseDispatching(int milliseconds) {
    if (milliseconds <= 0) return;
    const DispatchingWait dispatching;
    using Clock = std::chrono::steady_clock;
    const auto until = Clock::now() + std::chrono::milliseconds(milliseconds);
    // The last slice is cut to what is left, so the pause ends on time.
    for (auto now = Clock::now(); now < until; now = Clock::now()) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - now).count();
        dispatching.Slice(static_cast<int>(std::min<long long>(left, dispatchSliceMs)));
    }
}

int RunSystemTool(const std::string& tool, const std::string& parameters, const std::string& directory, int pauseMs) {
    const auto run = ResolveSystemTool(tool, parameters, directory);
    if (!run) return -1;
    const pid_t pid = StartHostProcess(*run);
    if (pid < 0) return -1;
    return WaitDispatching(pid, pauseMs);
}

int RunAndWaitWithOutput(const std::string& program, const std::string& parameters, const std::string& outputPath,
                         int pauseMs) {
    auto run = ResolveSystemTool(program, parameters, "");
    if (!run || outputPath.empty()) return -1;
    run->outputFile = outputPath;
    const pid_t pid = StartHostProcess(*run);
    if (pid < 0) return -1;
    return WaitDispatching(pid, pauseMs);
}

}  // namespace wavenest
