// The Mobile hotspot on Windows: the tethering manager of the Windows Runtime
// through its binary interface (declared in system_winrt_win32.h). combase.dll
// is loaded at run time from the system folder, so that the program still
// starts where there is no Windows Runtime (Windows 7) and answers "nothing to
// ask" there. Every interface pointer, string and library is owned by an
// object; nothing here throws.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/constants.h"
#include "app/mac_address.h"
#include "app/shared_profile.h"
#include "system/system_library_win32.h"
#include "system/system_message_pump_win32.h"
#include "system/system_operations.h"
#include "system/system_winrt_win32.h"
#include "app/utf16.h"

namespace wavenest {

namespace {

using namespace winrt;

// How long a configure, start or stop may take before it is cancelled
// (SetTetheringDeadline shortens it for tests).
constexpr DWORD defaultDeadlineMs = 30000;
DWORD deadlineMs = defaultDeadlineMs;
// How long a cancelled operation is given to end: the system may still
// complete it, and only an ended operation may be closed.
constexpr DWORD cancelGraceMs = 5000;
// How often the operation's status is looked at while messages are dispatched.
constexpr DWORD pollMs = 20;

// An owned interface pointer.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    ~Ref() { Reset(); }
    void Reset() {
        if (pointer_) pointer_->Release();
        pointer_ = nullptr;
    }
    T** Put() {
        Reset();
        return &pointer_;
    }
    void** PutVoid() { return reinterpret_cast<void**>(Put()); }
    T* Get() const { return pointer_; }
    T* operator->() const { return pointer_; }
    explicit operator bool() const { return pointer_ != nullptr; }
    // Another interface of the same object, or nothing.
    template <typename I>
    bool As(Ref<I>& other) const {
        return pointer_ && SUCCEEDED(pointer_->QueryInterface(IidOf<I>(), other.PutVoid())) && other;
    }

private:
    T* pointer_ = nullptr;
};

// combase.dll's entry points.
struct Runtime {
    UniqueLibrary library;
    RoInitializeFn initialize = nullptr;
    RoUninitializeFn uninitialize = nullptr;
    RoGetActivationFactoryFn getActivationFactory = nullptr;
    WindowsCreateStringFn createString = nullptr;
    WindowsDeleteStringFn deleteString = nullptr;
    WindowsGetStringRawBufferFn rawBuffer = nullptr;

