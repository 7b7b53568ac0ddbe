#pragma once
// The program's only main window. It owns the controls, the two timers and the
// window's picture of the hotspot; the work itself lives with each subsystem
// (the frame methods declared under "Hooks" below are defined in the files
// named beside them).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <wx/bitmap.h>
#include <wx/frame.h>
#include <wx/timer.h>

#include "engine/command_engine.h"
#include "app/working_files.h"
#include "engine/operation_dispatcher.h"
#include "hotspot/client_table.h"
#include "hotspot/device_names.h"
#include "hotspot/hosted_network_status.h"
#include "network/connection_table.h"
#include "network/sharing.h"
#include "ui/close_deferral.h"
#include "ui/input_validation.h"

class wxBitmapButton;
class wxButton;
class wxCheckBox;
class wxChoice;
class wxCloseEvent;
class wxGrid;
class wxHtmlLinkEvent;
class wxHtmlWindow;
class wxNotebook;
class wxBookCtrlEvent;
class wxPanel;
class wxStaticBox;
class wxStaticText;
class wxStatusBar;
class wxTextCtrl;
class MyEvent;

class WavenestFrame : public wxFrame, public wavenest::ResultBranches {
public:
    explicit WavenestFrame(wxWindow* parent, wxWindowID id = wxID_ANY);
    ~WavenestFrame() override;

    // Window ids, drawn one after the other while static data is set up.
    static const long ID_NOTEBOOK1;
    static const long ID_PANEL1;
    static const long ID_STATICBOX4;
    static const long ID_STATICTEXT1;
    static const long ID_TEXTCTRL1;
    static const long ID_STATICTEXT2;
    static const long ID_TEXTCTRL2;
    static const long ID_STATICTEXT3;
    static const long ID_CHOICE1;
    static const long ID_BITMAPBUTTON1;
    static const long ID_CHECKBOX1;
    static const long ID_CHECKBOX2;
    static const long ID_BUTTON1;
    static const long ID_BUTTON2;
    static const long ID_STATICTEXT4;
    static const long ID_BITMAPBUTTON2;
    static const long ID_STATICTEXT12;
    static const long ID_BUTTON3;
    static const long ID_PANEL2;
    static const long ID_GRID1;
    static const long ID_STATICTEXT13;
    static const long ID_STATICTEXT7;
    static const long ID_STATICTEXT6;
    static const long ID_BUTTON4;
    static const long ID_PANEL3;
    static const long ID_STATICBOX2;
    static const long ID_STATICBOX3;
    static const long ID_STATICBOX1;
    static const long ID_CHOICE2;
    static const long ID_STATICTEXT5;
    static const long ID_CHECKBOX4;
    static const long ID_BUTTON5;
    static const long ID_CHECKBOX3;
    static const long ID_CHECKBOX5;
    static const long ID_CHECKBOX6;
    static const long ID_STATICTEXT8;
    static const long ID_CHECKBOX7;
    static const long ID_CHECKBOX8;
    static const long ID_PANEL4;
    static const long ID_HTMLWINDOW1;
    static const long ID_STATUSBAR1;
    // The two timers have fixed ids.
    static constexpr int ID_IDLE_WAKE_TIMER = 10;
    static constexpr int ID_SECOND_TIMER = 11;

