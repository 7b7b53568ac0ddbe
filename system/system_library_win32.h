#pragma once
// System libraries the program loads at run time (those it can do without,
// or that older systems lack), always from the system folder: the program
// runs elevated from wherever it was unpacked, and by a bare name a file of
// that name in the program's folder would be loaded first, for the library
// itself and for every library it loads in turn.
// Windows only: the seam's libraries go through this.
#include <windows.h>

#include <memory>
#include <type_traits>

namespace wavenest {

struct LibraryFreer {
    void operator()(HMODULE module) const { FreeLibrary(module); }
};
using UniqueLibrary = std::unique_ptr<std::remove_pointer_t<HMODULE>, LibraryFreer>;

// From here on, every library the process loads by name (its delay-loaded
// imports, the toolkit's and the system's own loads, and what each of those
// loads in turn) comes from the system folder alone. True when the system
// could do that; on a system without the search flags the current folder is
// at least taken out of the search. The program does this before anything
// else (system_early_win32.cpp).
bool RestrictLibrarySearchToSystem();

// The library `name` of the system folder, its own imports from there too;
// empty when it cannot be loaded.
UniqueLibrary LoadSystemLibrary(const wchar_t* name);

// The library's export `name` as a function of type Fn; null when missing.
template <typename Fn>
Fn Entry(HMODULE module, const char* name) {
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

}  // namespace wavenest