    bool Load() {
        library = LoadSystemLibrary(L"combase.dll");
        if (!library) return false;
        HMODULE m = library.get();
        initialize = Entry<RoInitializeFn>(m, "RoInitialize");
        uninitialize = Entry<RoUninitializeFn>(m, "RoUninitialize");
        getActivationFactory = Entry<RoGetActivationFactoryFn>(m, "RoGetActivationFactory");
        createString = Entry<WindowsCreateStringFn>(m, "WindowsCreateString");
        deleteString = Entry<WindowsDeleteStringFn>(m, "WindowsDeleteString");
        rawBuffer = Entry<WindowsGetStringRawBufferFn>(m, "WindowsGetStringRawBuffer");
        return initialize && uninitialize && getActivationFactory && createString && deleteString && rawBuffer;
    }
};

// An owned HSTRING.
class HString {
public:
    explicit HString(const Runtime& runtime) : runtime_(runtime) {}
    HString(const HString&) = delete;
    HString& operator=(const HString&) = delete;
    ~HString() { Reset(); }
    void Reset() {
        if (string_) runtime_.deleteString(string_);
        string_ = nullptr;
    }
    HSTRING* Put() {
        Reset();
        return &string_;
    }
    HSTRING Get() const { return string_; }
    bool Assign(const std::wstring& text) {
        return SUCCEEDED(runtime_.createString(text.c_str(), static_cast<UINT32>(text.size()), Put()));
    }
    std::string Utf8() const {
        UINT32 length = 0;
        const PCWSTR buffer = runtime_.rawBuffer(string_, &length);
        if (!buffer || length == 0) return std::string();
        return Utf16ToUtf8(std::u16string(buffer, buffer + length));
    }

private:
    const Runtime& runtime_;
    HSTRING string_ = nullptr;
};

std::wstring Wide(const std::string& text) {
    const std::u16string units = Utf8ToUtf16(text);
    return std::wstring(units.begin(), units.end());
}

// The thread's apartment for the calls: joined here, left again only if
// this call joined it. A thread already in the other kind (the window's,
// which OLE made single-threaded) is fine as it is.
class Apartment {
public:
    explicit Apartment(const Runtime& runtime) : runtime_(runtime) {
        const HRESULT rc = runtime_.initialize(initSingleThreaded);
        joined_ = SUCCEEDED(rc);
        usable_ = joined_ || rc == RPC_E_CHANGED_MODE;
    }
    Apartment(const Apartment&) = delete;
    Apartment& operator=(const Apartment&) = delete;
    ~Apartment() {
        if (joined_) runtime_.uninitialize();
    }
    bool Usable() const { return usable_; }

private:
    const Runtime& runtime_;
    bool joined_ = false;
    bool usable_ = false;
};

template <typename I>
bool Factory(const Runtime& runtime, const wchar_t* className, Ref<I>& factory) {
    HString name(runtime);
    if (!name.Assign(className)) return false;
    return SUCCEEDED(runtime.getActivationFactory(name.Get(), IidOf<I>(), factory.PutVoid())) && factory;
}

// The connections' adapters as the system's registry names them.
std::vector<ConnectionAdapter> ConnectionAdapters() {
    std::vector<ConnectionAdapter> adapters;
    const RegistryKey connections = RegistryKey::Open(networkConnectionsKey, RegistryAccess::read);
    if (!connections.IsOpen()) return adapters;
    std::string guid;
    for (std::uint32_t index = 0; connections.SubkeyName(index, guid) == RegistryResult::ok; ++index) {
        const std::string name =
            ReadRegistryString(std::string(networkConnectionsKey) + "\\" + guid + "\\Connection", "Name");
        if (!name.empty() && name != registryError) adapters.push_back({name, guid});
    }
    return adapters;
}

std::string GuidText(const GUID& id) {
    char text[40];
    std::snprintf(text, sizeof text, "{%08lX-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                  static_cast<unsigned long>(id.Data1), id.Data2, id.Data3, id.Data4[0], id.Data4[1], id.Data4[2],
                  id.Data4[3], id.Data4[4], id.Data4[5], id.Data4[6], id.Data4[7]);
    return text;
}

// The identifier of the profile's network adapter; empty when no adapter
// carries it.
std::string AdapterIdOf(IConnectionProfile* profile) {
    Ref<INetworkAdapter> adapter;
    GUID id{};
    if (FAILED(profile->get_NetworkAdapter(adapter.Put())) || !adapter || FAILED(adapter->get_NetworkAdapterId(&id)))
        return std::string();
    return GuidText(id);
}

// One conversation with the tethering manager of the shared connection.
// Members are released in reverse order, the apartment and library last.
struct Session {
    Runtime runtime;
    std::unique_ptr<Apartment> apartment;
    Ref<IConnectionProfile> profile;
    Ref<ITetheringManagerStatics2> statics;
    std::int32_t capability = static_cast<std::int32_t>(TetheringCapability::disabledDueToUnknownCause);
    Ref<ITetheringManager> manager;
    std::string sharedConnection;  // the profile's connection, when the registry names it

