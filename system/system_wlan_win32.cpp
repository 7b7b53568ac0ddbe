// The hosted network's facts through the Native Wifi interface (wlanapi.dll,
// loaded at run time: mingw-w64's headers do not declare the hosted network
// calls) and the neighbour table of the IP helper (iphlpapi.dll, also at run
// time: Windows XP has no GetIpNetTable2). The declarations are in
// system_wlan_win32.h.
#include "system/system_wlan_win32.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "app/mac_address.h"
#include "system/system_library_win32.h"
#include "system/system_operations.h"

namespace wavenest {

namespace {

using namespace wlanapi;

// Reads and configures the Windows hosted network through wlanapi.dll, whose calls are looked up
// by name at run time. QueryHostedNetworkFacts resolves them through this table, opens a session
// and fills one facts record step by step, adding station and neighbour details while the network
// is active. SetUpHostedNetwork resolves its own set of calls and writes three things in order:
// the permission, the network settings and the key. Both release session and memory through small
// scope guards or explicit frees, and the library has to stay loaded until those releases have
// run.
struct Wlan {
    UniqueLibrary library;
    OpenHandleFn open = nullptr;
    CloseHandleFn close = nullptr;
    FreeMemoryFn free = nullptr;
    EnumInterfacesFn enumInterfaces = nullptr;
    QueryPropertyFn queryProperty = nullptr;
    QueryStatusFn queryStatus = nullptr;
    QuerySecondaryKeyFn querySecondaryKey = nullptr;

