#include "ui/system_look.h"

#include <wx/settings.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/window.h>

#ifdef _WIN32
#include <windows.h>
#elif defined(__WXGTK__)
#include <dlfcn.h>
#endif

namespace wavenest {

wxFont WindowFont() {
#ifdef _WIN32
    return wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
#else
    return wxFont(wxFontInfo(8).Family(wxFONTFAMILY_SWISS).FaceName("DejaVu Sans Condensed"));
#endif
}

#if defined(__WXGTK__)
namespace {

// Sizes close to the Windows controls': a 13-pixel check box, 21-pixel fields
// and choices, 23 to 25-pixel buttons.
const char compactCss[] = R"css(
checkbutton { padding: 0; min-height: 0; }
checkbutton check { min-width: 11px; min-height: 11px; margin: 0 4px 0 1px; padding: 0; }
button { padding: 1px 6px; min-height: 0; min-width: 0; }
button.image-button { padding: 1px; }
entry { min-height: 0; padding-top: 0; padding-bottom: 0; }
combobox button { padding-top: 0; padding-bottom: 0; min-height: 0; }
notebook > header > tabs > tab { padding: 2px 8px; min-height: 0; }
)css";

}  // namespace
#endif

void PrepareWindowLook() {
#if defined(__WXGTK__)
    static bool done = false;
    if (done) return;
    done = true;
    // The toolkit already links GTK; its style functions are looked up in the
    // running process, so the build needs no GTK development files.
    using CssNew = void* (*)();
    using CssLoad = int (*)(void*, const char*, long, void**);
    using ScreenDefault = void* (*)();
    using AddProvider = void (*)(void*, void*, unsigned);
    using Unref = void (*)(void*);
    auto cssNew = reinterpret_cast<CssNew>(dlsym(RTLD_DEFAULT, "gtk_css_provider_new"));
    auto cssLoad = reinterpret_cast<CssLoad>(dlsym(RTLD_DEFAULT, "gtk_css_provider_load_from_data"));
    auto screenDefault = reinterpret_cast<ScreenDefault>(dlsym(RTLD_DEFAULT, "gdk_screen_get_default"));
    auto addProvider =
        reinterpret_cast<AddProvider>(dlsym(RTLD_DEFAULT, "gtk_style_context_add_provider_for_screen"));
    auto unref = reinterpret_cast<Unref>(dlsym(RTLD_DEFAULT, "g_object_unref"));
    if (!cssNew || !cssLoad || !screenDefault || !addProvider || !unref) return;
    void* screen = screenDefault();
    if (!screen) return;
    void* provider = cssNew();
    if (!provider) return;
    const unsigned applicationPriority = 600;
    if (cssLoad(provider, compactCss, -1, nullptr)) addProvider(screen, provider, applicationPriority);
    unref(provider);  // the screen keeps its own reference
#endif
}

void CompactStatusBar(wxStatusBar* bar) {
#if defined(__WXGTK__)
    wxFont font = WindowFont();
    font.SetPointSize(font.GetPointSize() - 1);
    bar->SetFont(font);
#else
    (void)bar;
#endif
}

bool SetPasswordMask(wxTextCtrl* field, bool shown) {
#ifdef _WIN32
    const WPARAM blackCircle = 0x25CF;
    ::SendMessageW(static_cast<HWND>(field->GetHWND()), EM_SETPASSWORDCHAR, shown ? 0 : blackCircle, 0);
    return true;
#else
    (void)field;
    (void)shown;
    return false;
#endif
}

void SetAccessibleDescription(wxWindow* window, const wxString& text) {
#if defined(__WXGTK__)
    // Looked up in the running process like the style functions above; without
    // an accessibility bridge loaded the object still takes the text.
    using GetAccessible = void* (*)(void*);
    using SetDescription = void (*)(void*, const char*);
    static const auto getAccessible =
        reinterpret_cast<GetAccessible>(dlsym(RTLD_DEFAULT, "gtk_widget_get_accessible"));
    static const auto setDescription =
        reinterpret_cast<SetDescription>(dlsym(RTLD_DEFAULT, "atk_object_set_description"));
    if (!getAccessible || !setDescription || !window || !window->GetHandle()) return;
    void* accessible = getAccessible(window->GetHandle());
    if (accessible) setDescription(accessible, text.utf8_str());
#elif defined(__WXMSW__)
    // A window the toolkit draws itself has no accessible object of its own:
    // assistive technology names it by its window text, which it never shows.
    if (window && window->GetHandle()) ::SetWindowTextW(static_cast<HWND>(window->GetHandle()), text.wc_str());
#else
    (void)window;
    (void)text;
#endif
}

}  // namespace wavenest