    // ---- Controls (children of the frame; the toolkit destroys them) ----
    wxNotebook* Notebook1 = nullptr;
    wxPanel* Panel1 = nullptr;  // Configuration
    wxPanel* Panel2 = nullptr;  // Connected clients
    wxPanel* Panel3 = nullptr;  // Settings
    wxPanel* Panel4 = nullptr;  // About
    wxStaticBox* StaticBox4 = nullptr;
    wxStaticText* StaticText1 = nullptr;
    wxTextCtrl* TextCtrl1 = nullptr;  // network name (SSID)
    wxStaticText* StaticText2 = nullptr;
    wxTextCtrl* TextCtrl2 = nullptr;  // password; OnViewPassword may replace it (same id and place)
    wxStaticText* StaticText3 = nullptr;
    wxChoice* Choice1 = nullptr;  // shared connection
    wxBitmapButton* BitmapButton1 = nullptr;  // refresh connections
    wxCheckBox* CheckBox1 = nullptr;  // remember filled information
    wxCheckBox* CheckBox2 = nullptr;  // start saved Wi-Fi with program
    wxButton* Button1 = nullptr;  // Start
    wxButton* Button2 = nullptr;  // Stop
    wxStaticText* StaticText4 = nullptr;
    wxBitmapButton* BitmapButton2 = nullptr;  // view password
    wxStaticText* StaticText12 = nullptr;  // hotspot label
    wxButton* Button3 = nullptr;  // Details
    wxGrid* Grid1 = nullptr;  // clients
    wxStaticText* StaticText13 = nullptr;  // "no hotspot" notice
    wxStaticText* StaticText7 = nullptr;  // client count
    wxStaticText* StaticText6 = nullptr;
    wxButton* Button4 = nullptr;  // refresh clients
    wxStaticBox* StaticBox2 = nullptr;
    wxStaticBox* StaticBox3 = nullptr;
    wxStaticBox* StaticBox1 = nullptr;
    wxChoice* Choice2 = nullptr;  // language
    wxStaticText* StaticText5 = nullptr;
    wxCheckBox* CheckBox4 = nullptr;  // check for updates
    wxButton* Button5 = nullptr;  // reset Wi-Fi settings
    wxCheckBox* CheckBox3 = nullptr;  // run at start-up
    wxCheckBox* CheckBox5 = nullptr;  // keep hotspot active at exit
    wxCheckBox* CheckBox6 = nullptr;  // self-assigned address
    wxStaticText* StaticText8 = nullptr;
    wxCheckBox* CheckBox7 = nullptr;  // auto-refresh clients
    wxCheckBox* NotifyBox = nullptr;  // notices when a device joins or leaves
    wxHtmlWindow* HtmlWindow1 = nullptr;  // About page
    wxStatusBar* StatusBar1 = nullptr;
    wxStaticText* statusText = nullptr;  // "staticText", the status line

    wxBitmap refresh;   // 32 x 32, on BitmapButton1
    wxBitmap viewPass;  // 16 x 16, on BitmapButton2

    wxTimer idleWakeTimer;  // id 10, never started
    wxTimer secondTimer;    // id 11, every second

    // The command queues and their child processes; results come back through
    // the dispatcher to the branches below. Let go of at exit (ReleaseProcessObjects).
    wavenest::OperationDispatcher dispatcher{*this};
    std::unique_ptr<wavenest::CommandEngine> engine = std::make_unique<wavenest::CommandEngine>(dispatcher);

    // ---- The window's state ----
    int hotspotState = -1;  // -1 none, 0 being created, 1 running
    bool passwordVisible = false;
    bool autoRefreshClients = true;
    int statusRow = 0;
    int statusKind = 2;  // -1 red, 0 black, 1 blue, 2 blue kept across a language change (and nothing shown yet)
    int hotspotLabelRow = 72;
    wavenest::WorkingFiles files;  // programFolder, dataFolder and the files in them
    std::string lastDriversOutput;  // written to "wlan_info.txt" at exit

    // The values last parsed from the hosted network's status and security
    // output, and the connected clients.
    wavenest::HotspotStatus hotspotStatus;
    wavenest::ClientTable clientTable;
    // The makers by address prefix, read from resources/ when the grid first
    // shows a client.
    std::optional<wavenest::MakerTable> makers;
    std::string icsScopeAddress;  // the address sharing gives the hosted network
    std::string icsDhcpAddress;   // the first address its DHCP hands out
    // The hosted network's adapter: its interface GUID and connection name.
    std::string hostedAdapterGuid;
    std::string hostedConnectionName;
    // The update notice on the About page.
    bool updateAvailable = false;
    std::string newVersion;
    std::string downloadUrl;

    // The automatic client refresh driven by the one-second timer (whether a
    // refresh runs is the engine's clientsRefreshBusy).
    unsigned long tickCount = 0;  // ticks of timer 11 so far
    long elapsedSeconds = 0;      // tickCount when the current tick began
    long nextRefreshAt = 0;
    int refreshInterval = 30;
    bool activeSeen = false;  // the ticks have seen the window active

    // Set by the settings load; each is acted on once by the one-second tick.
    bool startHotspotWithProgram = false;
    bool checkForUpdates = false;

