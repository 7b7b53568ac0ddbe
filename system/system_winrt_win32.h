#pragma once
// The part of the Windows Runtime's networking classes the Mobile hotspot is
// driven through: the tethering manager of Windows.Networking.NetworkOperators
// and the connection profiles of Windows.Networking.Connectivity, at their
// binary interface. mingw-w64 has headers for the base machinery only
// (IInspectable, IAsyncInfo, IActivationFactory, HSTRING), so the interfaces
// used are declared here: their identifiers and method order as the system's
// metadata defines them. A method the program never calls keeps its slot with
// a placeholder, so that every later slot stays where the system has it;
// methods after the last one used are left out. Windows only: the system seam
// calls through these, and the simulated activation factory that the Windows
// build is tested with under Wine implements them.
#include <windows.h>
#include <activation.h>
#include <asyncinfo.h>
#include <hstring.h>
#include <inspectable.h>

#include <cstdint>

namespace wavenest::winrt {

// The activatable classes asked for.
constexpr const wchar_t* networkInformationClass = L"Windows.Networking.Connectivity.NetworkInformation";
constexpr const wchar_t* tetheringManagerClass = L"Windows.Networking.NetworkOperators.NetworkOperatorTetheringManager";

// RO_INIT_TYPE
enum : int { initSingleThreaded = 0, initMultiThreaded = 1 };

// HostNameType
enum : std::int32_t { hostNameDomain = 0, hostNameIpv4 = 1, hostNameIpv6 = 2, hostNameBluetooth = 3 };

// TetheringOperationStatus: the values the program names itself.
enum : std::int32_t { operationSuccess = 0, operationUnknown = 1 };

// The WinRT boolean: one byte.
using Boolean = unsigned char;

// Placeholder for a slot the program does not call.
using Unused = void*;

// ---- Windows.Networking -----------------------------------------------------

// IHostName
struct IHostName : IInspectable {
    static constexpr GUID iid = {0xbf8ecaad, 0xed96, 0x49a7, {0x90, 0x84, 0xd4, 0x16, 0xca, 0xe8, 0x8d, 0xcb}};
    virtual HRESULT STDMETHODCALLTYPE get_IPInformation(Unused* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_RawName(HSTRING* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_DisplayName(HSTRING* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_CanonicalName(HSTRING* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Type(std::int32_t* value) = 0;
};

// ---- Windows.Foundation -----------------------------------------------------

// IVectorView<T> for an interface T; the identifier of each instance comes
// from its type signature (SHA-1 in the Windows Runtime's namespace), and
// is given by the instance's traits.
template <typename T, const GUID& Iid>
struct IVectorView : IInspectable {
    static constexpr const GUID& iid = Iid;
    virtual HRESULT STDMETHODCALLTYPE GetAt(UINT32 index, T** item) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Size(UINT32* size) = 0;
};

// IAsyncAction
struct IAsyncAction : IInspectable {
    static constexpr GUID iid = {0x5a648006, 0x843a, 0x4da9, {0x86, 0x5b, 0x9d, 0x26, 0xe5, 0xdf, 0xad, 0x7b}};
    virtual HRESULT STDMETHODCALLTYPE put_Completed(Unused handler) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Completed(Unused* handler) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetResults() = 0;
};

// IAsyncOperation<T> for an interface T (identifier as for IVectorView).
template <typename T, const GUID& Iid>
struct IAsyncOperation : IInspectable {
    static constexpr const GUID& iid = Iid;
    virtual HRESULT STDMETHODCALLTYPE put_Completed(Unused handler) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Completed(Unused* handler) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetResults(T** results) = 0;
};

// pinterface({bbe1fa4c-b0e3-4583-baef-1f1b2e483e56};rc(Windows.Networking.HostName;{bf8ecaad-...}))
inline constexpr GUID hostNameVectorIid = {
    0xf4706ab1, 0x55a3, 0x5270, {0xaf, 0xb2, 0x73, 0x29, 0x88, 0xfe, 0x82, 0x27}};
using IHostNameVectorView = IVectorView<IHostName, hostNameVectorIid>;

// ---- Windows.Networking.Connectivity ----------------------------------------

// INetworkAdapter: only its identifier (the interface GUID) is read.
struct INetworkAdapter : IInspectable {
    static constexpr GUID iid = {0x3b542e03, 0x5388, 0x496c, {0xa8, 0xa3, 0xaf, 0xfd, 0x39, 0xae, 0xc2, 0xe6}};
    virtual HRESULT STDMETHODCALLTYPE get_OutboundMaxBitsPerSecond(Unused value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_InboundMaxBitsPerSecond(Unused value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_IanaInterfaceType(Unused value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_NetworkItem(Unused value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_NetworkAdapterId(GUID* value) = 0;
};

// IConnectionProfile: its name and its network adapter are read.
struct IConnectionProfile : IInspectable {
    static constexpr GUID iid = {0x71ba143c, 0x598e, 0x49d0, {0x84, 0xeb, 0x8f, 0xeb, 0xae, 0xdc, 0xc1, 0x95}};
    virtual HRESULT STDMETHODCALLTYPE get_ProfileName(HSTRING* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetNetworkConnectivityLevel(Unused value) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetNetworkNames(Unused value) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetConnectionCost(Unused value) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetDataPlanStatus(Unused value) = 0;
    // Nothing (and S_OK) for a profile that no adapter carries.
    virtual HRESULT STDMETHODCALLTYPE get_NetworkAdapter(INetworkAdapter** value) = 0;
};

// pinterface({bbe1fa4c-b0e3-4583-baef-1f1b2e483e56};rc(Windows.Networking.Connectivity.
//   ConnectionProfile;{71ba143c-...}))
inline constexpr GUID connectionProfileVectorIid = {
    0x6db1b492, 0x3852, 0x5df8, {0xa2, 0x9d, 0x69, 0x44, 0x00, 0x2f, 0x58, 0xd4}};
using IConnectionProfileVectorView = IVectorView<IConnectionProfile, connectionProfileVectorIid>;

// INetworkInformationStatics
struct INetworkInformationStatics : IInspectable {
    static constexpr GUID iid = {0x5074f851, 0x950d, 0x4165, {0x9c, 0x15, 0x36, 0x56, 0x19, 0x48, 0x1e, 0xea}};
    virtual HRESULT STDMETHODCALLTYPE GetConnectionProfiles(IConnectionProfileVectorView** value) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetInternetConnectionProfile(IConnectionProfile** value) = 0;
};

// ---- Windows.Networking.NetworkOperators -------------------------------------

// INetworkOperatorTetheringAccessPointConfiguration
struct ITetheringAccessPointConfiguration : IInspectable {
    static constexpr GUID iid = {0x0bcc0284, 0x412e, 0x403d, {0xac, 0xc6, 0xb7, 0x57, 0xe3, 0x47, 0x74, 0xa4}};
    virtual HRESULT STDMETHODCALLTYPE get_Ssid(HSTRING* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_Ssid(HSTRING value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Passphrase(HSTRING* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_Passphrase(HSTRING value) = 0;
};

// INetworkOperatorTetheringAccessPointConfiguration2 (Windows 10 2004 and
// later), another interface of the configuration: the band. The
// asynchronous form keeps its slot.
struct ITetheringAccessPointConfiguration2 : IInspectable {
    static constexpr GUID iid = {0xb1809142, 0x7238, 0x59a0, {0x92, 0x8b, 0x74, 0xab, 0x46, 0xfd, 0x64, 0xb6}};
    virtual HRESULT STDMETHODCALLTYPE IsBandSupported(std::int32_t band, Boolean* supported) = 0;  // TetheringWiFiBand
    virtual HRESULT STDMETHODCALLTYPE IsBandSupportedAsync(std::int32_t band, Unused* operation) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Band(std::int32_t* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_Band(std::int32_t value) = 0;
};

// INetworkOperatorTetheringAccessPointConfiguration3 (Windows 11), the
// security: TetheringWiFiAuthenticationKind.
struct ITetheringAccessPointConfiguration3 : IInspectable {
    static constexpr GUID iid = {0xa9bb0081, 0x9eed, 0x5d18, {0xb6, 0x76, 0x24, 0xb7, 0x4a, 0x18, 0x2b, 0x8c}};
    virtual HRESULT STDMETHODCALLTYPE IsAuthenticationKindSupported(std::int32_t kind, Boolean* supported) = 0;
    virtual HRESULT STDMETHODCALLTYPE IsAuthenticationKindSupportedAsync(std::int32_t kind, Unused* operation) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_AuthenticationKind(std::int32_t* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_AuthenticationKind(std::int32_t value) = 0;
};

// INetworkOperatorTetheringOperationResult
struct ITetheringOperationResult : IInspectable {
    static constexpr GUID iid = {0xebd203a1, 0x01ba, 0x476d, {0xb4, 0xb3, 0xbf, 0x3d, 0x12, 0xc8, 0xf8, 0x0c}};
    virtual HRESULT STDMETHODCALLTYPE get_Status(std::int32_t* value) = 0;  // TetheringOperationStatus
    virtual HRESULT STDMETHODCALLTYPE get_AdditionalErrorMessage(HSTRING* value) = 0;
};

// pinterface({9fc2b0bb-e446-44e2-aa61-9cab8f636af2};rc(Windows.Networking.NetworkOperators.
//   NetworkOperatorTetheringOperationResult;{ebd203a1-...}))
inline constexpr GUID operationResultAsyncIid = {
    0x601b30ed, 0x9b7f, 0x54b6, {0xb6, 0x1b, 0x24, 0xa0, 0x9b, 0xc5, 0x63, 0x04}};
using ITetheringOperation = IAsyncOperation<ITetheringOperationResult, operationResultAsyncIid>;

// INetworkOperatorTetheringClient
struct ITetheringClient : IInspectable {
    static constexpr GUID iid = {0x709d254c, 0x595f, 0x4847, {0xbb, 0x30, 0x64, 0x69, 0x35, 0x54, 0x29, 0x18}};
    virtual HRESULT STDMETHODCALLTYPE get_MacAddress(HSTRING* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_HostNames(IHostNameVectorView** value) = 0;
};

// pinterface({bbe1fa4c-b0e3-4583-baef-1f1b2e483e56};rc(Windows.Networking.NetworkOperators.
//   NetworkOperatorTetheringClient;{709d254c-...}))
inline constexpr GUID tetheringClientVectorIid = {
    0xe21d6797, 0x4ef6, 0x553f, {0xb7, 0xf9, 0x5e, 0xd7, 0x4b, 0xce, 0xbd, 0x7e}};
using ITetheringClientVectorView = IVectorView<ITetheringClient, tetheringClientVectorIid>;

// INetworkOperatorTetheringClientManager (another interface of the manager)
struct ITetheringClientManager : IInspectable {
    static constexpr GUID iid = {0x91b14016, 0x8dca, 0x4225, {0xbb, 0xed, 0xee, 0xf8, 0xb8, 0xd7, 0x18, 0xd7}};
    virtual HRESULT STDMETHODCALLTYPE GetTetheringClients(ITetheringClientVectorView** value) = 0;
};

// INetworkOperatorTetheringManager
struct ITetheringManager : IInspectable {
    static constexpr GUID iid = {0xd45a8da0, 0x0e86, 0x4d98, {0x8b, 0xa4, 0xdd, 0x70, 0xd4, 0xb7, 0x64, 0xd3}};
    virtual HRESULT STDMETHODCALLTYPE get_MaxClientCount(UINT32* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_ClientCount(UINT32* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_TetheringOperationalState(std::int32_t* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetCurrentAccessPointConfiguration(
        ITetheringAccessPointConfiguration** configuration) = 0;
    virtual HRESULT STDMETHODCALLTYPE ConfigureAccessPointAsync(ITetheringAccessPointConfiguration* configuration,
                                                                IAsyncAction** action) = 0;
    virtual HRESULT STDMETHODCALLTYPE StartTetheringAsync(ITetheringOperation** operation) = 0;
    virtual HRESULT STDMETHODCALLTYPE StopTetheringAsync(ITetheringOperation** operation) = 0;
};

// INetworkOperatorTetheringManagerStatics2 (of the manager's activation factory)
struct ITetheringManagerStatics2 : IInspectable {
    static constexpr GUID iid = {0x5b235412, 0x35f0, 0x49e7, {0x9b, 0x08, 0x16, 0xd2, 0x78, 0xfb, 0xaa, 0x42}};
    virtual HRESULT STDMETHODCALLTYPE GetTetheringCapabilityFromConnectionProfile(IConnectionProfile* profile,
                                                                                  std::int32_t* capability) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateFromConnectionProfile(IConnectionProfile* profile,
                                                                  ITetheringManager** manager) = 0;
};

// INetworkOperatorTetheringManagerStatics4 (of the manager's activation
// factory, Windows 10 2004 and later): the system-wide switch that turns the
// hotspot off when no device is connected. The synchronous forms are used;
// the asynchronous ones keep their slots.
struct ITetheringManagerStatics4 : IInspectable {
    static constexpr GUID iid = {0xb3b9f9d0, 0xebff, 0x46a4, {0xa8, 0x47, 0xd6, 0x63, 0xd8, 0xb0, 0x97, 0x7e}};
    virtual HRESULT STDMETHODCALLTYPE IsNoConnectionsTimeoutEnabled(Boolean* enabled) = 0;
    virtual HRESULT STDMETHODCALLTYPE EnableNoConnectionsTimeout() = 0;
    virtual HRESULT STDMETHODCALLTYPE EnableNoConnectionsTimeoutAsync(Unused* operation) = 0;
    virtual HRESULT STDMETHODCALLTYPE DisableNoConnectionsTimeout() = 0;
    virtual HRESULT STDMETHODCALLTYPE DisableNoConnectionsTimeoutAsync(Unused* operation) = 0;
};

// Every interface is one pointer to its table, whose slots 0-5 are
// IUnknown's and IInspectable's.
static_assert(sizeof(ITetheringManager) == sizeof(void*) && sizeof(IHostNameVectorView) == sizeof(void*));
static_assert(sizeof(Boolean) == 1);

// The identifier of an interface: its own constant, or the one mingw-w64's
// headers attach to the base interfaces.
template <typename I>
constexpr const GUID& IidOf() {
    if constexpr (requires { I::iid; })
        return I::iid;
    else
        return __uuidof(I);
}

// combase.dll's entry points, resolved at run time (Windows 8 and later).
using RoInitializeFn = HRESULT(WINAPI*)(int);
using RoUninitializeFn = void(WINAPI*)();
using RoGetActivationFactoryFn = HRESULT(WINAPI*)(HSTRING, REFIID, void**);
using WindowsCreateStringFn = HRESULT(WINAPI*)(LPCWSTR, UINT32, HSTRING*);
using WindowsDeleteStringFn = HRESULT(WINAPI*)(HSTRING);
using WindowsGetStringRawBufferFn = PCWSTR(WINAPI*)(HSTRING, UINT32*);

}  // namespace wavenest::winrt