    // Succeeds when the library and all seven calls are found, so callers may use each pointer
    // without testing it. After a false return some pointers may still be null.
    bool Load() {
        library = LoadSystemLibrary(L"wlanapi.dll");
        if (!library) return false;
        HMODULE m = library.get();
        open = Entry<OpenHandleFn>(m, "WlanOpenHandle");
        close = Entry<CloseHandleFn>(m, "WlanCloseHandle");
        free = Entry<FreeMemoryFn>(m, "WlanFreeMemory");
        enumInterfaces = Entry<EnumInterfacesFn>(m, "WlanEnumInterfaces");
        queryProperty = Entry<QueryPropertyFn>(m, "WlanHostedNetworkQueryProperty");
        queryStatus = Entry<QueryStatusFn>(m, "WlanHostedNetworkQueryStatus");
        querySecondaryKey = Entry<QuerySecondaryKeyFn>(m, "WlanHostedNetworkQuerySecondaryKey");
        return open && close && free && enumInterfaces && queryProperty && queryStatus && querySecondaryKey;
    }
};

// Memory the interface hands out, given back with WlanFreeMemory.
template <typename T>
struct WlanMemory {
    // Held by reference, so the Wlan must be declared before this guard and outlive it; the
    // destructor calls through its free pointer.
    const Wlan& wlan;
    T* data = nullptr;
    ~WlanMemory() {
        // A query that fails or returns nothing leaves the pointer null, and then there is nothing
        // to give back.
        if (data) wlan.free(data);
    }
};

// Closes the session on every return path. The handle stays null until the open call fills it, so
// a failed open closes nothing.
struct WlanSession {
    const Wlan& wlan;
    HANDLE handle = nullptr;
    ~WlanSession() {
        if (handle) wlan.close(handle, nullptr);
    }
};

// Reads exactly six bytes; the caller makes sure that many are there.
std::string MacText(const UCHAR* bytes) {
    return wavenest::MacAddress({bytes[0], bytes[1], bytes[2], bytes[3], bytes[4], bytes[5]}).Lower();
}

// The channel of a frequency given in kHz (or MHz).
int ChannelOf(ULONG frequency) {
    // Values above 100000 are taken as kHz: 2437000 becomes 2437, while 2437 is left as it is.
    const ULONG mhz = frequency > 100000 ? frequency / 1000 : frequency;
    // Channel 14 lies off the 5 MHz grid: the formula below would give (2484 - 2407) / 5 = 15.
    if (mhz == 2484) return 14;
    // 2412 gives 1 and 2437 gives 6.
    if (mhz >= 2412 && mhz < 2484) return static_cast<int>((mhz - 2407) / 5);
    // 5180 gives 36.
    if (mhz >= 5000 && mhz < 6000) return static_cast<int>((mhz - 5000) / 5);
    // A frequency outside both bands is returned in MHz instead of a channel number, so 0 stays 0.
    return static_cast<int>(mhz);
}

// Appends the IPv4 neighbours seen on the given interface. It is best effort: a missing library,
// call or table leaves the facts as they were and reports no error.
void AddNeighbours(const GUID& device, HostedNetworkFacts& facts) {
    const UniqueLibrary library = LoadSystemLibrary(L"iphlpapi.dll");
    if (!library) return;
    const auto getTable = Entry<GetIpNetTable2Fn>(library.get(), "GetIpNetTable2");
    const auto freeTable = Entry<FreeMibTableFn>(library.get(), "FreeMibTable");
    const auto guidToLuid = Entry<GuidToLuidFn>(library.get(), "ConvertInterfaceGuidToLuid");
    if (!getTable || !freeTable || !guidToLuid) return;
    ULONG64 luid = 0;
    // Table rows are matched by LUID, while the hosted network's status names its device by GUID,
    // hence the conversion.
    if (guidToLuid(&device, &luid) != ERROR_SUCCESS) return;
    NeighbourTable* table = nullptr;
    if (getTable(addressFamilyInet, &table) != ERROR_SUCCESS || !table) return;
    for (ULONG i = 0; i < table->numEntries; ++i) {
        const NeighbourRow& row = table->rows[i];
        // The length test also guards MacText, which reads six bytes whatever the row says.
        if (row.interfaceLuid != luid || row.physicalAddressLength != 6 || row.address.family != addressFamilyInet)
            continue;
        // In these two states the address has not been resolved or no longer answers, so the
        // pairing of IP and MAC proves nothing.
        if (row.state == neighbourUnreachable || row.state == neighbourIncomplete) continue;
        char ip[16];
        std::snprintf(ip, sizeof ip, "%u.%u.%u.%u", row.address.ipv4[0], row.address.ipv4[1], row.address.ipv4[2],
                      row.address.ipv4[3]);
        facts.neighbours.push_back({ip, MacText(row.physicalAddress)});
    }
    freeTable(table);
}

}  // namespace

// Allows the hosted network, then stores its name and its key, stopping at the first error. Steps
// already done are not undone, so a refused key leaves the new name in place. It does not start
// the network.
HostedNetworkSetupResult SetUpHostedNetwork(const std::string& ssid, const std::string& key) {
    const UniqueLibrary library = LoadSystemLibrary(L"wlanapi.dll");
    if (!library) return {};
    HMODULE m = library.get();
    const auto open = Entry<OpenHandleFn>(m, "WlanOpenHandle");
    const auto close = Entry<CloseHandleFn>(m, "WlanCloseHandle");
    const auto free = Entry<FreeMemoryFn>(m, "WlanFreeMemory");
    const auto queryProperty = Entry<QueryPropertyFn>(m, "WlanHostedNetworkQueryProperty");
    const auto setProperty = Entry<SetPropertyFn>(m, "WlanHostedNetworkSetProperty");
    const auto setKey = Entry<SetSecondaryKeyFn>(m, "WlanHostedNetworkSetSecondaryKey");
    // A system before Windows 7 has the library without the hosted network.
    if (!open || !close || !free || !queryProperty || !setProperty || !setKey) return {};
    // The size counts bytes, not characters, and bounds the memcpy into the fixed array below.
    if (ssid.empty() || ssid.size() > sizeof(Dot11Ssid::ssid))
        return {HostedNetworkSetup::refused, ERROR_INVALID_PARAMETER, 0};

    HANDLE handle = nullptr;
    DWORD negotiated = 0;
    const DWORD opened = open(clientVersion, nullptr, &negotiated, &handle);
    // A stopped service is told apart from other open failures: it counts as a refusal, the rest
    // as the interface being unavailable.
    if (opened == errorServiceNotActive) return {HostedNetworkSetup::refused, opened, 0};
    if (opened != ERROR_SUCCESS) return {HostedNetworkSetup::unavailable, opened, 0};
    struct Closer {
        CloseHandleFn close;
        HANDLE handle;
        ~Closer() { close(handle, nullptr); }
    } closer{close, handle};

    // A call that the interface does not implement: the system cannot be asked.
    const auto ended = [](DWORD error, int reason) {
        return HostedNetworkSetupResult{error == ERROR_NOT_SUPPORTED || error == ERROR_CALL_NOT_IMPLEMENTED
                                            ? HostedNetworkSetup::unavailable
                                            : HostedNetworkSetup::refused,
                                        error, reason};
    };

    // The most clients as configured, as netsh keeps them.
    DWORD maxPeers = hostedNetworkDefaultPeers;
    {
        DWORD size = 0;
        HostedConnectionSettings* current = nullptr;
        int type = 0;
        // The peer limit shares a structure with the name, so it must be read before that
        // structure is written, or the default would replace the configured limit. A failed query,
        // a short block or a zero limit keeps the default.
        if (queryProperty(handle, opcodeConnectionSettings, &size, reinterpret_cast<PVOID*>(&current), &type,
                          nullptr) == ERROR_SUCCESS &&
            current && size >= sizeof(HostedConnectionSettings) && current->maxNumberOfPeers > 0)
            maxPeers = current->maxNumberOfPeers;
        if (current) free(current);
    }

    int reason = reasonSuccess;
    BOOL enable = TRUE;
    if (const DWORD error = setProperty(handle, opcodeEnable, sizeof enable, &enable, &reason, nullptr))
        return ended(error, reason);

    // Zeroed first, so the bytes after a name shorter than the array are not stray stack contents.
    HostedConnectionSettings settings{};
    settings.ssid.length = static_cast<ULONG>(ssid.size());
    std::memcpy(settings.ssid.ssid, ssid.data(), ssid.size());
    settings.maxNumberOfPeers = maxPeers;
    if (const DWORD error = setProperty(handle, opcodeConnectionSettings, sizeof settings, &settings, &reason, nullptr))
        return ended(error, reason);

    // The pass phrase with its closing NUL, in a buffer wiped before it is let go.
    std::string phrase(key.c_str(), key.size() + 1);
    // The length includes the NUL: an 8-character phrase is passed as 9. The two TRUE values mark
    // the key as a pass phrase and as persistent.
    const DWORD error = setKey(handle, static_cast<DWORD>(phrase.size()), reinterpret_cast<PUCHAR>(phrase.data()),
                               TRUE, TRUE, &reason, nullptr);
    // Runs before the error is looked at, so success and failure both wipe the copy.
    SecureZeroMemory(phrase.data(), phrase.size());
    if (error) return ended(error, reason);
    return {HostedNetworkSetup::done, 0, 0};
}

// No value means the interface could not be asked; a record with fields left at their defaults
// means it answered but had no more to tell. Property and key queries that fail later just leave
// their own fields unset.
std::optional<HostedNetworkFacts> QueryHostedNetworkFacts() {
    Wlan wlan;
    if (!wlan.Load()) return std::nullopt;
    HostedNetworkFacts facts;
    // Declared after wlan and before the memory guards: destruction runs in reverse, so memory is
    // freed first, then the session closed, then the library released.
    WlanSession session{wlan};
    DWORD negotiated = 0;
    const DWORD opened = wlan.open(clientVersion, nullptr, &negotiated, &session.handle);
    if (opened == errorServiceNotActive) return facts;  // the service is stopped: that is all there is to know
    if (opened != ERROR_SUCCESS) return std::nullopt;
    facts.serviceRunning = true;

    WlanMemory<InterfaceInfoList> interfaces{wlan};
    if (wlan.enumInterfaces(session.handle, nullptr, &interfaces.data) != ERROR_SUCCESS) return std::nullopt;
    facts.wirelessInterface = interfaces.data && interfaces.data->numberOfItems > 0;

    WlanMemory<HostedStatus> status{wlan};
    if (wlan.queryStatus(session.handle, &status.data, nullptr) != ERROR_SUCCESS || !status.data)
        return facts;  // no hosted network at all: not supported
    const int state = status.data->state;
    facts.phase = state == hostedActive ? HostedNetworkPhase::active
                  : state == hostedIdle ? HostedNetworkPhase::idle
                                        : HostedNetworkPhase::unavailable;

    // An unavailable network that is allowed means the driver cannot host it.
    // A disallowed one says nothing about the driver: Start allows it and
    // reports a driver that cannot.
    bool allowed = false;
    {
        DWORD size = 0;
        WlanMemory<BOOL> enabled{wlan};
        int type = 0;
        // If this query fails, allowed stays false, and an unavailable network is then still
        // reported as supported when a wireless interface exists.
        if (wlan.queryProperty(session.handle, opcodeEnable, &size, reinterpret_cast<PVOID*>(&enabled.data), &type,
                               nullptr) == ERROR_SUCCESS &&
            enabled.data && size >= sizeof(BOOL))
            allowed = *enabled.data != FALSE;
    }
    facts.hostedNetworkSupported = facts.wirelessInterface && (state != hostedUnavailable || !allowed);

    {
        DWORD size = 0;
        WlanMemory<HostedConnectionSettings> settings{wlan};
        int type = 0;
        // The length is checked against 32 before it is used to copy the name, which is not
        // NUL-terminated. An empty name counts as not configured.
        if (wlan.queryProperty(session.handle, opcodeConnectionSettings, &size,
                               reinterpret_cast<PVOID*>(&settings.data), &type, nullptr) == ERROR_SUCCESS &&
            settings.data && size >= sizeof(HostedConnectionSettings) && settings.data->ssid.length > 0 &&
            settings.data->ssid.length <= 32) {
            facts.configured = true;
            facts.ssid.assign(reinterpret_cast<const char*>(settings.data->ssid.ssid), settings.data->ssid.length);
            facts.maxClients = static_cast<int>(settings.data->maxNumberOfPeers);
        }
    }
    {
        DWORD size = 0;
        WlanMemory<HostedSecuritySettings> security{wlan};
        int type = 0;
        if (wlan.queryProperty(session.handle, opcodeSecuritySettings, &size,
                               reinterpret_cast<PVOID*>(&security.data), &type, nullptr) == ERROR_SUCCESS &&
            security.data && size >= sizeof(HostedSecuritySettings)) {
            facts.authentication = AuthenticationName(security.data->authAlgorithm);
            facts.cipher = CipherName(security.data->cipherAlgorithm);
        }
    }
    {
        DWORD length = 0;
        WlanMemory<UCHAR> key{wlan};
        BOOL passPhrase = FALSE;
        BOOL persistent = FALSE;
        int reason = 0;
        if (wlan.querySecondaryKey(session.handle, &length, &key.data, &passPhrase, &persistent, &reason, nullptr) ==
                ERROR_SUCCESS &&
            key.data && length > 0) {
            // A pass phrase's length counts its closing NUL; a raw key is shown in hex.
            if (passPhrase) {
                // Drops the NUL: a length of 9 yields 8 characters. The length > 0 test above
                // keeps the subtraction from wrapping.
                facts.userSecurityKey.assign(reinterpret_cast<const char*>(key.data), length - 1);
            } else {
                for (DWORD i = 0; i < length; ++i) {
                    char hex[3];
                    // Two digits per byte keep leading zeros, so 0x0a becomes "0a" and a 32-byte
                    // key gives 64 digits.
                    std::snprintf(hex, sizeof hex, "%02x", key.data[i]);
                    facts.userSecurityKey += hex;
                }
            }
            facts.hasUserKey = true;
        }
    }

    // The address, channel and peers are taken from the status block only while the network is
    // active; otherwise those fields keep their defaults.
    if (state == hostedActive) {
        facts.bssid = MacText(status.data->bssid);
        facts.channel = ChannelOf(status.data->channelFrequency);
        for (DWORD i = 0; i < status.data->numberOfPeers; ++i) {
            const HostedPeerState& peer = status.data->peers[i];
            facts.peers.push_back({MacText(peer.macAddress), peer.authState == peerAuthenticated});
        }
        // Peers carry only MAC addresses; the neighbour table supplies IP addresses, with MACs in
        // the same text form so the two lists can be matched.
        AddNeighbours(status.data->ipDeviceId, facts);
    }
    return facts;
}

}  // namespace wavenest
