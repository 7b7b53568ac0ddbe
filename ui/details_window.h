#pragma once
// The hotspot's details in a small window of their own, opened and closed by
// the main window's Details button. It has no close box: its Close button, a
// second click on Details or the end of the program closes it. The values are
// a copy taken when it opens, taken again when the hotspot's security answer
// comes while it is open (it may open before that answer).
#include <array>
#include <optional>
#include <string>

#include <wx/frame.h>

#include "hotspot/hotspot_details.h"
#include "hotspot/join_code.h"

class wxButton;
class wxDPIChangedEvent;
class wxGrid;
class wxStaticBitmap;

class DetailsWindow : public wxFrame {
public:
    static constexpr int detailsWindowId = 2;
    // These ids belong to this window; the main window has controls of the
    // same names.
    static const long ID_BUTTON1;
    static const long ID_GRID1;

    // Built hidden at (0, 0); the caller moves, titles and shows it.
    explicit DetailsWindow(wxWindow* parent);

    // Labels in the current language and the nine values, in place of any before.
    void Fill(const std::array<wavenest::DetailsRow, wavenest::detailsRowCount>& rows);

    // The QR code of `joinText` below the rows, the button moved below it and
    // the window grown to hold both. False (and the window as it was) when the
    // text does not fit a QR code.
    bool ShowJoinCode(const std::string& joinText);

    wxButton* closeButton = nullptr;
    wxGrid* valuesGrid = nullptr;  // a label and a value on each row
    wxStaticBitmap* JoinCode = nullptr;  // the QR code, once shown

private:
    // Sizes the grid to its rows and values, then places the code and the
    // button below it and sizes the window to hold them, at the window's DPI.
    void Arrange();
    void ShowSymbol();
    void OnClose(wxCommandEvent& event);
    void OnDpiChanged(wxDPIChangedEvent& event);

    std::optional<wavenest::JoinSymbol> symbol_;
};
