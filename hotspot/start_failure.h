#pragma once
// Why "netsh wlan start hostednetwork" failed, as far as the window tells
// the user more than "couldn't be started".
#include <string>

namespace wavenest {

// Whether the failed start's output says that the hosted network's adapter is
// not in a state to start (disabled in Device Manager, most often): netsh
// prints the system's message for ERROR_INVALID_STATE, in the display
// language. `systemMessage` is that message as the system gives it here
// (SystemErrorText); the English one counts too, for a system that gave none.
bool StartFailedForAdapterState(const std::string& output, const std::string& systemMessage);

}  // namespace wavenest
