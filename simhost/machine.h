#pragma once
// One simulated Windows computer lives in a folder:
//   machine.json  the profile's switches and the running state (hosted network,
//                 connections, clients, sharing, canned answers)
//   registry.reg  the registry store shared with the program
//   journal.log   one line per command any tool ran
//   AppData/      the user's application data folder
//   bin/          links named after the Windows tools, all to the simhost binary
// Several tool processes run at once (a pipeline), so every change of
// machine.json happens under an exclusive lock and lands by rename.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace simhost {

using Json = nlohmann::json;

inline constexpr const char* machineFile = "machine.json";
inline constexpr const char* registryFile = "registry.reg";
inline constexpr const char* journalFile = "journal.log";
inline constexpr const char* lockFile = "machine.lock";

std::int64_t NowMs();

// The machine folder named by WAVENEST_HOST, or empty when it is not set.
std::string MachineDirFromEnvironment();

// Holds an flock on the machine's lock file for its lifetime.
class MachineLock {
public:
    MachineLock(const std::string& dir, bool exclusive);
    ~MachineLock();
    MachineLock(const MachineLock&) = delete;
    MachineLock& operator=(const MachineLock&) = delete;
    bool Held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

// Reads machine.json. Empty with a reason in *error when it is missing or damaged.
std::optional<Json> LoadMachine(const std::string& dir, std::string* error);
// Writes machine.json through a temporary file and a rename. Call under an exclusive lock.
bool SaveMachine(const std::string& dir, const Json& machine, std::string* error);

// Loads under a shared lock.
std::optional<Json> ReadMachine(const std::string& dir, std::string* error);
// Loads, lets change() edit the state, and saves when it returns true, all
// under one exclusive lock. False (with *error) when the machine cannot be read or written.
bool UpdateMachine(const std::string& dir, const std::function<bool(Json&)>& change, std::string* error);

// The built-in profile (a Windows 10 laptop) and its registry as .reg text.
Json DefaultProfile();
std::string DefaultRegistryText();

// A profile completed into a fresh machine state.
Json MachineFromProfile(const Json& profile);

// Derived views of the state at a moment.
bool HostedNetworkAvailable(const Json& machine);  // supported, interface present, mode allowed
bool HostedNetworkStarted(const Json& machine);
struct ClientView {
    std::string mac;   // lower case, colons
    std::string ip;    // empty until the client has an address
    std::string name;  // the device's name; learnt with its address, empty until then
};
std::vector<ClientView> AssociatedClients(const Json& machine, std::int64_t nowMs);
// The machine's clients that have joined a network started `sinceStartMs` ago
// (each client's joinAfterMs and ipAfterMs count from the start), at most
// `maxClients` of them in the list's order.
std::vector<ClientView> JoinedClients(const Json& machine, std::int64_t sinceStartMs, std::size_t maxClients);

// Stops the hosted network (status only; settings stay).
void StopHostedNetwork(Json& machine);

bool Switch(const Json& machine, const char* name);

// Damage-tolerant reading of the state: the text at `key`, empty when it is
// missing or not text; the object at `key`, an empty one when it is missing
// or not an object.
std::string Text(const Json& object, const char* key);
const Json& Member(const Json& object, const char* key);

// Writes all of `bytes` to the descriptor; stops at a closed pipe (the
// reader went away) or any other failure.
void WriteAll(int fd, const std::string& bytes);

// Journal: one JSON object per line (start ms, end ms, exit status, line,
// and "program", the executable's full path, for a tool's run).
void AppendJournal(const std::string& dir, const std::string& line, std::int64_t startMs, std::int64_t endMs,
                   int exitStatus, const std::string& program = std::string());

}  // namespace simhost
