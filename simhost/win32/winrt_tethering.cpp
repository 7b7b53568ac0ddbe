// The simulated machine's Mobile hotspot as the Windows Runtime offers it: an
// activation factory library for the Windows build of the program under
// Wine, where the system has no tethering manager. Registered for the two
// classes the program asks for (the connection profiles of
// Windows.Networking.Connectivity and the tethering manager), it answers from
// the same machine.json the simulated tools read (the folder WAVENEST_HOST
// names), read afresh on every call. The interfaces are the program's own
// declarations (system/system_winrt_win32.h). Its connection profiles are the
// machine's (simhost/mobile_hotspot.h: one per connected connection, each with
// its adapter's identifier), and a tethering manager shares the connection of
// the profile it was made from.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <mutex>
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

// The machine's Mobile hotspot now as the manager of `connection`'s profile
// sees it, or nothing when there is no machine or no connection to ask
// through.
std::optional<wavenest::TetheringFacts> Facts(const std::string& connection) {
    const std::string dir = MachineDir();
    if (dir.empty()) return std::nullopt;
    return simhost::QueryMobileHotspotIn(dir, connection);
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

// A freed object's memory is kept a while before it goes back to the heap,
// so that a call on the freed object meets its count of zero (and fails
// loudly) rather than whatever the heap has put there since.
void Quarantine(void* memory) {
    constexpr std::size_t kept = 4096;
    static std::mutex lock;
    static std::deque<void*> freed;
    const std::lock_guard<std::mutex> hold(lock);
    freed.push_back(memory);
    if (freed.size() <= kept) return;
    ::operator delete(freed.front());
    freed.pop_front();
}

// The reference counting, interface lookup and IInspectable of an object
// implementing Interfaces; the first one answers for IUnknown and IInspectable.
// A Release past zero (or an AddRef after it) is a use after free: Windows
// crashes sooner or later, the simulation at once, saying so.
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
        } else if (!Offers(iid)) {
            return E_NOINTERFACE;  // an interface this simulated Windows build does not have
        } else {
            ((iid == IidOf<Interfaces>() && !*out ? (*out = static_cast<Interfaces*>(this), 0) : 0), ...);
        }
        if (!*out) return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override {
        const ULONG before = references_.fetch_add(1);
        if (before == 0) UsedAfterFree("AddRef");
        return before + 1;
    }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG before = references_.fetch_sub(1);
        if (before == 0) UsedAfterFree("Release");
        if (before == 1) delete this;
        return before - 1;
    }
    static void operator delete(void* memory) { Quarantine(memory); }
    // Whether the object has interface `iid` on the machine's Windows build
    // (those that came later are answered E_NOINTERFACE on earlier builds).
    virtual bool Offers(REFIID) const { return true; }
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
    [[noreturn]] static void UsedAfterFree(const char* method) {
        simhost::ContractBroken(std::string("IUnknown::") + method,
                                "called on an object already freed (a Release past zero)");
        std::abort();
    }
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

    // The program follows an operation by its status and never hands it a
    // handler; a caller that does needs the handler invoked as Windows does
    // (once, at once if already ended), which is not simulated: said loudly.
    HRESULT STDMETHODCALLTYPE put_Completed(Unused) override {
        simhost::ContractBroken(std::string(name_) + " put_Completed", "a completion handler is not simulated");
        return E_NOTIMPL;
    }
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

