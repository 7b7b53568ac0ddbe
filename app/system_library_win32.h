#pragma once
// System libraries the program loads at run time (those it can do without,
// or that older systems lack), always from the system folder by full path:
// the program runs elevated from wherever it was unpacked, and by a bare
// name a file of that name in the program's folder would be loaded first.
// Windows only: the seam's libraries go through this.
#include <windows.h>

#include <memory>
#include <string>
#include <type_traits>

#include "app/system_tool_path_win32.h"

namespace wavenest {

struct LibraryFreer {
    void operator()(HMODULE module) const { FreeLibrary(module); }
};
using UniqueLibrary = std::unique_ptr<std::remove_pointer_t<HMODULE>, LibraryFreer>;

// The library `name` of the system folder; empty when it cannot be loaded.
inline UniqueLibrary LoadSystemLibrary(const wchar_t* name) {
    const std::wstring folder = SystemDirectory();
    if (folder.empty()) return UniqueLibrary();
    return UniqueLibrary(LoadLibraryW((folder + L"\\" + name).c_str()));
}

// The library's export `name` as a function of type Fn; null when missing.
template <typename Fn>
Fn Entry(HMODULE module, const char* name) {
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

}  // namespace wavenest
