// A library planted in the program's folder under the name of a system
// library, for the Wine run of the Windows build. Every function it exports
// forwards to the system folder's library of that name, so that whatever
// loads it goes on as usual; loaded, it leaves a mark beside itself,
// "<its path>.loaded", naming what asked for it: "static <module>" when a
// module's import table names it, else the module whose call loaded it.
// The program must never be that module. (Under Wine the system's own
// libraries import and load others than Windows' do, and find them by the
// program's search order too: those loads are not the program's doing.)
#include <windows.h>

#include <string>

namespace {

std::wstring ModulePath(HMODULE module) {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(module, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return std::wstring();
        if (length < path.size()) return path.substr(0, length);
        path.resize(path.size() * 2);
    }
}

std::wstring BaseName(const std::wstring& path) {
    const auto slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

bool SameName(const std::wstring& a, const std::wstring& b) {
    return CompareStringOrdinal(a.c_str(), -1, b.c_str(), -1, TRUE) == CSTR_EQUAL;
}

// Whether the import table of `module` names the library `name`.
bool Imports(HMODULE module, const std::wstring& name) {
    const auto* base = reinterpret_cast<const unsigned char*>(module);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& directory = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (directory.VirtualAddress == 0) return false;
    for (auto* entry = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + directory.VirtualAddress);
         entry->Name != 0; ++entry) {
        const std::string imported(reinterpret_cast<const char*>(base + entry->Name));
        if (SameName(std::wstring(imported.begin(), imported.end()), name)) return true;
    }
    return false;
}

HMODULE ModuleAt(void* address) {
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       static_cast<LPCWSTR>(address), &module);
    return module;
}

// The first module on the calling stack that is neither this library nor
// the system's loader (ntdll, kernelbase, kernel32): the one that asked.
std::wstring Caller(HMODULE self) {
    void* frames[62] = {};
    const USHORT count = RtlCaptureStackBackTrace(0, 62, frames, nullptr);
    for (USHORT i = 0; i < count; ++i) {
        const HMODULE module = ModuleAt(frames[i]);
        if (!module || module == self) continue;
        const std::wstring name = BaseName(ModulePath(module));
        if (SameName(name, L"ntdll.dll") || SameName(name, L"kernelbase.dll") || SameName(name, L"kernel32.dll"))
            continue;
        return name;
    }
    return L"?";
}

// What asked for this library: the program when its import table names it
// (whichever module's start-up happened to run this library's first);
// another module's import table when the loader passes a context, as it
// does for the libraries loaded with the process; else whose call loaded it
// (LoadLibrary, a delay-loaded import).
std::wstring Asker(HMODULE self, const std::wstring& name, bool withTheProcess) {
    const HMODULE program = GetModuleHandleW(nullptr);
    if (Imports(program, name)) return L"static " + BaseName(ModulePath(program));
    return withTheProcess ? L"static another module" : Caller(self);
}

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, LPVOID reserved) {
    if (reason != DLL_PROCESS_ATTACH) return TRUE;
    const std::wstring path = ModulePath(self);
    if (path.empty()) return TRUE;
    const std::wstring by = Asker(self, BaseName(path), reserved != nullptr);
    const HANDLE mark = CreateFileW((path + L".loaded").c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr,
                                    OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (mark == INVALID_HANDLE_VALUE) return TRUE;
    const std::string line = std::string(by.begin(), by.end()) + "\n";
    DWORD written = 0;
    WriteFile(mark, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
    CloseHandle(mark);
    return TRUE;
}
