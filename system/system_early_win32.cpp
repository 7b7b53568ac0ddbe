// What the Windows program does before anything else runs in it. The loader
// calls an image's TLS callbacks before its entry point: before the C
// runtime's start-up, the static initialisers and the toolkit, and after
// only the system libraries the program imports statically (Known DLLs alone,
// so that none of them can come from the program's folder).
#include "system/system_library_win32.h"

namespace {

void NTAPI BeforeAnything(PVOID /*image*/, DWORD reason, PVOID /*reserved*/) {
    if (reason == DLL_PROCESS_ATTACH) wavenest::RestrictLibrarySearchToSystem();
}

// The loader's list is the pointers the linker gathers from the .CRT$XL*
// sections, sorted by name between the C runtime's .CRT$XLA and .CRT$XLZ
// markers; the runtime's own callback is in .CRT$XLC, so this one runs first.
__attribute__((used, section(".CRT$XLB"))) PIMAGE_TLS_CALLBACK beforeAnything = BeforeAnything;

}  // namespace
