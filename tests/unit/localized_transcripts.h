#pragma once
// What netsh and arp print in French and Polish, in the simulated host's
// renderings of Windows 10's texts (the readers only need them not to be
// English), delivered the way the command engine hands it on.
#include <string>

#include "tool_output.h"

inline const std::string frenchDrivers = DeliveredTranscript("fr-FR/netsh-wlan-show-drivers.txt");
inline const std::string polishDrivers = DeliveredTranscript("pl-PL/netsh-wlan-show-drivers.txt");
inline const std::string frenchServiceStopped = DeliveredTranscript("fr-FR/netsh-service-not-running.txt");
inline const std::string frenchStarted =
    DeliveredTranscript("fr-FR/netsh-wlan-show-hostednetwork-started-one-client.txt");
inline const std::string polishStarted =
    DeliveredTranscript("pl-PL/netsh-wlan-show-hostednetwork-started-one-client.txt");
inline const std::string frenchSecurity = DeliveredTranscript("fr-FR/netsh-wlan-show-hostednetwork-security.txt");
inline const std::string polishArpFiltered = DeliveredTranscript("pl-PL/arp-a-filtered-one-client.txt");
