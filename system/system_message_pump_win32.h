#pragma once
// Windows only: the one way the program's waits keep the window alive.
#include <windows.h>

namespace wavenest {

// Every message waiting for this thread, so that timers, clicks, typing and
// child completions run while something is waited for.
inline void DispatchWaitingMessages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);  // keys become characters in the fields
        DispatchMessageW(&message);
    }
}

}  // namespace wavenest
