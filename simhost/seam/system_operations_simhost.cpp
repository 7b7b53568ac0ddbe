// The system operations on the simulated Windows host: the machine is the
// folder named by WAVENEST_HOST; its registry is the file store there, its
// switches (elevation, Windows version) are in machine.json.
#include "simhost/seam/system_operations_simhost.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>
#include <vector>

#include "app/no_case.h"
#include "app/shared_profile.h"
#include "simhost/registry_store.h"
#include "simhost/simulated_code_pages.h"
#include "system/system_operations.h"
#include "app/utf16.h"
#include "simhost/display_language.h"
#include "simhost/mobile_hotspot.h"
#include "simhost/wlan_facts.h"
#include "simhost/wlan_settings.h"

// Answers the program's registry, process, text and network requests from a folder on disk instead
// of a real Windows system. Registry calls put keys under the local machine root and open the
// store anew, so an open key is just a remembered path and holds no lock between calls. Shell runs
// go from verb and file name to a resolved program and then to a spawned child, with elevation
// handed down through an environment variable. Hotspot changes first wait for a simulated answer
// and touch the machine only if it comes within the deadline. The wait function and that deadline
// are the file's own mutable state; other settings are read from the environment or the machine
// folder at each call.
extern char** environ;

namespace wavenest {

namespace {

constexpr const char* machineRoot = "HKEY_LOCAL_MACHINE\\";
constexpr std::size_t readBufferBytes = 1024;

// Callers pass paths without a root, so "SOFTWARE\Wavenest" becomes
// "HKEY_LOCAL_MACHINE\SOFTWARE\Wavenest". A path that already names a root would get a second one.
std::string Rooted(const std::string& keyPath) { return machineRoot + keyPath; }

// The path is looked up at each call, so a change of the host variable takes effect with the next
// operation. Empty when no host is set; callers must turn that into their own failure answer.
std::optional<RegistryStore> MachineRegistry() {
    auto path = SimulatedRegistryPath();
    if (!path) return std::nullopt;
    return RegistryStore(*path);
}

// Lays the text out as UTF-16 little-endian, low byte first, followed by two zero bytes per
// terminator. "A" with one terminator gives 41 00 00 00; with two, as a multi-string needs at its
// end, 41 00 00 00 00 00.
std::vector<std::uint8_t> Utf16Bytes(const std::string& text, int terminators) {
    std::vector<std::uint8_t> data;
    for (char16_t u : Utf8ToUtf16(text)) {
        data.push_back(static_cast<std::uint8_t>(u & 0xFF));
        data.push_back(static_cast<std::uint8_t>(u >> 8));
    }
    data.insert(data.end(), static_cast<std::size_t>(terminators) * 2, 0);
    return data;
}

// Returns 1 when the value was stored, 0 when there is no host, the key does not exist or the path
// is bad, and -1 when the store itself failed, for example damaged or not lockable. The key is not
// created here, so callers must create it first.
int WriteValue(const std::string& keyPath, const std::string& valueName, std::uint32_t type,
               std::vector<std::uint8_t> data) {
    auto store = MachineRegistry();
    if (!store) return 0;
    const RegistryValue value{valueName, type, std::move(data)};
    const RegistryStatus status = store->SetValue(Rooted(keyPath), value);
    if (status == RegistryStatus::ok) return 1;
    return status == RegistryStatus::keyNotFound || status == RegistryStatus::badPath ? 0 : -1;
}

// Folds the store's statuses into the few the callers know. A missing value, a key that still has
// subkeys, a bad path and a damaged store all come out as failed.
RegistryResult ToResult(RegistryStatus status) {
    switch (status) {
        case RegistryStatus::ok: return RegistryResult::ok;
        case RegistryStatus::keyNotFound: return RegistryResult::notFound;
        case RegistryStatus::noMoreItems: return RegistryResult::noMoreItems;
        default: return RegistryResult::failed;
    }
}

// The machine's switches; absent file or keys answer yes.
bool MachineSwitch(const char* name, int& number, bool& flag) {
    auto host = SimulatedHostFolder();
    if (!host) return false;
    std::ifstream in(*host + "/machine.json");
    if (!in) return false;
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions turned off, malformed text yields a discarded value, which the next line
    // treats like a missing file.
    const auto json = nlohmann::json::parse(text.str(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) return false;
    const auto switches = json.find("switches");
    if (switches == json.end() || !switches->is_object()) return false;
    const auto value = switches->find(name);
    if (value == switches->end()) return false;
    if (value->is_boolean()) {
        flag = value->get<bool>();
        return true;
    }
    if (value->is_number_integer()) {
        number = value->get<int>();
        return true;
    }
    return false;
}

// Only the text is lower-cased, so the suffix must be given in lower case: "RUN.BAT" matches
// ".bat" but never ".BAT". The length test comes first because the subtraction would wrap around
// for a shorter text.
bool EndsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() && ToLowerAscii(text.substr(text.size() - suffix.size())) == suffix;
}

// The regular-file test is needed because directories usually carry the execute bit too and would
// pass the access check alone.
bool IsExecutableFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

}  // namespace

// ---- Registry values -------------------------------------------------------

std::string ReadRegistryString(const std::string& keyPath, const std::string& valueName) {
    auto store = MachineRegistry();
    if (!store) return "ERR0R";
    RegistryValue value;
    if (store->GetValue(Rooted(keyPath), valueName, value) != RegistryStatus::ok) return "ERR0R";
    if (value.data.size() > readBufferBytes) return "ERR0R";  // more data than the buffer offers
    // A zero-filled buffer with room for one more NUL than is offered, so
    // that data filling the whole offer still ends.
    std::array<std::uint8_t, readBufferBytes + 2> buffer{};
    // An empty vector may hand out a null pointer, which memcpy must not be given even for zero
    // bytes.
    if (!value.data.empty()) std::memcpy(buffer.data(), value.data.data(), value.data.size());
    std::u16string units;
    // Reads up to the first NUL, so a multi-string yields just its first entry. Data of odd length
    // has its last byte paired with a zero from the buffer.
    for (std::size_t i = 0; i + 1 < buffer.size(); i += 2) {
        const char16_t u = static_cast<char16_t>(buffer[i] | (buffer[i + 1] << 8));
        if (u == 0) break;
        units += u;
    }
    return Utf16ToUtf8(units);
}

int WriteRegistryString(const std::string& keyPath, const std::string& valueName, const std::string& text) {
    return WriteValue(keyPath, valueName, regSz, Utf16Bytes(text, 1));
}

int WriteRegistryMultiString(const std::string& keyPath, const std::string& valueName, const std::string& text) {
    return WriteValue(keyPath, valueName, regMultiSz, Utf16Bytes(text, 2));
}

// The outcome is dropped on purpose: a missing host, key or value, or a store that cannot be
// written, goes unreported.
void DeleteRegistryValue(const std::string& keyPath, const std::string& valueName) {
    if (auto store = MachineRegistry()) (void)store->DeleteValue(Rooted(keyPath), valueName);
}

// ---- Registry keys ---------------------------------------------------------

void RegistryKey::Close() {
    open_ = false;
    path_.clear();
}

// Reports notFound only when the store could be read, the path is well formed and the key is
// absent. The earlier returns leave the key closed with its initial result. The access argument
// has no effect here.
RegistryKey RegistryKey::Open(const std::string& keyPath, RegistryAccess) {
    RegistryKey key;
    auto store = MachineRegistry();
    if (!store) return key;
    // The tree is loaded here rather than asking the store whether the key exists, since that yes
    // or no answer could not tell an unreadable store from a missing key.
    RegistryTree tree;
    const RegistryStatus status = store->Load(tree);
    if (status != RegistryStatus::ok) return key;
    const std::string rooted = Rooted(keyPath);
    if (SplitRegistryPath(rooted).empty()) return key;
    if (!tree.KeyExists(rooted)) {
        key.result_ = RegistryResult::notFound;
        return key;
    }
    key.open_ = true;
    key.result_ = RegistryResult::ok;
    key.path_ = rooted;
    return key;
}

RegistryKey RegistryKey::Create(const std::string& keyPath, RegistryAccess) {
    RegistryKey key;
    auto store = MachineRegistry();
    if (!store) return key;
    const std::string rooted = Rooted(keyPath);
    // One component would be the bare root, which cannot be created, and none means a bad path.
    // "SOFTWARE\Wavenest" splits into three with its root and passes.
    if (SplitRegistryPath(rooted).size() < 2) return key;
    const RegistryStatus status = store->CreateKey(rooted);
    key.result_ = ToResult(status);
    if (status == RegistryStatus::ok) {
        key.open_ = true;
        key.path_ = rooted;
    }
    return key;
}

// The index counts in the store as it is at this call, not in a snapshot. If the subkey at index 0
// is deleted between calls, the one that was at 1 is now at 0, so a loop that deletes while
// counting upwards skips keys.
RegistryResult RegistryKey::SubkeyName(std::uint32_t index, std::string& name) const {
    if (!open_) return RegistryResult::failed;
    auto store = MachineRegistry();
    if (!store) return RegistryResult::failed;
    const RegistryStatus status = store->SubkeyName(path_, index, name);
    // A key deleted while open fails its enumeration, as on Windows.
    return status == RegistryStatus::keyNotFound ? RegistryResult::failed : ToResult(status);
}

// Removes one key below this one and refuses if that key still has subkeys, so a tree must be
// deleted from the leaves up. That refusal comes back as failed, a missing subkey as notFound.
RegistryResult RegistryKey::DeleteSubkey(const std::string& subkeyPath) const {
    if (!open_) return RegistryResult::failed;
    auto store = MachineRegistry();
    if (!store) return RegistryResult::failed;
    if (subkeyPath.empty()) return RegistryResult::failed;
    return ToResult(store->DeleteKey(path_ + "\\" + subkeyPath));
}

// ---- Files and shell runs --------------------------------------------------

bool FileExists(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || S_ISDIR(info.st_mode)) return false;
    std::ifstream in(path, std::ios::binary);
    return static_cast<bool>(in);
}

