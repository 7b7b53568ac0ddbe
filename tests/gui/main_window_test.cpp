// The main window as built, and the handlers it owns.
#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

#include <wx/bmpbuttn.h>
#include <wx/grid.h>
#include <wx/html/htmlwin.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/tooltip.h>

#include "frame_fixture.h"
#include "hotspot/input_validation.h"
#include "settings/settings_store.h"
#include "ui/window_text.h"

namespace {

// Gives an empty string for a control without a tooltip, since GetToolTip returns null there. A
// missing tip then fails the text comparison instead of crashing the test.
wxString Tip(wxWindow* w) {
    return w->GetToolTip() ? w->GetToolTip()->GetTip() : wxString();
}

// Asks for the style flag, not for what is drawn, so it tells a masked field from a plain one
// without needing the window on screen.
bool Masked(wxTextCtrl* field) {
    return field->HasFlag(wxTE_PASSWORD);
}

}  // namespace

// The table pairs a control with the state it must have right after construction, before any
// verdict on the machine has been delivered. A control added to the window is not covered until it
// gets a row here.
TEST_F(FrameTest, ControlsStartWithTheirEnabledState) {
    struct Case {
        wxWindow* control;
        bool enabled;
    };
    const Case cases[] = {
        {Ui(frame).configurationPage->networkNameLabel, false},
        {Ui(frame).configurationPage->networkName, false},
        {Ui(frame).configurationPage->passwordLabel, false},
        {Ui(frame).configurationPage->password, false},
        {Ui(frame).configurationPage->sharedConnectionLabel, false},
        {Ui(frame).configurationPage->sharedConnection, false},
        {Ui(frame).configurationPage->refreshConnectionsButton, false},
        {Ui(frame).configurationPage->rememberBox, false},
        {Ui(frame).configurationPage->startWithProgramBox, false},
        {Ui(frame).configurationPage->startButton, false},
        {Ui(frame).configurationPage->stopButton, false},
        {Ui(frame).configurationPage->passwordHint, false},
        {Ui(frame).configurationPage->detailsButton, false},
        {Ui(frame).clientsPage->grid, false},
        {Ui(frame).clientsPage->clientCountLabel, false},
        {Ui(frame).settingsPage->resetWifiButton, false},
        {Ui(frame).configurationPage->viewPasswordButton, true},
        {Ui(frame).configurationPage->hotspotLabel, true},
        {Ui(frame).clientsPage->refreshButton, true},
        {Ui(frame).clientsPage->noHotspotNotice, true},
        {Ui(frame).clientsPage->clientCount, true},
        {Ui(frame).settingsPage->language, true},
        {Ui(frame).settingsPage->runAtStartupBox, true},
        {Ui(frame).settingsPage->updateCheckBox, true},
        {Ui(frame).settingsPage->keepActiveBox, true},
        {Ui(frame).settingsPage->selfAssignBox, true},
        {Ui(frame).settingsPage->autoRefreshBox, true},
        {Ui(frame).aboutPage->html, true},
    };
    // IsThisEnabled reads the control's own flag. IsEnabled would also be false under a disabled
    // parent, and so could not tell which of the two was greyed.
    for (const auto& c : cases) EXPECT_EQ(c.control->IsThisEnabled(), c.enabled) << c.control->GetName();
    // With no settings file the first-run defaults tick these four.
    for (wxCheckBox* box : {Ui(frame).configurationPage->rememberBox, Ui(frame).settingsPage->updateCheckBox,
                            Ui(frame).settingsPage->keepActiveBox, Ui(frame).settingsPage->autoRefreshBox})
        EXPECT_TRUE(box->GetValue()) << box->GetName();
    // These three start unticked. Being greyed says nothing of the tick: startWithProgramBox is
    // disabled and unticked, while rememberBox is disabled and ticked.
    for (wxCheckBox* box : {Ui(frame).configurationPage->startWithProgramBox, Ui(frame).settingsPage->runAtStartupBox,
                            Ui(frame).settingsPage->selfAssignBox})
        EXPECT_FALSE(box->GetValue()) << box->GetName();
}

