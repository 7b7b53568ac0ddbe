#pragma once
// "netsh wlan show hostednetwork" as English Windows 10 prints it, delivered
// the way the command engine hands it on; shared by the parser and window tests.
#include <string>

#include "tool_output.h"

inline const std::string startedTwoClients = Delivered(R"(
Hosted network settings
-----------------------
    Mode                   : Allowed
    SSID name              : "Cafe"
    Max number of clients  : 100
    Authentication         : WPA2-Personal
    Cipher                 : CCMP

Hosted network status
---------------------
    Status                 : Started
    BSSID                  : 02:1a:2b:3c:4d:5e
    Radio type             : 802.11n
    Channel                : 11
    Number of clients      : 2
        8c:85:90:12:34:56        Authenticated
        a4:c3:f0:aa:bb:cc        Authenticated

)");

inline const std::string notStarted = Delivered(R"(
Hosted network settings
-----------------------
    Mode                   : Allowed
    SSID name              : "Cafe"
    Max number of clients  : 100
    Authentication         : WPA2-Personal
    Cipher                 : CCMP

Hosted network status
---------------------
    Status                 : Not started

)");
