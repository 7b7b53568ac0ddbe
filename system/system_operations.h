#pragma once
// The program's one seam to the operating system: registry values and keys
// below HKEY_LOCAL_MACHINE, file tests, shell runs, elevation and version.
//
// Two implementations, chosen by the build: the Win32 calls
// (system_operations_win32.cpp) and the simulated Windows host
// (system_operations_simhost*.cpp), whose machine is the folder named by
// the environment variable WAVENEST_HOST.
//
// Texts are UTF-8; key paths are below HKEY_LOCAL_MACHINE, without the root,
// with backslashes between the levels. Nothing here throws: failures are the
// fixed text "ERR0R", a number, or a status.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/hosted_network_facts.h"
#include "app/tethering_facts.h"

namespace wavenest {

// ---- Registry values -------------------------------------------------------

// The value's data read into a zero-filled buffer offering 1024 bytes, taken
// as UTF-16 up to its first NUL, whatever the value's type (a DWORD 71 reads
// "G", a DWORD 0 reads ""). "ERR0R" when the key or value is missing, or the
// data does not fit.
std::string ReadRegistryString(const std::string& keyPath, const std::string& valueName);

// Writes REG_SZ: the text as UTF-16 and one NUL. Does not create a missing
// key. 1 written, 0 key cannot be opened, -1 write failed.
int WriteRegistryString(const std::string& keyPath, const std::string& valueName, const std::string& text);

// Like WriteRegistryString with REG_MULTI_SZ: the one string and two NULs.
int WriteRegistryMultiString(const std::string& keyPath, const std::string& valueName, const std::string& text);

// Deletes the value; failures are ignored.
void DeleteRegistryValue(const std::string& keyPath, const std::string& valueName);

// ---- Registry keys ---------------------------------------------------------

enum class RegistryAccess {
    read,       // query values, enumerate subkeys
    readWrite,  // also set values
    full,       // everything, deleting included
};

enum class RegistryResult {
    ok,
    notFound,     // the key (or subkey) does not exist
    noMoreItems,  // enumeration past the last subkey
    failed,       // any other failure (denied, has subkeys, store damaged)
};

// An open key below HKEY_LOCAL_MACHINE; closed when it goes out of scope.
class RegistryKey {
public:
    RegistryKey() = default;
    ~RegistryKey();
    RegistryKey(RegistryKey&& other) noexcept;
    RegistryKey& operator=(RegistryKey&& other) noexcept;
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;

    // Opens an existing key. Check IsOpen(); Result() tells why it is not.
    static RegistryKey Open(const std::string& keyPath, RegistryAccess access);
    // Opens the key, creating it (and missing parents) when it does not exist.
    static RegistryKey Create(const std::string& keyPath, RegistryAccess access);

    bool IsOpen() const { return open_; }
    RegistryResult Result() const { return result_; }

    // The name of the subkey at `index` in Windows' order; noMoreItems past
    // the last one.
    RegistryResult SubkeyName(std::uint32_t index, std::string& name) const;
    // Deletes a subkey (a relative path) that has no subkeys of its own.
    RegistryResult DeleteSubkey(const std::string& subkeyPath) const;

private:
    void Close();

