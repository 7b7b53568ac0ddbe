#pragma once
// The program's windows are laid out at fixed places, given in pixels of a
// 96-DPI display (the layout at 100 %). Each window is placed at its own
// DPI's scale of them, and placed again when it moves to a display of another
// scale; at 96 DPI (and on GTK, whose pixels are already independent of the
// display) the places are exactly the given ones.
#include <functional>
#include <utility>
#include <vector>

#include <wx/gdicmn.h>
#include <wx/weakref.h>
#include <wx/window.h>

class wxDPIChangedEvent;
class wxTopLevelWindow;

namespace wavenest {

class DipLayout {
public:
    // Gives `window` its place and size in 96-DPI units (a width or height of
    // -1: the control's best) and remembers them for a change of DPI.
    void Place(wxWindow* window, int x, int y, int width = -1, int height = -1);
    // A new size for a placed window, at its remembered place.
    void Resize(wxWindow* window, int width, int height);
    // `replacement` takes the place of `old`, which is forgotten.
    void Replace(const wxWindow* old, wxWindow* replacement);
    void Forget(const wxWindow* window);

    // From now on `top` answers a change of its DPI by placing every window
    // again, running `more` (sizes that are not places, such as a grid's
    // rows), and giving itself the client size `clientDip`. Sets that client
    // size now.
    void Hold(wxTopLevelWindow* top, const wxSize& clientDip, std::function<void()> more = {});

    // Every remembered window at its place again, at its DPI, after a change
    // from `oldDpi`.
    void Apply(const wxSize& oldDpi) const;

private:
    void OnDpiChanged(wxDPIChangedEvent& event);
    wxRect* Known(const wxWindow* window);

    std::vector<std::pair<wxWeakRef<wxWindow>, wxRect>> placed_;
    wxTopLevelWindow* top_ = nullptr;
    wxSize clientDip_;
    std::function<void()> more_;
};

// `dip` (96-DPI units) at `window`'s DPI; -1 stays -1.
inline wxRect FromDip(const wxWindow* window, const wxRect& dip) {
    return wxRect(window->FromDIP(dip.GetPosition()), window->FromDIP(dip.GetSize()));
}

}  // namespace wavenest