    // The modal message boxes of the results (OK button, centred, no parent).
    // Tests put a recorder here; empty means the real box.
    std::function<void(const wxString& text, const wxString& caption)> messageBox;
    void ShowMessageBox(const wxString& text, const wxString& caption);  // ui/message_box.cpp
    // The dispatcher's fixed pauses; they block the window as designed. Goes
    // through the engine's sleeper, so one substitute serves all pauses.
    void Pause(unsigned long milliseconds);  // ui/message_box.cpp

    // ---- Closing while a handler waits (ui/window_close.cpp) ----
    // Held around every step that waits while the window's events go on (a
    // script or tool, a modal box, the update centre's answer): a close
    // arriving meanwhile is carried out after the outermost one returns.
    class WaitScope {
    public:
        explicit WaitScope(WavenestFrame& frame);
        ~WaitScope();
        WaitScope(const WaitScope&) = delete;
        WaitScope& operator=(const WaitScope&) = delete;

    private:
        WavenestFrame& frame_;
    };
    // The window is closing: steps after a wait are left, nothing new starts.
    bool CloseRequested() const { return closeDeferral.CloseRequested(); }
    void OnCloseWindow(wxCloseEvent& event);

    // ---- Status line (hotspot/status_line.cpp) ----
    void SetStatusRed(const wxString& text);
    void SetStatusBlack(const wxString& text);
    void SetStatusBlue(const wxString& text);
    void ShowStatus(int row, int kind);  // the status line in the kind's colour, remembered for a language change

    // ---- Language (ui/language_switching.cpp) ----
    void ApplyLanguage();
    wxString AboutPage() const;
    void OnLanguageChoice(wxCommandEvent& event);

    // ---- Handlers of the window itself (ui/WavenestMain.cpp) ----
    void OnViewPassword(wxCommandEvent& event);
    void OnRememberChecked(wxCommandEvent& event);
    void OnAutoRefreshChecked(wxCommandEvent& event);
    void OnPageChanged(wxBookCtrlEvent& event);
    void OnFocusRefresh(wxFocusEvent& event);

    // ---- Hooks: hotspot start and stop (hotspot/hotspot_control.cpp) ----
    void StartHotspot();
    bool startingHotspot = false;  // StartHotspot is on the stack (its checks and sharing can wait)
    void StopHotspot();
    void QueueHotspotInfo();
    void QueueCreateAndStart(const wavenest::CheckedHotspotInputs& inputs);
    void OnStartClicked(wxCommandEvent& event);
    void OnStopClicked(wxCommandEvent& event);

    // ---- Hooks: results of the queued sequences (dispatched by operation ID) ----
    // hotspot/hotspot_control.cpp
    void OnCreateAndStartResult(const std::string& output, const std::string& errors, int exitStatus) override;
    void OnCreateWifiResult(const std::string& output, const std::string& errors, int exitStatus) override;
    void OnStopWifiButtonResult(const std::string& output, const std::string& errors, int exitStatus) override;
    void OnStartWifi1Result(const std::string& output, const std::string& errors, int exitStatus) override;
    // hotspot/status_results.cpp
    void OnWlanInfoResult(const std::string& output, const std::string& errors, int exitStatus) override;
    void OnWlanStatusResult(const std::string& output, const std::string& errors, int exitStatus) override;
    void OnRefreshStatusResult(const std::string& output, const std::string& errors, int exitStatus) override;
    void OnWlanSecurityResult(const std::string& output, const std::string& errors, int exitStatus) override;
    // hotspot/clients_view.cpp
    void OnLoadClientsResult(const std::string& output, const std::string& errors, int exitStatus) override;
    // network/sharing_control.cpp
    void ApplySharingAfterStart() override;

    // ---- Hooks: connected clients (hotspot/clients_view.cpp) ----
    void LoadClients();
    void FillClientsGrid();
    std::string DeviceText(const std::string& mac);  // the Device column's text

    // ---- Join and leave notices (hotspot/client_notices.cpp) ----
    // The clients of the last refresh since the hotspot started; nothing until
    // the first refresh after a start, which is not noticed.
    std::optional<std::vector<std::string>> noticedClients;
    void NoticeClientChanges();
    void OnNotifyChecked(wxCommandEvent& event);
    void LoadNotifySetting();
    // Shows a desktop notification. Tests put a recorder here; empty means the real one.
    std::function<void(const wxString& title, const wxString& message)> showNotice;
    void OnDetails(wxCommandEvent& event);
    void OnRefreshClients(wxCommandEvent& event);