    bool open_ = false;
    RegistryResult result_ = RegistryResult::failed;
    void* handle_ = nullptr;  // Win32: the HKEY
    std::string path_;        // simulated host: the rooted path
};

// ---- Files and shell runs --------------------------------------------------

// True when the file can be opened for reading.
bool FileExists(const std::string& path);

// The full path of the running executable.
std::string ExecutablePath();

// The value of an environment variable as UTF-8; nothing when it is not set.
std::optional<std::string> EnvironmentVariable(const std::string& name);

// Sets an environment variable of this process, which the programs it starts
// from then on inherit; false when the system refuses.
bool SetEnvironmentVariableTo(const std::string& name, const std::string& value);

// Asks the shell to run `file` with `verb` ("open", "runas") and `parameters`
// in `directory` (the system folder when empty), hidden, and returns at once.
void RunDetached(const std::string& verb, const std::string& file, const std::string& parameters,
                 const std::string& directory);

// Waits `milliseconds` while the window's events keep being dispatched, as
// the waits for a program below do: a designed pause that leaves the window
// answering. Nothing at all for zero or less.
void PauseDispatching(int milliseconds);

// Like RunDetached, but waits for the program to end while the window's
// events keep being dispatched, then pauses `pauseMs` the same way and
// returns the exit code. A program that cannot be started returns -1 at
// once, without pause.
int RunAndWait(const std::string& verb, const std::string& file, const std::string& parameters,
               const std::string& directory, int pauseMs);

// Starts the console tool `program` (a bare name is taken from the system
// folder) directly, without the command interpreter, with `parameters` as the
// rest of its command line, hidden, its standard output written to
// `outputPath` (replaced), and waits like RunAndWait. Nothing in the
// parameters or the path is read by cmd: no % ! ^ & or quote in them can
// change what runs. -1 at once when it cannot be started.
int RunAndWaitWithOutput(const std::string& program, const std::string& parameters, const std::string& outputPath,
                         int pauseMs);

// ---- Text of the system's 8-bit programs ------------------------------------

// Text in the system's ANSI code page, as scripts write their plain text
// files (the connection script's list), converted to UTF-8.
std::string AnsiToUtf8(std::string_view bytes);
// UTF-8 text written the way those programs write it; characters the code
// page lacks become its default character.
std::string Utf8ToAnsi(std::string_view text);

// ---- The system ------------------------------------------------------------

// True when the process token reports elevation; false when unknown.
bool IsElevated();
// True on Windows Vista and later (major version above 5).
bool IsWindowsVistaOrLater();

// ERROR_INVALID_STATE: what "netsh wlan start hostednetwork" reports when the
// hosted network's adapter cannot start (disabled in Device Manager).
inline constexpr unsigned errorInvalidState = 5023;

// The system's own message for the error `code` in the user's display
// language, as the system's tools print it, without its line end; empty when
// the system has none.
std::string SystemErrorText(unsigned code);

// The wireless service, adapter and hosted network as the system's own
// programming interface reports them, whatever the display language. Nothing
// when the system cannot be asked at all (no wireless library, no machine).
std::optional<HostedNetworkFacts> QueryHostedNetworkFacts();

// How setting the hosted network up ended.
enum class HostedNetworkSetup {
    done,         // allowed, named and keyed
    refused,      // the system said no (the service stopped, the driver, group policy, ...)
    unavailable,  // the system has no such programming interface to ask
};
struct HostedNetworkSetupResult {
    HostedNetworkSetup outcome = HostedNetworkSetup::unavailable;
    unsigned error = 0;  // the system's error code of the call that failed
    int reason = 0;      // its WLAN_HOSTED_NETWORK_REASON
};

// Allows the hosted network and gives it the name `ssid` and the pass phrase
// `key` (kept for later starts) through the system's wireless programming
// interface, as "netsh wlan set hostednetwork mode=allow ssid=.. key=.." would,
// but with the key passed in memory: never on a command line, where every
// process of the session and every audit of started processes reads it. The
// most clients stay as configured (Windows' 100 when never set).
HostedNetworkSetupResult SetUpHostedNetwork(const std::string& ssid, const std::string& key);
// The most clients of a hosted network never configured otherwise (netsh's and Windows' default).
inline constexpr unsigned hostedNetworkDefaultPeers = 100;

// ---- The Mobile hotspot (the system's tethering manager) ---------------------
// Each call asks the tethering manager of the connection named
// `connectionName` (the shared connection as the connection list names it;
// when no connection of that name has a profile, the one that reaches the
// Internet).

// Its capability, state, configuration, counts and clients. Nothing when the
// system has no Mobile hotspot to ask (no Windows Runtime, the class is not
// registered, no machine).
std::optional<TetheringFacts> QueryTethering(const std::string& connectionName);

// These wait for the system's answer while the window's events keep being
// dispatched, as RunAndWait does.
// Sets the access point's network name and passphrase.
// The band and security are applied where given and where this Windows has
// them; a band or security the adapter does not support is refused before
// anything changes (status Unknown).
TetheringOutcome ConfigureTethering(const std::string& connectionName, const TetheringAccessPoint& accessPoint);
inline TetheringOutcome ConfigureTethering(const std::string& connectionName, const std::string& ssid,
                                           const std::string& passphrase) {
    return ConfigureTethering(connectionName, TetheringAccessPoint{ssid, passphrase, {}, {}});
}
// Windows' switch that turns the Mobile hotspot off when no device has been
// connected for a while (a system setting, not the connection's); cannotAsk
// where this Windows has none.
TetheringOutcome SetNoConnectionsTimeout(bool enabled);
TetheringOutcome StartTethering(const std::string& connectionName);
TetheringOutcome StopTethering(const std::string& connectionName);
// How long those wait before giving the system's answer up (30 s; 0 puts
// that back): a call still running then is cancelled, and fails unless the
// system completes it all the same. Tests shorten it.
void SetTetheringDeadline(int milliseconds);

}  // namespace wavenest
