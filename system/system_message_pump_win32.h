#pragma once
// Windows only: the one way the program's waits keep the window alive.
#include <windows.h>

namespace wavenest {

// What the toolkit does with a message before it is translated and
// dispatched (dialog navigation with Tab and the mnemonic keys, the
// accelerators); true when it took the message. The program's main loop
// does the same with every message, and the waits are to behave alike.
using WaitMessageFilter = bool (*)(MSG& message);
// Set once at start-up, before any wait; null: none.
void SetWaitMessageFilter(WaitMessageFilter filter);

// Every message waiting for this thread, so that timers, clicks, typing and
// child completions run while something is waited for; each offered to the
// filter first.
void DispatchWaitingMessages();

}  // namespace wavenest
