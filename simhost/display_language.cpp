#include "simhost/display_language.h"

#include <map>

#include "system/system_operations.h"

namespace simhost {

namespace {

struct Rendering {
    const char* english;
    const char* french;
    const char* polish;
};

// Keyed by the English text the tools print; see README.md for which of
// these are taken from localized Windows and which are renderings.
const Rendering renderings[] = {
    // netsh wlan: refusals and results
    {"The Wireless AutoConfig Service (wlansvc) is not running.",
     "Le service de configuration automatique WLAN (wlansvc) n'est pas en cours d'exécution.",
     "Usługa Autokonfiguracja sieci WLAN (wlansvc) nie jest uruchomiona."},
    {"There is no wireless interface on the system.", "Il n'existe aucune interface sans fil sur le système.",
     "W systemie nie ma interfejsu bezprzewodowego."},
    {"You must run this command from a command prompt with administrator privilege.",
     "Vous devez exécuter cette commande à partir d'une invite de commandes avec des privilèges d'administrateur.",
     "To polecenie należy uruchomić z wiersza polecenia z uprawnieniami administratora."},
    {"The hosted network couldn't be configured.", "Impossible de configurer le réseau hébergé.",
     "Nie można skonfigurować sieci hostowanej."},
    {"The parameter is incorrect.", "Paramètre incorrect.", "Parametr jest niepoprawny."},
    {"The hosted network couldn't be started.", "Impossible de démarrer le réseau hébergé.",
     "Nie można uruchomić sieci hostowanej."},
    {"The hosted network couldn't be stopped.", "Impossible d'arrêter le réseau hébergé.",
     "Nie można zatrzymać sieci hostowanej."},
    {"The group or resource is not in the correct state to perform the requested operation.",
     "Le groupe ou la ressource n'est pas dans l'état correct pour effectuer l'opération demandée.",
     "Grupa lub zasób nie jest w stanie poprawnym do wykonania żądanej operacji."},
    {"The hosted network started.", "Le réseau hébergé a démarré.", "Sieć hostowana została uruchomiona."},
    {"The hosted network stopped.", "Le réseau hébergé s'est arrêté.", "Sieć hostowana została zatrzymana."},
    {"The hosted network mode has been set to allow.", "Le mode réseau hébergé a été défini sur Autoriser.",
     "Tryb sieci hostowanej został ustawiony na zezwalanie."},
    {"The hosted network mode has been set to disallow.", "Le mode réseau hébergé a été défini sur Interdire.",
     "Tryb sieci hostowanej został ustawiony na niezezwalanie."},
    {"The SSID of the hosted network has been successfully changed.",
     "Le SSID du réseau hébergé a été modifié.", "Identyfikator SSID sieci hostowanej został pomyślnie zmieniony."},
    {"The user key passphrase of the hosted network has been successfully changed.",
     "La phrase secrète de la clé utilisateur du réseau hébergé a été modifiée.",
     "Hasło klucza użytkownika sieci hostowanej zostało pomyślnie zmienione."},
    // netsh wlan show drivers
    {"Interface name:", "Nom de l'interface :", "Nazwa interfejsu:"},
    {"Driver", "Pilote", "Sterownik"},
    {"Vendor", "Fournisseur", "Dostawca"},
    {"Provider", "Éditeur", "Wydawca"},
    {"Date", "Date", "Data"},
    {"Version", "Version", "Wersja"},
    {"INF file", "Fichier INF", "Plik INF"},
    {"Type", "Type", "Typ"},
    {"Native Wi-Fi Driver", "Pilote Wi-Fi natif", "Natywny sterownik Wi-Fi"},
    {"Radio types supported", "Types de radios pris en charge", "Obsługiwane typy radia"},
    {"FIPS 140-2 mode supported", "Mode FIPS 140-2 pris en charge", "Obsługiwany tryb FIPS 140-2"},
    {"802.11w Management Frame Protection supported", "Protection des trames de gestion 802.11w prise en charge",
     "Obsługiwana ochrona ramek zarządzania 802.11w"},
    {"Hosted network supported", "Réseau hébergé pris en charge", "Obsługiwana sieć hostowana"},
    {"Yes", "Oui", "Tak"},
    {"No", "Non", "Nie"},
    {"Authentication and cipher supported in infrastructure mode:",
     "Authentification et chiffrement pris en charge en mode infrastructure :",
     "Uwierzytelnianie i szyfrowanie obsługiwane w trybie infrastruktury:"},
    {"Authentication and cipher supported in ad-hoc mode:",
     "Authentification et chiffrement pris en charge en mode ad hoc :",
     "Uwierzytelnianie i szyfrowanie obsługiwane w trybie ad hoc:"},
    {"Wireless Display Supported", "Affichage sans fil pris en charge", "Obsługiwany wyświetlacz bezprzewodowy"},
    {"Yes (Graphics Driver: Yes, Wi-Fi Driver: Yes)", "Oui (Pilote graphique : Oui, Pilote Wi-Fi : Oui)",
     "Tak (Sterownik grafiki: Tak, Sterownik Wi-Fi: Tak)"},
    // netsh wlan show hostednetwork [setting=security]
    {"Hosted network settings", "Paramètres du réseau hébergé", "Ustawienia sieci hostowanej"},
    {"Hosted network status", "État du réseau hébergé", "Stan sieci hostowanej"},
    {"Hosted network security settings", "Paramètres de sécurité du réseau hébergé",
     "Ustawienia zabezpieczeń sieci hostowanej"},
    {"Mode", "Mode", "Tryb"},
    {"Allowed", "Autorisé", "Dozwolone"},
    {"Disallowed", "Non autorisé", "Niedozwolone"},
    {"Not configured", "Non configuré", "Nieskonfigurowane"},
    {"Settings", "Paramètres", "Ustawienia"},
    {"<Not configured>", "<Non configuré>", "<Nieskonfigurowane>"},
    {"SSID name", "Nom du SSID", "Nazwa SSID"},
    {"Max number of clients", "Nombre maximal de clients", "Maksymalna liczba klientów"},
    {"Authentication", "Authentification", "Uwierzytelnianie"},
    {"WPA2-Personal", "WPA2 - Personnel", "WPA2 - Osobisty"},
    {"Cipher", "Chiffrement", "Szyfr"},
    {"Status", "État", "Stan"},
    {"Started", "Démarré", "Uruchomiono"},
    {"Not started", "Non démarré", "Nie uruchomiono"},
    {"Not available", "Non disponible", "Niedostępne"},
    {"Radio type", "Type de radio", "Typ radia"},
    {"Channel", "Canal", "Kanał"},
    {"Number of clients", "Nombre de clients", "Liczba klientów"},
    {"Authenticated", "Authentifié", "Uwierzytelniony"},
    {"System security key", "Clé de sécurité système", "Systemowy klucz zabezpieczeń"},
    {"User security key", "Clé de sécurité utilisateur", "Klucz zabezpieczeń użytkownika"},
    {"User security key usage", "Utilisation de la clé de sécurité utilisateur",
     "Użycie klucza zabezpieczeń użytkownika"},
    {"Persistent", "Persistante", "Trwały"},
    {"Temporary", "Temporaire", "Tymczasowy"},
    // net start / net stop
    {"The WLAN AutoConfig service is starting.", "Le service Service de configuration automatique WLAN démarre.",
     "Usługa Autokonfiguracja sieci WLAN jest uruchamiana."},
    {"The WLAN AutoConfig service was started successfully.",
     "Le service Service de configuration automatique WLAN a démarré.",
     "Usługa Autokonfiguracja sieci WLAN została uruchomiona pomyślnie."},
    {"The WLAN AutoConfig service is stopping.", "Le service Service de configuration automatique WLAN s'arrête.",
     "Usługa Autokonfiguracja sieci WLAN jest zatrzymywana."},
    {"The WLAN AutoConfig service was stopped successfully.",
     "Le service Service de configuration automatique WLAN a été arrêté.",
     "Usługa Autokonfiguracja sieci WLAN została zatrzymana pomyślnie."},
    {"The WLAN AutoConfig service is not started.",
     "Le service Service de configuration automatique WLAN n'est pas démarré.",
     "Usługa Autokonfiguracja sieci WLAN nie jest uruchomiona."},
    {"The requested service has already been started.", "Le service demandé a déjà été démarré.",
     "Żądana usługa została już uruchomiona."},
    {"More help is available by typing NET HELPMSG", "Vous obtiendrez une aide supplémentaire en entrant NET HELPMSG",
     "Więcej pomocy można uzyskać, wpisując NET HELPMSG"},
    {"The service name is invalid.", "Le nom de service n'est pas valide.", "Nazwa usługi jest nieprawidłowa."},
    {"System error 5 has occurred.", "L'erreur système 5 s'est produite.", "Wystąpił błąd systemu 5."},
    {"Access is denied.", "Accès refusé.", "Odmowa dostępu."},
    // arp -a
    {"Interface:", "Interface :", "Interfejs:"},
    {"  Internet Address      Physical Address      Type", "  Adresse Internet      Adresse physique      Type",
     "  Adres internetowy     Adres fizyczny        Typ"},
    {"dynamic", "dynamique", "dynamiczne"},
    {"static", "statique", "statyczne"},
    {"No ARP Entries Found.", "Aucune entrée ARP n'a été trouvée.", "Nie znaleziono wpisów ARP."},
};

enum class Language { english, french, polish };

Language current = Language::english;

Language LanguageOf(const Json& machine) {
    const auto switches = machine.find("switches");
    std::string tag;
    if (switches != machine.end() && switches->is_object()) {
        const auto value = switches->find("displayLanguage");
        if (value != switches->end() && value->is_string()) tag = value->get<std::string>();
    }
    return tag == "fr-FR" ? Language::french : tag == "pl-PL" ? Language::polish : Language::english;
}

std::string Rendered(Language language, std::string_view english) {
    static const std::map<std::string_view, const Rendering*> byEnglish = [] {
        std::map<std::string_view, const Rendering*> map;
        for (const Rendering& r : renderings) map.emplace(r.english, &r);
        return map;
    }();
    const auto found = language == Language::english ? byEnglish.end() : byEnglish.find(english);
    if (found == byEnglish.end()) return std::string(english);
    return language == Language::french ? found->second->french : found->second->polish;
}

struct SystemMessageText {
    unsigned code;
    const char* english;
};

// The system messages the tools print, by error code; their renderings are
// among the texts above.
const SystemMessageText systemMessages[] = {
    {wavenest::errorInvalidState,
     "The group or resource is not in the correct state to perform the requested operation."},
};

}  // namespace

bool IsKnownDisplayLanguage(const std::string& tag) { return tag == "en-US" || tag == "fr-FR" || tag == "pl-PL"; }

void UseDisplayLanguage(const Json& machine) { current = LanguageOf(machine); }

std::string Say(std::string_view english) { return Rendered(current, english); }

const char* EnglishSystemMessage(unsigned code) {
    for (const SystemMessageText& message : systemMessages)
        if (message.code == code) return message.english;
    return nullptr;
}

std::string SystemMessage(const Json& machine, unsigned code) {
    const char* english = EnglishSystemMessage(code);
    return english ? Rendered(LanguageOf(machine), english) : std::string();
}

}  // namespace simhost
