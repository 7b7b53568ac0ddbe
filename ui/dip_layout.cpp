#include "ui/dip_layout.h"

#include <algorithm>
#include <cmath>

#include <wx/button.h>
#include <wx/stattext.h>
#include <wx/toplevel.h>

#include "ui/system_window.h"

namespace wavenest {

namespace {

// The DPI the layout's units are pixels of.
constexpr int layoutDpi = 96;
// What a push button's frame takes on each side of its text, in 96-DPI units.
constexpr int buttonEdgeDip = 4;

void SetPlace(wxWindow* window, const wxRect& dip) {
    wxRect place = FromDip(window, dip);
    // A font's text does not grow in step with the scale (its hinting rounds
    // each glyph), so a label that fits its button at 100 % can overflow it at
    // 125 %: away from 100 % a button is at least as wide as its text.
    auto* button = dynamic_cast<wxButton*>(window);
    if (button && window->FromDIP(layoutDpi) != layoutDpi && place.width > 0) {
        const int needed = button->GetTextExtent(button->GetLabel()).x + 2 * window->FromDIP(buttonEdgeDip);
        place.width = std::max(place.width, needed);
    }
    window->SetSize(place);
}

// `dip` at `dpi`, rounded as the toolkit rounds.
int AtDpi(int dip, int dpi) {
    return static_cast<int>(std::lround(static_cast<double>(dip) * dpi / layoutDpi));
}

wxSize AtDpi(const wxSize& dip, const wxSize& dpi) {
    return wxSize(AtDpi(dip.x, dpi.x), AtDpi(dip.y, dpi.y));
}

// Placed again after a change from `oldDpi`: a label that had fitted itself
// to its text (its size is no longer its place's) does so at the new scale,
// where its text has another size.
void SetPlaceAgain(wxWindow* window, const wxRect& dip, const wxSize& oldDpi) {
    auto* label = dynamic_cast<wxStaticText*>(window);
    if (label && !label->HasFlag(wxST_NO_AUTORESIZE) && label->GetSize() != AtDpi(dip.GetSize(), oldDpi))
        window->SetSize(wxRect(window->FromDIP(dip.GetPosition()), window->GetBestSize()));
    else
        SetPlace(window, dip);
}

}  // namespace

wxRect* DipLayout::Known(const wxWindow* window) {
    auto known = std::find_if(placed_.begin(), placed_.end(), [window](const auto& p) { return p.first.get() == window; });
    return known == placed_.end() ? nullptr : &known->second;
}

void DipLayout::Place(wxWindow* window, int x, int y, int width, int height) {
    const wxRect dip(x, y, width, height);
    if (wxRect* known = Known(window))
        *known = dip;
    else
        placed_.emplace_back(window, dip);
    SetPlace(window, dip);
}

void DipLayout::Resize(wxWindow* window, int width, int height) {
    wxRect* known = Known(window);
    if (!known) return;  // a window never placed keeps what it has
    known->SetSize(wxSize(width, height));
    SetPlace(window, *known);
}

void DipLayout::Replace(const wxWindow* old, wxWindow* replacement) {
    const wxRect* known = Known(old);
    if (!known) return;
    const wxRect dip = *known;
    Forget(old);
    Place(replacement, dip.x, dip.y, dip.width, dip.height);
}

void DipLayout::Forget(const wxWindow* window) {
    std::erase_if(placed_, [window](const auto& p) { return p.first.get() == window; });
}

void DipLayout::Hold(wxTopLevelWindow* top, const wxSize& clientDip, std::function<void()> more) {
    if (!top_) {
        top->Bind(wxEVT_DPI_CHANGED, &DipLayout::OnDpiChanged, this);
        FollowSuggestedPlaceOnScaleChange(*top);
    }
    top_ = top;
    clientDip_ = clientDip;
    more_ = std::move(more);
    top->SetClientSize(top->FromDIP(clientDip));
}

void DipLayout::Apply(const wxSize& oldDpi) const {
    for (const auto& [window, dip] : placed_)
        if (window) SetPlaceAgain(window.get(), dip, oldDpi);
}

void DipLayout::OnDpiChanged(wxDPIChangedEvent& event) {
    // Handled, not skipped: the window sizes itself instead of taking the
    // system's proposal, which scales the frame but not the client area
    // exactly; it then takes the proposal's place (ui/system_window.h).
    Apply(event.GetOldDPI());
    if (more_) more_();
    top_->SetClientSize(top_->FromDIP(clientDip_));
}

}  // namespace wavenest
