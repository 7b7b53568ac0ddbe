// A whole Start on the simulated host, from the click on Start to the running
// status (hotspot running, the status and security queries answered, the main
// queue empty), taken apart into the design's fixed pauses, the time some tool
// was running, and what is left: the program's own time. Then one client
// refresh, with the longest time the window did not answer (the longest gap
// between the ticks of a 5 ms probe timer).
//
//   xvfb-run -a -s "-screen 0 1024x768x24 -noreset" build/bench/hotspot_start [rounds [-v]]
//
// The tools' time is the union of the intervals in which a tool ran: the
// commands as the engine saw them (from just after the child was created to
// the moment its end was reported) and every line of the simulated host's
// journal (which adds the scripts run with RunAndWait). What remains holds the
// queue handling, the result handlers, the window updates and process creation.
// The Stop after each round is timed too, with its longest stall.
// The pauses are the sequences' and the result handlers' (4000, 330 and 1000 ms),
// measured through the window's sleeper, plus RunAndWait's designed pause
// after each script (counted from the journal, see ScriptPausesWithin).
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/evtloop.h>
#include <wx/init.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include "system/system_operations.h"
#include "engine/timing_log.h"
#include "tests/gui/frame_probe.h"

namespace {

using Clock = std::chrono::steady_clock;

double SteadyMs() {
    return std::chrono::duration<double, std::milli>(Clock::now().time_since_epoch()).count();
}

double EpochMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Runs the event loop until `done` holds or the time is up.
class Waiter : public wxTimer {
public:
    Waiter(wxEventLoopBase& loop, std::function<bool()> done) : loop_(loop), done_(std::move(done)) {}
    void Notify() override {
        if (done_()) loop_.Exit(0);
    }

private:
    wxEventLoopBase& loop_;
    std::function<bool()> done_;
};

bool RunUntil(const std::function<bool()>& done, int timeoutMs) {
    const double deadline = SteadyMs() + timeoutMs;
    bool ok = false;
    wxEventLoop loop;
    Waiter waiter(loop, [&] {
        ok = done();
        return ok || SteadyMs() > deadline;
    });
    waiter.Start(1);
    loop.Run();
    waiter.Stop();
    return ok;
}

// The longest gap between two ticks: how long the window did not answer.
class ResponsivenessProbe : public wxTimer {
public:
    void Reset() {
        last_ = SteadyMs();
        longest_ = 0;
    }
    void Notify() override {
        const double now = SteadyMs();
        longest_ = std::max(longest_, now - last_);
        last_ = now;
    }
    double Longest() {
        Notify();
        return longest_;
    }

private:
    double last_ = 0;
    double longest_ = 0;
};

void Click(wxWindow* control) {
    wxCommandEvent event(wxEVT_BUTTON, control->GetId());
    event.SetEventObject(control);
    control->GetEventHandler()->ProcessEvent(event);
}

struct Interval {
    double from, to;  // epoch ms
};

double UnionWithin(std::vector<Interval> intervals, double from, double to) {
    for (auto& i : intervals) {
        i.from = std::max(i.from, from);
        i.to = std::min(i.to, to);
    }
    std::sort(intervals.begin(), intervals.end(), [](const Interval& a, const Interval& b) { return a.from < b.from; });
    double total = 0, reach = from;
    for (const auto& i : intervals) {
        if (i.to <= i.from) continue;
        const double start = std::max(i.from, reach);
        if (i.to > start) total += i.to - start;
        reach = std::max(reach, i.to);
    }
    return total;
}

struct JournalLine {
    Interval when;
    std::string command;
};

std::vector<JournalLine> Journal(const std::string& simhost, const std::string& machine) {
    std::vector<JournalLine> out;
    const std::string command = "'" + simhost + "' journal '" + machine + "'";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return out;
    char line[4096];
    while (std::fgets(line, sizeof line, pipe)) {
        double start = 0, end = 0;
        int consumed = 0;
        if (std::sscanf(line, "%lf\t%lf\t%*d\t%n", &start, &end, &consumed) < 2) continue;
        std::string command = line + consumed;
        while (!command.empty() && (command.back() == '\n' || command.back() == '\r')) command.pop_back();
        out.push_back({{start, end}, command});
    }
    ::pclose(pipe);
    return out;
}

std::vector<Interval> JournalIntervals(const std::vector<JournalLine>& journal) {
    std::vector<Interval> out;
    for (const auto& line : journal) out.push_back(line.when);
    return out;
}

// RunAndWait pauses after each script by design: 250 ms after the connection
// script that refreshes the list before sharing, 10 ms after the sharing
// script. Counted from the scripts' own journal lines in the interval.
double ScriptPausesWithin(const std::vector<JournalLine>& journal, double from, double to) {
    double total = 0;
    for (const auto& line : journal) {
        if (line.when.from < from || line.when.to > to) continue;
        if (line.command.rfind("cscript", 0) != 0 && line.command.rfind("wscript", 0) != 0) continue;
        if (line.command.find("lconn.vbs") != std::string::npos) total += 250;
        if (line.command.find("ics.vbs") != std::string::npos) total += 10;
    }
    return total;
}

// The engine's start/end pairs, moved to the epoch clock.
std::vector<Interval> EngineIntervals(const std::string& logPath, double steadyToEpoch) {
    std::vector<Interval> out;
    std::ifstream in(logPath);
    double ms = 0;
    std::string kind, queue, id;
    double started = -1;
    while (in >> ms >> kind >> queue >> id) {
        if (queue != "main") continue;
        if (kind == "start") started = ms;
        if (kind == "end" && started >= 0) {
            out.push_back({started + steadyToEpoch, ms + steadyToEpoch});
            started = -1;
        }
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const bool verbose = argc > 2 && std::string(argv[2]) == "-v";  // lists each start's commands
    namespace fs = std::filesystem;
    const fs::path buildDir = fs::canonical("/proc/self/exe").parent_path().parent_path();
    const std::string simhost = (buildDir / "simhost").string();
    if (!fs::exists(simhost)) {
        std::fprintf(stderr, "no simulated host at %s\n", simhost.c_str());
        return 2;
    }
    char folderPattern[] = "/tmp/wavenest-start-bench-XXXXXX";
    if (!::mkdtemp(folderPattern)) return 1;
    const std::string folder = folderPattern;
    const std::string machine = folder + "/machine";
    if (std::system(("'" + simhost + "' init '" + machine + "' >/dev/null").c_str()) != 0) return 1;
    const std::string path = machine + "/bin:" + (std::getenv("PATH") ? std::getenv("PATH") : "");
    ::setenv("PATH", path.c_str(), 1);
    ::setenv("WAVENEST_HOST", machine.c_str(), 1);
    ::setenv("AppData", (machine + "/AppData").c_str(), 1);
    const std::string logPath = folder + "/engine.log";
    ::setenv(wavenest::engineLogVariable, logPath.c_str(), 1);

    wxApp::SetInstance(new wxApp);
    int wxArgc = 1;
    if (!wxEntryStart(wxArgc, argv)) {
        std::fprintf(stderr, "the toolkit cannot start (run under xvfb-run)\n");
        return 2;
    }
    wxTheApp->CallOnInit();

    int status = 0;
    {
        auto* frame = new WavenestFrame(nullptr);
        Probe(frame).files().programFolder = folder + "/";
        frame->Show();
        // Only the work being measured runs: no tick, no automatic refresh.
        Probe(frame).secondTimer().Stop();
        Probe(frame).settings().autoRefreshClients = false;
        double pausedMs = 0;
        Probe(frame).engine().sleep = [&](unsigned long ms) {
            pausedMs += static_cast<double>(ms);
            wavenest::PauseDispatching(static_cast<int>(ms));
        };
        int boxes = 0;
        Probe(frame).messageBox() = [&](const wxString& text, const wxString&) {
            ++boxes;
            std::fprintf(stderr, "message box: %s\n", text.utf8_string().c_str());
        };
        ResponsivenessProbe probe;
        probe.Start(5);

        const auto queueDone = [frame] {
            const auto& q = Probe(frame).engine().mainQueue;
            return q.lastIndex < 0 && q.Idle();
        };
        if (!RunUntil([&] { return queueDone() && Ui(frame).configurationPage->startButton->IsEnabled(); }, 30000))
            std::fprintf(stderr, "note: the inspection did not enable Start; starting anyway\n");

        Ui(frame).configurationPage->networkName->ChangeValue("Cafe_Net");
        Ui(frame).configurationPage->password->ChangeValue("a&b|c(d)e!");
        const int ethernet = Ui(frame).configurationPage->sharedConnection->FindString("Ethernet");
        if (ethernet != wxNOT_FOUND)
            Ui(frame).configurationPage->sharedConnection->SetSelection(ethernet);
        else if (Ui(frame).configurationPage->sharedConnection->GetCount() > 0)
            Ui(frame).configurationPage->sharedConnection->SetSelection(0);
        else
            std::fprintf(stderr, "note: no connection to choose\n");

        std::printf("%-6s %10s %10s %10s %12s %14s\n", "round", "total", "pauses", "tools", "own time", "longest stall");
        for (int round = 0; round < rounds && status == 0; ++round) {
            const double steadyToEpoch = EpochMs() - SteadyMs();
            pausedMs = 0;
            probe.Reset();
            const double from = EpochMs();
            Click(Ui(frame).configurationPage->startButton);
            const bool running = RunUntil(
                [&] { return Probe(frame).hotspot().state == wavenest::HotspotState::running && queueDone(); }, 60000);
            const double to = EpochMs();
            const double stall = probe.Longest();
            if (!running) {
                std::fprintf(stderr, "the hotspot did not come up (status row %d)\n", Probe(frame).statusLine().row);
                status = 1;
                break;
            }
            const std::vector<JournalLine> journal = Journal(simhost, machine);
            if (verbose)
                for (const auto& line : journal)
                    if (line.when.from >= from && line.when.to <= to)
                        std::printf("    %8.1f %7.1f  %s\n", line.when.from - from, line.when.to - line.when.from,
                                    line.command.c_str());
            std::vector<Interval> busy = JournalIntervals(journal);
            const std::vector<Interval> engineRuns = EngineIntervals(logPath, steadyToEpoch);
            busy.insert(busy.end(), engineRuns.begin(), engineRuns.end());
            const double tools = UnionWithin(busy, from, to);
            const double total = to - from;
            const double pauses = pausedMs + ScriptPausesWithin(journal, from, to);
            std::printf("start%-1d %8.1f ms %7.0f ms %7.1f ms %9.1f ms %11.1f ms\n", round + 1, total, pauses,
                        tools, total - pauses - tools, stall);

            // One client refresh while the hotspot runs.
            pausedMs = 0;
            probe.Reset();
            const double refreshFrom = EpochMs();
            frame->LoadClients();
            RunUntil([&] { return !frame->ClientsRefreshBusy(); }, 30000);
            const double refreshTo = EpochMs();
            const double refreshStall = probe.Longest();
            const double refreshTools =
                UnionWithin(JournalIntervals(Journal(simhost, machine)), refreshFrom, refreshTo);
            std::printf("refresh%-1d %7.1f ms %7.0f ms %7.1f ms %9.1f ms %11.1f ms\n", round + 1,
                        refreshTo - refreshFrom, pausedMs, refreshTools,
                        refreshTo - refreshFrom - pausedMs - refreshTools, refreshStall);

            pausedMs = 0;
            probe.Reset();
            const double stopFrom = EpochMs();
            Click(Ui(frame).configurationPage->stopButton);
            if (!RunUntil([&] { return Probe(frame).hotspot().state == wavenest::HotspotState::none && queueDone(); },
                          30000)) {
                std::fprintf(stderr, "the hotspot did not stop\n");
                status = 1;
            }
            const double stopTo = EpochMs();
            const double stopStall = probe.Longest();
            const double stopTools = UnionWithin(JournalIntervals(Journal(simhost, machine)), stopFrom, stopTo);
            std::printf("stop%-1d %9.1f ms %7.0f ms %7.1f ms %9.1f ms %11.1f ms\n", round + 1, stopTo - stopFrom,
                        pausedMs, stopTools, stopTo - stopFrom - pausedMs - stopTools, stopStall);
        }
        if (boxes) std::printf("%d message box(es) shown\n", boxes);
        probe.Stop();
        delete frame;
    }
    wxTheApp->OnExit();
    wxEntryCleanup();
    ::sleep(1);  // a script the exit work started detached may still use the machine
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    return status;
}
