#include "app/system_process.h"

#include <wx/log.h>
#include <wx/process.h>
#include <wx/string.h>
#include <wx/utils.h>

#include <wx/msw/wrapwin.h>

namespace wavenest {

long StartCommandLine(const std::string& commandLine, wxProcess* process) {
    if (commandLine.empty()) return 0;
    wxLogNull quiet;  // a failed start is not the user's business
    // The line goes to process creation as it is; console tools get no window.
    return wxExecute(wxString::FromUTF8(commandLine.data(), commandLine.size()), wxEXEC_ASYNC | wxEXEC_HIDE_CONSOLE,
                     process);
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

}  // namespace wavenest
