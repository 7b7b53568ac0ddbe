// The simulated machine's Native Wifi interface: a wlanapi.dll for the Windows
// build of the program under Wine, where the system's own knows no hosted
// network. It answers the calls the program makes from the same machine.json
// the simulated tools read (the folder WAVENEST_HOST names), read afresh on
// every call, so that a Start by netsh shows in the next status query. The
// declarations are the program's own (system/system_wlan_win32.h).
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <type_traits>

#include "system/system_wlan_win32.h"
#include "simhost/machine.h"
#include "simhost/wlan_facts.h"
#include "simhost/wlan_settings.h"
#include "simhost/win32/contract.h"

namespace {

using namespace wavenest::wlanapi;
using simhost::Json;
using simhost::Member;
using simhost::Text;

// What a machine that cannot be found or read answers: the program then
// keeps to the tools' texts.
constexpr DWORD machineUnreadable = ERROR_BAD_CONFIGURATION;

// The built-in machine's wireless adapter and hosted network adapter, as its
// registry names them.
constexpr GUID wirelessAdapter = {0x5B7C9D1E, 0x2F3A, 0x4B5C, {0x8D, 0x6E, 0x7F, 0x80, 0x91, 0xA2, 0xB3, 0xC4}};
constexpr GUID hostedAdapter = {0x8E2D4C6A, 0x1B3F, 0x4A5E, {0x9C, 0x7D, 0x0F, 0x1E, 0x2D, 0x3C, 0x4B, 0x5A}};

// Handles given out and not yet closed, and those closed; a handle is only a
// number. Memory handed out and not yet given back. Windows' own library
// fails a closed handle with ERROR_INVALID_HANDLE, and corrupts its heap (or
// ends the process) on memory freed twice or never handed out: here both are
// refused and reported as broken contracts.
std::mutex handlesMutex;
std::set<std::uintptr_t> openHandles;
std::set<std::uintptr_t> closedHandles;
std::uintptr_t nextHandle = 0x5100;
std::set<const void*> handedOut;

// ERROR_SUCCESS for an open handle; otherwise the contract `call` broke is reported.
DWORD CheckHandle(const char* call, HANDLE handle) {
    const std::lock_guard<std::mutex> lock(handlesMutex);
    const auto id = reinterpret_cast<std::uintptr_t>(handle);
    if (openHandles.count(id)) return ERROR_SUCCESS;
    simhost::ContractBroken(call, closedHandles.count(id) ? "called with a handle already closed"
                                                          : "called with a handle WlanOpenHandle never gave");
    return ERROR_INVALID_HANDLE;
}

// Memory handed to the caller, given back through WlanFreeMemory.
void* Allocate(std::size_t size) {
    void* memory = HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, size);
    if (memory) {
        const std::lock_guard<std::mutex> lock(handlesMutex);
        handedOut.insert(memory);
    }
    return memory;
}

std::optional<Json> ReadState() {
    const std::string dir = simhost::MachineDirFromEnvironment();
    if (dir.empty()) return std::nullopt;
    return simhost::ReadMachine(dir, nullptr);
}


int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "8c:85:90:12:34:56" (or with hyphens) into six bytes; false for anything else.
bool MacBytes(const std::string& text, UCHAR (&bytes)[6]) {
    if (text.size() != 17) return false;
    for (std::size_t i = 0; i < 6; ++i) {
        const int high = HexDigit(text[i * 3]);
        const int low = HexDigit(text[i * 3 + 1]);
        if (high < 0 || low < 0 || (i < 5 && text[i * 3 + 2] != ':' && text[i * 3 + 2] != '-')) return false;
        bytes[i] = static_cast<UCHAR>(high * 16 + low);
    }
    return true;
}

// kHz, as the other Native Wifi structures give frequencies.
ULONG FrequencyOf(int channel) {
    if (channel == 14) return 2484000;
    if (channel >= 1 && channel <= 13) return static_cast<ULONG>(2407 + 5 * channel) * 1000;
    return static_cast<ULONG>(5000 + 5 * channel) * 1000;
}

// The common start of every query: the handle, then the machine with its
// service running.
DWORD Machine(const char* call, HANDLE handle, std::optional<Json>& state) {
    if (const DWORD refused = CheckHandle(call, handle)) return refused;
    state = ReadState();
    if (!state) return machineUnreadable;
    if (!simhost::Switch(*state, "serviceRunning")) return errorServiceNotActive;
    return ERROR_SUCCESS;
}

// A broken rule of `call`'s contract: reported, and refused as Windows
// refuses it.
DWORD BadParameter(const char* call, const char* rule, int* reason) {
    simhost::ContractBroken(call, rule);
    if (reason) *reason = simhost::wlanReasonBadParameters;
    return ERROR_INVALID_PARAMETER;
}

