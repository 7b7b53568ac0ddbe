// Putting the current language's texts on the window.
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/grid.h>
#include <wx/html/htmlwin.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "ui/WavenestMain.h"
#include "ui/language_layout.h"
#include "ui/language_table.h"
#include "ui/window_text.h"

namespace {

wxRect ToRect(const wavenest::ControlRect& r) {
    return wxRect(r.x, r.y, r.width, r.height);
}

// Hides `old` (it stays a hidden child of its page) and puts a new button with
// the same id and name in its place in the tab order.
wxButton* Recreate(wxButton* old, wxWindow* page, const wxString& label, const wavenest::ControlRect& r) {
    old->Hide();
    auto* button = new wxButton(page, old->GetId(), label, wxPoint(r.x, r.y), wxSize(r.width, r.height), 0,
                                wxDefaultValidator, old->GetName());
    button->MoveAfterInTabOrder(old);
    return button;
}

}  // namespace

wxString WavenestFrame::AboutPage() const {
    return wxString::FromUTF8(
        wavenest::AboutPageText(wavenest::currentLanguage, updateAvailable, newVersion, downloadUrl));
}

void WavenestFrame::OnLanguageChoice(wxCommandEvent&) {
    wavenest::currentLanguage = Choice2->GetSelection();
    ApplyLanguage();
}

void WavenestFrame::ApplyLanguage() {
    // The buttons are re-created below; their enabled state is carried over.
    const bool start = Button1->IsThisEnabled();
    const bool stop = Button2->IsThisEnabled();
    const bool reset = Button5->IsThisEnabled();
    const bool details = Button3->IsThisEnabled();

    // The title and the labels.
    SetTitle(RowText(0));
    StaticText1->SetLabelText(RowText(7));
    StaticText2->SetLabelText(RowText(8));
    StaticText3->SetLabelText(RowText(9));
    CheckBox1->SetLabelText(RowText(10));
    CheckBox2->SetLabelText(RowText(11));
    StaticText5->SetLabelText(RowText(31));
    const std::pair<wxCheckBox*, int> settingsBoxes[] = {
        {CheckBox3, 32}, {CheckBox4, 47}, {CheckBox5, 85}, {CheckBox6, 35}, {CheckBox7, 109}};
    for (const auto& [box, row] : settingsBoxes) {
        box->SetLabelText(RowText(row));
        box->SetSize(wxSize(330, 13));
    }
    StaticBox1->SetLabelText(RowText(107));
    StaticBox2->SetLabelText(RowText(34));
    StaticBox3->SetLabelText(RowText(108));

    // The address comes from the registry: shown as text, never as a mnemonic.
    StaticText8->SetLabelText(RowText(48) + wxString::FromUTF8(icsScopeAddress) + RowText(49));

    // The About page, the client count's label, the password hint and the
    // notice that no hotspot runs.
    HtmlWindow1->SetPage(AboutPage());
    StaticText6->SetLabelText(RowText(28));
    NotifyBox->SetLabelText(RowText(122));
    Grid1->SetColLabelValue(2, RowText(120));
    FillClientsGrid();  // "Private address" in the new language
    StaticText4->SetLabelText(RowText(46));
    StaticText13->SetLabelText(hotspotState == 1 ? wxString() : RowText(106));

    // The hotspot label.
    ShowHotspotLabel(hotspotLabelRow);

    // The status line again, in the new language (kind 2 stays as it is).
    switch (statusKind) {
        case -1: SetStatusRed(RowText(statusRow)); break;
        case 0: SetStatusBlack(RowText(statusRow)); break;
        case 1: SetStatusBlue(RowText(statusRow)); break;
        default: break;
    }

    // Tooltips and page titles.
    BitmapButton2->SetToolTip(RowText(passwordVisible ? 13 : 12));
    BitmapButton1->SetToolTip(RowText(25));
    for (int page = 0; page < 4; ++page) Notebook1->SetPageText(page, RowText(1 + page));

    // The language names, in the language itself.
    Choice2->Clear();
    for (int row = 36; row <= 40 && !wavenest::Text(row).empty(); ++row) Choice2->Append(RowText(row));
    const int language = wavenest::currentLanguage;
    Choice2->SetSelection(language >= 0 && language < static_cast<int>(Choice2->GetCount()) ? language
                                                                                            : wxNOT_FOUND);

    // The shared connection list, whose own entries are texts of the language.
    FillSharedConnectionChoice();

    // The buttons in the language's sizes, and the two choices and the client
    // count resized to its texts: only for a known language.
    const auto geometry = wavenest::GeometryForLanguage(language);
    if (!geometry) return;
    Button1 = Recreate(Button1, Panel1, RowText(14), geometry->button1);
    Button2 = Recreate(Button2, Panel1, RowText(15), geometry->button2);
    Button3 = Recreate(Button3, Panel1, RowText(74), geometry->button3);
    Button4 = Recreate(Button4, Panel2, RowText(27), geometry->button4);
    Button5 = Recreate(Button5, Panel3, RowText(33), geometry->button5);
    Button1->Enable(start);
    Button2->Enable(stop);
    Button3->Enable(details);
    Button5->Enable(reset);
    Choice1->SetSize(ToRect(geometry->choice1));
    Choice2->SetSize(ToRect(geometry->choice2));
    StaticText7->SetSize(ToRect(geometry->staticText7));
}