    // False when there is nothing to ask: no Windows Runtime, no tethering
    // manager class, no connection to share. The manager is made from the
    // profile of `connectionName` where the system has one, else from the one
    // that reaches the Internet.
    bool Open(const std::string& connectionName) {
        if (!runtime.Load()) return false;
        apartment = std::make_unique<Apartment>(runtime);
        if (!apartment->Usable()) return false;
        Ref<INetworkInformationStatics> network;
        if (!Factory(runtime, tetheringManagerClass, statics) || !Factory(runtime, networkInformationClass, network))
            return false;
        const std::vector<ConnectionAdapter> adapters = ConnectionAdapters();
        if (!ProfileOfAdapter(network, AdapterIdOfConnection(adapters, connectionName)) &&
            (FAILED(network->GetInternetConnectionProfile(profile.Put())) || !profile))
            return false;
        sharedConnection = ConnectionOfAdapterId(adapters, AdapterIdOf(profile.Get()));
        if (FAILED(statics->GetTetheringCapabilityFromConnectionProfile(profile.Get(), &capability))) return false;
        if (FAILED(statics->CreateFromConnectionProfile(profile.Get(), manager.Put()))) manager.Reset();
        return true;
    }

private:
    // Takes the system's profile of the adapter `adapterId`; false when it
    // has none (or the adapter is unknown).
    bool ProfileOfAdapter(const Ref<INetworkInformationStatics>& network, const std::string& adapterId) {
        if (adapterId.empty()) return false;
        Ref<IConnectionProfileVectorView> profiles;
        UINT32 count = 0;
        if (FAILED(network->GetConnectionProfiles(profiles.Put())) || !profiles || FAILED(profiles->get_Size(&count)))
            return false;
        std::vector<std::string> profileAdapterIds;
        for (UINT32 i = 0; i < count; ++i) {
            Ref<IConnectionProfile> listed;
            const bool read = SUCCEEDED(profiles->GetAt(i, listed.Put())) && listed;
            profileAdapterIds.push_back(read ? AdapterIdOf(listed.Get()) : std::string());
        }
        const auto chosen = ProfileOfChosenAdapter(profileAdapterIds, adapterId);
        return chosen && SUCCEEDED(profiles->GetAt(static_cast<UINT32>(*chosen), profile.Put())) && profile;
    }
};

TetheringOutcome Outcome(int status, const std::string& message) {
    TetheringOutcome outcome;
    outcome.status = status;
    outcome.message = message;
    return outcome;
}

std::string HresultText(HRESULT rc) {
    char text[32];
    std::snprintf(text, sizeof text, "0x%08lX", static_cast<unsigned long>(rc));
    return text;
}

// Follows an asynchronous call to its end while the thread's messages keep
// being dispatched (the window stays alive). The system's contract: the
// results may be read only once it has Completed, Close ends the object's
// life (no method may be called after it) and is refused while the call is
// still Started. So the results are read first, and the call is closed when
// this goes, if it has ended by then.
class AsyncEnd {
public:
    AsyncEnd() = default;
    AsyncEnd(const AsyncEnd&) = delete;
    AsyncEnd& operator=(const AsyncEnd&) = delete;
    ~AsyncEnd() {
        if (info_ && status_ != Started) info_->Close();
    }

    // S_OK once the call has Completed (its results may be read), else why
    // not. A call still running at the deadline is cancelled and given
    // cancelGraceMs to end: it may still complete, and then counts as such.
    template <typename I>
    HRESULT Wait(const Ref<I>& operation, std::string& problem) {
        if (!operation.As(info_)) {
            problem = "The system's operation cannot be followed.";
            return E_NOINTERFACE;
        }
        if (!WaitWhileStarted(deadlineMs)) {
            info_->Cancel();
            WaitWhileStarted(cancelGraceMs);
            if (status_ != Completed) {
                problem = "The system did not answer within " + std::to_string(deadlineMs / 1000) + " seconds.";
                return HRESULT_FROM_WIN32(ERROR_TIMEOUT);
            }
        }
        if (status_ == Completed) return S_OK;
        if (status_ == Error) {
            HRESULT error = E_FAIL;
            if (FAILED(info_->get_ErrorCode(&error))) error = E_FAIL;
            problem = "The system reported " + HresultText(error) + ".";
            return FAILED(error) ? error : E_FAIL;
        }
        problem = status_ == Canceled ? "The system cancelled the operation." : "The system's operation was lost.";
        return E_ABORT;
    }

private:
    // False when the call is still Started after `limitMs`.
    bool WaitWhileStarted(DWORD limitMs) {
        const ULONGLONG deadline = GetTickCount64() + limitMs;
        while (true) {
            if (FAILED(info_->get_Status(&status_))) {
                status_ = Error;  // nothing more can be learnt of it
                return true;
            }
            if (status_ != Started) return true;
            if (GetTickCount64() >= deadline) return false;
            MsgWaitForMultipleObjects(0, nullptr, FALSE, pollMs, QS_ALLINPUT);
            DispatchWaitingMessages();
        }
    }

