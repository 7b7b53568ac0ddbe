// Switching the language through the language choice.
#include <wx/bmpbuttn.h>
#include <wx/grid.h>
#include <wx/html/htmlwin.h>
#include <wx/stattext.h>
#include <wx/tooltip.h>

#include "frame_fixture.h"

namespace {

const int english = 0, romanian = 1, polish = 3, vietnamese = 4;

wxString Row(int language, int row) {
    return wxString::FromUTF8(wavenest::LanguageText(language, row));
}

}  // namespace

TEST_F(FrameTest, PolishMovesTheSharingChoiceAndWidensResetEnglishRestores) {
    ChooseLanguage(polish);
    EXPECT_EQ(wavenest::currentLanguage, polish);
    EXPECT_EQ(frame->Choice1->GetPosition(), wxPoint(145, 96));
    EXPECT_EQ(frame->Choice1->GetSize().GetWidth(), 239);
    wxWindow* reset = Shown(WavenestFrame::ID_BUTTON5);
    ASSERT_EQ(reset, frame->Button5);
    EXPECT_EQ(reset->GetSize().GetWidth(), 170);
    EXPECT_EQ(frame->Choice2->GetPosition(), wxPoint(70, 20));

    ChooseLanguage(english);
    EXPECT_EQ(frame->Choice1->GetPosition(), wxPoint(120, 96));
    EXPECT_EQ(frame->Choice1->GetSize().GetWidth(), 264);
    EXPECT_EQ(Shown(WavenestFrame::ID_BUTTON5)->GetSize().GetWidth(), 152);
    EXPECT_EQ(frame->Choice2->GetPosition(), wxPoint(93, 20));

    ChooseLanguage(vietnamese);
    EXPECT_EQ(frame->StaticText7->GetPosition(), wxPoint(114, 24));
}

TEST_F(FrameTest, ButtonsAreRecreatedKeepingTheirEnabledState) {
    struct Case {
        bool start, stop, details, reset;
    };
    for (const Case c : {Case{true, false, true, false}, Case{false, true, false, true}}) {
        frame->Button1->Enable(c.start);
        frame->Button2->Enable(c.stop);
        frame->Button3->Enable(c.details);
        frame->Button5->Enable(c.reset);
        frame->Button4->Disable();
        wxButton* oldStart = frame->Button1;

        ChooseLanguage(romanian);
        EXPECT_NE(frame->Button1, oldStart);
        EXPECT_FALSE(oldStart->IsShown());  // hidden, still a child of its page
        EXPECT_EQ(oldStart->GetParent(), frame->Panel1);
        EXPECT_EQ(Shown(WavenestFrame::ID_BUTTON1), frame->Button1);
        EXPECT_EQ(frame->Button1->GetLabel(), Row(romanian, 14));
        EXPECT_EQ(frame->Button1->IsThisEnabled(), c.start);
        EXPECT_EQ(frame->Button2->IsThisEnabled(), c.stop);
        EXPECT_EQ(frame->Button3->IsThisEnabled(), c.details);
        EXPECT_EQ(frame->Button5->IsThisEnabled(), c.reset);
        EXPECT_TRUE(frame->Button4->IsThisEnabled());
        EXPECT_EQ(frame->Button3->GetPosition(), wxPoint(267, 240));
        EXPECT_EQ(frame->Button3->GetSize(), wxSize(80, 25));
        ChooseLanguage(english);
    }
}

TEST_F(FrameTest, RecreatedButtonsStillReachTheirHandlers) {
    ChooseLanguage(polish);
    frame->Button2->Enable();
    Click(frame->Button2, wxEVT_BUTTON);  // Stop greys itself before stopping
    EXPECT_FALSE(frame->Button2->IsThisEnabled());
}

TEST_F(FrameTest, LanguageSwitchRedrawsTheStatusLineByKind) {
    struct Case {
        int kind;
        wxColour colour;
    };
    for (const Case& c : {Case{-1, wxColour(255, 0, 0)}, Case{0, wxColour(0, 0, 0)}, Case{1, wxColour(0, 0, 255)}}) {
        ChooseLanguage(english);
        frame->SetStatusBlack("old text");
        frame->statusRow = 26;
        frame->statusKind = c.kind;
        ChooseLanguage(polish);
        EXPECT_EQ(frame->statusText->GetLabel(), Row(polish, 26));
        EXPECT_EQ(frame->statusText->GetForegroundColour(), c.colour);
    }
    frame->SetStatusBlue(Row(polish, 70));
    frame->statusRow = 41;
    frame->statusKind = 2;
    ChooseLanguage(english);
    EXPECT_EQ(frame->statusText->GetLabel(), Row(polish, 70));
}