// The configuration with its band (Windows 10 2004 and later) and its
// security (Windows 11), as the machine's build has them; the adapter's
// support is read when the configuration is handed out.
class AccessPointConfiguration final
    : public Object<ITetheringAccessPointConfiguration, ITetheringAccessPointConfiguration2,
                    ITetheringAccessPointConfiguration3> {
public:
    AccessPointConfiguration(const simhost::Json& machine, const wavenest::TetheringFacts& facts)
        : ssid_(facts.ssid), passphrase_(facts.passphrase), hasBand_(simhost::HasBandSetting(machine)),
          hasSecurity_(simhost::HasSecuritySetting(machine)),
          band_(facts.band.value_or(wavenest::TetheringBand::automatic)),
          security_(facts.security.value_or(wavenest::TetheringSecurity::wpa2)) {
        for (const wavenest::TetheringBand band : wavenest::allTetheringBands)
            if (simhost::AdapterSupports(machine, band)) bands_.push_back(band);
        for (const wavenest::TetheringSecurity security : wavenest::allTetheringSecurities)
            if (simhost::AdapterSupports(machine, security)) securities_.push_back(security);
    }
    bool Offers(REFIID iid) const override {
        if (iid == IidOf<ITetheringAccessPointConfiguration2>()) return hasBand_;
        if (iid == IidOf<ITetheringAccessPointConfiguration3>()) return hasSecurity_;
        return true;
    }

    HRESULT STDMETHODCALLTYPE IsBandSupported(std::int32_t band, Boolean* supported) override {
        if (!supported) return E_POINTER;
        *supported = Supports(bands_, band);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE IsBandSupportedAsync(std::int32_t, Unused* operation) override {
        return NotSimulated("IsBandSupportedAsync", operation);
    }
    HRESULT STDMETHODCALLTYPE get_Band(std::int32_t* value) override {
        if (!value) return E_POINTER;
        *value = static_cast<std::int32_t>(band_);
        return S_OK;
    }
    // A band the adapter lacks is refused, as the system's settings page never offers it.
    HRESULT STDMETHODCALLTYPE put_Band(std::int32_t value) override {
        if (!Supports(bands_, value)) return E_INVALIDARG;
        band_ = static_cast<wavenest::TetheringBand>(value);
        bandPut_ = true;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE IsAuthenticationKindSupported(std::int32_t kind, Boolean* supported) override {
        if (!supported) return E_POINTER;
        *supported = Supports(securities_, kind);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE IsAuthenticationKindSupportedAsync(std::int32_t, Unused* operation) override {
        return NotSimulated("IsAuthenticationKindSupportedAsync", operation);
    }
    HRESULT STDMETHODCALLTYPE get_AuthenticationKind(std::int32_t* value) override {
        if (!value) return E_POINTER;
        *value = static_cast<std::int32_t>(security_);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE put_AuthenticationKind(std::int32_t value) override {
        if (!Supports(securities_, value)) return E_INVALIDARG;
        security_ = static_cast<wavenest::TetheringSecurity>(value);
        securityPut_ = true;
        return S_OK;
    }
    // What was put into it beyond the name and passphrase, for the configure.
    std::optional<wavenest::TetheringBand> BandPut() const { return bandPut_ ? std::optional(band_) : std::nullopt; }
    std::optional<wavenest::TetheringSecurity> SecurityPut() const {
        return securityPut_ ? std::optional(security_) : std::nullopt;
    }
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
    template <typename T>
    static Boolean Supports(const std::vector<T>& supported, std::int32_t code) {
        return std::find(supported.begin(), supported.end(), static_cast<T>(code)) != supported.end() ? 1 : 0;
    }
    // The program asks synchronously; the asynchronous forms only keep their slots.
    static HRESULT NotSimulated(const char* method, Unused* operation) {
        if (operation) *operation = nullptr;
        simhost::ContractBroken(method, "the asynchronous form is not simulated");
        return E_NOTIMPL;
    }

    std::string ssid_;
    std::string passphrase_;
    bool hasBand_;
    bool hasSecurity_;
    wavenest::TetheringBand band_;
    wavenest::TetheringSecurity security_;
    bool bandPut_ = false;
    bool securityPut_ = false;
    std::vector<wavenest::TetheringBand> bands_;
    std::vector<wavenest::TetheringSecurity> securities_;
};

class TetheringManager final : public Object<ITetheringManager, ITetheringClientManager> {
public:
    // The manager of the profile of `connection`.
    explicit TetheringManager(std::string connection) : connection_(std::move(connection)) {}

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
            const auto facts = Facts(connection_);
            const std::string dir = MachineDir();
            const auto machine = dir.empty() ? std::nullopt : simhost::ReadMachine(dir, nullptr);
            if (!facts || !machine) return machineUnreadable;
            return HandOut(new AccessPointConfiguration(*machine, *facts), configuration);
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
            wavenest::TetheringAccessPoint accessPoint{Utf8Of(ssid.value), Utf8Of(passphrase.value), {}, {}};
            // The band and security of the configuration, where it has them
            // (the system's own, or one it could not tell apart: theirs as read).
            Ref2 withBand;
            if (SUCCEEDED(configuration->QueryInterface(IidOf<ITetheringAccessPointConfiguration2>(), &withBand.value))) {
                std::int32_t band = 0;
                if (SUCCEEDED(static_cast<ITetheringAccessPointConfiguration2*>(withBand.value)->get_Band(&band)))
                    accessPoint.band = static_cast<wavenest::TetheringBand>(band);
            }
            Ref2 withSecurity;
            if (SUCCEEDED(configuration->QueryInterface(IidOf<ITetheringAccessPointConfiguration3>(),
                                                        &withSecurity.value))) {
                std::int32_t kind = 0;
                if (SUCCEEDED(
                        static_cast<ITetheringAccessPointConfiguration3*>(withSecurity.value)->get_AuthenticationKind(&kind)))
                    accessPoint.security = static_cast<wavenest::TetheringSecurity>(kind);
            }
            Landing land = Change([connection = connection_, accessPoint](const std::string& dir) {
                return simhost::ConfigureMobileHotspotIn(dir, connection, accessPoint);
            });
            return HandOut(new ConfigureAction("ConfigureAccessPointAsync", std::move(land), AnswerMs()), action);
        });
    }
    HRESULT STDMETHODCALLTYPE StartTetheringAsync(ITetheringOperation** operation) override {
        return Operate("StartTetheringAsync", operation, [connection = connection_](const std::string& dir) {
            return simhost::StartMobileHotspotIn(dir, connection);
        });
    }
    HRESULT STDMETHODCALLTYPE StopTetheringAsync(ITetheringOperation** operation) override {
        return Operate("StopTetheringAsync", operation, [connection = connection_](const std::string& dir) {
            return simhost::StopMobileHotspotIn(dir, connection);
        });
    }

    HRESULT STDMETHODCALLTYPE GetTetheringClients(ITetheringClientVectorView** value) override {
        if (!value) return E_POINTER;
        *value = nullptr;
        return Guarded([&]() -> HRESULT {
            const auto facts = Facts(connection_);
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
    // An interface pointer of the caller's object, released here.
    struct Ref2 {
        void* value = nullptr;
        ~Ref2() {
            if (value) static_cast<IUnknown*>(value)->Release();
        }
    };

    template <typename T, typename F>
    HRESULT Read(T* value, F&& field) const {
        if (!value) return E_POINTER;
        return Guarded([&]() -> HRESULT {
            const auto facts = Facts(connection_);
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

    std::string connection_;
};

// ---- Connection profiles and the two factories ------------------------------------

// This library's own interface of the profiles it hands out: the system
// makes a tethering manager only from a profile of its own.
struct ISimulatedProfile : IUnknown {
    static constexpr GUID iid = {0x2f0b7c41, 0x6a1e, 0x4d8b, {0x9e, 0x52, 0x13, 0xc4, 0x7a, 0x90, 0x5d, 0x28}};
    virtual const std::string& Connection() const = 0;
};

// An adapter identifier as the machine writes it ("{XXXXXXXX-XXXX-...}"), or
// nothing when it is not a GUID's text.
std::optional<GUID> GuidOf(const std::string& text) {
    unsigned long data1 = 0;
    unsigned data2 = 0, data3 = 0, b[8] = {};
    int used = 0;
    const int read = std::sscanf(text.c_str(), "{%8lx-%4x-%4x-%2x%2x-%2x%2x%2x%2x%2x%2x}%n", &data1, &data2, &data3,
                                 &b[0], &b[1], &b[2], &b[3], &b[4], &b[5], &b[6], &b[7], &used);
    if (read != 11 || static_cast<std::size_t>(used) != text.size()) return std::nullopt;
    GUID id{static_cast<DWORD>(data1), static_cast<WORD>(data2), static_cast<WORD>(data3), {}};
    for (int i = 0; i < 8; ++i) id.Data4[i] = static_cast<BYTE>(b[i]);
    return id;
}

class NetworkAdapter final : public Object<INetworkAdapter> {
public:
    explicit NetworkAdapter(GUID id) : id_(id) {}
    HRESULT STDMETHODCALLTYPE get_OutboundMaxBitsPerSecond(Unused) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_InboundMaxBitsPerSecond(Unused) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_IanaInterfaceType(Unused) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_NetworkItem(Unused) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_NetworkAdapterId(GUID* value) override {
        if (!value) return E_POINTER;
        *value = id_;
        return S_OK;
    }

private:
    GUID id_;
};

class ConnectionProfile final : public Object<IConnectionProfile, ISimulatedProfile> {
public:
    explicit ConnectionProfile(simhost::ConnectionProfileView view) : view_(std::move(view)) {}
    HRESULT STDMETHODCALLTYPE get_ProfileName(HSTRING* value) override {
        return Guarded([&] { return NewString(view_.name, value); });
    }
    HRESULT STDMETHODCALLTYPE GetNetworkConnectivityLevel(Unused) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetNetworkNames(Unused) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetConnectionCost(Unused) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetDataPlanStatus(Unused) override { return E_NOTIMPL; }
    // Like the system's: nothing (and no error) for a profile no adapter carries.
    HRESULT STDMETHODCALLTYPE get_NetworkAdapter(INetworkAdapter** value) override {
        if (!value) return E_POINTER;
        *value = nullptr;
        const auto id = GuidOf(view_.adapterId);
        if (!id) return S_OK;
        return Guarded([&] { return HandOut(new NetworkAdapter(*id), value); });
    }
    const std::string& Connection() const override { return view_.connection; }

private:
    simhost::ConnectionProfileView view_;
};

// The machine's profiles now; nothing when it cannot be read.
std::optional<std::vector<simhost::ConnectionProfileView>> Profiles() {
    const std::string dir = MachineDir();
    const auto machine = dir.empty() ? std::nullopt : simhost::ReadMachine(dir, nullptr);
    if (!machine) return std::nullopt;
    return simhost::ConnectionProfiles(*machine);
}

// The connection of a profile this library handed out; nothing (a broken
// contract) for any other object.
std::optional<std::string> ProfileConnection(IConnectionProfile* profile, const char* call) {
    ISimulatedProfile* own = nullptr;
    if (FAILED(profile->QueryInterface(ISimulatedProfile::iid, reinterpret_cast<void**>(&own))) || !own) {
        simhost::ContractBroken(call, "given a connection profile the system did not hand out");
        return std::nullopt;
    }
    std::string connection = own->Connection();
    own->Release();
    return connection;
}

// A factory that creates no instances: both classes are used through
// their static interfaces only.
class NetworkInformationFactory final : public Object<IActivationFactory, INetworkInformationStatics> {
public:
    HRESULT STDMETHODCALLTYPE ActivateInstance(IInspectable** instance) override {
        if (instance) *instance = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetConnectionProfiles(IConnectionProfileVectorView** value) override {
        if (!value) return E_POINTER;
        *value = nullptr;
        return Guarded([&]() -> HRESULT {
            const auto profiles = Profiles();
            if (!profiles) return machineUnreadable;
            std::vector<IConnectionProfile*> items;
            for (const simhost::ConnectionProfileView& profile : *profiles) items.push_back(new ConnectionProfile(profile));
            return HandOut(new VectorView<IConnectionProfileVectorView, IConnectionProfile>(std::move(items)), value);
        });
    }
    // Like the system's: no profile (and no error) when nothing is connected.
    HRESULT STDMETHODCALLTYPE GetInternetConnectionProfile(IConnectionProfile** value) override {
        if (!value) return E_POINTER;
        *value = nullptr;
        return Guarded([&]() -> HRESULT {
            const std::string dir = MachineDir();
            const auto machine = dir.empty() ? std::nullopt : simhost::ReadMachine(dir, nullptr);
            if (!machine) return machineUnreadable;
            const auto internet = simhost::MobileHotspotConnection(*machine, "");
            if (!internet) return S_OK;
            for (simhost::ConnectionProfileView& profile : simhost::ConnectionProfiles(*machine))
                if (profile.connection == *internet) return HandOut(new ConnectionProfile(std::move(profile)), value);
            return S_OK;
        });
    }
};

class TetheringManagerFactory final
    : public Object<IActivationFactory, ITetheringManagerStatics2, ITetheringManagerStatics4> {
public:
    bool Offers(REFIID iid) const override {
        return iid != IidOf<ITetheringManagerStatics4>() ||
               simhost::MachineHas(MachineDir(), &simhost::HasNoConnectionsTimeoutSwitch);
    }
    HRESULT STDMETHODCALLTYPE IsNoConnectionsTimeoutEnabled(Boolean* enabled) override {
        if (!enabled) return E_POINTER;
        return Guarded([&]() -> HRESULT {
            const std::string dir = MachineDir();
            const auto machine = dir.empty() ? std::nullopt : simhost::ReadMachine(dir, nullptr);
            const auto timeout = machine ? simhost::NoConnectionsTimeoutOf(*machine) : std::nullopt;
            if (!timeout) return machineUnreadable;
            *enabled = *timeout ? 1 : 0;
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE EnableNoConnectionsTimeout() override { return SwitchTimeout(true); }
    HRESULT STDMETHODCALLTYPE EnableNoConnectionsTimeoutAsync(Unused* operation) override {
        return NotSimulated("EnableNoConnectionsTimeoutAsync", operation);
    }
    HRESULT STDMETHODCALLTYPE DisableNoConnectionsTimeout() override { return SwitchTimeout(false); }
    HRESULT STDMETHODCALLTYPE DisableNoConnectionsTimeoutAsync(Unused* operation) override {
        return NotSimulated("DisableNoConnectionsTimeoutAsync", operation);
    }

    HRESULT STDMETHODCALLTYPE ActivateInstance(IInspectable** instance) override {
        if (instance) *instance = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetTetheringCapabilityFromConnectionProfile(IConnectionProfile* profile,
                                                                          std::int32_t* capability) override {
        if (!profile || !capability) return E_POINTER;
        return Guarded([&]() -> HRESULT {
            const auto connection = ProfileConnection(profile, "GetTetheringCapabilityFromConnectionProfile");
            if (!connection) return E_INVALIDARG;
            const auto facts = Facts(*connection);
            if (!facts) return machineUnreadable;
            *capability = static_cast<std::int32_t>(facts->capability);
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE CreateFromConnectionProfile(IConnectionProfile* profile,
                                                          ITetheringManager** manager) override {
        if (!profile || !manager) return E_POINTER;
        *manager = nullptr;
        return Guarded([&]() -> HRESULT {
            auto connection = ProfileConnection(profile, "CreateFromConnectionProfile");
            if (!connection) return E_INVALIDARG;
            return HandOut(new TetheringManager(std::move(*connection)), manager);
        });
    }

private:
    static HRESULT SwitchTimeout(bool enabled) {
        return Guarded([&]() -> HRESULT {
            const std::string dir = MachineDir();
            if (dir.empty()) return machineUnreadable;
            const wavenest::TetheringOutcome outcome = simhost::SetNoConnectionsTimeoutIn(dir, enabled);
            return outcome.Succeeded() ? S_OK : machineUnreadable;
        });
    }
    static HRESULT NotSimulated(const char* method, Unused* operation) {
        if (operation) *operation = nullptr;
        simhost::ContractBroken(method, "the asynchronous form is not simulated");
        return E_NOTIMPL;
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