    Ref<IAsyncInfo> info_;
    AsyncStatus status_ = Started;
};

// The outcome of a start or stop.
TetheringOutcome Finish(const Session& session, const Ref<ITetheringOperation>& operation) {
    AsyncEnd end;
    std::string problem;
    if (FAILED(end.Wait(operation, problem))) return Outcome(operationUnknown, problem);
    Ref<ITetheringOperationResult> result;
    if (FAILED(operation->GetResults(result.Put())) || !result)
        return Outcome(operationUnknown, "The system gave no result.");
    std::int32_t status = operationUnknown;
    if (FAILED(result->get_Status(&status))) status = operationUnknown;
    HString message(session.runtime);
    if (FAILED(result->get_AdditionalErrorMessage(message.Put()))) message.Reset();
    return Outcome(status, message.Utf8());
}

std::string NameOf(const Runtime& runtime, IHostName* host) {
    HString name(runtime);
    if (SUCCEEDED(host->get_DisplayName(name.Put())) && !name.Utf8().empty()) return name.Utf8();
    if (SUCCEEDED(host->get_CanonicalName(name.Put())) && !name.Utf8().empty()) return name.Utf8();
    if (SUCCEEDED(host->get_RawName(name.Put()))) return name.Utf8();
    return std::string();
}

void AddClients(const Session& session, TetheringFacts& facts) {
    Ref<ITetheringClientManager> clientManager;
    if (!session.manager.As(clientManager)) return;
    Ref<ITetheringClientVectorView> clients;
    UINT32 count = 0;
    if (FAILED(clientManager->GetTetheringClients(clients.Put())) || !clients || FAILED(clients->get_Size(&count)))
        return;
    for (UINT32 i = 0; i < count; ++i) {
        Ref<ITetheringClient> client;
        if (FAILED(clients->GetAt(i, client.Put())) || !client) continue;
        TetheringClient entry;
        HString mac(session.runtime);
        if (FAILED(client->get_MacAddress(mac.Put()))) continue;
        entry.mac = MacKey(mac.Utf8());
        Ref<IHostNameVectorView> names;
        UINT32 nameCount = 0;
        if (SUCCEEDED(client->get_HostNames(names.Put())) && names && SUCCEEDED(names->get_Size(&nameCount))) {
            for (UINT32 n = 0; n < nameCount; ++n) {
                Ref<IHostName> host;
                if (FAILED(names->GetAt(n, host.Put())) || !host) continue;
                std::string name = NameOf(session.runtime, host.Get());
                if (!name.empty()) entry.hostNames.push_back(std::move(name));
            }
        }
        facts.clients.push_back(std::move(entry));
    }
}

// The band and security of the configuration, and those the adapter
// supports, where this Windows has them (E_NOINTERFACE: it has not).
void AddAccessPointChoices(const Ref<ITetheringAccessPointConfiguration>& configuration, TetheringFacts& facts) {
    Ref<ITetheringAccessPointConfiguration2> withBand;
    if (configuration.As(withBand)) {
        std::int32_t band = 0;
        if (SUCCEEDED(withBand->get_Band(&band)) && band >= 0 && band <= static_cast<int>(TetheringBand::sixGigahertz))
            facts.band = static_cast<TetheringBand>(band);
        for (const TetheringBand each : allTetheringBands) {
            Boolean supported = 0;
            if (SUCCEEDED(withBand->IsBandSupported(static_cast<std::int32_t>(each), &supported)) && supported)
                facts.bands.push_back(each);
        }
    }
    Ref<ITetheringAccessPointConfiguration3> withSecurity;
    if (configuration.As(withSecurity)) {
        std::int32_t kind = 0;
        if (SUCCEEDED(withSecurity->get_AuthenticationKind(&kind)) && kind >= 0 &&
            kind <= static_cast<int>(TetheringSecurity::wpa3))
            facts.security = static_cast<TetheringSecurity>(kind);
        for (const TetheringSecurity each : allTetheringSecurities) {
            Boolean supported = 0;
            if (SUCCEEDED(withSecurity->IsAuthenticationKindSupported(static_cast<std::int32_t>(each), &supported)) &&
                supported)
                facts.securities.push_back(each);
        }
    }
}

// Puts the band and security asked for into the configuration; a problem in
// words when the adapter supports either not (nothing is changed then).
// Where this Windows has no such setting, the choice is left to it.
std::string PutAccessPointChoices(const Ref<ITetheringAccessPointConfiguration>& configuration,
                                  const TetheringAccessPoint& accessPoint) {
    Ref<ITetheringAccessPointConfiguration2> withBand;
    Ref<ITetheringAccessPointConfiguration3> withSecurity;
    const bool hasBand = accessPoint.band && configuration.As(withBand);
    const bool hasSecurity = accessPoint.security && configuration.As(withSecurity);
    // Auto and WPA2 are what every adapter runs: asked for, they are not checked.
    Boolean supported = 0;
    if (hasBand && *accessPoint.band != TetheringBand::automatic &&
        (FAILED(withBand->IsBandSupported(static_cast<std::int32_t>(*accessPoint.band), &supported)) || !supported))
        return "The adapter does not support this band.";
    if (hasSecurity && *accessPoint.security != TetheringSecurity::wpa2 &&
        (FAILED(withSecurity->IsAuthenticationKindSupported(static_cast<std::int32_t>(*accessPoint.security),
                                                            &supported)) ||
         !supported))
        return "The adapter does not support this security.";
    if (hasBand && FAILED(withBand->put_Band(static_cast<std::int32_t>(*accessPoint.band))))
        return "The system refused the band.";
    if (hasSecurity && FAILED(withSecurity->put_AuthenticationKind(static_cast<std::int32_t>(*accessPoint.security))))
        return "The system refused the security.";
    return std::string();
}

// Windows' no-device time-out switch, asked of the manager's factory; nothing
// where this Windows has none.
std::optional<bool> NoConnectionsTimeoutOf(const Ref<ITetheringManagerStatics2>& statics) {
    Ref<ITetheringManagerStatics4> timeout;
    Boolean enabled = 0;
    if (!statics.As(timeout) || FAILED(timeout->IsNoConnectionsTimeoutEnabled(&enabled))) return std::nullopt;
    return enabled != 0;
}

}  // namespace

