// Switching the language through the language choice.
#include <wx/bmpbuttn.h>
#include <wx/grid.h>
#include <wx/html/htmlwin.h>
#include <wx/notebook.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/tooltip.h>

#include <algorithm>

#include "language/language_layout.h"
#include "language/text_rows.h"

#include "frame_fixture.h"
#include "ui/mobile_hotspot_options.h"
#include "ui/settings_page.h"

namespace {

const int english = 0, romanian = 1, polish = 3, vietnamese = 4;
const int aboutPage = 3;

wxString Row(int language, int row) {
    return wxString::FromUTF8(wavenest::LanguageText(language, row));
}

}  // namespace

TEST_F(FrameTest, PolishMovesTheSharingChoiceAndWidensResetEnglishRestores) {
    ChooseLanguage(polish);
    EXPECT_EQ(wavenest::currentLanguage, polish);
    EXPECT_EQ(Ui(frame).configurationPage->sharedConnection->GetPosition(), wxPoint(145, 96));
    EXPECT_EQ(Ui(frame).configurationPage->sharedConnection->GetSize().GetWidth(), 239);
    wxWindow* reset = Shown(MainWindowControls::ID_BUTTON5);
    ASSERT_EQ(reset, Ui(frame).settingsPage->resetWifiButton);
    EXPECT_EQ(reset->GetSize().GetWidth(), 170);
    EXPECT_EQ(Ui(frame).settingsPage->language->GetPosition(), wxPoint(70, 20));

    ChooseLanguage(english);
    EXPECT_EQ(Ui(frame).configurationPage->sharedConnection->GetPosition(), wxPoint(120, 96));
    EXPECT_EQ(Ui(frame).configurationPage->sharedConnection->GetSize().GetWidth(), 264);
    EXPECT_EQ(Shown(MainWindowControls::ID_BUTTON5)->GetSize().GetWidth(), 152);
    EXPECT_EQ(Ui(frame).settingsPage->language->GetPosition(), wxPoint(93, 20));

    ChooseLanguage(vietnamese);
    EXPECT_EQ(Ui(frame).clientsPage->clientCount->GetPosition(), wxPoint(114, 24));
}

TEST_F(FrameTest, ButtonsAreRecreatedKeepingTheirEnabledState) {
    struct Case {
        bool start, stop, details, reset;
    };
    for (const Case c : {Case{true, false, true, false}, Case{false, true, false, true}}) {
        Ui(frame).configurationPage->startButton->Enable(c.start);
        Ui(frame).configurationPage->stopButton->Enable(c.stop);
        Ui(frame).configurationPage->detailsButton->Enable(c.details);
        Ui(frame).settingsPage->resetWifiButton->Enable(c.reset);
        Ui(frame).clientsPage->refreshButton->Disable();
        wxButton* oldStart = Ui(frame).configurationPage->startButton;

        ChooseLanguage(romanian);
        EXPECT_NE(Ui(frame).configurationPage->startButton, oldStart);
        EXPECT_FALSE(oldStart->IsShown());  // hidden, still a child of its page
        EXPECT_EQ(oldStart->GetParent(), Ui(frame).configurationPage);
        EXPECT_EQ(Shown(MainWindowControls::ID_BUTTON1), Ui(frame).configurationPage->startButton);
        EXPECT_EQ(Ui(frame).configurationPage->startButton->GetLabel(), Row(romanian, 14));
        EXPECT_EQ(Ui(frame).configurationPage->startButton->IsThisEnabled(), c.start);
        EXPECT_EQ(Ui(frame).configurationPage->stopButton->IsThisEnabled(), c.stop);
        EXPECT_EQ(Ui(frame).configurationPage->detailsButton->IsThisEnabled(), c.details);
        EXPECT_EQ(Ui(frame).settingsPage->resetWifiButton->IsThisEnabled(), c.reset);
        EXPECT_TRUE(Ui(frame).clientsPage->refreshButton->IsThisEnabled());
        EXPECT_EQ(Ui(frame).configurationPage->detailsButton->GetPosition(), wxPoint(267, 240));
        EXPECT_EQ(Ui(frame).configurationPage->detailsButton->GetSize(), wxSize(80, 25));
        ChooseLanguage(english);
    }
}

TEST_F(FrameTest, RecreatedButtonsStillReachTheirHandlers) {
    ChooseLanguage(polish);
    Ui(frame).configurationPage->stopButton->Enable();
    Click(Ui(frame).configurationPage->stopButton, wxEVT_BUTTON);  // Stop greys itself before stopping
    EXPECT_FALSE(Ui(frame).configurationPage->stopButton->IsThisEnabled());
}

