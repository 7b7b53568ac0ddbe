// Where the program's libraries come from: the system folder only.
#include "system/system_library_win32.h"

#include <string>

#include "system/system_tool_path_win32.h"

namespace wavenest {

namespace {

using SetDefaultDllDirectoriesFn = BOOL(WINAPI*)(DWORD);

// Windows 8 and later have it; Windows 7 and Vista only with update
// KB2533623, and only there do LoadLibraryExW's search flags work too. Asked
// at run time: a static import of it would keep the program from starting
// on a system without it.
SetDefaultDllDirectoriesFn SetDefaultDllDirectoriesEntry() {
    const HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
    return kernel ? Entry<SetDefaultDllDirectoriesFn>(kernel, "SetDefaultDllDirectories") : nullptr;
}

}  // namespace

bool RestrictLibrarySearchToSystem() {
    if (const auto setDefault = SetDefaultDllDirectoriesEntry())
        return setDefault(LOAD_LIBRARY_SEARCH_SYSTEM32) != FALSE;
    SetDllDirectoryW(L"");
    return false;
}

UniqueLibrary LoadSystemLibrary(const wchar_t* name) {
    if (SetDefaultDllDirectoriesEntry())
        return UniqueLibrary(LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32));
    // Without the search flags: by full path, and its own imports searched
    // from its folder rather than from the program's.
    const std::wstring folder = SystemDirectory();
    if (folder.empty()) return UniqueLibrary();
    return UniqueLibrary(LoadLibraryExW((folder + L"\\" + name).c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH));
}

}  // namespace wavenest
