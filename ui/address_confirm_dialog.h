#pragma once
// The question asked before the hosted adapter gets a fixed address. Modeless:
// the main window stays usable while it is open.
#include <functional>

#include <wx/dialog.h>

#include "ui/dip_layout.h"

class wxButton;
class wxStaticText;

class AddressConfirmDialog : public wxDialog {
public:
    // `onYes` runs after the dialog has hidden itself; the dialog then goes.
    AddressConfirmDialog(wxWindow* parent, std::function<void()> onYes);

    // Title, question and the two buttons' labels, in this order.
    void SetTexts(const wxString& title, const wxString& text, const wxString& yes, const wxString& no);

    wxButton* yesButton = nullptr;
    wxButton* noButton = nullptr;
    wxStaticText* question = nullptr;

private:
    void OnYes(wxCommandEvent& event);
    void OnNo(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);

    std::function<void()> onYes_;
    wavenest::DipLayout layout_;
};