TEST_F(FrameTest, LanguageSwitchRedrawsTheStatusLineByKind) {
    struct Case {
        wavenest::StatusKind kind;
        wxColour colour;
    };
    for (const Case& c : {Case{wavenest::StatusKind::error, wxColour(255, 0, 0)},
                          Case{wavenest::StatusKind::progress, wxColour(0, 0, 0)},
                          Case{wavenest::StatusKind::ready, wxColour(0, 0, 255)}}) {
        ChooseLanguage(english);
        Probe(frame).PaintStatus("old text", wavenest::StatusKind::progress);
        Probe(frame).statusLine().row = 26;
        Probe(frame).statusLine().kind = c.kind;
        ChooseLanguage(polish);
        EXPECT_EQ(Ui(frame).statusText->GetLabel(), Row(polish, 26));
        EXPECT_EQ(Ui(frame).statusText->GetForegroundColour(), c.colour);
    }
    Probe(frame).PaintStatus(Row(polish, 70), wavenest::StatusKind::kept);
    Probe(frame).statusLine().row = 41;
    Probe(frame).statusLine().kind = wavenest::StatusKind::kept;
    ChooseLanguage(english);
    EXPECT_EQ(Ui(frame).statusText->GetLabel(), Row(polish, 70));
}

TEST_F(FrameTest, LanguageSwitchRelabelsTheWindow) {
    Probe(frame).statusLine().hotspotLabelRow = 73;
    Probe(frame).hotspot().status.ssidActive = true;
    Probe(frame).hotspot().status.ssid = "Cafe & Bar";
    Probe(frame).passwordVisible() = true;
    ChooseLanguage(polish);
    EXPECT_EQ(frame->GetTitle(), Row(polish, 0));
    EXPECT_EQ(Ui(frame).configurationPage->networkNameLabel->GetLabel(), Row(polish, 7));
    EXPECT_EQ(Ui(frame).settingsPage->autoRefreshBox->GetLabel(), Row(polish, 109));
    EXPECT_EQ(Ui(frame).settingsPage->autoRefreshBox->GetSize(), wxSize(330, 13));
    EXPECT_EQ(Ui(frame).configurationPage->hotspotLabel->GetLabelText(), "Cafe & Bar" + Row(polish, 73));
    EXPECT_EQ(Ui(frame).notebook->GetPageText(1), Row(polish, 2));
    EXPECT_EQ(Ui(frame).configurationPage->viewPasswordButton->GetToolTip()->GetTip(), Row(polish, 13));
    ASSERT_EQ(Ui(frame).settingsPage->language->GetCount(), 5u);
    EXPECT_EQ(Ui(frame).settingsPage->language->GetString(3), Row(polish, 39));
    EXPECT_EQ(Ui(frame).settingsPage->language->GetSelection(), polish);
    EXPECT_EQ(Ui(frame).clientsPage->noHotspotNotice->GetLabel(), Row(polish, 106));

    // The About page, chosen after the switch, is in the new language.
    ASSERT_NE(Ui(frame).notebook->GetSelection(), aboutPage);
    Ui(frame).notebook->SetSelection(aboutPage);
    const auto pageText = [this](int language) {
        wxHtmlWindow page(frame);
        page.SetPage(wxString::FromUTF8(wavenest::AboutPageText(language, false, "", "")));
        return page.ToText();
    };
    EXPECT_EQ(Ui(frame).aboutPage->html->ToText(), pageText(polish));
    EXPECT_NE(pageText(english), pageText(polish));
    Ui(frame).notebook->SetSelection(0);

    Probe(frame).hotspot().state = wavenest::HotspotState::running;
    ChooseLanguage(english);
    EXPECT_TRUE(Ui(frame).clientsPage->noHotspotNotice->GetLabel().empty());
}

TEST_F(FrameTest, ALanguageOutsideTheTableKeepsTheGeometryAndReadsAsEnglish) {
    ChooseLanguage(polish);
    wxButton* before = Ui(frame).settingsPage->resetWifiButton;
    wavenest::currentLanguage = 7;
    frame->ApplyLanguage();
    EXPECT_EQ(Ui(frame).settingsPage->resetWifiButton, before);  // no re-creation
    EXPECT_EQ(Ui(frame).configurationPage->sharedConnection->GetPosition(), wxPoint(145, 96));
    EXPECT_EQ(Ui(frame).configurationPage->networkNameLabel->GetLabel(), Row(english, 7));
    EXPECT_EQ(Ui(frame).settingsPage->language->GetSelection(), wxNOT_FOUND);
}

