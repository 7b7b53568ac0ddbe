#include "ui/system_process.h"

#include "system/system_tool_path_win32.h"
#include "app/windows_command_line.h"

#include <wx/evtloop.h>
#include <wx/log.h>
#include <wx/process.h>
#include <wx/string.h>
#include <wx/utils.h>

#include <wx/msw/wrapwin.h>

#include "system/system_message_pump_win32.h"

namespace wavenest {

long StartCommandLine(const std::string& commandLine, wxProcess* process) {
    if (commandLine.empty()) return 0;
    wxLogNull quiet;  // a failed start is not the user's business
    // The line goes to process creation as written, except that a bare tool
    // name is given its full path in the system folder and the child runs
    // there: the program is elevated, and neither its own folder nor the
    // current one may supply a "cmd" or a "netsh" (cmd looks in its current
    // folder first for the tools of a pipeline). Console tools get no window.
    wxString line = wxString::FromUTF8(commandLine.data(), commandLine.size());
    const ProgramAndRest split = SplitProgram(commandLine);
    const std::wstring program = wxString::FromUTF8(split.program.data(), split.program.size()).ToStdWstring();
    const std::wstring resolved = SystemToolPath(program);
    if (resolved != program)
        line = wxString("\"") + wxString(resolved) + "\" " + wxString::FromUTF8(split.rest.data(), split.rest.size());
    wxExecuteEnv environment;
    environment.cwd = wxString(SystemDirectory());
    if (!wxGetEnvMap(&environment.env)) environment.env.clear();
    return wxExecute(line, wxEXEC_ASYNC | wxEXEC_HIDE_CONSOLE, process, environment.cwd.empty() ? nullptr : &environment);
}

std::string ChildOutputToUtf8(std::string_view bytes) {
    if (bytes.empty()) return {};
    const int size = static_cast<int>(bytes.size());
    const int wideLength = ::MultiByteToWideChar(CP_OEMCP, 0, bytes.data(), size, nullptr, 0);
    if (wideLength <= 0) return std::string(bytes);
    std::wstring wide(static_cast<std::size_t>(wideLength), L'\0');
    ::MultiByteToWideChar(CP_OEMCP, 0, bytes.data(), size, wide.data(), wideLength);
    const int utf8Length = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideLength, nullptr, 0, nullptr, nullptr);
    if (utf8Length <= 0) return std::string(bytes);
    std::string utf8(static_cast<std::size_t>(utf8Length), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideLength, utf8.data(), utf8Length, nullptr, nullptr);
    return utf8;
}

namespace {

// The pre-processing of the toolkit's own main loop (its accelerators, then
// the dialog navigation of the window that has the keyboard), which needs no
// loop to be running: a wait before the main loop starts has it too.
bool PreProcessLikeTheMainLoop(MSG& message) {
    if (auto* active = dynamic_cast<wxGUIEventLoop*>(wxEventLoopBase::GetActive()))
        return active->PreProcessMessage(&message);
    wxGUIEventLoop loop;
    return loop.PreProcessMessage(&message);
}

}  // namespace

void RouteWaitMessagesThroughToolkit() {
    SetWaitMessageFilter(&PreProcessLikeTheMainLoop);
}

}  // namespace wavenest