    // ---- Command engine state (engine/engine_window.cpp) ----
    bool MainQueueIdle() const;
    bool ClientsRefreshBusy() const;
    void ReleaseProcessObjects();

    // ---- Hooks: timers and power (engine/timers.cpp) ----
    void OnSecondTick(wxTimerEvent& event);
    void OnIdleWakeTick(wxTimerEvent& event);
    void OnPowerResume(wxEvent& event);

    // ---- Hosted network status (hotspot/status_results.cpp) ----
    bool mayStartWirelessService = true;  // the one start of the wireless service this run may try
    void ApplyHostedNetworkState(wavenest::HostedNetworkState state);
    void ShowHotspotLabel(int row);       // sets hotspotLabelRow

    // ---- Input checks before a start (ui/start_validation.cpp) ----
    // The checked name and password when the start may go on.
    std::optional<wavenest::CheckedHotspotInputs> CheckStartInputs();
    std::string SharedConnectionName() const;

    // ---- Network (network/...) ----
    wavenest::ConnectionTable connectionTable;  // the computer's connections, from "conn.txt"
    wavenest::SharingState sharing;             // what is shared, and what the next start shares
    void OnRefreshConnections(wxCommandEvent& event);  // connection_choice.cpp
    void FillSharedConnectionChoice();                 // connection_choice.cpp
    void RunConnectionScript(int pauseMs);             // connection_choice.cpp
    bool LoadConnectionFile();                         // connection_choice.cpp
    void SelectConnectionNoCase(const wxString& text); // connection_choice.cpp
    void ReadNetworkConfiguration();                   // adapter_configuration.cpp
    void PrepareSharing();                             // sharing_control.cpp
    void ShowSharingProgress(int row);                 // sharing_control.cpp
    void StopSharingAtExit();                          // sharing_control.cpp
    int RunSharingScript(const std::string& publicName, const std::string& privateName,
                         const std::string& operation);  // sharing_control.cpp
    std::string SharedConnection() const;              // sharing_control.cpp: recorded as shared, empty: none
    bool ShareOnStart() const;                         // sharing_control.cpp: the first start is to apply sharing
    void DeleteWirelessProfiles();                     // adapter_configuration.cpp
    void OnSelfAssignChecked(wxCommandEvent& event);   // self_assigned_address.cpp

    // ---- Settings store, Settings page, fixed address, update check ----
    bool showUpdateDialog = true;          // "ShowUpdateDialog" is not "0"
    bool resetDone = false;                // one Wi-Fi reset per run
    bool ipConfigurationBusy = false;      // the fixed address is being changed

    void LoadStartupState();                             // app/settings_startup.cpp
    void LoadSettings();                                 // app/settings_startup.cpp
    void ApplyDefaultSettings();                         // app/settings_startup.cpp
    void SaveSettingsAtExit();                           // app/settings_startup.cpp
    void OnRunAtStartupChecked(wxCommandEvent& event);   // app/settings_startup.cpp
    void OnResetWifiSettings(wxCommandEvent& event);     // ui/settings_page.cpp
    void ApplyIpConfiguration();                         // network/self_assigned_address.cpp
    void RunUpdateCheck();  // update/update_window.cpp: once per run, from the one-second tick
    void OnAboutLinkClicked(wxHtmlLinkEvent& event);     // update/update_window.cpp

    // Focus and power resume: refresh the clients when nothing else runs.
    void RefreshClientsIfIdle();

private:
    void CreateControls();
    void SetPasswordShown(bool shown);
    void ConnectEvents();
    void LoadWindowIcon();
    void RunStartupWork();
    void WriteDriverReport() const;
    void SetStatusColoured(const wxString& text, const wxColour& colour);
    void OnMyEvent(MyEvent& event);
    void EnableInputsAfterFailedStart();  // hotspot/hotspot_control.cpp
    bool FrameHoldsFocus() const;         // engine/timers.cpp
    void StopHotspotAtExit();             // network/sharing_control.cpp

    wavenest::CloseDeferral closeDeferral;

    wxDECLARE_EVENT_TABLE();
};
