#include "ui/WavenestMain.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/font.h>
#include <wx/grid.h>
#include <wx/html/htmlwin.h>
#include <wx/icon.h>
#include <wx/iconbndl.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/tooltip.h>

#include "app/constants.h"
#include "hotspot/tick_schedule.h"
#include "language/language_table.h"
#include "language/text_rows.h"
#include "system/system_operations.h"
#include "ui/about_page.h"
#include "ui/bitmaps.h"
#include "ui/clients_page.h"
#include "ui/configuration_page.h"
#include "ui/my_event.h"
#include "ui/notebook_page.h"
#include "ui/settings_page.h"
#include "ui/system_look.h"
#include "ui/window_text.h"

// Forty-two ids drawn in this order during static initialisation; the last two
// are spare.
const long ControlIds::ID_NOTEBOOK1 = wxNewId();
const long ControlIds::ID_PANEL1 = wxNewId();
const long ControlIds::ID_STATICBOX4 = wxNewId();
const long ControlIds::ID_STATICTEXT1 = wxNewId();
const long ControlIds::ID_TEXTCTRL1 = wxNewId();
const long ControlIds::ID_STATICTEXT2 = wxNewId();
const long ControlIds::ID_TEXTCTRL2 = wxNewId();
const long ControlIds::ID_STATICTEXT3 = wxNewId();
const long ControlIds::ID_CHOICE1 = wxNewId();
const long ControlIds::ID_BITMAPBUTTON1 = wxNewId();
const long ControlIds::ID_CHECKBOX1 = wxNewId();
const long ControlIds::ID_CHECKBOX2 = wxNewId();
const long ControlIds::ID_BUTTON1 = wxNewId();
const long ControlIds::ID_BUTTON2 = wxNewId();
const long ControlIds::ID_STATICTEXT4 = wxNewId();
const long ControlIds::ID_BITMAPBUTTON2 = wxNewId();
const long ControlIds::ID_STATICTEXT12 = wxNewId();
const long ControlIds::ID_BUTTON3 = wxNewId();
const long ControlIds::ID_PANEL2 = wxNewId();
const long ControlIds::ID_GRID1 = wxNewId();
const long ControlIds::ID_STATICTEXT13 = wxNewId();
const long ControlIds::ID_STATICTEXT7 = wxNewId();
const long ControlIds::ID_STATICTEXT6 = wxNewId();
const long ControlIds::ID_BUTTON4 = wxNewId();
const long ControlIds::ID_PANEL3 = wxNewId();
const long ControlIds::ID_STATICBOX2 = wxNewId();
const long ControlIds::ID_STATICBOX3 = wxNewId();
const long ControlIds::ID_STATICBOX1 = wxNewId();
const long ControlIds::ID_CHOICE2 = wxNewId();
const long ControlIds::ID_STATICTEXT5 = wxNewId();
const long ControlIds::ID_CHECKBOX4 = wxNewId();
const long ControlIds::ID_BUTTON5 = wxNewId();
const long ControlIds::ID_CHECKBOX3 = wxNewId();
const long ControlIds::ID_CHECKBOX5 = wxNewId();
const long ControlIds::ID_CHECKBOX6 = wxNewId();
const long ControlIds::ID_STATICTEXT8 = wxNewId();
const long ControlIds::ID_CHECKBOX7 = wxNewId();
const long ControlIds::ID_PANEL4 = wxNewId();
const long ControlIds::ID_HTMLWINDOW1 = wxNewId();
const long ControlIds::ID_STATUSBAR1 = wxNewId();
[[maybe_unused]] static const long spareIds[2] = {wxNewId(), wxNewId()};
// Drawn after the others, which keep their numbers.
const long ControlIds::ID_CHECKBOX8 = wxNewId();

wxBEGIN_EVENT_TABLE(WavenestFrame, wxFrame)
    EVT_MY_EVENT(WavenestFrame::OnMyEvent)
    EVT_HTML_LINK_CLICKED(wxID_ANY, WavenestFrame::OnAboutLinkClicked)
#ifdef wxHAS_POWER_EVENTS
    wx__DECLARE_EVT0(wxEVT_POWER_RESUME, wxEventHandler(WavenestFrame::OnPowerResume))
#endif
    EVT_TIMER(ID_IDLE_WAKE_TIMER, WavenestFrame::OnIdleWakeTick)
    EVT_TIMER(ID_SECOND_TIMER, WavenestFrame::OnSecondTick)
wxEND_EVENT_TABLE()

namespace {

const long frameStyle = wxCAPTION | wxSUNKEN_BORDER | wxCLIP_CHILDREN | wxCLOSE_BOX | wxMINIMIZE_BOX;

// The window's client area in 96-DPI units: the notebook over the status bar.
const wxSize clientSizeDip(400, 317);
// The notebook's place and size as it is created. The frame fits its only
// child to its client area at once (and the notebook its pages), so what is
// seen is `clientSizeDip` at the window's DPI, never these pixels.
const wxPoint notebookFirstPlace(408, 24);
const wxSize notebookFirstSize(435, 307);

}  // namespace

