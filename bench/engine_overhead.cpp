// The command engine's own time between one command's end and the next one's
// start: runs rounds of nine trivial commands ("true") through the main queue
// with the engine's timing log on, then reads the log back.
//
//   xvfb-run -a build/bench/engine_overhead [rounds] [command line]
//
// Another command line (for example "cmd /c netsh wlan show hostednetwork"
// on a simulated machine's PATH) measures against real tools; the first
// result is printed then.
//
// A gap runs from the moment the toolkit reports a child's end to the moment
// the next child has been created: draining, the queue advance, the
// result handlers (empty here) and the process start. The design's fixed pauses do
// not occur for these operation IDs.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/init.h>
#include <wx/timer.h>

#include "ui/command_engine.h"
#include "engine/operation_ids.h"

namespace {

constexpr int commandsPerRound = 9;

struct NoHandler {
    int results = 0;
    bool show = false;
    void OnResult(const std::string& id, const wavenest::CommandResult& r) {
        if (show && results == 0)
            std::printf("first result: %s, exit %d\n--- output\n%s--- errors\n%s---\n", id.c_str(), r.exitStatus,
                        r.output.c_str(), r.errors.c_str());
        ++results;
    }
    // The entry `id` whose failure, or whose sequence's end, is counted.
    wavenest::QueuedCommand Entry(const std::string& line, const std::string& id) {
        wavenest::QueuedCommand entry(line, id);
        const std::string resultId = entry.IsEnd() ? line : id;
        (entry.IsEnd() ? entry.onEnd : entry.onFailure) = [this, resultId](const wavenest::CommandResult& r) {
            OnResult(resultId, r);
        };
        return entry;
    }
};

class IdleWatch : public wxTimer {
public:
    IdleWatch(wxEventLoopBase& loop, wavenest::CommandEngine& engine) : loop_(loop), engine_(engine) {}
    void Notify() override {
        if (engine_.StartedProcessCount(engine_.mainQueue) == 0) loop_.Exit();
    }

private:
    wxEventLoopBase& loop_;
    wavenest::CommandEngine& engine_;
};

struct Event {
    double ms;
    std::string kind;
};

double Percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    const std::size_t i = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    return values[i];
}

void Report(const char* what, const std::vector<double>& values) {
    if (values.empty()) {
        std::printf("%-34s no samples\n", what);
        return;
    }
    double sum = 0;
    for (double v : values) sum += v;
    std::printf("%-34s n=%zu  median %.3f ms  mean %.3f ms  p95 %.3f ms  max %.3f ms\n", what, values.size(),
                Percentile(values, 0.5), sum / static_cast<double>(values.size()), Percentile(values, 0.95),
                *std::max_element(values.begin(), values.end()));
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 40;
    const std::string line = argc > 2 ? argv[2] : "true";
    char logPath[] = "/tmp/wavenest-engine-bench-XXXXXX";
    const int fd = ::mkstemp(logPath);
    if (fd < 0) return 1;
    ::close(fd);
    ::setenv(wavenest::engineLogVariable, logPath, 1);

    wxApp::SetInstance(new wxApp);
    int wxArgc = 1;
    if (!wxEntryStart(wxArgc, argv)) {
        std::fprintf(stderr, "the toolkit cannot start (run under xvfb-run)\n");
        return 2;
    }
    wxTheApp->CallOnInit();
    {
        NoHandler handler;
        handler.show = argc > 2;
        wavenest::CommandEngine engine([](unsigned long) {});
        for (int r = 0; r < rounds; ++r) {
            for (int i = 0; i < commandsPerRound; ++i) wavenest::Enqueue(engine.mainQueue, handler.Entry(line, "BENCH"));
            wavenest::Enqueue(engine.mainQueue, handler.Entry("BENCH", wavenest::opEnd));
            engine.LaunchHead(engine.mainQueue);
            wxEventLoop loop;
            IdleWatch watch(loop, engine);
            watch.Start(1);
            loop.Run();
            watch.Stop();
        }
        std::printf("rounds %d x %d commands, %d results\n", rounds, commandsPerRound, handler.results);
    }
    wxTheApp->OnExit();
    wxEntryCleanup();

    std::vector<Event> events;
    std::ifstream in(logPath);
    double ms = 0;
    std::string kind, queue, id;
    while (in >> ms >> kind >> queue >> id) events.push_back({ms, kind});
    ::unlink(logPath);

    // Each round logs start, end, start, end, ...; a round whose order is off
    // (a child reported ended from inside its own start) is left out.
    std::vector<double> gaps, runs;
    for (std::size_t r = 0; r + 2 * commandsPerRound <= events.size(); r += 2 * commandsPerRound) {
        bool ordered = true;
        for (int i = 0; i < 2 * commandsPerRound; ++i)
            ordered = ordered && events[r + i].kind == (i % 2 == 0 ? "start" : "end");
        if (!ordered) continue;
        for (int i = 0; i < commandsPerRound; ++i) {
            runs.push_back(events[r + 2 * i + 1].ms - events[r + 2 * i].ms);
            if (i + 1 < commandsPerRound) gaps.push_back(events[r + 2 * i + 2].ms - events[r + 2 * i + 1].ms);
        }
    }
    Report("engine time, end -> next start", gaps);
    Report("child time, start -> end reported", runs);
    return 0;
}
