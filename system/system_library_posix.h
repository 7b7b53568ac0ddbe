#pragma once
// Libraries the program loads at their first use rather than with the
// program, by their ABI name, on systems other than Windows: a run that never
// needs one never maps or initialises it.
#include <dlfcn.h>

#include <optional>

namespace wavenest {

// Sets `function` to the library's export `name`; false when it is missing.
template <typename Function>
bool FindEntry(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(::dlsym(library, name));
    return function != nullptr;
}

// The entry points of the library `soname`, loaded at the first call and
// kept loaded from then on: `findAll(library, entries)` fills them (and may
// initialise the library) and says whether it could. Null when it could not
// or the library is missing.
template <typename Entries, typename FindAll>
const Entries* LoadLibraryOnce(const char* soname, FindAll findAll) {
    static const std::optional<Entries> loaded = [&]() -> std::optional<Entries> {
        void* library = ::dlopen(soname, RTLD_NOW | RTLD_LOCAL);
        if (!library) return std::nullopt;
        Entries entries;
        if (findAll(library, entries)) return entries;
        ::dlclose(library);
        return std::nullopt;
    }();
    return loaded ? &*loaded : nullptr;
}

}  // namespace wavenest