// A first run shows a password of its own, never one another machine has.
TEST_F(FrameTest, EachFirstRunShowsItsOwnRandomPasswordThatPassesTheChecks) {
    const wxString first = Ui(frame).configurationPage->password->GetValue();
    // A second window in the same process stands in for a second first run. It is never shown, and
    // plain delete removes it at once, where Destroy would leave a top-level window for idle time.
    auto* second = new WavenestFrame(nullptr);
    const wxString other = Ui(second).configurationPage->password->GetValue();
    delete second;
    // CheckPassword answers 0 for a password it accepts. The length is checked apart from it, so
    // that the made-up password stays at 12 characters or more whatever the check itself allows.
    EXPECT_EQ(wavenest::CheckPassword(first.utf8_string()), 0) << first;
    EXPECT_GE(first.length(), 12u);
    EXPECT_NE(first, other);
}

// Expected texts are written out here rather than read from the language table, so a changed row
// in the table shows up as a failure. Changing a text, the version or a fixed position on purpose
// means changing it here too.
TEST_F(FrameTest, WindowShowsTheEnglishTextsAndItsFixedParts) {
    EXPECT_EQ(frame->GetTitle(), "Wavenest Router");
    // The client width is compared because the outer width includes borders that differ between
    // desktops.
    EXPECT_EQ(frame->GetClientSize().GetWidth(), 400);
    // An ASSERT, since the loop below reads the titles of pages 0 to 3 and needs them to exist.
    ASSERT_EQ(Ui(frame).notebook->GetPageCount(), 4u);
    const char* titles[] = {"Configuration", "Connected clients", "Settings", "About"};
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(Ui(frame).notebook->GetPageText(i), titles[i]);
    EXPECT_EQ(Ui(frame).configurationPage->hotspotLabel->GetLabel(), "No HotSpot is active");
    EXPECT_EQ(Probe(frame).statusLine().hotspotLabelRow, 72);
    EXPECT_EQ(Ui(frame).clientsPage->clientCount->GetLabel(), "-");
    EXPECT_EQ(Ui(frame).clientsPage->clientCount->GetForegroundColour(), wxColour(255, 0, 0));
    // The trailing space belongs to the text, and the comparison is exact.
    EXPECT_EQ(Ui(frame).clientsPage->noHotspotNotice->GetLabel(), "* There is no activated Hotspot ");
    EXPECT_EQ(Ui(frame).clientsPage->grid->GetNumberRows(), 0);
    EXPECT_EQ(Ui(frame).clientsPage->grid->GetColLabelValue(0), "IP");
    EXPECT_EQ(Ui(frame).clientsPage->grid->GetColLabelValue(1), "MAC");
    EXPECT_EQ(Ui(frame).statusBar->GetFieldsCount(), 2);
    EXPECT_EQ(Ui(frame).statusBar->GetStatusText(1), "v2.9.5");
    EXPECT_EQ(Ui(frame).statusText->GetName(), "staticText");
    EXPECT_EQ(Ui(frame).statusText->GetPosition(), wxPoint(2, 5));
    EXPECT_EQ(Ui(frame).settingsPage->language->GetCount(), 5u);
    EXPECT_EQ(Ui(frame).settingsPage->language->GetSelection(), 0);
    EXPECT_EQ(Tip(Ui(frame).configurationPage->viewPasswordButton), "View password");
    EXPECT_EQ(Tip(Ui(frame).configurationPage->refreshConnectionsButton), "Refresh connections list");
    // Each bitmap at 100 %, 150 % and 200 %, drawn at those sizes: not the
    // 100 % one scaled up.
    const struct {
        // A reference into the frame's own bundle, valid here because the frame outlives this
        // array.
        const wxBitmapBundle& bundle;
        int side;
    } bitmaps[] = {{Ui(frame).refresh, 32}, {Ui(frame).viewPass, 16}};
    for (const auto& b : bitmaps) {
        ASSERT_TRUE(b.bundle.IsOk());
        EXPECT_EQ(b.bundle.GetDefaultSize(), wxSize(b.side, b.side));
        const wxImage small = b.bundle.GetBitmap(b.bundle.GetDefaultSize()).ConvertToImage();
        // For the 32-pixel bitmap this gives 48 and 64, for the 16-pixel one 24 and 32. Both sides
        // are even, so the halves lose nothing to integer division.
        for (const int scaled : {b.side * 3 / 2, b.side * 2}) {
            const wxImage drawn = b.bundle.GetBitmap(wxSize(scaled, scaled)).ConvertToImage();
            // The sizes must match before memcmp runs: it reads the same number of bytes from both
            // images, and a smaller one would be read past its end.
            ASSERT_EQ(drawn.GetSize(), wxSize(scaled, scaled));
            const wxImage blown = small.Scale(scaled, scaled);
            // wxImage keeps three bytes of RGB for a pixel and its alpha in a separate buffer, so
            // at 48 pixels a side 48 * 48 * 3 = 6912 bytes are compared. A single differing byte
            // is enough to show that the larger picture is not the small one stretched.
            EXPECT_NE(0, std::memcmp(drawn.GetData(), blown.GetData(), static_cast<std::size_t>(scaled) * scaled * 3))
                << scaled;
        }
    }
    // The one-second timer runs from construction on, while the idle wake timer has not been
    // started yet.
    EXPECT_TRUE(Probe(frame).secondTimer().IsRunning());
    EXPECT_EQ(Probe(frame).secondTimer().GetInterval(), 1000);
    EXPECT_FALSE(Probe(frame).idleWakeTimer().IsRunning());
}