std::string ExecutablePath() {
    std::array<char, 4096> buffer{};
    // readlink writes no terminating NUL, so the string is built from the returned length. An
    // error gives an empty string.
    const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    return n > 0 ? std::string(buffer.data(), static_cast<std::size_t>(n)) : std::string();
}

// An unset variable gives nothing, while one set to empty gives an empty string; callers can tell
// the two apart.
std::optional<std::string> EnvironmentVariable(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    return value ? std::optional<std::string>(value) : std::nullopt;
}

// Replaces an existing value. Children started later see the change, because their environment is
// copied from this process.
bool SetEnvironmentVariableTo(const std::string& name, const std::string& value) {
    return ::setenv(name.c_str(), value.c_str(), 1) == 0;
}

// A name with a slash is checked as it stands and never searched for. Otherwise the first
// executable match in PATH order wins.
std::optional<std::string> FindOnPath(const std::string& name) {
    if (name.empty()) return std::nullopt;
    if (name.find('/') != std::string::npos)
        return IsExecutableFile(name) ? std::optional<std::string>(name) : std::nullopt;
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    // The test is "<=" so that an empty last entry still counts. For "/a:" the second round starts
    // at 3, equal to the size, and yields an empty entry, which means the current folder.
    while (start <= dirs.size()) {
        std::size_t cut = dirs.find(':', start);
        if (cut == std::string::npos) cut = dirs.size();
        std::string dir = dirs.substr(start, cut - start);
        if (dir.empty()) dir = ".";
        const std::string candidate = dir + "/" + name;
        if (IsExecutableFile(candidate)) return candidate;
        start = cut + 1;
    }
    return std::nullopt;
}

