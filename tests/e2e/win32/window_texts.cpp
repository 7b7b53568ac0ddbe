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
//   window_texts TITLE choose K N   selects item N of the K-th combo box (from 0)
//                                   as a person would (the owner is told)
//   window_texts TITLE room [K]     what each showing text needs against the
//                                   room its control gives it, at the
//                                   window's DPI: a first line
//                                   "window TAB outer w TAB outer h TAB client
//                                   w TAB client h TAB dpi", then one line per
//                                   control: kind TAB room w TAB room h TAB
//                                   needed w TAB needed h TAB text; with K,
//                                   that for each item of the K-th combo box
//                                   chosen in turn, each after a line
//                                   "choice TAB N" (one start for all the
//                                   languages), the first item chosen last
//
// The room check measures each text in the font the program's controls use,
// the system's message font at the window's DPI (its status bar: the status
// font), since another process's font handle cannot be used here.
//
// Exit status 0 done, 1 no window with that title, 2 no such control, 3 usage.
#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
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


// ---- The room check ----

using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
using SystemParametersInfoForDpiFn = BOOL(WINAPI*)(UINT, UINT, PVOID, UINT, UINT);
using SetProcessDpiAwarenessContextFn = BOOL(WINAPI*)(HANDLE);

// A function of user32 that older systems lack: null there.
template <typename Fn>
Fn User32(const char* name) {
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), name)));
}

// Sizes in this process are then the display's pixels, as the program's are.
void BecomeDpiAware() {
    const auto perMonitorV2 = reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-4));
    if (auto set = User32<SetProcessDpiAwarenessContextFn>("SetProcessDpiAwarenessContext"))
        if (set(perMonitorV2)) return;
    SetProcessDPIAware();
}

UINT DpiOf(HWND window) {
    if (auto get = User32<GetDpiForWindowFn>("GetDpiForWindow")) return get(window);
    HDC screen = GetDC(nullptr);
    const UINT dpi = static_cast<UINT>(GetDeviceCaps(screen, LOGPIXELSY));
    ReleaseDC(nullptr, screen);
    return dpi;
}

NONCLIENTMETRICSW MetricsAt(UINT dpi) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    auto forDpi = User32<SystemParametersInfoForDpiFn>("SystemParametersInfoForDpi");
    if (!forDpi || !forDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi))
        SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    return metrics;
}

int Scaled(int pixelsAt96, UINT dpi) {
    return MulDiv(pixelsAt96, static_cast<int>(dpi), 96);
}

// The text's size in `font`: on one line, or word-wrapped to `wrapWidth`.
SIZE Measure(const std::wstring& text, HFONT font, int wrapWidth) {
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    RECT r{0, 0, wrapWidth > 0 ? wrapWidth : 0, 0};
    const UINT format = DT_CALCRECT | (wrapWidth > 0 ? DT_WORDBREAK : DT_SINGLELINE);
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, format);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return SIZE{r.right - r.left, r.bottom - r.top};
}

void PrintRoom(const char* kind, SIZE room, SIZE needed, const std::wstring& text) {
    std::printf("%s\t%ld\t%ld\t%ld\t%ld\t%s\n", kind, room.cx, room.cy, needed.cx, needed.cy,
                Escaped(Utf8(text)).c_str());
}

// A status bar's parts, read through memory in the program's own process
// (the bar's messages take pointers there).
struct RemoteBuffer {
    HANDLE process = nullptr;
    void* at = nullptr;
    RemoteBuffer(HWND window, SIZE_T size) {
        DWORD pid = 0;
        GetWindowThreadProcessId(window, &pid);
        process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
        if (process) at = VirtualAllocEx(process, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    }
    ~RemoteBuffer() {
        if (at) VirtualFreeEx(process, at, 0, MEM_RELEASE);
        if (process) CloseHandle(process);
    }
    RemoteBuffer(const RemoteBuffer&) = delete;
    RemoteBuffer& operator=(const RemoteBuffer&) = delete;
    bool Read(void* into, SIZE_T size) const { return at && ReadProcessMemory(process, at, into, size, nullptr); }
};

LRESULT Ask(HWND window, UINT message, WPARAM w, LPARAM l) {
    DWORD_PTR result = 0;
    SendMessageTimeoutW(window, message, w, l, SMTO_ABORTIFHUNG, 5000, &result);
    return static_cast<LRESULT>(result);
}

// The status bar's parts: the text each shows and its room (the bar cuts
// what does not fit).
void PrintStatusParts(HWND bar, HFONT font, UINT dpi, std::vector<RECT>& parts) {
    const int count = static_cast<int>(Ask(bar, SB_GETPARTS, 0, 0));
    RemoteBuffer buffer(bar, 4096);
    for (int i = 0; i < count && buffer.at; ++i) {
        RECT rect{};
        Ask(bar, SB_GETRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buffer.at));
        buffer.Read(&rect, sizeof rect);
        parts.push_back(rect);
        const int length = LOWORD(Ask(bar, SB_GETTEXTLENGTHW, static_cast<WPARAM>(i), 0));
        std::wstring text(static_cast<std::size_t>(std::min(length, 2000)) + 1, L'\0');
        Ask(bar, SB_GETTEXTW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buffer.at));
        buffer.Read(text.data(), text.size() * sizeof(wchar_t));
        text.resize(wcsnlen(text.c_str(), text.size()));
        if (text.empty()) continue;
        SIZE needed = Measure(text, font, 0);
        needed.cx += 2 * Scaled(2, dpi);  // the bar's offset of its text, and as much after it
        PrintRoom("status part", SIZE{rect.right - rect.left, rect.bottom - rect.top}, needed, text);
    }
}

