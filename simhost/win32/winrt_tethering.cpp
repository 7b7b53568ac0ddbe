// The simulated machine's Mobile hotspot as the Windows Runtime offers it: an
// activation factory library for the Windows build of the program under
// Wine, where the system has no tethering manager. Registered for the two
// classes the program asks for (the connection profiles of
// Windows.Networking.Connectivity and the tethering manager), it answers from
// the same machine.json the simulated tools read (the folder WAVENEST_HOST
// names), read afresh on every call. The interfaces are the program's own
// declarations (system/system_winrt_win32.h). The one connection profile it
// knows is the one that reaches the Internet.
#include <algorithm>
#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <winstring.h>

#include "system/system_winrt_win32.h"
#include "app/utf16.h"
#include "simhost/machine.h"
#include "simhost/mobile_hotspot.h"
#include "simhost/win32/contract.h"

namespace {

using namespace wavenest::winrt;

// An operation reports "started" at least this long before it completes, so
// that the program's waiting is exercised; the machine's
// "mobileHotspotAnswerMs" makes it longer.
constexpr ULONGLONG operationMs = 150;
// A cancel takes effect this long after it is asked for; an operation whose
// answer is due before then completes all the same.
constexpr ULONGLONG cancelTakesMs = 250;

// The Windows Runtime's errors for an index past the end, a call the
// object's state does not allow, and a state change it does not allow.
constexpr HRESULT outOfBounds = static_cast<HRESULT>(0x8000000BL);
constexpr HRESULT illegalMethodCall = static_cast<HRESULT>(0x8000000EL);
constexpr HRESULT illegalStateChange = static_cast<HRESULT>(0x8000000DL);

// What a machine that cannot be found or read answers.
constexpr HRESULT machineUnreadable = HRESULT_FROM_WIN32(ERROR_BAD_CONFIGURATION);

std::atomic<long> liveObjects{0};

// No exception may leave a call into the library.
template <typename F>
HRESULT Guarded(F&& body) {
    try {
        return body();
    } catch (...) {
        return E_UNEXPECTED;
    }
}

HRESULT NewString(const std::string& utf8, HSTRING* out) {
    if (!out) return E_POINTER;
    const std::u16string units = wavenest::Utf8ToUtf16(utf8);
    return WindowsCreateString(reinterpret_cast<const wchar_t*>(units.data()), static_cast<UINT32>(units.size()),
                               out);
}

std::string Utf8Of(HSTRING text) {
    UINT32 length = 0;
    const PCWSTR buffer = WindowsGetStringRawBuffer(text, &length);
    if (!buffer) return std::string();
    return wavenest::Utf16ToUtf8(std::u16string(buffer, buffer + length));
}

std::string MachineDir() { return simhost::MachineDirFromEnvironment(); }

// The machine's Mobile hotspot now, or nothing when there is no machine or
// no connection to ask through.
std::optional<wavenest::TetheringFacts> Facts() {
    const std::string dir = MachineDir();
    if (dir.empty()) return std::nullopt;
    return simhost::QueryMobileHotspotIn(dir, "");
}

// A change of the machine (journalled as the system's own), made when the
// operation completes; nothing when the machine cannot be asked at all.
using Landing = std::function<std::optional<wavenest::TetheringOutcome>()>;

template <typename F>
Landing Change(F change) {
    return [change = std::move(change)]() -> std::optional<wavenest::TetheringOutcome> {
        const std::string dir = MachineDir();
        if (dir.empty()) return std::nullopt;
        wavenest::TetheringOutcome outcome = change(dir);
        if (outcome.status == wavenest::TetheringOutcome::cannotAsk) return std::nullopt;
        return outcome;
    };
}

// How long the machine's Mobile hotspot takes to answer (its
// "mobileHotspotAnswerMs" switch), never less than operationMs.
ULONGLONG AnswerMs() {
    const std::string dir = MachineDir();
    const auto machine = dir.empty() ? std::nullopt : simhost::ReadMachine(dir, nullptr);
    if (!machine) return operationMs;
    const simhost::Json& switches = simhost::Member(*machine, "switches");
    const auto value = switches.find("mobileHotspotAnswerMs");
    if (value == switches.end() || !value->is_number_integer()) return operationMs;
    const std::int64_t answerMs = value->get<std::int64_t>();
    return answerMs > static_cast<std::int64_t>(operationMs) ? static_cast<ULONGLONG>(answerMs) : operationMs;
}

// The reference counting, interface lookup and IInspectable of an object
// implementing Interfaces; the first one answers for IUnknown and IInspectable.
template <typename... Interfaces>
class Object : public Interfaces... {
public:
    Object() { ++liveObjects; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { --liveObjects; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (iid == __uuidof(IUnknown) || iid == __uuidof(IInspectable)) {
            *out = static_cast<First*>(this);
        } else {
            ((iid == IidOf<Interfaces>() && !*out ? (*out = static_cast<Interfaces*>(this), 0) : 0), ...);
        }
        if (!*out) return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = --references_;
        if (left == 0) delete this;
        return left;
    }
    HRESULT STDMETHODCALLTYPE GetIids(ULONG* count, IID** iids) override {
        if (!count || !iids) return E_POINTER;
        *count = 0;
        *iids = nullptr;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetRuntimeClassName(HSTRING* name) override {
        if (!name) return E_POINTER;
        *name = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetTrustLevel(TrustLevel* level) override {
        if (!level) return E_POINTER;
        *level = BaseTrust;
        return S_OK;
    }

private:
    using First = std::tuple_element_t<0, std::tuple<Interfaces...>>;
    std::atomic<ULONG> references_{1};
};

// Hands a new object out through an interface of it.
template <typename I, typename T>
HRESULT HandOut(T* object, I** out) {
    if (!out) {
        object->Release();
        return E_POINTER;
    }
    *out = static_cast<I*>(object);
    return S_OK;
}

// ---- Host names and clients --------------------------------------------------

class HostName final : public Object<IHostName> {
public:
    explicit HostName(std::string name) : name_(std::move(name)) {}
    HRESULT STDMETHODCALLTYPE get_IPInformation(Unused* value) override {
        if (!value) return E_POINTER;
        *value = nullptr;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_RawName(HSTRING* value) override { return NewString(name_, value); }
    HRESULT STDMETHODCALLTYPE get_DisplayName(HSTRING* value) override { return NewString(name_, value); }
    HRESULT STDMETHODCALLTYPE get_CanonicalName(HSTRING* value) override { return NewString(name_, value); }
    HRESULT STDMETHODCALLTYPE get_Type(std::int32_t* value) override {
        if (!value) return E_POINTER;
        const bool dotted = !name_.empty() && name_.find_first_not_of("0123456789.") == std::string::npos;
        *value = dotted ? hostNameIpv4 : hostNameDomain;
        return S_OK;
    }

private:
    std::string name_;
};

// A read-only list of objects, each handed out through interface T.
template <typename View, typename T>
class VectorView final : public Object<View> {
public:
    explicit VectorView(std::vector<T*> items) : items_(std::move(items)) {}
    ~VectorView() override {
        for (T* item : items_) item->Release();
    }
    HRESULT STDMETHODCALLTYPE GetAt(UINT32 index, T** item) override {
        if (!item) return E_POINTER;
        *item = nullptr;
        if (index >= items_.size()) return outOfBounds;
        items_[index]->AddRef();
        *item = items_[index];
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_Size(UINT32* size) override {
        if (!size) return E_POINTER;
        *size = static_cast<UINT32>(items_.size());
        return S_OK;
    }

private:
    std::vector<T*> items_;
};

class TetheringClientObject final : public Object<ITetheringClient> {
public:
    explicit TetheringClientObject(wavenest::TetheringClient client) : client_(std::move(client)) {}
    HRESULT STDMETHODCALLTYPE get_MacAddress(HSTRING* value) override { return NewString(client_.mac, value); }
    HRESULT STDMETHODCALLTYPE get_HostNames(IHostNameVectorView** value) override {
        return Guarded([&]() -> HRESULT {
            std::vector<IHostName*> names;
            for (const std::string& name : client_.hostNames) names.push_back(new HostName(name));
            return HandOut(new VectorView<IHostNameVectorView, IHostName>(std::move(names)), value);
        });
    }

private:
    wavenest::TetheringClient client_;
};

// ---- Operations ----------------------------------------------------------------

// The life of an asynchronous operation as Windows documents it: Started,
// then Completed, Error or Canceled, then Closed by its owner. What each
// method does in each state:
//   get_Status, get_Id, get_ErrorCode  any state but Closed (E_ILLEGAL_METHOD_CALL)
//   Cancel    a request while Started (it takes effect later, unless the
//             operation completes first); nothing once ended; Closed: E_ILLEGAL_METHOD_CALL
//   Close     Started: E_ILLEGAL_STATE_CHANGE; ended: Closed; Closed: nothing
//   GetResults  Completed: the results; Error: the error; any other: E_ILLEGAL_METHOD_CALL
// Every refusal is also a broken contract, reported loudly (win32/contract.h).
// The change an operation makes lands when it completes, not when it is asked
// for, as with the Linux simulation's slow answers.
template <typename Operation>
class Async : public Object<Operation, IAsyncInfo> {
public:
    // `land` makes the change when the operation completes and says how it
    // ended (nothing: the machine could not be asked).
    Async(const char* name, Landing land, ULONGLONG answerMs)
        : name_(name), land_(std::move(land)), readyAt_(GetTickCount64() + answerMs) {}

    HRESULT STDMETHODCALLTYPE put_Completed(Unused) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_Completed(Unused* handler) override {
        if (!handler) return E_POINTER;
        *handler = nullptr;
        return Refused("get_Completed") ? illegalMethodCall : S_OK;
    }

    HRESULT STDMETHODCALLTYPE get_Id(UINT32* id) override {
        if (!id) return E_POINTER;
        if (Refused("get_Id")) return illegalMethodCall;
        *id = 1;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_Status(AsyncStatus* status) override {
        if (!status) return E_POINTER;
        *status = Advance();  // the state it ended in, should it be closed
        return Refused("get_Status") ? illegalMethodCall : S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_ErrorCode(HRESULT* error) override {
        if (!error) return E_POINTER;
        if (Refused("get_ErrorCode")) return *error = illegalMethodCall;
        Advance();
        *error = error_;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Cancel() override {
        if (Refused("Cancel")) return illegalMethodCall;
        if (Advance() == Started && !cancelAt_) cancelAt_ = GetTickCount64() + cancelTakesMs;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Close() override {
        if (Advance() == Started) {
            simhost::ContractBroken(std::string(name_) + " IAsyncInfo::Close",
                                    "called while the operation is still Started");
            return illegalStateChange;
        }
        closed_ = true;
        return S_OK;
    }

protected:
    // The results may be read: Completed. Error gives the error; every other
    // state breaks the contract.
    HRESULT ResultsReadable() {
        const AsyncStatus status = Advance();
        if (Refused("GetResults")) return illegalMethodCall;
        if (status == Completed) return S_OK;
        if (status == Error) return error_;
        simhost::ContractBroken(std::string(name_) + " GetResults",
                                status == Started ? "called while the operation is still Started"
                                                  : "called on a Canceled operation");
        return illegalMethodCall;
    }
    const wavenest::TetheringOutcome& Outcome() const { return outcome_; }
    // How a completed change reads as the operation's own error (S_OK: Completed).
    virtual HRESULT ErrorOf(const wavenest::TetheringOutcome& outcome) const = 0;

private:
    // Whether a call is refused because the object is closed (and says so).
    bool Refused(const char* method) const {
        if (!closed_) return false;
        simhost::ContractBroken(std::string(name_) + " " + method, "called after Close");
        return true;
    }
    // Started until the answer is due or a cancel takes effect, whichever comes first.
    AsyncStatus Advance() {
        if (status_ != Started) return status_;
        const ULONGLONG now = GetTickCount64();
        if (cancelAt_ && cancelAt_ < readyAt_ && now >= cancelAt_) return status_ = Canceled;
        if (now < readyAt_) return status_;
        std::optional<wavenest::TetheringOutcome> outcome;
        try {
            outcome = land_();
        } catch (...) {
            outcome.reset();  // no exception leaves the library: as a machine that cannot be read
        }
        outcome_ = outcome.value_or(wavenest::TetheringOutcome{});
        error_ = outcome ? ErrorOf(*outcome) : machineUnreadable;
        return status_ = FAILED(error_) ? Error : Completed;
    }

    const char* name_;
    Landing land_;
    ULONGLONG readyAt_;
    ULONGLONG cancelAt_ = 0;
    AsyncStatus status_ = Started;
    bool closed_ = false;
    HRESULT error_ = S_OK;
    wavenest::TetheringOutcome outcome_;
};

class ConfigureAction final : public Async<IAsyncAction> {
public:
    using Async::Async;
    HRESULT STDMETHODCALLTYPE GetResults() override { return ResultsReadable(); }

private:
    // The system refuses a configuration it cannot take by failing the action.
    HRESULT ErrorOf(const wavenest::TetheringOutcome& outcome) const override {
        return outcome.Succeeded() ? S_OK : E_INVALIDARG;
    }
};

class OperationResult final : public Object<ITetheringOperationResult> {
public:
    explicit OperationResult(wavenest::TetheringOutcome outcome) : outcome_(std::move(outcome)) {}
    HRESULT STDMETHODCALLTYPE get_Status(std::int32_t* value) override {
        if (!value) return E_POINTER;
        *value = outcome_.status;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_AdditionalErrorMessage(HSTRING* value) override {
        return NewString(outcome_.message, value);
    }

private:
    wavenest::TetheringOutcome outcome_;
};

// A start or stop completes whatever the system answers; the answer is in its result.
class TetheringOperation final : public Async<ITetheringOperation> {
public:
    using Async::Async;
    HRESULT STDMETHODCALLTYPE GetResults(ITetheringOperationResult** results) override {
        if (!results) return E_POINTER;
        *results = nullptr;
        if (const HRESULT readable = ResultsReadable(); readable != S_OK) return readable;
        return Guarded([&] { return HandOut(new OperationResult(Outcome()), results); });
    }

private:
    HRESULT ErrorOf(const wavenest::TetheringOutcome&) const override { return S_OK; }
};

// ---- The tethering manager -------------------------------------------------------

class AccessPointConfiguration final : public Object<ITetheringAccessPointConfiguration> {
public:
    AccessPointConfiguration(std::string ssid, std::string passphrase)
        : ssid_(std::move(ssid)), passphrase_(std::move(passphrase)) {}
    HRESULT STDMETHODCALLTYPE get_Ssid(HSTRING* value) override { return NewString(ssid_, value); }
    HRESULT STDMETHODCALLTYPE put_Ssid(HSTRING value) override {
        return Guarded([&] { return ssid_ = Utf8Of(value), S_OK; });
    }
    HRESULT STDMETHODCALLTYPE get_Passphrase(HSTRING* value) override { return NewString(passphrase_, value); }
    HRESULT STDMETHODCALLTYPE put_Passphrase(HSTRING value) override {
        return Guarded([&] { return passphrase_ = Utf8Of(value), S_OK; });
    }
    const std::string& Ssid() const { return ssid_; }
    const std::string& Passphrase() const { return passphrase_; }

private:
    std::string ssid_;
    std::string passphrase_;
};

class TetheringManager final : public Object<ITetheringManager, ITetheringClientManager> {
public:
    HRESULT STDMETHODCALLTYPE get_MaxClientCount(UINT32* value) override {
        return Read(value, [](const wavenest::TetheringFacts& f) { return static_cast<UINT32>(f.maxClientCount); });
    }
    HRESULT STDMETHODCALLTYPE get_ClientCount(UINT32* value) override {
        return Read(value, [](const wavenest::TetheringFacts& f) { return static_cast<UINT32>(f.clientCount); });
    }
    HRESULT STDMETHODCALLTYPE get_TetheringOperationalState(std::int32_t* value) override {
        return Read(value, [](const wavenest::TetheringFacts& f) { return static_cast<std::int32_t>(f.state); });
    }
    HRESULT STDMETHODCALLTYPE GetCurrentAccessPointConfiguration(
        ITetheringAccessPointConfiguration** configuration) override {
        if (!configuration) return E_POINTER;
        *configuration = nullptr;
        return Guarded([&]() -> HRESULT {
            const auto facts = Facts();
            if (!facts) return machineUnreadable;
            return HandOut(new AccessPointConfiguration(facts->ssid, facts->passphrase), configuration);
        });
    }
    HRESULT STDMETHODCALLTYPE ConfigureAccessPointAsync(ITetheringAccessPointConfiguration* configuration,
                                                        IAsyncAction** action) override {
        if (!configuration || !action) return E_POINTER;
        *action = nullptr;
        return Guarded([&]() -> HRESULT {
            HString ssid, passphrase;
            if (FAILED(configuration->get_Ssid(&ssid.value)) || FAILED(configuration->get_Passphrase(&passphrase.value)))
                return E_INVALIDARG;
            if (MachineDir().empty()) return machineUnreadable;
            Landing land = Change([name = Utf8Of(ssid.value), key = Utf8Of(passphrase.value)](const std::string& dir) {
                return simhost::ConfigureMobileHotspotIn(dir, "", name, key);
            });
            return HandOut(new ConfigureAction("ConfigureAccessPointAsync", std::move(land), AnswerMs()), action);
        });
    }
    HRESULT STDMETHODCALLTYPE StartTetheringAsync(ITetheringOperation** operation) override {
        return Operate("StartTetheringAsync", operation,
                       [](const std::string& dir) { return simhost::StartMobileHotspotIn(dir, ""); });
    }
    HRESULT STDMETHODCALLTYPE StopTetheringAsync(ITetheringOperation** operation) override {
        return Operate("StopTetheringAsync", operation,
                       [](const std::string& dir) { return simhost::StopMobileHotspotIn(dir, ""); });
    }

    HRESULT STDMETHODCALLTYPE GetTetheringClients(ITetheringClientVectorView** value) override {
        if (!value) return E_POINTER;
        *value = nullptr;
        return Guarded([&]() -> HRESULT {
            const auto facts = Facts();
            if (!facts) return machineUnreadable;
            std::vector<ITetheringClient*> clients;
            for (const wavenest::TetheringClient& client : facts->clients)
                clients.push_back(new TetheringClientObject(client));
            return HandOut(new VectorView<ITetheringClientVectorView, ITetheringClient>(std::move(clients)), value);
        });
    }

private:
    struct HString {
        HSTRING value = nullptr;
        ~HString() {
            if (value) WindowsDeleteString(value);
        }
    };

    template <typename T, typename F>
    static HRESULT Read(T* value, F&& field) {
        if (!value) return E_POINTER;
        return Guarded([&]() -> HRESULT {
            const auto facts = Facts();
            if (!facts) return machineUnreadable;
            *value = field(*facts);
            return S_OK;
        });
    }

    template <typename F>
    static HRESULT Operate(const char* name, ITetheringOperation** operation, F change) {
        if (!operation) return E_POINTER;
        *operation = nullptr;
        return Guarded([&]() -> HRESULT {
            if (MachineDir().empty()) return machineUnreadable;
            return HandOut(new TetheringOperation(name, Change(std::move(change)), AnswerMs()), operation);
        });
    }
};

// ---- The connection profile and the two factories ---------------------------------

class ConnectionProfile final : public Object<IConnectionProfile> {
public:
    HRESULT STDMETHODCALLTYPE get_ProfileName(HSTRING* value) override {
        return Guarded([&] { return NewString("Internet", value); });
    }
};

// A factory that creates no instances: both classes are used through
// their static interfaces only.
class NetworkInformationFactory final : public Object<IActivationFactory, INetworkInformationStatics> {
public:
    HRESULT STDMETHODCALLTYPE ActivateInstance(IInspectable** instance) override {
        if (instance) *instance = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetConnectionProfiles(Unused* value) override {
        if (value) *value = nullptr;
        return E_NOTIMPL;
    }
    // Like the system's: no profile (and no error) when nothing is connected.
    HRESULT STDMETHODCALLTYPE GetInternetConnectionProfile(IConnectionProfile** value) override {
        if (!value) return E_POINTER;
        *value = nullptr;
        return Guarded([&]() -> HRESULT {
            if (MachineDir().empty()) return machineUnreadable;
            if (!Facts()) return S_OK;
            return HandOut(new ConnectionProfile(), value);
        });
    }
};

class TetheringManagerFactory final : public Object<IActivationFactory, ITetheringManagerStatics2> {
public:
    HRESULT STDMETHODCALLTYPE ActivateInstance(IInspectable** instance) override {
        if (instance) *instance = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetTetheringCapabilityFromConnectionProfile(IConnectionProfile* profile,
                                                                          std::int32_t* capability) override {
        if (!profile || !capability) return E_POINTER;
        return Guarded([&]() -> HRESULT {
            const auto facts = Facts();
            if (!facts) return machineUnreadable;
            *capability = static_cast<std::int32_t>(facts->capability);
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE CreateFromConnectionProfile(IConnectionProfile* profile,
                                                          ITetheringManager** manager) override {
        if (!profile || !manager) return E_POINTER;
        *manager = nullptr;
        return Guarded([&] { return HandOut(new TetheringManager(), manager); });
    }
};

}  // namespace

extern "C" {

HRESULT WINAPI DllGetActivationFactory(HSTRING classId, IActivationFactory** factory) {
    if (!factory) return E_POINTER;
    *factory = nullptr;
    return Guarded([&]() -> HRESULT {
        UINT32 length = 0;
        const PCWSTR name = WindowsGetStringRawBuffer(classId, &length);
        const std::wstring requested(name ? name : L"", length);
        if (requested == networkInformationClass) return HandOut(new NetworkInformationFactory(), factory);
        if (requested == tetheringManagerClass) return HandOut(new TetheringManagerFactory(), factory);
        return CLASS_E_CLASSNOTAVAILABLE;
    });
}

HRESULT WINAPI DllCanUnloadNow() { return liveObjects.load() == 0 ? S_OK : S_FALSE; }

}  // extern "C"
