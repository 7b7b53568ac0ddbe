#pragma once
// The program's only main window. It owns the controls, the two timers, the
// command engine, the hotspot (one view of it among any), the network and
// the status line, each in a named state of its own; the work itself lives
// with each subsystem (the frame methods declared under "Hooks" below are
// defined in the files named beside them). Its data is private: the tests
// reach it through their probe (tests/gui/frame_probe.h).
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <wx/frame.h>
#include <wx/timer.h>

#include "ui/dip_layout.h"
#include "app/settings_flags.h"
#include "app/tethering_facts.h"
#include "settings/working_files.h"
#include "ui/command_engine.h"
#include "hotspot/tick_schedule.h"
#include "hotspot/device_names.h"
#include "hotspot/hotspot_state.h"
#include "hotspot/hotspot_work.h"
#include "network/network_state.h"
#include "engine/close_deferral.h"
#include "hotspot/input_validation.h"
#include "hotspot/hotspot.h"
#include "ui/main_window_controls.h"
#include "language/status_line.h"
#include "update/update_centre.h"

class wxCloseEvent;
class wxHtmlLinkEvent;
class wxBookCtrlEvent;
class MyEvent;
class DetailsWindow;
struct WavenestFrameProbe;

class WavenestFrame : public wxFrame,
                      private MainWindowControls,
                      private wavenest::HotspotWait,
                      private wavenest::HotspotSurroundings,
                      private wavenest::HotspotListener {
public:
    explicit WavenestFrame(wxWindow* parent, wxWindowID id = wxID_ANY);
    ~WavenestFrame() override;

    // The first showing runs the start-up work after the window is shown: it
    // can wait (for the connection script, the driver result's pause) while
    // the window's events go on, and the window is to be on screen by then.
    bool Show(bool show = true) override;

    // The modal message boxes of the results (ui/message_box.cpp).
    void ShowMessageBox(const wxString& text, const wxString& caption);
    // The engine's and the results' designed pauses: a wait like the others,
    // the window's events going on and a close deferred to its end. Goes
    // through the engine's sleeper, so one substitute serves all pauses.
    void Pause(unsigned long milliseconds) override;  // ui/message_box.cpp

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

    // ---- Status line (ui/status_line.cpp) ----
    // The one writer of the status line: row `row` in the colour of `kind`,
    // recorded for a change of language.
    void ShowStatus(int row, wavenest::StatusKind kind);
    // The same, where a change of language is to show another row or kind
    // than the one shown now.
    void ShowStatus(int row, wavenest::StatusKind kind, int redrawnRow, wavenest::StatusKind redrawnKind);

    // ---- Language (ui/language_switching.cpp) ----
    void ApplyLanguage();
    wxString AboutPageText() const;
    void OnLanguageChoice(wxCommandEvent& event);

    // ---- Handlers of the window itself (ui/WavenestMain.cpp) ----
    void OnViewPassword(wxCommandEvent& event);
    void OnRememberChecked(wxCommandEvent& event);
    void OnAutoRefreshChecked(wxCommandEvent& event);
    void OnPageChanged(wxBookCtrlEvent& event);
    void OnFocusRefresh(wxFocusEvent& event);

    // ---- Hotspot start and stop, whichever way runs it (ui/hotspot_control.cpp) ----
    void StartHotspot();
    void StopHotspot();
    void OnStartClicked(wxCommandEvent& event);
    void OnStopClicked(wxCommandEvent& event);
    // The backend of the way chosen by the start-up verdict, or of a Mobile
    // hotspot found running.
    wavenest::HotspotBackend& Backend() { return hotspotOwner.Backend(); }

    // ---- Hooks: sharing after the hosted network's first start (ui/sharing_control.cpp) ----
    void ApplySharingAfterStart() override;

    // ---- Hooks: connected clients (ui/clients_view.cpp) ----
    void LoadClients();
    void FillClientsGrid();
    void ShowConnectedClients();  // a running hotspot's count, grid and join/leave notices
    void ShowNoClients();         // no hotspot runs: no count, no grid
    std::string DeviceText(const std::string& mac);  // the Device column's text
    const wavenest::MakerTable& Makers();             // read from resources/ on first need
    void OnDetails(wxCommandEvent& event);
    DetailsWindow* OpenDetailsWindow();      // the details window that is open, if any
    void FillDetails(DetailsWindow& details);  // from the hotspot's state now
    void OnRefreshClients(wxCommandEvent& event);

    // ---- Join and leave notices (ui/client_notices.cpp) ----
    void NoticeClientChanges();
    void OnNotifyChecked(wxCommandEvent& event);
    void LoadNotifySetting();

    // ---- Command engine state (ui/engine_window.cpp) ----
    bool MainQueueIdle() const;
    bool ClientsRefreshBusy() const;
    void ReleaseProcessObjects();

    // ---- Hooks: timers and power (ui/timers.cpp) ----
    void OnSecondTick(wxTimerEvent& event);
    void OnIdleWakeTick(wxTimerEvent& event);
    void OnPowerResume(wxEvent& event);

    // ---- Hotspot status, as the hotspot tells it (ui/status_results.cpp) ----
    void ApplyHostedNetworkState(wavenest::HostedNetworkState state);
    void ShowHotspotLabel(int row);  // recorded as the status line's hotspotLabelRow

    // ---- Input checks before a start (ui/start_validation.cpp) ----
    // The checked name and password when the start may go on.
    std::optional<wavenest::CheckedHotspotInputs> CheckStartInputs() override;
    std::string SharedConnectionName() const override;

    // ---- Network (network/...) ----
    void OnRefreshConnections(wxCommandEvent& event);  // connection_choice.cpp
    void FillSharedConnectionChoice();                 // connection_choice.cpp
    void RunConnectionScript(int pauseMs);             // connection_choice.cpp
    bool LoadConnectionFile();                         // connection_choice.cpp
    void SelectConnectionNoCase(const wxString& text); // connection_choice.cpp
    std::vector<std::string> ConnectionChoiceItems() const;  // connection_choice.cpp
    bool ReloadConnectionList();                       // connection_choice.cpp: false when closed meanwhile
    void ReadNetworkConfiguration();                   // adapter_configuration.cpp
    void PrepareSharing() override;                    // sharing_control.cpp
    void ShowSharingProgress(int row);                 // sharing_control.cpp
    void StopSharingAtExit();                          // sharing_control.cpp
    // sharing_control.cpp: the exit's plan for both ways of running the hotspot.
    const wavenest::ExitSharingPlan& ExitPlan(bool hotspotRuns) override;
    int RunSharingScript(const std::string& publicName, const std::string& privateName,
                         const std::string& operation);  // sharing_control.cpp
    std::string SharedConnection() const override;     // sharing_control.cpp: recorded as shared, empty: none
    bool ShareOnStart() const override;                // sharing_control.cpp: the first start is to apply sharing
    void DeleteWirelessProfiles() override;            // adapter_configuration.cpp
    void OnSelfAssignChecked(wxCommandEvent& event);   // self_assigned_address.cpp

    // ---- Settings store, Settings page, fixed address, update check ----
    void LoadStartupState();                             // ui/settings_startup.cpp
    void ApplySavedSettings();                           // ui/settings_startup.cpp
    void LoadSettings();                                 // ui/settings_startup.cpp
    void ApplyDefaultSettings();                         // ui/settings_startup.cpp
    void SaveSettingsAtExit();                           // ui/settings_startup.cpp
    void OnRunAtStartupChecked(wxCommandEvent& event);   // ui/settings_startup.cpp
    void OnResetWifiSettings(wxCommandEvent& event);     // ui/settings_control.cpp
    void ApplyIpConfiguration();                         // ui/self_assigned_address.cpp
    void RunUpdateCheck();  // ui/update_window.cpp: once per run, from the one-second tick
    void OnAboutLinkClicked(wxHtmlLinkEvent& event);     // ui/update_window.cpp

    // Focus and power resume: refresh the clients when nothing else runs.
    void RefreshClientsIfIdle();

private:
    void CreateControls();
    void ConnectEvents();
    void LoadWindowIcon();
    void SetNoteFontsOnce();
    void FillAboutPage();
    void RunStartupWork();
    void QueueInspection();  // ui/hotspot_control.cpp
    void WriteDriverReport();
    void OnMyEvent(MyEvent& event);
    // The pictures of a hotspot that stopped or runs (ui/hotspot_control.cpp).
    void ShowHotspotStopped();
    void ShowHotspotRunning();
    // What the hotspot announces, rendered from its state (ui/hotspot_control.cpp).
    void HotspotStarting(int row) override;
    void HotspotStarted() override;
    void HotspotStartFailed(int row) override;
    void HotspotStartRefused() override;
    void HotspotStopping() override;
    void HotspotStopped() override;
    void HotspotStopFailed() override;
    void HotspotSeen(wavenest::HostedNetworkState state, bool mayChangeStartStop) override;
    void HotspotRunsOn() override;
    void HotspotClientsChanged() override;
    void HotspotWayChanged() override;
    void HotspotVerdictGiven() override;   // ui/status_results.cpp
    void HotspotKeyRead() override;        // ui/status_results.cpp
    void HotspotClientsUnread() override;  // ui/clients_view.cpp
    void MobileHotspotFactsSeen(const wavenest::TetheringFacts& facts) override;
    // The waits and the steps around a Start the hotspot is given (ui/hotspot_control.cpp).
    void During(const std::function<void()>& step) override;
    bool Closing() const override { return CloseRequested(); }
    void Later(std::function<void()> work) override;
    void Tell(int textRow, int captionRow) override;
    wavenest::TetheringAccessPoint MobileHotspotAccessPoint(const wavenest::CheckedHotspotInputs& inputs) const override;
    void ExitBegins() override;
    bool FrameHoldsFocus() const;         // ui/timers.cpp

    // The text itself in the kind's colour, nothing recorded (ui/status_line.cpp).
    void PaintStatus(const wxString& text, wavenest::StatusKind kind);
    // Its place over the first field and the size of its text.
    void PlaceStatusText();

    // ---- Data ----
    // The two timers have fixed ids.
    static constexpr int ID_IDLE_WAKE_TIMER = 10;
    static constexpr int ID_SECOND_TIMER = 11;
    wxTimer idleWakeTimer;  // never started
    wxTimer secondTimer;    // every second

    // The command queues and their child processes; results come back to the
    // handlers the sequences carry. Let go of at exit (ReleaseProcessObjects).
    std::unique_ptr<wavenest::CommandEngine> engine =
        std::make_unique<wavenest::CommandEngine>([this](unsigned long milliseconds) { Pause(milliseconds); });

    // The hotspot: its two ways, its order of work and its state, which the
    // window renders when told and never writes. Made after the engine and
    // let go of before it: the engine's queued handlers reach the ways.
    wavenest::Hotspot hotspotOwner{engine.get(), *this, *this};
    const wavenest::HotspotWindowState& hotspot = hotspotOwner.State();
    // The clients of the last refresh since the hotspot started; nothing until
    // the first refresh after a start, which is not noticed. Their names where
    // the system told them (the Mobile hotspot does), by MAC address: a device
    // that left is still called by its name.
    std::optional<std::vector<std::string>> noticedClients;
    std::map<std::string, std::string> noticedNames;

    wavenest::WorkingFiles files;  // programFolder, dataFolder and the files in them

    // The window's picture of things, each in its own named state.
    wavenest::NetworkWindowState network;
    wavenest::StatusLineState statusLine;
    wavenest::TickState tick;           // the one-second tick's counters and client refresh schedule
    wavenest::UpdateOffer updateOffer;  // the update notice on the About page
    wavenest::SettingsFlags settings;
    bool passwordVisible = false;
    bool startupWorkRun = false;
    // The language whose sizes the re-created buttons have: the same language
    // applied again (the start-up's second pass) keeps the buttons, and with
    // them what a person or a screen reader holds of them.
    std::optional<int> buttonsLanguage;
    bool noteFontsSet = false;
    bool aboutPageStale = false;  // filled when the About page is next shown
    // The makers by address prefix, read from resources/ when the grid first
    // shows a client.
    std::optional<wavenest::MakerTable> makers;

    // The modal message boxes of the results (OK button, centred, no parent).
    // Tests put a recorder here; empty means the real box.
    std::function<void(const wxString& text, const wxString& caption)> messageBox;
    // Shows a desktop notification. Tests put a recorder here; empty means the real one.
    std::function<void(const wxString& title, const wxString& message)> showNotice;

    wavenest::CloseDeferral closeDeferral;

    // The controls' places in 96-DPI units, kept for a change of DPI.
    wavenest::DipLayout layout;

    friend struct WavenestFrameProbe;

    wxDECLARE_EVENT_TABLE();
};