void SetTetheringDeadline(int milliseconds) {
    deadlineMs = milliseconds > 0 ? static_cast<DWORD>(milliseconds) : defaultDeadlineMs;
}

std::optional<TetheringFacts> QueryTethering(const std::string& connectionName) {
    Session session;
    if (!session.Open(connectionName)) return std::nullopt;
    TetheringFacts facts;
    facts.sharedConnection = session.sharedConnection;
    facts.capability = session.capability >= 0 && session.capability <= 7
                           ? static_cast<TetheringCapability>(session.capability)
                           : TetheringCapability::disabledDueToUnknownCause;
    if (!session.manager) return facts;
    ITetheringManager* manager = session.manager.Get();
    std::int32_t state = 0;
    if (SUCCEEDED(manager->get_TetheringOperationalState(&state)) && state >= 0 && state <= 3)
        facts.state = static_cast<TetheringState>(state);
    UINT32 count = 0;
    if (SUCCEEDED(manager->get_ClientCount(&count))) facts.clientCount = static_cast<int>(count);
    if (SUCCEEDED(manager->get_MaxClientCount(&count))) facts.maxClientCount = static_cast<int>(count);
    Ref<ITetheringAccessPointConfiguration> configuration;
    if (SUCCEEDED(manager->GetCurrentAccessPointConfiguration(configuration.Put())) && configuration) {
        HString text(session.runtime);
        if (SUCCEEDED(configuration->get_Ssid(text.Put()))) facts.ssid = text.Utf8();
        if (SUCCEEDED(configuration->get_Passphrase(text.Put()))) facts.passphrase = text.Utf8();
        AddAccessPointChoices(configuration, facts);
    }
    facts.noConnectionsTimeout = NoConnectionsTimeoutOf(session.statics);
    if (facts.state == TetheringState::on) AddClients(session, facts);
    return facts;
}