// No exception may leave a call into the library.
template <typename F>
DWORD Guarded(F&& body) {
    try {
        return body();
    } catch (...) {
        return ERROR_INTERNAL_ERROR;
    }
}

}  // namespace

extern "C" {

DWORD WINAPI WlanOpenHandle(DWORD version, PVOID reserved, PDWORD negotiated, PHANDLE handle) {
    return Guarded([&]() -> DWORD {
        if (reserved || !negotiated || !handle || version < 1 || version > 2) return ERROR_INVALID_PARAMETER;
        const auto state = ReadState();
        if (!state) return machineUnreadable;
        if (!simhost::Switch(*state, "serviceRunning")) return errorServiceNotActive;
        const std::lock_guard<std::mutex> lock(handlesMutex);
        const std::uintptr_t id = nextHandle++;
        openHandles.insert(id);
        *negotiated = version;
        *handle = reinterpret_cast<HANDLE>(id);
        return ERROR_SUCCESS;
    });
}

DWORD WINAPI WlanCloseHandle(HANDLE handle, PVOID reserved) {
    return Guarded([&]() -> DWORD {
        if (reserved) return ERROR_INVALID_PARAMETER;
        if (const DWORD refused = CheckHandle("WlanCloseHandle", handle)) return refused;
        const std::lock_guard<std::mutex> lock(handlesMutex);
        const auto id = reinterpret_cast<std::uintptr_t>(handle);
        openHandles.erase(id);
        closedHandles.insert(id);
        return ERROR_SUCCESS;
    });
}

VOID WINAPI WlanFreeMemory(PVOID memory) {
    if (!memory) return;
    {
        const std::lock_guard<std::mutex> lock(handlesMutex);
        if (!handedOut.erase(memory)) {
            simhost::ContractBroken("WlanFreeMemory", "memory the library did not hand out, or freed already");
            return;
        }
    }
    HeapFree(GetProcessHeap(), 0, memory);
}

DWORD WINAPI WlanEnumInterfaces(HANDLE handle, PVOID reserved, InterfaceInfoList** list) {
    return Guarded([&]() -> DWORD {
        if (reserved || !list) return ERROR_INVALID_PARAMETER;
        std::optional<Json> state;
        if (const DWORD failed = Machine("WlanEnumInterfaces", handle, state)) return failed;
        const DWORD count = simhost::Switch(*state, "wirelessInterface") ? 1 : 0;
        auto* out = static_cast<InterfaceInfoList*>(
            Allocate(offsetof(InterfaceInfoList, items) + std::max<DWORD>(count, 1) * sizeof(InterfaceInfo)));
        if (!out) return ERROR_NOT_ENOUGH_MEMORY;
        out->numberOfItems = count;
        if (count) {
            InterfaceInfo& item = out->items[0];
            item.interfaceGuid = wirelessAdapter;
            item.state = interfaceConnected;
            const std::string driver = Text(Member(*state, "wireless"), "driver");
            MultiByteToWideChar(CP_UTF8, 0, driver.c_str(), -1, item.description, 255);
        }
        *list = out;
        return ERROR_SUCCESS;
    });
}

DWORD WINAPI WlanHostedNetworkQueryProperty(HANDLE handle, int opcode, PDWORD size, PVOID* data, int* valueType,
                                            PVOID reserved) {
    return Guarded([&]() -> DWORD {
        if (reserved || !size || !data || !valueType) return ERROR_INVALID_PARAMETER;
        std::optional<Json> state;
        if (const DWORD failed = Machine("WlanHostedNetworkQueryProperty", handle, state)) return failed;
        const wavenest::HostedNetworkFacts facts = simhost::WlanFactsOf(*state, simhost::NowMs());
        DWORD bytes = 0;
        void* out = nullptr;
        switch (opcode) {
            case opcodeConnectionSettings: {
                auto* settings =
                    static_cast<HostedConnectionSettings*>(Allocate(bytes = sizeof(HostedConnectionSettings)));
                if (!settings) return ERROR_NOT_ENOUGH_MEMORY;
                const std::size_t length = std::min<std::size_t>(facts.ssid.size(), sizeof settings->ssid.ssid);
                settings->ssid.length = static_cast<ULONG>(length);
                std::memcpy(settings->ssid.ssid, facts.ssid.data(), length);
                settings->maxNumberOfPeers = static_cast<DWORD>(facts.configured ? facts.maxClients : 100);
                out = settings;
                break;
            }
            case opcodeSecuritySettings: {
                // The only security the hosted network offers.
                auto* security = static_cast<HostedSecuritySettings*>(Allocate(bytes = sizeof(HostedSecuritySettings)));
                if (!security) return ERROR_NOT_ENOUGH_MEMORY;
                security->authAlgorithm = authRsnaPsk;
                security->cipherAlgorithm = cipherCcmp;
                out = security;
                break;
            }
            case opcodeEnable: {
                auto* enabled = static_cast<BOOL*>(Allocate(bytes = sizeof(BOOL)));
                if (!enabled) return ERROR_NOT_ENOUGH_MEMORY;
                *enabled = Text(Member(*state, "hostedNetwork"), "mode") == "Allowed";
                out = enabled;
                break;
            }
            default:
                return ERROR_NOT_SUPPORTED;
        }
        *size = bytes;
        *data = out;
        *valueType = valueSetByUser;
        return ERROR_SUCCESS;
    });
}

DWORD WINAPI WlanHostedNetworkQueryStatus(HANDLE handle, HostedStatus** status, PVOID reserved) {
    return Guarded([&]() -> DWORD {
        if (reserved || !status) return ERROR_INVALID_PARAMETER;
        std::optional<Json> state;
        if (const DWORD failed = Machine("WlanHostedNetworkQueryStatus", handle, state)) return failed;
        const wavenest::HostedNetworkFacts facts = simhost::WlanFactsOf(*state, simhost::NowMs());
        const bool active = facts.phase == wavenest::HostedNetworkPhase::active;
        const std::size_t peers = active ? facts.peers.size() : 0;
        auto* out = static_cast<HostedStatus*>(
            Allocate(offsetof(HostedStatus, peers) + std::max<std::size_t>(peers, 1) * sizeof(HostedPeerState)));
        if (!out) return ERROR_NOT_ENOUGH_MEMORY;
        out->state = active                                              ? hostedActive
                     : facts.phase == wavenest::HostedNetworkPhase::idle ? hostedIdle
                                                                         : hostedUnavailable;
        if (active) {
            out->ipDeviceId = hostedAdapter;
            MacBytes(facts.bssid, out->bssid);
            out->phyType = phyHt;
            out->channelFrequency = FrequencyOf(facts.channel);
            DWORD listed = 0;
            for (const wavenest::HostedNetworkPeer& peer : facts.peers) {
                HostedPeerState& entry = out->peers[listed];
                if (!MacBytes(peer.mac, entry.macAddress)) continue;  // a damaged entry is no peer
                entry.authState = peer.authenticated ? peerAuthenticated : peerInvalid;
                ++listed;
            }
            out->numberOfPeers = listed;
        }
        *status = out;
        return ERROR_SUCCESS;
    });
}

DWORD WINAPI WlanHostedNetworkQuerySecondaryKey(HANDLE handle, PDWORD length, PUCHAR* key, PBOOL passPhrase,
                                                PBOOL persistent, int* reason, PVOID reserved) {
    return Guarded([&]() -> DWORD {
        if (reserved || !length || !key || !passPhrase || !persistent || !reason) return ERROR_INVALID_PARAMETER;
        std::optional<Json> state;
        if (const DWORD failed = Machine("WlanHostedNetworkQuerySecondaryKey", handle, state)) return failed;
        const wavenest::HostedNetworkFacts facts = simhost::WlanFactsOf(*state, simhost::NowMs());
        *length = 0;
        *key = nullptr;
        *passPhrase = TRUE;
        *persistent = Text(Member(*state, "hostedNetwork"), "keyUsage") != "Temporary";
        *reason = reasonSuccess;
        if (facts.hasUserKey) {
            // A pass phrase, its closing NUL counted.
            auto* text = static_cast<UCHAR*>(Allocate(facts.userSecurityKey.size() + 1));
            if (!text) return ERROR_NOT_ENOUGH_MEMORY;
            std::memcpy(text, facts.userSecurityKey.data(), facts.userSecurityKey.size());
            *length = static_cast<DWORD>(facts.userSecurityKey.size() + 1);
            *key = text;
        }
        return ERROR_SUCCESS;
    });
}

// The changes: the contract first (each broken rule reported), then the
// machine, changed as netsh changes it (simhost/wlan_settings.h).
DWORD WINAPI WlanHostedNetworkSetProperty(HANDLE handle, int opcode, DWORD size, PVOID data, int* reason,
                                          PVOID reserved) {
    return Guarded([&]() -> DWORD {
        const char* call = "WlanHostedNetworkSetProperty";
        if (reason) *reason = reasonSuccess;
        const auto badParameter = [&](const char* rule) { return BadParameter(call, rule, reason); };
        if (!handle) return badParameter("called with a NULL handle");
        if (reserved) return badParameter("pvReserved is not NULL");
        if (!data || size == 0) return badParameter("no data (pvData NULL or dwDataSize zero)");
        if (const DWORD refused = CheckHandle(call, handle)) return refused;
        const std::string dir = simhost::MachineDirFromEnvironment();
        if (dir.empty()) return machineUnreadable;
        simhost::WlanChange change;
        switch (opcode) {
            case opcodeConnectionSettings: {
                if (size < sizeof(HostedConnectionSettings))
                    return badParameter("connection settings smaller than WLAN_HOSTED_NETWORK_CONNECTION_SETTINGS");
                const auto* settings = static_cast<const HostedConnectionSettings*>(data);
                if (settings->ssid.length == 0 || settings->ssid.length > sizeof settings->ssid.ssid)
                    return badParameter("an SSID length outside 1 to 32");
                if (settings->maxNumberOfPeers == 0) return badParameter("dwMaxNumberOfPeers is zero");
                change = simhost::WlanSetHostedNetworkConnection(
                    dir, std::string(reinterpret_cast<const char*>(settings->ssid.ssid), settings->ssid.length),
                    settings->maxNumberOfPeers);
                break;
            }
            case opcodeEnable:
                if (size < sizeof(BOOL)) return badParameter("enable data smaller than a BOOL");
                change = simhost::WlanSetHostedNetworkEnabled(dir, *static_cast<const BOOL*>(data) != FALSE);
                break;
            case opcodeSecuritySettings:
            case opcodeStationProfile:
                return ERROR_NOT_SUPPORTED;  // read-only properties, as documented
            default:
                return badParameter("an OpCode outside WLAN_HOSTED_NETWORK_OPCODE");
        }
        if (reason) *reason = change.reason;
        return change.error;
    });
}

DWORD WINAPI WlanHostedNetworkSetSecondaryKey(HANDLE handle, DWORD length, PUCHAR key, BOOL passPhrase,
                                              BOOL persistent, int* reason, PVOID reserved) {
    return Guarded([&]() -> DWORD {
        const char* call = "WlanHostedNetworkSetSecondaryKey";
        if (reason) *reason = reasonSuccess;
        const auto badParameter = [&](const char* rule) { return BadParameter(call, rule, reason); };
        if (!handle) return badParameter("called with a NULL handle");
        if (reserved) return badParameter("pvReserved is not NULL");
        if ((key == nullptr) != (length == 0)) return badParameter("pucKeyData NULL with a length, or a length of zero with data");
        std::string text;
        if (key) {
            if (passPhrase) {
                // 8 to 63 ASCII characters and the closing NUL, counted in the length.
                if (length < 9 || length > 64) return badParameter("a pass phrase length outside 9 to 64 (NUL counted)");
                if (key[length - 1] != 0) return badParameter("a pass phrase without its closing NUL in dwKeyLength");
                text.assign(reinterpret_cast<const char*>(key), length - 1);
                for (char c : text)
                    if (c < 0x20 || c > 0x7E) return badParameter("a pass phrase with a character outside printable ASCII");
            } else {
                if (length != 32) return badParameter("a binary key that is not 32 bytes");
                text.assign(reinterpret_cast<const char*>(key), length);
            }
        }
        if (const DWORD refused = CheckHandle(call, handle)) return refused;
        const std::string dir = simhost::MachineDirFromEnvironment();
        if (dir.empty()) return machineUnreadable;
        const simhost::WlanChange change =
            simhost::WlanSetHostedNetworkKey(dir, text, passPhrase != FALSE, persistent != FALSE);
        if (reason) *reason = change.reason;
        return change.error;
    });
}

}  // extern "C"

// The exports are the program's own declarations, signature for signature.
static_assert(std::is_same_v<decltype(&WlanOpenHandle), OpenHandleFn>);
static_assert(std::is_same_v<decltype(&WlanCloseHandle), CloseHandleFn>);
static_assert(std::is_same_v<decltype(&WlanFreeMemory), FreeMemoryFn>);
static_assert(std::is_same_v<decltype(&WlanEnumInterfaces), EnumInterfacesFn>);
static_assert(std::is_same_v<decltype(&WlanHostedNetworkQueryProperty), QueryPropertyFn>);
static_assert(std::is_same_v<decltype(&WlanHostedNetworkQueryStatus), QueryStatusFn>);
static_assert(std::is_same_v<decltype(&WlanHostedNetworkQuerySecondaryKey), QuerySecondaryKeyFn>);
static_assert(std::is_same_v<decltype(&WlanHostedNetworkSetProperty), SetPropertyFn>);
static_assert(std::is_same_v<decltype(&WlanHostedNetworkSetSecondaryKey), SetSecondaryKeyFn>);