// Turns a shell request into a program, its arguments and a folder, without starting anything.
// Nothing is returned for an unknown verb, a script that cannot be read, or a program or
// interpreter that is not found.
std::optional<HostProcess> ResolveShellRun(const std::string& verb, const std::string& file,
                                           const std::string& parameters, const std::string& directory) {
    const std::string v = ToLowerAscii(verb);
    if (!v.empty() && v != "open" && v != "runas") return std::nullopt;
    HostProcess run;
    // As on Windows, a run that names no folder runs in the system folder:
    // the machine's, where its tools are.
    run.directory = directory;
    struct stat info {};
    // The folder is filled in only if the caller named none and the machine has a "bin" directory.
    // Otherwise it may stay empty, and the child then keeps this process's current folder.
    if (const auto host = SimulatedHostFolder(); directory.empty() && host &&
                                                 ::stat((*host + "/bin").c_str(), &info) == 0 && S_ISDIR(info.st_mode))
        run.directory = *host + "/bin";
    run.elevated = v == "runas";
    const auto withParameters = [&](std::string line) {
        return parameters.empty() ? line : line + " " + parameters;
    };
    // Scripts need only be readable, not executable, because an interpreter runs them.
    if (EndsWith(file, ".bat") || EndsWith(file, ".cmd") || EndsWith(file, ".vbs")) {
        if (::access(file.c_str(), R_OK) != 0) return std::nullopt;
        // For "/t/a b.bat" with the parameter "x y" in quotes, the single argument is /s /c ""/t/a
        // b.bat" "x y"". A .vbs file gets only its own quotes and the parameters.
        const bool isBatch = !EndsWith(file, ".vbs");
        auto host = FindOnPath(isBatch ? "cmd" : "wscript");
        if (!host) return std::nullopt;
        run.program = *host;
        // A batch file runs the way Windows' process creation starts one: the
        // whole line in one more pair of quotes after "/s /c", which the
        // interpreter strips, so that a quoted file and quoted parameters
        // both survive.
        run.arguments = {isBatch ? "/s /c \"" + withParameters("\"" + file + "\"") + "\""
                                 : withParameters("\"" + file + "\"")};
        return run;
    }
    auto program = FindOnPath(file);
    // Lets a Windows name find a tool that has no extension: "netsh.exe" is tried as it is first,
    // then as "netsh".
    if (!program && EndsWith(file, ".exe")) program = FindOnPath(file.substr(0, file.size() - 4));
    if (!program) return std::nullopt;
    run.program = *program;
    // The parameters stay one unsplit argument, like a Windows command line, so the started
    // program has to split them itself.
    if (!parameters.empty()) run.arguments = {parameters};
    return run;
}

