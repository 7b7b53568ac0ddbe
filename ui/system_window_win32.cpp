#include "ui/system_window.h"

#include <wx/toplevel.h>

#include <wx/msw/wrapwin.h>
#include <commctrl.h>

#include "app/window_place.h"

namespace wavenest {

namespace {

constexpr UINT_PTR suggestedPlaceSubclass = 1;

// The toolkit answers the change first (the window sizes itself for the new
// scale, keeping its top-left corner); then it takes the system's suggestion
// with the size it gave itself.
LRESULT CALLBACK TakeSuggestedPlace(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                    DWORD_PTR) {
    if (message == WM_NCDESTROY) RemoveWindowSubclass(window, &TakeSuggestedPlace, suggestedPlaceSubclass);
    if (message != WM_DPICHANGED || lParam == 0) return DefSubclassProc(window, message, wParam, lParam);
    const RECT suggestion = *reinterpret_cast<const RECT*>(lParam);  // copied: it is the system's
    const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
    RECT sized{};
    if (!GetWindowRect(window, &sized)) return result;
    const PixelRect place = PlaceOnSuggested(
        {suggestion.left, suggestion.top, suggestion.right - suggestion.left, suggestion.bottom - suggestion.top},
        sized.right - sized.left, sized.bottom - sized.top);
    SetWindowPos(window, nullptr, place.left, place.top, place.width, place.height, SWP_NOZORDER | SWP_NOACTIVATE);
    return result;
}

}  // namespace

void FollowSuggestedPlaceOnScaleChange(wxTopLevelWindow& window) {
    SetWindowSubclass(static_cast<HWND>(window.GetHWND()), &TakeSuggestedPlace, suggestedPlaceSubclass, 0);
}

}  // namespace wavenest
