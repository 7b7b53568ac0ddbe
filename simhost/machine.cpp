#include "simhost/machine.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace simhost {

std::int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::string MachineDirFromEnvironment() {
    const char* dir = std::getenv("WAVENEST_HOST");
    return dir ? std::string(dir) : std::string();
}

MachineLock::MachineLock(const std::string& dir, bool exclusive) {
    fd_ = ::open((dir + "/" + lockFile).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) return;
    while (::flock(fd_, exclusive ? LOCK_EX : LOCK_SH) != 0) {
        if (errno != EINTR) {
            ::close(fd_);
            fd_ = -1;
            return;
        }
    }
}

MachineLock::~MachineLock() {
    if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

std::optional<Json> LoadMachine(const std::string& dir, std::string* error) {
    const std::string path = dir + "/" + machineFile;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "no machine at " + dir + " (run: simhost init " + dir + ")";
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    Json machine = Json::parse(text.str(), nullptr, false);
    if (machine.is_discarded() || !machine.is_object()) {
        if (error) *error = path + " is damaged";
        return std::nullopt;
    }
    return machine;
}

bool SaveMachine(const std::string& dir, const Json& machine, std::string* error) {
    const std::string path = dir + "/" + machineFile;
    const std::string temp = path + ".tmp." + std::to_string(::getpid());
    const std::string text = machine.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool ok = fd >= 0;
    if (ok) {
        std::size_t done = 0;
        while (ok && done < text.size()) {
            const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
            if (n < 0 && errno == EINTR) continue;
            ok = n > 0;
            if (ok) done += static_cast<std::size_t>(n);
        }
        ok = ::fsync(fd) == 0 && ok;
        ok = ::close(fd) == 0 && ok;
    }
    if (ok) ok = std::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        std::remove(temp.c_str());
        if (error) *error = "cannot write " + path;
    }
    return ok;
}

std::optional<Json> ReadMachine(const std::string& dir, std::string* error) {
    MachineLock lock(dir, false);
    return LoadMachine(dir, error);
}

bool UpdateMachine(const std::string& dir, const std::function<bool(Json&)>& change, std::string* error) {
    MachineLock lock(dir, true);
    if (!lock.Held()) {
        if (error) *error = "cannot lock the machine at " + dir;
        return false;
    }
    auto machine = LoadMachine(dir, error);
    if (!machine) return false;
    if (!change(*machine)) return true;
    return SaveMachine(dir, *machine, error);
}

bool Switch(const Json& machine, const char* name) {
    // A program started with the "runas" verb runs elevated whatever the machine's default.
    if (std::string(name) == "elevated") {
        const char* elevated = std::getenv("WAVENEST_ELEVATED");
        if (elevated && std::string(elevated) == "1") return true;
    }
    const auto switches = machine.find("switches");
    if (switches == machine.end() || !switches->is_object()) return false;
    const auto value = switches->find(name);
    return value != switches->end() && value->is_boolean() && value->get<bool>();
}

namespace {
const Json& HostedOf(const Json& machine) { return Member(machine, "hostedNetwork"); }

std::int64_t Number(const Json& object, const char* key, std::int64_t otherwise) {
    const auto it = object.find(key);
    return it != object.end() && it->is_number() ? it->get<std::int64_t>() : otherwise;
}
}  // namespace

bool HostedNetworkAvailable(const Json& machine) {
    return Switch(machine, "hostedNetworkSupported") && Switch(machine, "wirelessInterface") &&
           Switch(machine, "serviceRunning") && Text(HostedOf(machine), "mode") == "Allowed";
}

bool HostedNetworkStarted(const Json& machine) {
    return HostedNetworkAvailable(machine) && Text(HostedOf(machine), "status") == "Started";
}

std::vector<ClientView> JoinedClients(const Json& machine, std::int64_t sinceStartMs, std::size_t maxClients) {
    std::vector<ClientView> out;
    const auto clients = machine.find("clients");
    if (clients == machine.end() || !clients->is_array()) return out;
    for (const auto& client : *clients) {
        if (out.size() >= maxClients) break;
        if (!client.is_object()) continue;
        if (sinceStartMs < Number(client, "joinAfterMs", 0)) continue;
        ClientView view;
        view.mac = Text(client, "mac");
        for (auto& c : view.mac) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // The device tells its name in the request that gets it its address.
        if (sinceStartMs >= Number(client, "ipAfterMs", 0)) {
            view.ip = Text(client, "ip");
            view.name = Text(client, "name");
        }
        out.push_back(view);
    }
    return out;
}

std::vector<ClientView> AssociatedClients(const Json& machine, std::int64_t nowMs) {
    if (!HostedNetworkStarted(machine)) return {};
    const std::int64_t since = nowMs - Number(HostedOf(machine), "startedAtMs", nowMs);
    return JoinedClients(machine, since, static_cast<std::size_t>(-1));
}

std::string Text(const Json& object, const char* key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

const Json& Member(const Json& object, const char* key) {
    static const Json empty = Json::object();
    const auto it = object.find(key);
    return it != object.end() && it->is_object() ? *it : empty;
}

void WriteAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;  // a closed pipe: the reader went away
        done += static_cast<std::size_t>(n);
    }
}

void AppendJournal(const std::string& dir, const std::string& line, std::int64_t startMs, std::int64_t endMs,
                   int exitStatus, const std::string& program) {
    Json record = {{"start", startMs}, {"end", endMs}, {"exit", exitStatus}, {"line", line}, {"pid", ::getpid()}};
    if (!program.empty()) record["program"] = program;
    const std::string text = record.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
    const int fd = ::open((dir + "/" + journalFile).c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return;
    ::flock(fd, LOCK_EX);
    WriteAll(fd, text);
    ::close(fd);
}

void StopHostedNetwork(Json& machine) {
    if (!machine.contains("hostedNetwork") || !machine["hostedNetwork"].is_object()) return;
    machine["hostedNetwork"]["status"] = "Not started";
    machine["hostedNetwork"]["startedAtMs"] = 0;
}

Json MachineFromProfile(const Json& profile) {
    Json machine = DefaultProfile();
    machine.merge_patch(profile);
    if (!machine.contains("sharing") || !machine["sharing"].is_array()) machine["sharing"] = Json::array();
    if (!machine.contains("answers") || !machine["answers"].is_array()) machine["answers"] = Json::array();
    machine.erase("registry");
    return machine;
}

}  // namespace simhost
