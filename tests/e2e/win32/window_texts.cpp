// What a person sees of another program's window, for the tests of the
// Windows build under Wine, which has no accessibility bridge: the texts and
// states of the window's controls, as the window manager holds them, and the
// few actions the tests take.
//
//   window_texts TITLE              one line per control, in window order:
//                                   class TAB enabled TAB visible TAB text
//                                   (1 or 0; the text with \ TAB CR LF escaped)
//   window_texts TITLE click LABEL  presses the enabled, showing button so labelled
//   window_texts TITLE page N       selects the notebook's page N (from 0)
//
// Exit status 0 done, 1 no window with that title, 2 no such control, 3 usage.
#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string Utf8(const std::wstring& text) {
    if (text.empty()) return std::string();
    const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr,
                                      nullptr);
    std::string out(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
    return out;
}

std::string Escaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '\t': out += "\\t"; break;
            case '\r': out += "\\r"; break;
            case '\n': out += "\\n"; break;
            default: out += c;
        }
    }
    return out;
}

// The text the window manager holds for the window: what a static text, a
// button or a title shows (an edit field keeps its content to itself). Read
// without a message to the window's thread, which may be busy.
std::wstring TextOf(HWND window) {
    // GetWindowTextLength would ask the window's thread.
    std::vector<wchar_t> buffer(32768, L'\0');
    const int copied = GetWindowTextW(window, buffer.data(), static_cast<int>(buffer.size()));
    return std::wstring(buffer.data(), copied > 0 ? static_cast<std::size_t>(copied) : 0);
}

std::wstring ClassOf(HWND window) {
    wchar_t name[256] = {};
    GetClassNameW(window, name, 256);
    return name;
}

std::vector<HWND> Descendants(HWND top) {
    std::vector<HWND> found;
    EnumChildWindows(
        top,
        [](HWND child, LPARAM list) -> BOOL {
            reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

bool Showing(HWND window) { return IsWindowVisible(window) != FALSE; }

int List(HWND top) {
    std::vector<HWND> windows{top};
    for (HWND child : Descendants(top)) windows.push_back(child);
    for (HWND window : windows) {
        std::printf("%s\t%d\t%d\t%s\n", Utf8(ClassOf(window)).c_str(), IsWindowEnabled(window) ? 1 : 0,
                    Showing(window) ? 1 : 0, Escaped(Utf8(TextOf(window))).c_str());
    }
    return 0;
}

int Click(HWND top, const std::wstring& label) {
    for (HWND child : Descendants(top)) {
        if (lstrcmpiW(ClassOf(child).c_str(), L"Button") != 0 || TextOf(child) != label) continue;
        if (!IsWindowEnabled(child) || !Showing(child)) continue;
        // Posted: the press may open a dialog, which this must not wait for.
        return PostMessageW(child, BM_CLICK, 0, 0) ? 0 : 2;
    }
    return 2;
}

int SelectPage(HWND top, int page) {
    for (HWND child : Descendants(top)) {
        // The toolkit registers the tab control's class under a name of its own.
        const std::wstring kind = ClassOf(child);
        if (lstrcmpiW(kind.c_str(), WC_TABCONTROLW) != 0 && !kind.ends_with(L"SysTabCtl32")) continue;
        // As the keyboard moves the focus to a tab: the notebook is told of the change.
        DWORD_PTR result = 0;
        return SendMessageTimeoutW(child, TCM_SETCURFOCUS, static_cast<WPARAM>(page), 0, SMTO_ABORTIFHUNG, 5000,
                                   &result)
                   ? 0
                   : 2;
    }
    return 2;
}

}  // namespace

int main() {
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (!argv || (argc != 2 && argc != 4)) {
        std::fprintf(stderr, "usage: window_texts TITLE [click LABEL | page N]\n");
        return 3;
    }
    const HWND top = FindWindowW(nullptr, argv[1]);
    if (!top) return 1;
    if (argc == 2) return List(top);
    const std::wstring action = argv[2];
    if (action == L"click") return Click(top, argv[3]);
    if (action == L"page") return SelectPage(top, _wtoi(argv[3]));
    std::fprintf(stderr, "window_texts: unknown action\n");
    return 3;
}
