#pragma once
// What netsh and arp print on French and Polish Windows 10, delivered the way
// the command engine hands it on.
#include <string>

#include "tool_output.h"

inline const std::string frenchDrivers = Delivered(R"(
Nom de l'interface : Wi-Fi

    Pilote                    : Intel(R) Dual Band Wireless-AC 8265
    Fournisseur               : Intel Corporation
    Type                      : Pilote Wi-Fi natif
    Types de radios pris en charge : 802.11b 802.11g 802.11n 802.11a 802.11ac
    Réseau hébergé pris en charge  : Oui
)");

inline const std::string polishDrivers = Delivered(R"(
Nazwa interfejsu: Wi-Fi

    Sterownik                 : Intel(R) Dual Band Wireless-AC 8265
    Dostawca                  : Intel Corporation
    Typ                       : Natywny sterownik Wi-Fi
    Obsługiwana sieć hostowana  : Tak
)");

inline const std::string frenchServiceStopped =
    Delivered("Le service de configuration automatique WLAN (wlansvc) n'est pas en cours d'exécution.\n\n");

inline const std::string frenchStarted = Delivered(R"(
Paramètres du réseau hébergé
----------------------------
    Mode                   : Autorisé
    Nom du SSID            : « Cafe »
    Nombre maximal de clients : 100
    Authentification       : WPA2 - Personnel
    Chiffrement            : CCMP

État du réseau hébergé
----------------------
    État                   : Démarré
    BSSID                  : 02:1a:2b:3c:4d:5e
    Type de radio          : 802.11n
    Canal                  : 11
    Nombre de clients      : 1
        8c:85:90:12:34:56        Authentifié
)");

inline const std::string polishStarted = Delivered(R"(
Ustawienia sieci hostowanej
---------------------------
    Tryb                   : Dozwolone
    Nazwa SSID             : "Cafe"
    Maksymalna liczba klientów : 100
    Uwierzytelnianie       : WPA2-Personal
    Szyfr                  : CCMP

Stan sieci hostowanej
---------------------
    Stan                   : Uruchomiono
    BSSID                  : 02:1a:2b:3c:4d:5e
    Typ radia              : 802.11n
    Kanał                  : 11
    Liczba klientów        : 1
        8c:85:90:12:34:56        Uwierzytelniony
)");

inline const std::string frenchSecurity = Delivered(R"(
Paramètres de sécurité du réseau hébergé
----------------------------------------
    Authentification       : WPA2 - Personnel
    Chiffrement            : CCMP
    Clé de sécurité système : 7Nq3#Fh2kL9pXw1zT5vB
    Clé de sécurité utilisateur : secret123
    Utilisation de la clé de sécurité utilisateur : Persistante
)");

inline const std::string polishArpFiltered = Delivered(R"(
Interfejs: 192.168.137.1 --- 0x1b
  Adres internetowy     Adres fizyczny        Typ
  192.168.137.23        8c-85-90-12-34-56     dynamiczne
)");
