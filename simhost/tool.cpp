#include "simhost/tool.h"

#include "app/windows_command_line.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <optional>
#include <thread>

namespace simhost {

std::string Crlf(const std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
        out += text[i];
    }
    return out;
}

void Out(const std::string& text) { WriteAll(1, Crlf(text)); }
void Err(const std::string& text) { WriteAll(2, Crlf(text)); }
void OutRaw(const std::string& bytes) { WriteAll(1, bytes); }

bool SameText(const std::string& a, const std::string& b) { return Lower(a) == Lower(b); }

std::string Lower(std::string text) {
    for (auto& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

namespace {
struct CannedAnswer {
    bool replaces = false;  // false: only a delay, then the tool runs as usual
    int exitStatus = 0;
    std::string out;
    std::string err;
    std::int64_t delayMs = 0;
};

// Finds the first answer whose prefix starts the line, and counts one use.
std::optional<CannedAnswer> TakeAnswer(const std::string& dir, const std::string& line) {
    std::optional<CannedAnswer> found;
    std::string error;
    UpdateMachine(
        dir,
        [&](Json& machine) {
            auto& answers = machine["answers"];
            if (!answers.is_array()) return false;
            for (std::size_t i = 0; i < answers.size(); ++i) {
                const Json& a = answers[i];
                const std::string prefix = a.value("prefix", std::string());
                if (line.compare(0, prefix.size(), prefix) != 0) continue;
                CannedAnswer answer;
                answer.replaces = a.contains("exit");
                answer.exitStatus = a.value("exit", 0);
                answer.out = a.value("stdout", std::string());
                answer.err = a.value("stderr", std::string());
                answer.delayMs = a.value("delayMs", std::int64_t{0});
                found = answer;
                if (a.contains("times")) {
                    const int left = a.value("times", 1) - 1;
                    if (left <= 0)
                        answers.erase(i);
                    else
                        answers[i]["times"] = left;
                    return true;
                }
                return false;
            }
            return false;
        },
        &error);
    return found;
}
}  // namespace

int RunTool(const std::string& name, const std::string& rest, ToolBody body, const std::string& program) {
    const std::int64_t start = NowMs();
    ToolCall call{name, rest, MachineDirFromEnvironment()};
    if (call.machineDir.empty()) {
        Err(name + ": no simulated machine: WAVENEST_HOST is not set (eval \"$(simhost env DIR)\")\n");
        return 1;
    }
    std::string error;
    if (!ReadMachine(call.machineDir, &error)) {
        Err(name + ": " + error + "\n");
        return 1;
    }
    int status = 0;
    // A machine.json that parses but holds a value of the wrong type (a text
    // where a number belongs, say) is a damaged machine: reported like one
    // that does not parse, never an abort.
    try {
        const auto answer = TakeAnswer(call.machineDir, call.Line());
        if (answer && answer->delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(answer->delayMs));
        if (answer && answer->replaces) {
            OutRaw(answer->out);
            WriteAll(2, answer->err);
            status = answer->exitStatus;
        } else {
            status = body(call);
        }
    } catch (const Json::exception& damage) {
        Err(name + ": the simulated machine is damaged: " + call.machineDir + "/" + machineFile + ": " +
            damage.what() + "\n");
        status = 1;
    }
    AppendJournal(call.machineDir, call.Line(), start, NowMs(), status, program);
    return status;
}

}  // namespace simhost