TEST_F(FrameTest, LanguageSwitchRelabelsTheWindow) {
    frame->hotspotLabelRow = 73;
    frame->hotspotStatus.ssidActive = true;
    frame->hotspotStatus.ssid = "Cafe & Bar";
    frame->passwordVisible = true;
    ChooseLanguage(polish);
    EXPECT_EQ(frame->GetTitle(), Row(polish, 0));
    EXPECT_EQ(frame->StaticText1->GetLabel(), Row(polish, 7));
    EXPECT_EQ(frame->CheckBox7->GetLabel(), Row(polish, 109));
    EXPECT_EQ(frame->CheckBox7->GetSize(), wxSize(330, 13));
    EXPECT_EQ(frame->StaticText12->GetLabelText(), "Cafe & Bar" + Row(polish, 73));
    EXPECT_EQ(frame->Notebook1->GetPageText(1), Row(polish, 2));
    EXPECT_EQ(frame->BitmapButton2->GetToolTip()->GetTip(), Row(polish, 13));
    ASSERT_EQ(frame->Choice2->GetCount(), 5u);
    EXPECT_EQ(frame->Choice2->GetString(3), Row(polish, 39));
    EXPECT_EQ(frame->Choice2->GetSelection(), polish);
    EXPECT_EQ(frame->StaticText13->GetLabel(), Row(polish, 106));

    frame->hotspotState = 1;
    ChooseLanguage(english);
    EXPECT_TRUE(frame->StaticText13->GetLabel().empty());
}

TEST_F(FrameTest, ALanguageOutsideTheTableKeepsTheGeometryAndReadsAsEnglish) {
    ChooseLanguage(polish);
    wxButton* before = frame->Button5;
    wavenest::currentLanguage = 7;
    frame->ApplyLanguage();
    EXPECT_EQ(frame->Button5, before);  // no re-creation
    EXPECT_EQ(frame->Choice1->GetPosition(), wxPoint(145, 96));
    EXPECT_EQ(frame->StaticText1->GetLabel(), Row(english, 7));
    EXPECT_EQ(frame->Choice2->GetSelection(), wxNOT_FOUND);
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
        const int sharingLabelRoom = frame->Choice1->GetPosition().x - 4 - 8;
        const Case labels[] = {
            {frame->StaticText1, 7, 105},
            {frame->StaticText2, 8, 105},
            {frame->StaticText3, 9, sharingLabelRoom},
            {frame->StaticText4, 46, 155},
        };
        for (const Case& c : labels) {
            const int width = c.control->GetTextExtent(Row(language, c.row)).x;
            EXPECT_LE(width, c.room) << language << "/" << c.row << " " << Row(language, c.row);
        }
        const Case boxes[] = {
            {frame->CheckBox1, 10, 224}, {frame->CheckBox2, 11, 240}, {frame->CheckBox3, 32, 330},
            {frame->CheckBox4, 47, 330}, {frame->CheckBox5, 85, 330}, {frame->CheckBox6, 35, 330},
            {frame->CheckBox7, 109, 330}, {frame->NotifyBox, 122, 376},
        };
        for (const Case& c : boxes) {
            auto* box = static_cast<wxCheckBox*>(c.control);
            const int decoration = box->GetBestSize().x - box->GetTextExtent(box->GetLabel()).x;
            const int width = box->GetTextExtent(Row(language, c.row)).x + decoration;
            EXPECT_LE(width, c.room) << language << "/" << c.row << " " << Row(language, c.row);
        }
        // The Device column's header and the one text of its own it shows.
        for (const int row : {120, 121}) {
            const wxFont font = row == 120 ? frame->Grid1->GetLabelFont() : frame->Grid1->GetDefaultCellFont();
            int width = 0, height = 0;
            frame->Grid1->GetTextExtent(Row(language, row), &width, &height, nullptr, nullptr, &font);
            EXPECT_LE(width + 8, frame->Grid1->GetColSize(2)) << language << " " << Row(language, row);
        }
        // Buttons keep a few pixels of their face either side of the text.
        const Case buttons[] = {
            {frame->Button1, 14, 0}, {frame->Button2, 15, 0}, {frame->Button3, 74, 0},
            {frame->Button4, 27, 0}, {frame->Button5, 33, 0},
        };
        for (const Case& c : buttons) {
            const int width = c.control->GetTextExtent(Row(language, c.row)).x + 8;
            EXPECT_LE(width, c.control->GetSize().x) << language << "/" << c.row << " " << Row(language, c.row);
        }
    }
}