TEST_F(FrameTest, ViewPasswordRevealsThenMasksKeepingTextCaretAndEnabledState) {
    // Both states are tried because the field is greyed at first and enabled later, and toggling
    // the view must neither enable a greyed field nor grey an enabled one.
    for (const bool enabled : {false, true}) {
        Ui(frame).configurationPage->password->Enable(enabled);
        // ChangeValue sets the text without sending a text event, so no handler reacts to this
        // preparation.
        Ui(frame).configurationPage->password->ChangeValue("s3cret pass");
        // Position 4 lies inside the 11 characters of the text, so a caret thrown back to the
        // start or to the end would be noticed.
        Ui(frame).configurationPage->password->SetInsertionPoint(4);
        ASSERT_TRUE(Masked(Ui(frame).configurationPage->password));

        Click(Ui(frame).configurationPage->viewPasswordButton, wxEVT_BUTTON);
        EXPECT_TRUE(Probe(frame).passwordVisible());
        EXPECT_FALSE(Masked(Ui(frame).configurationPage->password));
        EXPECT_EQ(Tip(Ui(frame).configurationPage->viewPasswordButton), "Hide password");

        Click(Ui(frame).configurationPage->viewPasswordButton, wxEVT_BUTTON);
        EXPECT_FALSE(Probe(frame).passwordVisible());
        EXPECT_TRUE(Masked(Ui(frame).configurationPage->password));
        EXPECT_EQ(Tip(Ui(frame).configurationPage->viewPasswordButton), "View password");

        // The pointer is read from the page again after both clicks, not kept from before them, so
        // the checks hold even where a toggle puts a new control in the field's place. That is
        // also why id, name, position and size are checked: a replacement has to take over all of
        // them.
        wxTextCtrl* field = Ui(frame).configurationPage->password;
        EXPECT_EQ(field->GetValue(), "s3cret pass");
        EXPECT_EQ(field->GetInsertionPoint(), 4);
        EXPECT_EQ(field->IsThisEnabled(), enabled);
        EXPECT_EQ(field->GetId(), MainWindowControls::ID_TEXTCTRL2);
        EXPECT_EQ(field->GetName(), "ID_TEXTCTRL2");
        EXPECT_EQ(field->GetPosition(), wxPoint(120, 48));
        EXPECT_EQ(field->GetSize(), wxSize(248, 21));
        // Looking the field up by its id must give the very control the page points to, so that
        // the two ways of reaching it cannot drift apart.
        EXPECT_EQ(Shown(MainWindowControls::ID_TEXTCTRL2), field);
    }
}