TetheringOutcome ConfigureTethering(const std::string& connectionName, const TetheringAccessPoint& accessPoint) {
    const std::string& ssid = accessPoint.ssid;
    const std::string& passphrase = accessPoint.passphrase;
    Session session;
    if (!session.Open(connectionName) || !session.manager) return Outcome(TetheringOutcome::cannotAsk, std::string());
    Ref<ITetheringAccessPointConfiguration> configuration;
    if (FAILED(session.manager->GetCurrentAccessPointConfiguration(configuration.Put())) || !configuration)
        return Outcome(TetheringOutcome::cannotAsk, std::string());
    HString name(session.runtime), key(session.runtime);
    if (!name.Assign(Wide(ssid)) || !key.Assign(Wide(passphrase)) ||
        FAILED(configuration->put_Ssid(name.Get())) || FAILED(configuration->put_Passphrase(key.Get())))
        return Outcome(operationUnknown, "The system refused the name or password.");
    if (const std::string refused = PutAccessPointChoices(configuration, accessPoint); !refused.empty())
        return Outcome(operationUnknown, refused);
    Ref<IAsyncAction> action;
    const HRESULT rc = session.manager->ConfigureAccessPointAsync(configuration.Get(), action.Put());
    if (FAILED(rc) || !action) return Outcome(operationUnknown, "The system reported " + HresultText(rc) + ".");
    AsyncEnd end;
    std::string problem;
    if (FAILED(end.Wait(action, problem))) return Outcome(operationUnknown, problem);
    const HRESULT ended = action->GetResults();
    if (FAILED(ended)) return Outcome(operationUnknown, "The system reported " + HresultText(ended) + ".");
    return Outcome(operationSuccess, std::string());
}

TetheringOutcome SetNoConnectionsTimeout(bool enabled) {
    Runtime runtime;
    if (!runtime.Load()) return Outcome(TetheringOutcome::cannotAsk, std::string());
    const Apartment apartment(runtime);
    Ref<ITetheringManagerStatics4> timeout;
    if (!apartment.Usable() || !Factory(runtime, tetheringManagerClass, timeout))
        return Outcome(TetheringOutcome::cannotAsk, std::string());
    const HRESULT rc = enabled ? timeout->EnableNoConnectionsTimeout() : timeout->DisableNoConnectionsTimeout();
    if (FAILED(rc)) return Outcome(operationUnknown, "The system reported " + HresultText(rc) + ".");
    return Outcome(operationSuccess, std::string());
}

TetheringOutcome StartTethering(const std::string& connectionName) {
    Session session;
    if (!session.Open(connectionName) || !session.manager) return Outcome(TetheringOutcome::cannotAsk, std::string());
    Ref<ITetheringOperation> operation;
    const HRESULT rc = session.manager->StartTetheringAsync(operation.Put());
    if (FAILED(rc) || !operation) return Outcome(operationUnknown, "The system reported " + HresultText(rc) + ".");
    return Finish(session, operation);
}

TetheringOutcome StopTethering(const std::string& connectionName) {
    Session session;
    if (!session.Open(connectionName) || !session.manager) return Outcome(TetheringOutcome::cannotAsk, std::string());
    Ref<ITetheringOperation> operation;
    const HRESULT rc = session.manager->StopTetheringAsync(operation.Put());
    if (FAILED(rc) || !operation) return Outcome(operationUnknown, "The system reported " + HresultText(rc) + ".");
    return Finish(session, operation);
}

}  // namespace wavenest