int Room(HWND top) {
    const UINT dpi = DpiOf(top);
    NONCLIENTMETRICSW metrics = MetricsAt(dpi);
    HFONT messageFont = CreateFontIndirectW(&metrics.lfMessageFont);
    HFONT statusFont = CreateFontIndirectW(&metrics.lfStatusFont);
    RECT outer{}, client{};
    GetWindowRect(top, &outer);
    GetClientRect(top, &client);
    std::printf("window\t%ld\t%ld\t%ld\t%ld\t%u\n", outer.right - outer.left, outer.bottom - outer.top,
                client.right, client.bottom, dpi);
    std::vector<RECT> parts;
    for (HWND child : Descendants(top)) {
        // Its own visibility: the controls of the pages not selected count,
        // the hidden ones (a replaced button) do not.
        const LONG style = GetWindowLongW(child, GWL_STYLE);
        if (!(style & WS_VISIBLE)) continue;
        const std::wstring kind = ClassOf(child);
        if (lstrcmpiW(kind.c_str(), STATUSCLASSNAMEW) == 0) PrintStatusParts(child, statusFont, dpi, parts);
        const std::wstring text = TextOf(child);
        if (text.empty()) continue;
        RECT rect{};
        GetClientRect(child, &rect);
        const SIZE room{rect.right, rect.bottom};
        if (lstrcmpiW(kind.c_str(), L"Button") == 0) {
            const LONG type = style & BS_TYPEMASK;
            SIZE needed = Measure(text, messageFont, 0);
            if (type == BS_CHECKBOX || type == BS_AUTOCHECKBOX) {
                needed.cx += Scaled(13 + 4, dpi);  // the box and the gap before the text
                PrintRoom("check box", room, needed, text);
            } else if (type == BS_GROUPBOX) {
                needed.cx += 2 * Scaled(8, dpi);  // the frame's line either side of the title
                PrintRoom("group box", SIZE{room.cx, needed.cy}, needed, text);
            } else if (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON) {
                needed.cx += 2 * Scaled(3, dpi);  // the face's edge either side
                PrintRoom("button", room, needed, text);
            }
        } else if (lstrcmpiW(kind.c_str(), L"Static") == 0 && (style & SS_TYPEMASK) <= SS_RIGHT) {
            // A label wraps at its width: it needs the lines it wraps into.
            SIZE needed = Measure(text, messageFont, room.cx);
            HWND parent = GetParent(child);
            if (lstrcmpiW(ClassOf(parent).c_str(), STATUSCLASSNAMEW) == 0 && !parts.empty()) {
                // The status line over the bar's first part: that part is its room.
                RECT placed{};
                GetWindowRect(child, &placed);
                MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&placed), 2);
                PrintRoom("status line", SIZE{parts[0].right - placed.left, room.cy},
                          Measure(text, messageFont, 0), text);
            } else {
                PrintRoom("label", room, needed, text);
            }
        }
    }
    DeleteObject(messageFont);
    DeleteObject(statusFont);
    return 0;
}

int Choose(HWND top, int which, int item);

// The room check with each item of the K-th combo box chosen.
int RoomForEachChoice(HWND top, int which) {
    int seen = 0;
    for (HWND child : Descendants(top)) {
        if (lstrcmpiW(ClassOf(child).c_str(), WC_COMBOBOXW) != 0 || seen++ != which) continue;
        const int count = static_cast<int>(Ask(child, CB_GETCOUNT, 0, 0));
        for (int item = 0; item < count; ++item) {
            if (Choose(top, which, item) != 0) return 2;
            std::printf("choice\t%d\n", item);
            Room(top);
        }
        return count > 0 ? Choose(top, which, 0) : 2;
    }
    return 2;
}

int Choose(HWND top, int which, int item) {
    int seen = 0;
    for (HWND child : Descendants(top)) {
        if (lstrcmpiW(ClassOf(child).c_str(), WC_COMBOBOXW) != 0 || seen++ != which) continue;
        if (Ask(child, CB_SETCURSEL, static_cast<WPARAM>(item), 0) == CB_ERR) return 2;
        // What the combo box tells its owner when a person picks an item with
        // the mouse: the choice accepted, then changed. The toolkit's choice
        // acts on the first alone, a plain combo box on the second.
        for (const WORD notification : {WORD{CBN_SELENDOK}, WORD{CBN_SELCHANGE}})
            Ask(GetParent(child), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(child), notification),
                reinterpret_cast<LPARAM>(child));
        return 0;
    }
    return 2;
}

}  // namespace

int main() {
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (!argv || argc < 2 || argc > 5) {
        std::fprintf(stderr, "usage: window_texts TITLE [click LABEL | page N | choose K N | room [K]]\n");
        return 3;
    }
    BecomeDpiAware();
    const HWND top = FindWindowW(nullptr, argv[1]);
    if (!top) return 1;
    if (argc == 2) return List(top);
    const std::wstring action = argv[2];
    if (action == L"room" && argc == 3) return Room(top);
    if (action == L"room" && argc == 4) return RoomForEachChoice(top, _wtoi(argv[3]));
    if (action == L"choose" && argc == 5) return Choose(top, _wtoi(argv[3]), _wtoi(argv[4]));
    if (argc != 4) return 3;
    if (action == L"click") return Click(top, argv[3]);
    if (action == L"page") return SelectPage(top, _wtoi(argv[3]));
    std::fprintf(stderr, "window_texts: unknown action\n");
    return 3;
}