TEST_F(FrameTest, UncheckingRememberGreysStartWithProgramButKeepsItTicked) {
    // Both boxes are greyed in a new window, so they are enabled by hand to reach the state in
    // which a user could click them.
    Ui(frame).configurationPage->rememberBox->Enable();
    Ui(frame).configurationPage->startWithProgramBox->Enable();
    // SetValue sends no event; the handler under test runs through ClickCheckBox below.
    Ui(frame).configurationPage->startWithProgramBox->SetValue(true);
    ClickCheckBox(Ui(frame).configurationPage->rememberBox, true);
    EXPECT_TRUE(Ui(frame).configurationPage->startWithProgramBox->IsThisEnabled());

    ClickCheckBox(Ui(frame).configurationPage->rememberBox, false);
    EXPECT_FALSE(Ui(frame).configurationPage->startWithProgramBox->IsThisEnabled());
    // The tick is kept while the box is greyed, so ticking "remember" again brings back the
    // earlier choice, as the last two checks show.
    EXPECT_TRUE(Ui(frame).configurationPage->startWithProgramBox->GetValue());

    ClickCheckBox(Ui(frame).configurationPage->rememberBox, true);
    EXPECT_TRUE(Ui(frame).configurationPage->startWithProgramBox->IsThisEnabled());
    EXPECT_TRUE(Ui(frame).configurationPage->startWithProgramBox->GetValue());
}

TEST_F(FrameTest, AutoRefreshBoxSetsTheFlag) {
    EXPECT_TRUE(Probe(frame).settings().autoRefreshClients);  // on until the settings say otherwise
    // Off comes first because the flag starts out true: clicking it on at the start would pass
    // even with no handler at all.
    ClickCheckBox(Ui(frame).settingsPage->autoRefreshBox, false);
    EXPECT_FALSE(Probe(frame).settings().autoRefreshClients);
    ClickCheckBox(Ui(frame).settingsPage->autoRefreshBox, true);
    EXPECT_TRUE(Probe(frame).settings().autoRefreshClients);
}

TEST_F(FrameTest, ClientsPageWithoutHotspotShowsNoClients) {
    // Leftovers of an earlier hotspot are planted: a count of 3, a table whose last index is 2 and
    // the short interval. Each differs from what is expected below, so the page change itself has
    // to reset it.
    Ui(frame).clientsPage->clientCount->SetLabel("3");
    Ui(frame).clientsPage->clientCount->SetForegroundColour(*wxBLACK);
    Ui(frame).clientsPage->noHotspotNotice->SetLabel(wxEmptyString);
    Probe(frame).hotspot().clientTable.lastClientIndex = 2;
    Probe(frame).tick().refreshInterval = 9;

    // SetSelection sends the page-changing and page-changed events, which ChangeSelection would
    // not. The wxYield after it lets pending events run before the checks.
    Ui(frame).notebook->SetSelection(1);
    wxYield();
    EXPECT_EQ(Ui(frame).clientsPage->clientCount->GetLabel(), "-");
    EXPECT_EQ(Ui(frame).clientsPage->clientCount->GetForegroundColour(), wxColour(255, 0, 0));
    EXPECT_EQ(Ui(frame).clientsPage->noHotspotNotice->GetLabel(), "* There is no activated Hotspot ");
    EXPECT_EQ(Probe(frame).tick().refreshInterval, 30);
    // The table is tracked by the index of its last entry, so -1 means empty and 0 would already
    // mean one client.
    EXPECT_EQ(Probe(frame).hotspot().clientTable.lastClientIndex, -1);
    EXPECT_EQ(Ui(frame).clientsPage->grid->GetNumberRows(), 0);
}

TEST_F(FrameTest, ClientsPageWithHotspotRefreshesOnTheNextTickUnlessBusy) {
    struct Case {
        bool busy;
        long expectedNext;
    };
    // With 17 seconds elapsed and an interval of 9, an idle engine gets its refresh due at 17,
    // which is now. A busy one gets 17 + 9 = 26, a whole interval later.
    for (const Case c : {Case{false, 17}, Case{true, 26}}) {
        // Leaving the clients page first makes the later SetSelection(1) a real change of page;
        // the state is then planted after the events of this change have run.
        Ui(frame).notebook->SetSelection(0);
        wxYield();
        Probe(frame).hotspot().state = wavenest::HotspotState::running;
        Probe(frame).engine().clientsRefreshBusy = c.busy;
        Probe(frame).tick().elapsedSeconds = 17;
        // 100 is neither of the expected values, so a page change that left the schedule alone
        // would fail both cases.
        Probe(frame).tick().nextRefreshAt = 100;
        Ui(frame).clientsPage->noHotspotNotice->SetLabel("* There is no activated Hotspot ");

        Ui(frame).notebook->SetSelection(1);
        wxYield();
        EXPECT_EQ(Probe(frame).tick().refreshInterval, 9);
        EXPECT_EQ(Probe(frame).tick().nextRefreshAt, c.expectedNext) << "busy " << c.busy;
        // The notice is cleared when the refresh is due at once; while the engine is busy the
        // planted text stays.
        EXPECT_EQ(Ui(frame).clientsPage->noHotspotNotice->GetLabel().empty(), !c.busy);

        // Going on to another page puts the slow interval of 30 back, even though the hotspot is
        // still running.
        Ui(frame).notebook->SetSelection(2);
        wxYield();
        EXPECT_EQ(Probe(frame).tick().refreshInterval, 30);
    }
}