WavenestFrame::WavenestFrame(wxWindow* parent, wxWindowID id)
    : idleWakeTimer(this, ID_IDLE_WAKE_TIMER), secondTimer(this, ID_SECOND_TIMER) {
    hotspotOwner.AddListener(*this);
    // The one-second timer runs for the window's whole life.
    secondTimer.Start(1000, wxTIMER_CONTINUOUS);
    // The program folder and the working files in it.
    files = wavenest::ProcessWorkingFiles();
    // The texts, before any control exists.
    wavenest::FillLanguageTable();
    // The bitmaps the executable carries.
    refresh = LoadResourceBitmaps("refresh");
    viewPass = LoadResourceBitmaps("viewPass");
    // The frame window: fixed size, no sizers.
    wavenest::PrepareWindowLook();
    Create(parent, id, "Wavenest", wxDefaultPosition, wxDefaultSize, frameStyle, "wxID_ANY");
    SetFont(wavenest::WindowFont());
    layout.Hold(this, clientSizeDip, [this] {
        clientsPage->SizeGrid();
        if (statusText) PlaceStatusText();
    });
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
    // Notebook, pages, controls, status bar; the frame is centred.
    CreateControls();
    // The handlers bound at run time.
    ConnectEvents();
    // The hotspot label starts with "No HotSpot is active".
    ShowHotspotLabel(wavenest::rowNoHotspotActive);
    // The window icon, from its file beside the program when that can be read.
    LoadWindowIcon();
    // The status line, a text placed over the status bar's first field.
    statusText = new wxStaticText(statusBar, 0, wxEmptyString, FromDIP(wxPoint(2, 5)), wxDefaultSize, 0, "staticText");
    statusText->SetFont(GetFont());
    // The start-up work of the other subsystems follows the first Show.
    // The window's own event, sent once its construction is done.
    MyEvent started(this);
    ProcessEvent(started);
}

void WavenestFrame::CreateControls() {
    notebook = new wxNotebook(this, ID_NOTEBOOK1, notebookFirstPlace, notebookFirstSize, 0, "ID_NOTEBOOK1");

    // Configuration page.
    configurationPage = new ConfigurationPage(notebook, layout, refresh, viewPass);

    // Connected clients page.
    clientsPage = new ClientsPage(notebook, layout);

    // Settings page.
    settingsPage = new SettingsPage(notebook, layout);

    // About page.
    aboutPage = new AboutPage(notebook, layout);

    notebook->AddPage(configurationPage, "Configuration", false);
    notebook->AddPage(clientsPage, "Clients", false);
    notebook->AddPage(settingsPage, "Settings", false);
    notebook->AddPage(aboutPage, "About", false);

    statusBar = new wxStatusBar(this, ID_STATUSBAR1, 0, "ID_STATUSBAR1");
    const int widths[2] = {-32, -3};
    const int styles[2] = {wxSB_NORMAL, wxSB_NORMAL};
    statusBar->SetFieldsCount(2, widths);
    statusBar->SetStatusStyles(2, styles);
    wavenest::CompactStatusBar(statusBar);
    SetStatusBar(statusBar);
    Centre(wxBOTH);
}

void WavenestFrame::ConnectEvents() {
    // By id, so that the buttons the language switch re-creates stay connected.
    Bind(wxEVT_BUTTON, &WavenestFrame::OnRefreshConnections, this, ID_BITMAPBUTTON1);
    Bind(wxEVT_CHECKBOX, &WavenestFrame::OnRememberChecked, this, ID_CHECKBOX1);
    Bind(wxEVT_BUTTON, &WavenestFrame::OnStartClicked, this, ID_BUTTON1);
    Bind(wxEVT_BUTTON, &WavenestFrame::OnStopClicked, this, ID_BUTTON2);
    Bind(wxEVT_BUTTON, &WavenestFrame::OnViewPassword, this, ID_BITMAPBUTTON2);
    Bind(wxEVT_BUTTON, &WavenestFrame::OnDetails, this, ID_BUTTON3);
    Bind(wxEVT_BUTTON, &WavenestFrame::OnRefreshClients, this, ID_BUTTON4);
    Bind(wxEVT_CHOICE, &WavenestFrame::OnLanguageChoice, this, ID_CHOICE2);
    Bind(wxEVT_BUTTON, &WavenestFrame::OnResetWifiSettings, this, ID_BUTTON5);
    Bind(wxEVT_CHECKBOX, &WavenestFrame::OnRunAtStartupChecked, this, ID_CHECKBOX3);
    Bind(wxEVT_CHECKBOX, &WavenestFrame::OnSelfAssignChecked, this, ID_CHECKBOX6);
    Bind(wxEVT_CHECKBOX, &WavenestFrame::OnAutoRefreshChecked, this, ID_CHECKBOX7);
    Bind(wxEVT_CHECKBOX, &WavenestFrame::OnNotifyChecked, this, ID_CHECKBOX8);
    Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, &WavenestFrame::OnPageChanged, this, ID_NOTEBOOK1);
    Bind(wxEVT_SET_FOCUS, &WavenestFrame::OnFocusRefresh, this);
    Bind(wxEVT_CLOSE_WINDOW, &WavenestFrame::OnCloseWindow, this);
}