// Returns the child's process id, or -1 if it could not be started; the caller has to wait for the
// child. The program is not searched for on PATH, so it must already be a resolved path.
pid_t StartHostProcess(const HostProcess& run) {
    std::vector<std::string> env;
    // For an elevated run the inherited marker is left out before a fresh one is added, so it
    // appears once. The length 18 takes in the "=", so longer names with the same beginning are
    // kept. A run that is not elevated inherits whatever marker this process has.
    for (char** e = environ; e && *e; ++e)
        if (!run.elevated || std::strncmp(*e, "WAVENEST_ELEVATED=", 18) != 0) env.emplace_back(*e);
    if (run.elevated) env.emplace_back("WAVENEST_ELEVATED=1");

    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(run.program.c_str()));
    for (const auto& a : run.arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // These pointers reach into the strings of env, so they are collected only once that list is
    // complete; adding an entry later could move the strings and leave the pointers dangling.
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child sees end of input at once instead of reading what was meant for this process.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (!run.outputFile.empty())
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, run.outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
    // The actions run in the order they were added, so a relative output file is opened against
    // this process's folder before the child changes to its own.
    if (!run.directory.empty()) posix_spawn_file_actions_addchdir_np(&actions, run.directory.c_str());
    pid_t pid = -1;
    // posix_spawn returns the error number itself, and pid means something only when that is 0.
    const int rc = posix_spawn(&pid, run.program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

void RunDetached(const std::string& verb, const std::string& file, const std::string& parameters,
                 const std::string& directory) {
    auto run = ResolveShellRun(verb, file, parameters, directory);
    if (!run) return;
    // A shell that starts the program in the background and ends at once:
    // the program outlives us and nobody has to wait for it.
    HostProcess launcher = *run;
    launcher.program = "/bin/sh";
    // The shell takes the program as $0 and the rest as $@. Both are quoted, so spaces and quote
    // marks in them reach the program unchanged and are not read as shell syntax.
    launcher.arguments = {"-c", "\"$0\" \"$@\" &", run->program};
    launcher.arguments.insert(launcher.arguments.end(), run->arguments.begin(), run->arguments.end());
    // Only the short-lived shell is waited for, so it leaves no zombie behind. A signal can
    // interrupt the wait, hence the repeat on EINTR.
    const pid_t pid = StartHostProcess(launcher);
    if (pid < 0) return;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
}

// ---- Text of the system's 8-bit programs ------------------------------------

namespace {

// The machine's "ansiCodePage" switch; a machine without one, or with one the
// simulation lacks, has Western Windows' 1252.
int MachineAnsiCodePage() {
    int codePage = defaultAnsiCodePage;
    bool flag = false;
    if (!MachineSwitch("ansiCodePage", codePage, flag) || !IsSimulatedAnsiCodePage(codePage))
        return defaultAnsiCodePage;
    return codePage;
}

}  // namespace

std::string AnsiToUtf8(std::string_view bytes) { return CodePageToUtf8(MachineAnsiCodePage(), bytes); }

std::string Utf8ToAnsi(std::string_view text) { return Utf8ToCodePage(MachineAnsiCodePage(), text); }

// ---- The system ------------------------------------------------------------

bool IsElevated() {
    const char* elevated = std::getenv("WAVENEST_ELEVATED");
    if (elevated && std::strcmp(elevated, "1") == 0) return true;
    int number = 0;
    bool flag = true;
    return MachineSwitch("elevated", number, flag) ? flag : true;
}

// Major version 5 answers no and 6 answers yes. A machine that does not say counts as later.
bool IsWindowsVistaOrLater() {
    int major = 10;
    bool flag = true;
    return MachineSwitch("windowsMajor", major, flag) ? major > 5 : true;
}

std::string SystemErrorText(unsigned code) {
    const auto host = SimulatedHostFolder();
    if (!host) return std::string();
    const auto machine = simhost::ReadMachine(*host, nullptr);
    return machine ? simhost::SystemMessage(*machine, code) : std::string();
}

// Nothing is returned when there is no readable machine or when its switch says the wireless
// interface is missing, so callers see both cases alike.
std::optional<HostedNetworkFacts> QueryHostedNetworkFacts() {
    const auto host = SimulatedHostFolder();
    if (!host) return std::nullopt;
    const auto machine = simhost::ReadMachine(*host, nullptr);
    if (!machine || simhost::Switch(*machine, "wlanApiMissing")) return std::nullopt;
    return simhost::WlanFactsOf(*machine, simhost::NowMs());
}

// Enables the network, then sets name and peer limit, then the key, stopping at the first refusal
// and passing on its error and reason. Steps already made are not undone here, so a refused key
// leaves the new name in place.
HostedNetworkSetupResult SetUpHostedNetwork(const std::string& ssid, const std::string& key) {
    const auto host = SimulatedHostFolder();
    if (!host) return {};
    const auto machine = simhost::ReadMachine(*host, nullptr);
    if (!machine || simhost::Switch(*machine, "wlanApiMissing")) return {};
    const auto refused = [](const simhost::WlanChange& change) {
        return HostedNetworkSetupResult{HostedNetworkSetup::refused, change.error, change.reason};
    };
    // Read before the first change, so that a peer limit already configured is kept: with 8
    // clients configured, 8 is set again. An unconfigured network or a limit of 0 gets the
    // default.
    const auto facts = simhost::WlanFactsOf(*machine, simhost::NowMs());
    const unsigned maxPeers =
        facts.configured && facts.maxClients > 0 ? static_cast<unsigned>(facts.maxClients) : hostedNetworkDefaultPeers;
    if (const auto c = simhost::WlanSetHostedNetworkEnabled(*host, true); c.error) return refused(c);
    if (const auto c = simhost::WlanSetHostedNetworkConnection(*host, ssid, maxPeers); c.error) return refused(c);
    if (const auto c = simhost::WlanSetHostedNetworkKey(*host, key, true, true); c.error) return refused(c);
    return {HostedNetworkSetup::done, 0, 0};
}

// ---- The Mobile hotspot ------------------------------------------------------
// The simulated tethering manager answers after the machine's
// "mobileHotspotAnswerMs" (none by default); its change lands with the answer.

namespace {

void SleepFor(int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

// Held as a replaceable function so that a caller can stand in for the real sleep and not spend
// the time.
SimulatedAnswerWait answerWait = &SleepFor;

constexpr int defaultDeadlineMs = 30000;
int deadlineMs = defaultDeadlineMs;

// False when the answer would come after the deadline: the wait is given up
// then, and the change does not land.
bool AwaitTetheringAnswer() {
    int answerMs = 0;
    bool flag = false;
    if (!MachineSwitch("mobileHotspotAnswerMs", answerMs, flag) || answerMs <= 0) return true;
    // Waits no longer than the deadline. An answer due after 45000 ms with a deadline of 30000
    // waits 30000 and gives false; one due exactly at 30000 still counts.
    answerWait(std::min(answerMs, deadlineMs));
    return answerMs <= deadlineMs;
}

}  // namespace

// A null function brings back the real sleep, so answerWait can always be called.
void SetSimulatedAnswerWait(SimulatedAnswerWait wait) { answerWait = wait ? wait : &SleepFor; }

// Zero or a negative number restores the 30 seconds.
void SetTetheringDeadline(int milliseconds) { deadlineMs = milliseconds > 0 ? milliseconds : defaultDeadlineMs; }

namespace {

// The connection whose profile the tethering manager is made from, chosen as
// the Windows build chooses it: the profile of the named connection's
// adapter, else (empty) the one that reaches the Internet.
std::string ProfileConnection(const std::string& host, const std::string& connectionName) {
    const auto machine = simhost::ReadMachine(host, nullptr);
    if (!machine) return std::string();
    const std::vector<simhost::ConnectionProfileView> profiles = simhost::ConnectionProfiles(*machine);
    std::vector<std::string> adapterIds;
    // The ids are collected in the order of the profiles, so the chosen index fits both lists;
    // filtering one of them would pick the wrong connection.
    for (const simhost::ConnectionProfileView& profile : profiles) adapterIds.push_back(profile.adapterId);
    const auto chosen = ProfileOfChosenAdapter(adapterIds, simhost::ConnectionAdapterId(*machine, connectionName));
    return chosen ? profiles[*chosen].connection : std::string();
}

}  // namespace

// A query does not go through the simulated answer delay; only changes made through
// ChangeTethering do.
std::optional<TetheringFacts> QueryTethering(const std::string& connectionName) {
    const auto host = SimulatedHostFolder();
    if (!host) return std::nullopt;
    return simhost::QueryMobileHotspotIn(*host, ProfileConnection(*host, connectionName));
}

namespace {

// A change of the machine's Mobile hotspot, landing with the answer.
template <typename Change>
TetheringOutcome ChangeTethering(Change change) {
    const auto host = SimulatedHostFolder();
    if (!host) return {TetheringOutcome::cannotAsk, "no simulated machine"};
    if (!AwaitTetheringAnswer())
        return {TetheringOutcome::unknown, "The system did not answer within " + std::to_string(deadlineMs / 1000) + " seconds."};
    return change(*host);
}

}  // namespace

TetheringOutcome ConfigureTethering(const std::string& connectionName, const TetheringAccessPoint& accessPoint) {
    return ChangeTethering([&](const std::string& host) {
        // The profile is looked up inside the change, after the wait, so it reflects the machine
        // at the moment the change lands.
        return simhost::ConfigureMobileHotspotIn(host, ProfileConnection(host, connectionName), accessPoint);
    });
}

// This setting is written at once, with no simulated wait and no connection to choose.
TetheringOutcome SetNoConnectionsTimeout(bool enabled) {
    const auto host = SimulatedHostFolder();
    if (!host) return {TetheringOutcome::cannotAsk, "no simulated machine"};
    return simhost::SetNoConnectionsTimeoutIn(*host, enabled);
}

TetheringOutcome StartTethering(const std::string& connectionName) {
    return ChangeTethering(
        [&](const std::string& host) { return simhost::StartMobileHotspotIn(host, ProfileConnection(host, connectionName)); });
}

// Goes through the same wait as starting, so a missed deadline leaves the hotspot as it was.
TetheringOutcome StopTethering(const std::string& connectionName) {
    return ChangeTethering(
        [&](const std::string& host) { return simhost::StopMobileHotspotIn(host, ProfileConnection(host, connectionName)); });
}

}  // namespace wavenest