TEST_F(FrameTest, EachStatusKindShowsTheTextInItsColour) {
    struct Case {
        wavenest::StatusKind kind;
        wxColour colour;
    };
    const Case cases[] = {{wavenest::StatusKind::error, wxColour(255, 0, 0)},
                          {wavenest::StatusKind::progress, wxColour(0, 0, 0)},
                          {wavenest::StatusKind::ready, wxColour(0, 0, 255)}};
    for (const auto& c : cases) {
        // wxWidgets labels treat an ampersand as a mnemonic mark, so the message has one in it:
        // the text must come back unchanged.
        Probe(frame).PaintStatus("a message & more", c.kind);
        EXPECT_EQ(Ui(frame).statusText->GetLabel(), "a message & more");
        EXPECT_EQ(Ui(frame).statusText->GetForegroundColour(), c.colour);
        EXPECT_TRUE(Ui(frame).statusText->IsShown());
        EXPECT_EQ(Ui(frame).statusText->GetPosition(), wxPoint(2, 5));
    }
}

// The status line is as wide as its text, whatever it showed before, and
// stays on the status bar: every row it shows, in every language.
TEST_F(FrameTest, EveryStatusRowShowsWholeInEveryLanguage) {
    // A new message shown on the status line needs its row added here, or its width goes unchecked
    // in the translations.
    const int statusRows[] = {19, 20, 21, 22, 23, 24, 26, 41, 42, 53, 54, 55, 56, 57,
                              58, 59, 63, 64, 65, 69, 70, 101, 102, 103, 125, 134, 135,
                              wavenest::rowCannotSetKeySafely};
    for (int language = 0; language < wavenest::languageCount; ++language) {
        ChooseLanguage(language);
        // From the shortest text to the longest and back.
        for (const bool widening : {true, false}) {
            std::vector<int> rows(std::begin(statusRows), std::end(statusRows));
            // Rows are ordered by their width in pixels in the current language, not by character
            // count, since letters differ in width. Going up catches a label that fails to grow,
            // going down one that keeps its old size. Both comparisons are strict, as std::sort
            // requires: rows of equal width must compare false either way round.
            std::sort(rows.begin(), rows.end(), [&](int a, int b) {
                const auto wa = Ui(frame).statusText->GetTextExtent(RowText(a)).x;
                const auto wb = Ui(frame).statusText->GetTextExtent(RowText(b)).x;
                return widening ? wa < wb : wa > wb;
            });
            for (const int row : rows) {
                frame->ShowStatus(row, wavenest::StatusKind::ready);
                const wxString text = Ui(frame).statusText->GetLabel();
                const wxRect shown = Ui(frame).statusText->GetRect();
                const wxSize needed = Ui(frame).statusText->GetTextExtent(text);
                // The width and height checks catch a text that is cut off; the check of the right
                // edge catches one that fits its label but runs off the bar.
                EXPECT_GE(shown.width, needed.x) << language << " " << text;
                EXPECT_GE(shown.height, needed.y) << language << " " << text;
                EXPECT_LE(shown.GetRight(), Ui(frame).statusBar->GetClientSize().x) << language << " " << text;
            }
        }
    }
}

