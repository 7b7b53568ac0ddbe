#pragma once
// "netsh wlan show hostednetwork" as English Windows 10 prints it, delivered
// the way the command engine hands it on; shared by the parser and window tests.
#include <string>

#include "tool_output.h"

inline const std::string startedTwoClients =
    DeliveredTranscript("en-US/netsh-wlan-show-hostednetwork-started-two-clients.txt");
inline const std::string notStarted = DeliveredTranscript("en-US/netsh-wlan-show-hostednetwork-not-started.txt");
