// The executable's RCDATA resources on Windows.
#include <windows.h>

#include "resources/resource_bytes.h"

namespace wavenest {

std::string_view ResourceBytes(int id) {
    // Resources live as long as the module; there is nothing to free.
    HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(10) /* RT_RCDATA */);
    if (!found) return {};
    HGLOBAL loaded = LoadResource(nullptr, found);
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    if (!bytes) return {};
    return {static_cast<const char*>(bytes), SizeofResource(nullptr, found)};
}

}  // namespace wavenest