// The window has no sizers: every label must fit the room its fixed place
// gives it, in every language. A check box's room loses its box and gap (its
// best size less its text).
TEST_F(FrameTest, EveryFixedLabelFitsItsRoomInEveryLanguage) {
    for (int language = 0; language < wavenest::languageCount; ++language) {
        ChooseLanguage(language);
        struct Case {
            wxWindow* control;
            int row;
            int room;
        };
        const int sharingLabelRoom = Ui(frame).configurationPage->sharedConnection->GetPosition().x - 4 - 8;
        const Case labels[] = {
            {Ui(frame).configurationPage->networkNameLabel, 7, 105},
            {Ui(frame).configurationPage->passwordLabel, 8, 105},
            {Ui(frame).configurationPage->sharedConnectionLabel, 9, sharingLabelRoom},
            {Ui(frame).configurationPage->passwordHint, 46, 155},
        };
        // The Mobile hotspot's settings: each label above its choice, each
        // choice's texts within the choice (its arrow takes about 30).
        MobileHotspotOptions* options = Ui(frame).settingsPage->mobileHotspotOptions;
        const Case optionLabels[] = {{options->bandLabel, wavenest::rowBandLabel, 165},
                                     {options->securityLabel, wavenest::rowSecurityLabel, 165},
                                     {options->box, wavenest::rowMobileHotspotBox, 330}};
        for (const Case& c : optionLabels) {
            const int width = c.control->GetTextExtent(Row(language, c.row)).x;
            EXPECT_LE(width, c.room) << language << "/" << c.row << " " << Row(language, c.row);
        }
        for (const int row : {wavenest::rowBandAuto, wavenest::rowBandTwoPointFour, wavenest::rowBandFive,
                              wavenest::rowBandSix, wavenest::rowSecurityWpa2, wavenest::rowSecurityWpa3Transition,
                              wavenest::rowSecurityWpa3}) {
            const int width = options->band->GetTextExtent(Row(language, row)).x;
            EXPECT_LE(width + 30, 150) << language << "/" << row << " " << Row(language, row);
        }
        for (const Case& c : labels) {
            const int width = c.control->GetTextExtent(Row(language, c.row)).x;
            EXPECT_LE(width, c.room) << language << "/" << c.row << " " << Row(language, c.row);
        }
        const Case boxes[] = {
            {Ui(frame).configurationPage->rememberBox, 10, 224},
            {Ui(frame).configurationPage->startWithProgramBox, 11, 240},
            {Ui(frame).settingsPage->runAtStartupBox, 32, 330},
            {Ui(frame).settingsPage->updateCheckBox, 47, 330},
            {Ui(frame).settingsPage->keepActiveBox, 85, 330},
            {Ui(frame).settingsPage->selfAssignBox, 35, 330},
            {Ui(frame).settingsPage->autoRefreshBox, 109, 330},
            {Ui(frame).clientsPage->notifyBox, 122, 376},
            {Ui(frame).settingsPage->mobileHotspotOptions->noConnectionsTimeoutBox,
             wavenest::rowNoConnectionsTimeoutBox, 336},
        };
        for (const Case& c : boxes) {
            auto* box = static_cast<wxCheckBox*>(c.control);
            const int decoration = box->GetBestSize().x - box->GetTextExtent(box->GetLabel()).x;
            const int width = box->GetTextExtent(Row(language, c.row)).x + decoration;
            EXPECT_LE(width, c.room) << language << "/" << c.row << " " << Row(language, c.row);
        }
        // The Device column's header and the one text of its own it shows.
        for (const int row : {120, 121}) {
            const wxFont font = row == 120 ? Ui(frame).clientsPage->grid->GetLabelFont()
                                           : Ui(frame).clientsPage->grid->GetDefaultCellFont();
            int width = 0, height = 0;
            Ui(frame).clientsPage->grid->GetTextExtent(Row(language, row), &width, &height, nullptr, nullptr, &font);
            EXPECT_LE(width + 8, Ui(frame).clientsPage->grid->GetColSize(2)) << language << " " << Row(language, row);
        }
        // The hotspot label's reasons why the Mobile hotspot cannot run either:
        // word-wrapped to its width, two lines at most, each line whole.
        for (int row = wavenest::rowMobileHotspotGroupPolicy; row <= wavenest::rowMobileHotspotSystemCapability;
             ++row) {
            wxStaticText* label = Ui(frame).configurationPage->hotspotLabel;
            const int width = label->GetSize().x;
            int lines = 1, lineHeight = 0;
            wxString line;
            for (const wxString& word : wxSplit(Row(language, row), ' ')) {
                const wxString longer = line.empty() ? word : line + " " + word;
                const wxSize extent = label->GetTextExtent(longer);
                lineHeight = std::max(lineHeight, extent.y);
                if (extent.x <= width) {
                    line = longer;
                    continue;
                }
                ++lines;
                line = word;
                EXPECT_LE(label->GetTextExtent(word).x, width) << language << "/" << row << " " << word;
            }
            EXPECT_LE(lines, 2) << language << "/" << row << " " << Row(language, row);
            EXPECT_LE(lines * lineHeight, label->GetSize().y) << language << "/" << row;
        }
        // Buttons keep a few pixels of their face either side of the text.
        const Case buttons[] = {
            {Ui(frame).configurationPage->startButton, 14, 0},   {Ui(frame).configurationPage->stopButton, 15, 0},
            {Ui(frame).configurationPage->detailsButton, 74, 0}, {Ui(frame).clientsPage->refreshButton, 27, 0},
            {Ui(frame).settingsPage->resetWifiButton, 33, 0},
        };
        for (const Case& c : buttons) {
            const int width = c.control->GetTextExtent(Row(language, c.row)).x + 8;
            EXPECT_LE(width, c.control->GetSize().x) << language << "/" << c.row << " " << Row(language, c.row);
        }
    }
}