void WavenestFrame::LoadWindowIcon() {
    const std::string path = files.WindowIcon();
    if (!wavenest::FileExists(path)) return;
    // The toolkit would complain in a message box about a damaged file; the
    // default icon is the quiet answer.
    wxLogNull quiet;
    // Every size the file holds: the system takes the one of the window's
    // scale for the caption and the task bar.
    const wxIconBundle icons(wxString::FromUTF8(path), wxBITMAP_TYPE_ANY);
    if (!icons.IsEmpty()) SetIcons(icons);
}

// The notes in italics are on pages that the window does not open on: their
// font face is loaded when one of those pages is first shown, not at start-up.
// Both notes have a fixed size, so the font moves nothing.
void WavenestFrame::SetNoteFontsOnce() {
    if (noteFontsSet) return;
    noteFontsSet = true;
    clientsPage->noHotspotNotice->SetFont(SmallFont(wxFONTSTYLE_ITALIC));
    settingsPage->addressNote->SetFont(SmallFont(wxFONTSTYLE_ITALIC));
}

// The About page is laid out when it is shown, in the language and with the
// update offer of that moment: laying it out measures its text, italics too.
void WavenestFrame::FillAboutPage() {
    if (notebook->GetCurrentPage() != aboutPage) {
        aboutPageStale = true;
        return;
    }
    aboutPageStale = false;
    aboutPage->ShowText(AboutPageText());
}

bool WavenestFrame::Show(bool show) {
    const bool first = show && !startupWorkRun;
    startupWorkRun = startupWorkRun || show;
    // The first picture is the final one: the saved settings and their
    // language are put on before it (milliseconds), only the slow work comes
    // after it.
    if (first) ApplySavedSettings();
    const bool changed = wxFrame::Show(show);
    if (first) RunStartupWork();
    return changed;
}

// The start-up work of the other subsystems, in this order.
void WavenestFrame::RunStartupWork() {
    // The inspection's answers may come while the connection script still
    // runs, before the saved connection is chosen: Start is offered, and a
    // click (the saved start's too) taken, only after it.
    hotspotOwner.HoldClicks();
    configurationPage->HoldStart();
    wavenest::PrepareDataFolder(files);
    QueueInspection();
    ReadNetworkConfiguration();
    LoadStartupState();
    LoadNotifySetting();
    configurationPage->ReleaseStart();
    hotspotOwner.ReleaseClicks();
}

void WavenestFrame::OnMyEvent(MyEvent&) {}

WavenestFrame::~WavenestFrame() {
    // The exit work, in this order.
    WriteDriverReport();
    SaveSettingsAtExit();
    StopSharingAtExit();
    ReleaseProcessObjects();
    // Last the timers; the controls and the frame itself follow with the base.
    secondTimer.Stop();
    idleWakeTimer.Stop();
}

void WavenestFrame::WriteDriverReport() {
    wavenest::WriteDriverReport(files, hotspotOwner.HostedNetwork().Own().lastDriversOutput);
}

// ---- Handlers of the window itself ----

void WavenestFrame::OnViewPassword(wxCommandEvent&) {
    passwordVisible = !passwordVisible;
    configurationPage->viewPasswordButton->SetToolTip(
        RowText(passwordVisible ? wavenest::rowHidePassword : wavenest::rowViewPassword));
    configurationPage->ShowPassword(passwordVisible);
}

void WavenestFrame::OnRememberChecked(wxCommandEvent&) {
    configurationPage->startWithProgramBox->Enable(configurationPage->rememberBox->GetValue());
}

void WavenestFrame::OnAutoRefreshChecked(wxCommandEvent&) {
    settings.autoRefreshClients = settingsPage->autoRefreshBox->GetValue();
}

void WavenestFrame::OnPageChanged(wxBookCtrlEvent&) {
    wxWindow* const selected = notebook->GetCurrentPage();
    if (selected == clientsPage || selected == settingsPage) SetNoteFontsOnce();
    if (selected == aboutPage && aboutPageStale) FillAboutPage();
    if (selected != clientsPage) {
        tick.refreshInterval = 30;
        return;
    }
    tick.refreshInterval = 9;
    if (hotspot.state == wavenest::HotspotState::running) {
        if (!ClientsRefreshBusy()) {
            clientsPage->ClearNotice();
            tick.nextRefreshAt = tick.elapsedSeconds;  // the next tick refreshes at once
        } else {
            tick.nextRefreshAt = tick.elapsedSeconds + 9;
        }
        return;
    }
    clientsPage->ShowNoHotspot();
    tick.refreshInterval = 30;
    hotspotOwner.ForgetClients();
    FillClientsGrid();
}

void WavenestFrame::OnFocusRefresh(wxFocusEvent& event) {
    event.Skip();
    RefreshClientsIfIdle();
}

void WavenestFrame::RefreshClientsIfIdle() {
    if (wavenest::ShouldRefreshClientsNow(hotspot.state, MainQueueIdle(), ClientsRefreshBusy())) LoadClients();
}