TEST_F(FrameTest, ClosingWritesTheLastDriverReport) {
    const std::string report = "Interface name: Wi-Fi\nHosted network supported  : Yes\n";
    // The report is planted where the last driver query leaves its output, so no command has to
    // run.
    Probe(frame).hostedNetwork().Own().lastDriversOutput = report;
    const auto path = scratch / "wlan_info.txt";
    { std::ofstream(path) << "an older, longer report that must not survive\n"; }
    // Deleting the window runs its destructor before the next line, so the file can be read
    // straight away with no event loop turning.
    delete frame;
    frame = nullptr;
    // Binary mode keeps line ends as they are in the file, so the comparison is byte for byte. Old
    // text left before or after the report would break the equality.
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), report);
    frame = new WavenestFrame(nullptr);  // for TearDown
    // The new window is pointed at the scratch folder as well, so that its own closing does not
    // use the real program folder.
    Probe(frame).files().programFolder = scratch.string() + "/";
}

// A move to a display of another scale places every control again where the
// layout puts it (at GTK's independent pixels, the same places), with the
// language's geometry, the grid's sizes and the window's client size.
TEST_F(FrameTest, AChangeOfDpiPlacesEveryControlAgain) {
    ChooseLanguage(3);  // a geometry of its own
    // Hidden children are left out, and the places are recorded after the language is chosen,
    // since its geometry is the one that must come back.
    std::vector<std::pair<wxWindow*, wxRect>> placed;
    for (wxWindow* page :
         std::initializer_list<wxWindow*>{Ui(frame).configurationPage, Ui(frame).clientsPage, Ui(frame).settingsPage})
        for (wxWindow* child : page->GetChildren())
            if (child->IsShown()) placed.emplace_back(child, child->GetRect());
    const wxSize client = frame->GetClientSize();
    const int column = Ui(frame).clientsPage->grid->GetColSize(1);
    // Controls, column and window are all disturbed first. Without this the checks would pass even
    // if the handler did nothing.
    for (auto& [window, rect] : placed) window->Move(1, 1);
    Ui(frame).clientsPage->grid->SetColSize(1, 10);
    frame->SetClientSize(200, 100);

    // The event is built by hand, from 96 to 144 dots per inch or a factor of 1.5, and
    // ProcessEvent handles it before returning, so no wait is needed.
    wxDPIChangedEvent changed(wxSize(96, 96), wxSize(144, 144));
    changed.SetEventObject(frame);
    frame->GetEventHandler()->ProcessEvent(changed);
    for (const auto& [window, rect] : placed) EXPECT_EQ(window->GetRect(), rect) << window->GetName();
    EXPECT_EQ(Ui(frame).clientsPage->grid->GetColSize(1), column);
    EXPECT_EQ(frame->GetClientSize(), client);
}

// A person who chose Polish sees Polish from the first paint: the saved
// language is applied before the window is shown, not after.
TEST_F(FrameTest, TheFirstPictureShowsTheSavedLanguage) {
    wavenest::SavedSettings saved;
    saved.remember = 1;
    saved.language = wavenest::languagePolish;
    // The window is built before its settings file exists, so the constructor cannot have picked
    // up the saved language. It has to be loaded on the way to being shown.
    auto* second = new WavenestFrame(nullptr);
    Probe(second).files().programFolder = scratch.string() + "/";
    ASSERT_TRUE(wavenest::SaveSettingsFile(Probe(second).files().SettingsFile(), saved));
    wxString tabWhenShown, titleWhenShown;
    // The texts are copied inside the show event, because after Show returns a language applied
    // too late would look just the same. Skip lets the window's other handlers for the event run
    // too.
    second->Bind(wxEVT_SHOW, [&](wxShowEvent& event) {
        event.Skip();
        // Hiding is ignored, and so is a later show: once the tab text has been taken, the first
        // picture is on record.
        if (!event.IsShown() || !tabWhenShown.empty()) return;
        tabWhenShown = Ui(second).notebook->GetPageText(1);
        titleWhenShown = second->GetTitle();
    });
    second->Show();
    // Page titles sit in consecutive rows, so the tab at index 1 has the row after the first
    // page's title.
    EXPECT_EQ(tabWhenShown, wxString::FromUTF8(wavenest::LanguageText(wavenest::languagePolish, wavenest::rowFirstPageTitle + 1)));
    EXPECT_EQ(titleWhenShown, wxString::FromUTF8(wavenest::LanguageText(wavenest::languagePolish, wavenest::rowTitle)));
    delete second;
    // The language is a global shared by all windows and outlives the deleted one, so it goes back
    // to index 0 for the tests that follow.
    wavenest::currentLanguage = 0;
}
