#include "ui/html_text.h"
#include "ui/language_table.h"

#include <array>

#include "app/constants.h"

// The About page's web addresses and the developer's details are settings of the
// build (see ui/CMakeLists.txt); these fallbacks only serve builds outside CMake.
#ifndef WAVENEST_PRODUCT_HOST
#define WAVENEST_PRODUCT_HOST "https://wavenest.example"
#endif
#ifndef WAVENEST_DEVELOPER_NAME
#define WAVENEST_DEVELOPER_NAME "The Wavenest developers"
#endif
#ifndef WAVENEST_DEVELOPER_SITE
#define WAVENEST_DEVELOPER_SITE "https://wavenest.example/"
#endif
#ifndef WAVENEST_DEVELOPER_CONTACT
#define WAVENEST_DEVELOPER_CONTACT "contact@wavenest.example"
#endif

namespace wavenest {

int currentLanguage = 0;

namespace {

using Rows = std::array<const char*, languageRowCount>;

// Rows left null are empty, or assembled in BuildTable (51, 100, 112).
// clang-format off
constexpr Rows english = {
    /*   0 */ "Wavenest Router",
    /*   1 */ "Configuration",
    /*   2 */ "Connected clients",
    /*   3 */ "Settings",
    /*   4 */ "About",
    /*   5 */ nullptr,
    /*   6 */ nullptr,
    /*   7 */ "WiFi name (SSID)",
    /*   8 */ "Password",
    /*   9 */ "Internet sharing",
    /*  10 */ "Remember filled information",
    /*  11 */ "Start saved Wi-Fi with program",
    /*  12 */ "View password",
    /*  13 */ "Hide password",
    /*  14 */ "Start Wi-Fi",
    /*  15 */ "Stop Wi-Fi",
    /*  16 */ "At least 8 characters",
    /*  17 */ "Without Internet access(Ad-hoc)",
    /*  18 */ "Best internet connection",
    /*  19 */ "Password must have at least 8 characters",
    /*  20 */ "Password cannot contain more than 30 characters",
    /*  21 */ "Password cannot contain special characters like , <, >, //",
    /*  22 */ "Wi-Fi name must contain at least 1 character",
    /*  23 */ "Wi-Fi name cannot contain more than 30 characters",
    /*  24 */ "Wi-Fi name can only have the following special characters: -_.",
    /*  25 */ "Refresh connections list",
    /*  26 */ "You must choose an option or network from connections list",
    /*  27 */ "Refresh",
    /*  28 */ "Clients:",
    /*  29 */ nullptr,
    /*  30 */ nullptr,
    /*  31 */ "Language:",
    /*  32 */ "Run on Windows Startup",
    /*  33 */ "Reset Wi-Fi settings",
    /*  34 */ "IP Configuration",
    /*  35 */ "Self assigning IP address for WiFi hotspot",
    /*  36 */ "English",
    /*  37 */ "Romanian",
    /*  38 */ "French",
    /*  39 */ "Polish",
    /*  40 */ "Vietnamese",
    /*  41 */ "Application is ready to manage WiFi Hotspots",
    /*  42 */ "Wireless adapter doesn't support hosted networks",
    /*  43 */ "There is no internet connection",
    /*  44 */ "Unknown error",
    /*  45 */ "Unable to connect to update center",
    /*  46 */ "At least 8 characters",
    /*  47 */ "Automatically check for updates",
    /*  48 */ "* Use ",
    /*  49 */ " as IPv4 address - computer restart is recommended",
    /*  50 */ " is available: ",
    /*  51 */ nullptr,
    /*  52 */ "<br/></font>",
    /*  53 */ "Creating virtual hotspot",
    /*  54 */ "Applying Internet Connection Sharing",
    /*  55 */ "Activating Wi-Fi",
    /*  56 */ "A hotspot is currently running on this computer",
    /*  57 */ "Validating hotspot's configuration",
    /*  58 */ "Disable previously shared internet connection",
    /*  59 */ "Application is ready to activate Virtual Hotspots",
    /*  60 */ "Error",
    /*  61 */ "Information",
    /*  62 */ "Hotspot couldn't be started",
    /*  63 */ "Hotspot couldn't be created",
    /*  64 */ "Hotspot couldn't be started",
    /*  65 */ "Wlan configuration has been reseted",
    /*  66 */ "Wlan configuration could not be reseted",
    /*  67 */ "Internet connection sharing cannot be reseted",
    /*  68 */ "Local Wlan IP was not reseted",
    /*  69 */ "The application require administrator rights",
    /*  70 */ "Checking wireless configuration",
    /*  71 */ "Max. clients",
    /*  72 */ "No HotSpot is active",
    /*  73 */ " is active",
    /*  74 */ "Details",
    /*  75 */ "Hotspot details",
    /*  76 */ "SSID name: ",
    /*  77 */ "Max. number of clients: ",
    /*  78 */ "Authentication: ",
    /*  79 */ "Cipher: ",
    /*  80 */ "BSSID: ",
    /*  81 */ "Channel: ",
    /*  82 */ "User security key: ",
    /*  83 */ "System security key: ",
    /*  84 */ "Close",
    /*  85 */ "Keep hotspot active when exit",
    /*  86 */ "Shared connection: ",
    /*  87 */ "No connection is shared with Hotspot.",
    /*  88 */ "A reset has already been done",
    /*  89 */ "Message",
    /*  90 */ "Error",
    /*  91 */ "There is a new version available. Do you want to download it?",
    /*  92 */ "Update confirmation",
    /*  93 */ "Update Center cannot be accessed",
    /*  94 */ "Failed to open destination web page",
    /*  95 */ "Authenticating...",
    /*  96 */ "Don't show this message any more",
    /*  97 */ "YES",
    /*  98 */ "NO",
    /*  99 */ "Wi-Fi settings cannot be reseted while a hotspot is active",
    /* 100 */ nullptr,
    /* 101 */ "Starting Wireless AutoConfig Service",
    /* 102 */ "No wireless adapter is installed or the adapter is disabled",
    /* 103 */ "Wireless AutoConfig Service cannot be started",
    /* 104 */ "One of system's resource is not in the correct state to allow the activation of a Wavenest network. Check if Microsoft Hosted Network Virtual Adapter is enabled in Device Manager. \n\nInternal error: The group or resource is not in the correct state to perform the requested operation.",
    /* 105 */ "Version ",
    /* 106 */ "* There is no activated Hotspot ",
    /* 107 */ "Application",
    /* 108 */ "General",
    /* 109 */ "Enable auto-refresh of connected clients list",
    /* 110 */ "IP configuration cannot be changed while a hotspot is active. Stop the activated hotspot and then try again.",
    /* 111 */ "IPs:",
    /* 112 */ nullptr,
    /* 113 */ "The internet sharing could not be applied. The running hotspot is ad hoc.",
    /* 114 */ "details",
    /* 115 */ "This setting will establish the IP address used to create connections at hotspot. Select this option only if the created hotspot cannot accept connections or distribute Internet access.\n\n Are you sure you want to apply this action?",
    /* 116 */ "To apply this option the running hotspot must be first stoped!",
    /* 117 */ "The hotspot's IP address is not known yet. Start a hotspot that shares an Internet connection once, then try again.",
    /* 118 */ nullptr,
    /* 119 */ nullptr,
    /* 120 */ "Device",
    /* 121 */ "Private address",
    /* 122 */ "Notify me when a device joins or leaves",
    /* 123 */ "{device} joined {network}",
    /* 124 */ "{device} left {network}",
};
// clang-format on

// clang-format off
constexpr Rows romanian = {
    /*   0 */ "Router Wavenest",
    /*   1 */ "Configurare",
    /*   2 */ "Clienți conectați",
    /*   3 */ "Setări",
    /*   4 */ "Despre",
    /*   5 */ nullptr,
    /*   6 */ nullptr,
    /*   7 */ "Nume Wi-Fi (SSID)",
    /*   8 */ "Parolă",
    /*   9 */ "Partajare internet",
    /*  10 */ "Reține datele introduse",
    /*  11 */ "Pornește Wi-Fi-ul salvat odată cu programul",
    /*  12 */ "Afișează parola",
    /*  13 */ "Ascunde parola",
    /*  14 */ "Pornire Hotspot",
    /*  15 */ "Oprire Hotspot",
    /*  16 */ "Cel puțin 8 caractere",
    /*  17 */ "Fără acces la internet (Ad-hoc)",
    /*  18 */ "Cea mai bună conexiune la internet",
    /*  19 */ "Parola trebuie să aibă cel puțin 8 caractere",
    /*  20 */ "Parola nu poate avea mai mult de 30 de caractere",
    /*  21 */ "Parola nu poate conține caractere speciale precum , <, >, //",
    /*  22 */ "Numele Wi-Fi trebuie să conțină cel puțin un caracter",
    /*  23 */ "Numele Wi-Fi nu poate avea mai mult de 30 de caractere",
    /*  24 */ "Numele Wi-Fi poate conține doar următoarele caractere speciale: -_.",
    /*  25 */ "Reîmprospătează lista conexiunilor",
    /*  26 */ "Trebuie să alegeți o opțiune sau o rețea din lista de conexiuni",
    /*  27 */ "Reîmprospătare",
    /*  28 */ "Clienți:",
    /*  29 */ nullptr,
    /*  30 */ nullptr,
    /*  31 */ "Limbă:",
    /*  32 */ "Pornește odată cu Windows",
    /*  33 */ "Resetare setări Wi-Fi",
    /*  34 */ "Configurare IP",
    /*  35 */ "Adresă IP fixă pentru hotspotul Wi-Fi",
    /*  36 */ "Engleză",
    /*  37 */ "Română",
    /*  38 */ "Franceză",
    /*  39 */ "Poloneză",
    /*  40 */ "Vietnameză",
    /*  41 */ "Aplicația este pregătită să gestioneze hotspoturi Wi-Fi",
    /*  42 */ "Adaptorul wireless nu acceptă rețele găzduite",
    /*  43 */ "Nu există conexiune la internet",
    /*  44 */ "Eroare necunoscută",
    /*  45 */ "Nu se poate realiza conexiunea cu centrul de actualizări",
    /*  46 */ "Cel puțin 8 caractere",
    /*  47 */ "Caută automat actualizări",
    /*  48 */ "* Folosiți ",
    /*  49 */ " ca adresă IPv4 - se recomandă repornirea calculatorului",
    /*  50 */ " este disponibilă: ",
    /*  51 */ nullptr,
    /*  52 */ "<br/></font>",
    /*  53 */ "Se creează hotspotul virtual",
    /*  54 */ "Se aplică partajarea conexiunii la internet",
    /*  55 */ "Se activează Wi-Fi-ul",
    /*  56 */ "Un hotspot rulează în prezent pe acest calculator",
    /*  57 */ "Se verifică configurația hotspotului",
    /*  58 */ "Se dezactivează conexiunea la internet partajată anterior",
    /*  59 */ "Aplicația este pregătită să activeze hotspoturi virtuale",
    /*  60 */ "Eroare",
    /*  61 */ "Informații",
    /*  62 */ "Hotspotul nu a putut fi pornit",
    /*  63 */ "Hotspotul nu a putut fi creat",
    /*  64 */ "Hotspotul nu a putut fi pornit",
    /*  65 */ "Configurația WLAN a fost resetată",
    /*  66 */ "Configurația WLAN nu a putut fi resetată",
    /*  67 */ "Partajarea conexiunii la internet nu poate fi resetată",
    /*  68 */ "Adresa IP locală WLAN nu a fost resetată",
    /*  69 */ "Aplicația necesită drepturi de administrator",
    /*  70 */ "Se verifică configurația wireless",
    /*  71 */ "Nr. max. clienți",
    /*  72 */ "Niciun hotspot activ",
    /*  73 */ " este activ",
    /*  74 */ "Detalii",
    /*  75 */ "Detalii hotspot",
    /*  76 */ "Nume SSID: ",
    /*  77 */ "Număr maxim de clienți: ",
    /*  78 */ "Autentificare: ",
    /*  79 */ "Criptare: ",
    /*  80 */ "BSSID: ",
    /*  81 */ "Canal: ",
    /*  82 */ "Cheie de securitate utilizator: ",
    /*  83 */ "Cheie de securitate sistem: ",
    /*  84 */ "Închide",
    /*  85 */ "Păstrează hotspotul activ la ieșire",
    /*  86 */ "Conexiune partajată: ",
    /*  87 */ "Nicio conexiune nu este partajată cu hotspotul.",
    /*  88 */ "O resetare a fost deja efectuată",
    /*  89 */ "Mesaj",
    /*  90 */ "Eroare",
    /*  91 */ "Este disponibilă o versiune nouă. Doriți să o descărcați?",
    /*  92 */ "Confirmare actualizare",
    /*  93 */ "Centrul de actualizări nu poate fi accesat",
    /*  94 */ "Pagina web de destinație nu a putut fi deschisă",
    /*  95 */ "Autentificare...",
    /*  96 */ "Nu mai afișa acest mesaj",
    /*  97 */ "DA",
    /*  98 */ "NU",
    /*  99 */ "Setările Wi-Fi nu pot fi resetate cât timp un hotspot este activ",
    /* 100 */ nullptr,
    /* 101 */ "Se pornește serviciul Wireless AutoConfig",
    /* 102 */ "Nu este instalat niciun adaptor wireless sau adaptorul este dezactivat",
    /* 103 */ "Serviciul Wireless AutoConfig nu poate fi pornit",
    /* 104 */ "Una dintre resursele sistemului nu este în starea necesară pentru activarea unei rețele Wavenest. Verificați dacă Microsoft Hosted Network Virtual Adapter este activat în Manager dispozitive. \n\nEroare internă: Grupul sau resursa nu este în starea corectă pentru a efectua operațiunea solicitată.",
    /* 105 */ "Versiunea ",
    /* 106 */ "* Nu există niciun Hotspot activat ",
    /* 107 */ "Aplicație",
    /* 108 */ "Setări generale",
    /* 109 */ "Actualizează automat lista clienților conectați",
    /* 110 */ "Configurația IP nu poate fi modificată cât timp un hotspot este activ. Opriți hotspotul activ și încercați din nou.",
    /* 111 */ "IP-uri:",
    /* 112 */ nullptr,
    /* 113 */ "Partajarea internetului nu a putut fi aplicată. Hotspotul pornit este ad hoc.",
    /* 114 */ "Detalii",
    /* 115 */ "Această setare stabilește adresa IP folosită pentru conexiunile la hotspot. Alegeți această opțiune doar dacă hotspotul creat nu acceptă conexiuni sau nu distribuie accesul la internet.\n\n Sigur doriți să aplicați această acțiune?",
    /* 116 */ "Pentru a aplica această opțiune, opriți mai întâi hotspotul pornit!",
    /* 117 */ "Adresa IP a hotspotului nu este încă cunoscută. Porniți o dată un hotspot care partajează o conexiune la internet, apoi încercați din nou.",
    /* 118 */ nullptr,
    /* 119 */ nullptr,
    /* 120 */ "Dispozitiv",
    /* 121 */ "Adresă privată",
    /* 122 */ "Anunță-mă când un dispozitiv se conectează sau pleacă",
    /* 123 */ "{device} s-a conectat la {network}",
    /* 124 */ "{device} a părăsit {network}",
};

constexpr Rows french = {
    /*   0 */ "Routeur Wavenest",
    /*   1 */ "Configuration",
    /*   2 */ "Clients connectés",
    /*   3 */ "Paramètres",
    /*   4 */ "A propos de",
    /*   5 */ nullptr,
    /*   6 */ nullptr,
    /*   7 */ "Nom Wi-Fi (SSID)",
    /*   8 */ "Mot de passe",
    /*   9 */ "Partage Internet",
    /*  10 */ "Mémoriser les informations",
    /*  11 */ "Activer le Wi-Fi enregistré au lancement",
    /*  12 */ "Afficher le mot de passe",
    /*  13 */ "Masquer le mot de passe",
    /*  14 */ "Démarrer Wi-Fi",
    /*  15 */ "Arrêter Wi-Fi",
    /*  16 */ "Au moins 8 caractères",
    /*  17 */ "Sans accès Internet (ad hoc)",
    /*  18 */ "Meilleure connexion Internet",
    /*  19 */ "Le mot de passe doit contenir au moins 8 caractères",
    /*  20 */ "Le mot de passe ne peut pas dépasser 30 caractères",
    /*  21 */ "Le mot de passe ne peut pas contenir de caractères spéciaux comme , <, >, //",
    /*  22 */ "Le nom Wi-Fi doit contenir au moins 1 caractère",
    /*  23 */ "Le nom Wi-Fi ne peut pas dépasser 30 caractères",
    /*  24 */ "Le nom Wi-Fi ne peut contenir que ces caractères spéciaux : -_.",
    /*  25 */ "Actualiser la liste des connexions",
    /*  26 */ "Vous devez choisir une option ou un réseau dans la liste des connexions",
    /*  27 */ "Actualiser",
    /*  28 */ "Clients :",
    /*  29 */ nullptr,
    /*  30 */ nullptr,
    /*  31 */ "Langue :",
    /*  32 */ "Lancer au démarrage de Windows",
    /*  33 */ "Réinitialiser les paramètres Wi-Fi",
    /*  34 */ "Configuration IP",
    /*  35 */ "Adresse IP fixe pour le hotspot Wi-Fi",
    /*  36 */ "Anglais",
    /*  37 */ "Roumain",
    /*  38 */ "Français",
    /*  39 */ "Polonais",
    /*  40 */ "Vietnamien",
    /*  41 */ "L'application est prête à gérer les hotspots Wi-Fi",
    /*  42 */ "L'adaptateur sans fil ne prend pas en charge les réseaux hébergés",
    /*  43 */ "Aucune connexion Internet",
    /*  44 */ "Erreur inconnue",
    /*  45 */ "Impossible de se connecter au centre de mises à jour",
    /*  46 */ "Au moins 8 caractères",
    /*  47 */ "Rechercher automatiquement les mises à jour",
    /*  48 */ "* Utilisez ",
    /*  49 */ " comme adresse IPv4 - redémarrage de l'ordinateur recommandé",
    /*  50 */ " est disponible : ",
    /*  51 */ nullptr,
    /*  52 */ "<br/></font>",
    /*  53 */ "Création du hotspot virtuel",
    /*  54 */ "Application du partage de connexion Internet",
    /*  55 */ "Activation du Wi-Fi",
    /*  56 */ "Un hotspot est actuellement actif sur cet ordinateur",
    /*  57 */ "Vérification de la configuration du hotspot",
    /*  58 */ "Désactivation de la connexion Internet partagée précédemment",
    /*  59 */ "L'application est prête à activer des hotspots virtuels",
    /*  60 */ "Erreur",
    /*  61 */ "Informations",
    /*  62 */ "Le hotspot n'a pas pu être démarré",
    /*  63 */ "Le hotspot n'a pas pu être créé",
    /*  64 */ "Le hotspot n'a pas pu être démarré",
    /*  65 */ "La configuration WLAN a été réinitialisée",
    /*  66 */ "La configuration WLAN n'a pas pu être réinitialisée",
    /*  67 */ "Le partage de connexion Internet ne peut pas être réinitialisé",
    /*  68 */ "L'adresse IP locale WLAN n'a pas été réinitialisée",
    /*  69 */ "L'application nécessite des droits d'administrateur",
    /*  70 */ "Vérification de la configuration sans fil",
    /*  71 */ "Clients max.",
    /*  72 */ "Aucun hotspot actif",
    /*  73 */ " est actif",
    /*  74 */ "Détails",
    /*  75 */ "Détails du hotspot",
    /*  76 */ "Nom SSID : ",
    /*  77 */ "Nombre max. de clients : ",
    /*  78 */ "Authentification : ",
    /*  79 */ "Chiffrement : ",
    /*  80 */ "BSSID : ",
    /*  81 */ "Canal : ",
    /*  82 */ "Clé de sécurité utilisateur : ",
    /*  83 */ "Clé de sécurité système : ",
    /*  84 */ "Fermer",
    /*  85 */ "Garder le hotspot actif en quittant",
    /*  86 */ "Connexion partagée : ",
    /*  87 */ "Aucune connexion n'est partagée avec le hotspot.",
    /*  88 */ "Une réinitialisation a déjà été effectuée",
    /*  89 */ "Message",
    /*  90 */ "Erreur",
    /*  91 */ "Une nouvelle version est disponible. Voulez-vous la télécharger ?",
    /*  92 */ "Confirmation de mise à jour",
    /*  93 */ "Le centre de mises à jour est inaccessible",
    /*  94 */ "Impossible d'ouvrir la page web de destination",
    /*  95 */ "Authentification...",
    /*  96 */ "Ne plus afficher ce message",
    /*  97 */ "OUI",
    /*  98 */ "NON",
    /*  99 */ "Les paramètres Wi-Fi ne peuvent pas être réinitialisés pendant qu'un hotspot est actif",
    /* 100 */ nullptr,
    /* 101 */ "Démarrage du service Wireless AutoConfig",
    /* 102 */ "Aucun adaptateur sans fil n'est installé ou l'adaptateur est désactivé",
    /* 103 */ "Le service Wireless AutoConfig ne peut pas être démarré",
    /* 104 */ "L'une des ressources du système n'est pas dans l'état requis pour activer un réseau Wavenest. Vérifiez que Microsoft Hosted Network Virtual Adapter est activé dans le Gestionnaire de périphériques. \n\nErreur interne : Le groupe ou la ressource n'est pas dans l'état correct pour effectuer l'opération demandée.",
    /* 105 */ "La version ",
    /* 106 */ "* Il n'y a pas Hotspot activé ",
    /* 107 */ "Application",
    /* 108 */ "Général",
    /* 109 */ "Actualiser automatiquement la liste des clients",
    /* 110 */ "La configuration IP ne peut pas être modifiée pendant qu'un hotspot est actif. Arrêtez le hotspot actif, puis réessayez.",
    /* 111 */ "IP :",
    /* 112 */ nullptr,
    /* 113 */ "Le partage Internet n'a pas pu être appliqué. Le hotspot actif est en mode ad hoc.",
    /* 114 */ "Détails",
    /* 115 */ "Ce paramètre fixe l'adresse IP utilisée pour les connexions au hotspot. Ne choisissez cette option que si le hotspot créé n'accepte pas de connexions ou ne distribue pas l'accès Internet.\n\n Voulez-vous vraiment appliquer cette action ?",
    /* 116 */ "Pour appliquer cette option, arrêtez d'abord le hotspot en cours !",
    /* 117 */ "L'adresse IP du hotspot n'est pas encore connue. Démarrez d'abord un hotspot qui partage une connexion Internet, puis réessayez.",
    /* 118 */ nullptr,
    /* 119 */ nullptr,
    /* 120 */ "Appareil",
    /* 121 */ "Adresse privée",
    /* 122 */ "M'avertir quand un appareil se connecte ou se déconnecte",
    /* 123 */ "{device} a rejoint {network}",
    /* 124 */ "{device} a quitté {network}",
};

constexpr Rows polish = {
    /*   0 */ "Router Wavenest",
    /*   1 */ "Konfiguracja",
    /*   2 */ "Podłączeni klienci",
    /*   3 */ "Ustawienia",
    /*   4 */ "O programie",
    /*   5 */ nullptr,
    /*   6 */ nullptr,
    /*   7 */ "Nazwa Wi-Fi (SSID)",
    /*   8 */ "Hasło",
    /*   9 */ "Udostępnianie",
    /*  10 */ "Zapamiętaj wprowadzone dane",
    /*  11 */ "Uruchamiaj zapisaną sieć z programem",
    /*  12 */ "Pokaż hasło",
    /*  13 */ "Ukryj hasło",
    /*  14 */ "Uruchom Wi-Fi",
    /*  15 */ "Zatrzymaj Wi-Fi",
    /*  16 */ "Co najmniej 8 znaków",
    /*  17 */ "Bez dostępu do Internetu (Ad-hoc)",
    /*  18 */ "Najlepsze połączenie internetowe",
    /*  19 */ "Hasło musi mieć co najmniej 8 znaków",
    /*  20 */ "Hasło nie może mieć więcej niż 30 znaków",
    /*  21 */ "Hasło nie może zawierać znaków specjalnych, takich jak , <, >, //",
    /*  22 */ "Nazwa Wi-Fi musi zawierać co najmniej 1 znak",
    /*  23 */ "Nazwa Wi-Fi nie może mieć więcej niż 30 znaków",
    /*  24 */ "Nazwa Wi-Fi może zawierać tylko te znaki specjalne: -_.",
    /*  25 */ "Odśwież listę połączeń",
    /*  26 */ "Musisz wybrać opcję lub sieć z listy połączeń",
    /*  27 */ "Odśwież",
    /*  28 */ "Klienci:",
    /*  29 */ nullptr,
    /*  30 */ nullptr,
    /*  31 */ "Język:",
    /*  32 */ "Uruchamiaj przy starcie systemu Windows",
    /*  33 */ "Resetuj ustawienia Wi-Fi",
    /*  34 */ "Konfiguracja IP",
    /*  35 */ "Stały adres IP dla hotspotu Wi-Fi",
    /*  36 */ "Angielski",
    /*  37 */ "Rumuński",
    /*  38 */ "Francuski",
    /*  39 */ "Polski",
    /*  40 */ "Wietnamski",
    /*  41 */ "Aplikacja jest gotowa do zarządzania hotspotami Wi-Fi",
    /*  42 */ "Karta sieci bezprzewodowej nie obsługuje sieci hostowanych",
    /*  43 */ "Brak połączenia z Internetem",
    /*  44 */ "Nieznany błąd",
    /*  45 */ "Nie można połączyć się z centrum aktualizacji",
    /*  46 */ "Co najmniej 8 znaków",
    /*  47 */ "Automatycznie sprawdzaj aktualizacje",
    /*  48 */ "* Użyj ",
    /*  49 */ " jako adresu IPv4 - zalecane ponowne uruchomienie komputera",
    /*  50 */ " jest dostępna: ",
    /*  51 */ nullptr,
    /*  52 */ "<br/></font>",
    /*  53 */ "Tworzenie wirtualnego hotspotu",
    /*  54 */ "Włączanie udostępniania połączenia internetowego",
    /*  55 */ "Włączanie Wi-Fi",
    /*  56 */ "Na tym komputerze działa hotspot",
    /*  57 */ "Sprawdzanie konfiguracji hotspotu",
    /*  58 */ "Wyłączanie wcześniej udostępnionego połączenia internetowego",
    /*  59 */ "Aplikacja jest gotowa do włączania wirtualnych hotspotów",
    /*  60 */ "Błąd",
    /*  61 */ "Informacja",
    /*  62 */ "Nie udało się uruchomić hotspotu",
    /*  63 */ "Nie udało się utworzyć hotspotu",
    /*  64 */ "Nie udało się uruchomić hotspotu",
    /*  65 */ "Konfiguracja WLAN została zresetowana",
    /*  66 */ "Nie udało się zresetować konfiguracji WLAN",
    /*  67 */ "Nie można zresetować udostępniania połączenia internetowego",
    /*  68 */ "Lokalny adres IP WLAN nie został zresetowany",
    /*  69 */ "Aplikacja wymaga uprawnień administratora",
    /*  70 */ "Sprawdzanie konfiguracji sieci bezprzewodowej",
    /*  71 */ "Maks. liczba klientów",
    /*  72 */ "Brak aktywnego hotspotu",
    /*  73 */ " jest aktywny",
    /*  74 */ "Szczegóły",
    /*  75 */ "Szczegóły hotspotu",
    /*  76 */ "Nazwa SSID: ",
    /*  77 */ "Maks. liczba klientów: ",
    /*  78 */ "Uwierzytelnianie: ",
    /*  79 */ "Szyfrowanie: ",
    /*  80 */ "BSSID: ",
    /*  81 */ "Kanał: ",
    /*  82 */ "Klucz zabezpieczeń użytkownika: ",
    /*  83 */ "Klucz zabezpieczeń systemu: ",
    /*  84 */ "Zamknij",
    /*  85 */ "Pozostaw hotspot aktywny po zamknięciu",
    /*  86 */ "Udostępnione połączenie: ",
    /*  87 */ "Hotspot nie udostępnia żadnego połączenia.",
    /*  88 */ "Reset został już wykonany",
    /*  89 */ "Komunikat",
    /*  90 */ "Błąd",
    /*  91 */ "Dostępna jest nowa wersja. Czy chcesz ją pobrać?",
    /*  92 */ "Potwierdzenie aktualizacji",
    /*  93 */ "Centrum aktualizacji jest niedostępne",
    /*  94 */ "Nie udało się otworzyć strony docelowej",
    /*  95 */ "Uwierzytelnianie...",
    /*  96 */ "Nie pokazuj więcej tego komunikatu",
    /*  97 */ "TAK",
    /*  98 */ "NIE",
    /*  99 */ "Nie można zresetować ustawień Wi-Fi, gdy hotspot jest aktywny",
    /* 100 */ nullptr,
    /* 101 */ "Uruchamianie usługi Wireless AutoConfig",
    /* 102 */ "Brak karty sieci bezprzewodowej lub karta jest wyłączona",
    /* 103 */ "Nie można uruchomić usługi Wireless AutoConfig",
    /* 104 */ "Jeden z zasobów systemu nie jest w stanie pozwalającym na włączenie sieci Wavenest. Sprawdź, czy Microsoft Hosted Network Virtual Adapter jest włączony w Menedżerze urządzeń. \n\nBłąd wewnętrzny: Grupa lub zasób nie jest w stanie umożliwiającym wykonanie żądanej operacji.",
    /* 105 */ "Wersja ",
    /* 106 */ "* Hotspot nie został aktywowany ",
    /* 107 */ "Aplikacja",
    /* 108 */ "Ogólne",
    /* 109 */ "Automatycznie odświeżaj listę klientów",
    /* 110 */ "Nie można zmienić konfiguracji IP, gdy hotspot jest aktywny. Zatrzymaj aktywny hotspot i spróbuj ponownie.",
    /* 111 */ "Adresy IP:",
    /* 112 */ nullptr,
    /* 113 */ "Nie udało się włączyć udostępniania Internetu. Działający hotspot jest typu ad hoc.",
    /* 114 */ "Szczegóły",
    /* 115 */ "To ustawienie określa adres IP używany do połączeń z hotspotem. Wybierz tę opcję tylko wtedy, gdy utworzony hotspot nie przyjmuje połączeń lub nie udostępnia Internetu.\n\n Czy na pewno chcesz wykonać tę czynność?",
    /* 116 */ "Aby zastosować tę opcję, najpierw zatrzymaj działający hotspot!",
    /* 117 */ "Adres IP hotspotu nie jest jeszcze znany. Uruchom raz hotspot udostępniający połączenie internetowe, a następnie spróbuj ponownie.",
    /* 118 */ nullptr,
    /* 119 */ nullptr,
    /* 120 */ "Urządzenie",
    /* 121 */ "Adres prywatny",
    /* 122 */ "Powiadamiaj, gdy urządzenie dołącza lub odchodzi",
    /* 123 */ "Urządzenie {device} dołączyło do sieci {network}",
    /* 124 */ "Urządzenie {device} opuściło sieć {network}",
};

constexpr Rows vietnamese = {
    /*   0 */ "Bộ phát Wifi Wavenest",
    /*   1 */ "Cấu hình",
    /*   2 */ "Thiết bị đã kết nối",
    /*   3 */ "Cài đặt",
    /*   4 */ "Thông tin",
    /*   5 */ nullptr,
    /*   6 */ nullptr,
    /*   7 */ "Tên Wifi (SSID)",
    /*   8 */ "Mật khẩu",
    /*   9 */ "Chia sẻ Internet",
    /*  10 */ "Ghi nhớ thông tin đã nhập",
    /*  11 */ "Phát Wifi đã lưu khi mở chương trình",
    /*  12 */ "Hiện mật khẩu",
    /*  13 */ "Ẩn mật khẩu",
    /*  14 */ "Phát Wifi",
    /*  15 */ "Dừng phát Wifi ",
    /*  16 */ "Ít nhất 8 ký tự",
    /*  17 */ "Không có Internet (Ad-hoc)",
    /*  18 */ "Kết nối Internet tốt nhất",
    /*  19 */ "Mật khẩu phải có ít nhất 8 ký tự",
    /*  20 */ "Mật khẩu không được dài quá 30 ký tự",
    /*  21 */ "Mật khẩu không được chứa ký tự đặc biệt như , <, >, //",
    /*  22 */ "Tên Wifi phải có ít nhất 1 ký tự",
    /*  23 */ "Tên Wifi không được dài quá 30 ký tự",
    /*  24 */ "Tên Wifi chỉ được chứa các ký tự đặc biệt sau: -_.",
    /*  25 */ "Làm mới danh sách kết nối",
    /*  26 */ "Bạn phải chọn một tùy chọn hoặc một mạng trong danh sách kết nối",
    /*  27 */ "Làm mới",
    /*  28 */ "Thiết bị:",
    /*  29 */ nullptr,
    /*  30 */ nullptr,
    /*  31 */ "Ngôn ngữ:",
    /*  32 */ "Chạy khi khởi động Windows",
    /*  33 */ "Đặt lại cài đặt Wifi",
    /*  34 */ "Cấu hình IP",
    /*  35 */ "Gán IP cố định cho điểm truy cập Wifi",
    /*  36 */ "Tiếng Anh",
    /*  37 */ "Tiếng Rumani",
    /*  38 */ "Tiếng Pháp",
    /*  39 */ "Tiếng Ba Lan",
    /*  40 */ "Tiếng Việt",
    /*  41 */ "Ứng dụng đã sẵn sàng quản lý điểm truy cập Wifi",
    /*  42 */ "Card mạng không dây không hỗ trợ mạng ảo (hosted network)",
    /*  43 */ "Không có kết nối Internet",
    /*  44 */ "Lỗi không xác định",
    /*  45 */ "Không thể kết nối tới trung tâm cập nhật",
    /*  46 */ "Ít nhất 8 ký tự",
    /*  47 */ "Tự động kiểm tra cập nhật",
    /*  48 */ "* Dùng ",
    /*  49 */ " làm địa chỉ IPv4 - nên khởi động lại máy tính",
    /*  50 */ " đã phát hành: ",
    /*  51 */ nullptr,
    /*  52 */ "<br/></font>",
    /*  53 */ "Đang tạo điểm truy cập ảo",
    /*  54 */ "Đang áp dụng chia sẻ kết nối Internet",
    /*  55 */ "Đang bật Wifi",
    /*  56 */ "Một điểm truy cập đang chạy trên máy tính này",
    /*  57 */ "Đang kiểm tra cấu hình điểm truy cập",
    /*  58 */ "Đang tắt kết nối Internet đã chia sẻ trước đó",
    /*  59 */ "Ứng dụng đã sẵn sàng bật điểm truy cập ảo",
    /*  60 */ "Lỗi",
    /*  61 */ "Thông tin",
    /*  62 */ "Không thể khởi động điểm truy cập",
    /*  63 */ "Không thể tạo điểm truy cập",
    /*  64 */ "Không thể khởi động điểm truy cập",
    /*  65 */ "Đã đặt lại cấu hình WLAN",
    /*  66 */ "Không thể đặt lại cấu hình WLAN",
    /*  67 */ "Không thể đặt lại chia sẻ kết nối Internet",
    /*  68 */ "Chưa đặt lại được IP cục bộ của WLAN",
    /*  69 */ "Ứng dụng cần quyền quản trị viên",
    /*  70 */ "Đang kiểm tra cấu hình không dây",
    /*  71 */ "Số thiết bị tối đa",
    /*  72 */ "Chưa bật điểm truy cập",
    /*  73 */ " đang hoạt động",
    /*  74 */ "Chi tiết",
    /*  75 */ "Chi tiết điểm truy cập",
    /*  76 */ "Tên SSID: ",
    /*  77 */ "Số thiết bị tối đa: ",
    /*  78 */ "Xác thực: ",
    /*  79 */ "Mã hóa: ",
    /*  80 */ "BSSID: ",
    /*  81 */ "Kênh: ",
    /*  82 */ "Khóa bảo mật người dùng: ",
    /*  83 */ "Khóa bảo mật hệ thống: ",
    /*  84 */ "Đóng",
    /*  85 */ "Giữ điểm truy cập hoạt động khi thoát",
    /*  86 */ "Kết nối được chia sẻ: ",
    /*  87 */ "Không có kết nối nào được chia sẻ với điểm truy cập.",
    /*  88 */ "Bạn đã đặt lại một lần rồi",
    /*  89 */ "Thông báo",
    /*  90 */ "Lỗi",
    /*  91 */ "Đã có phiên bản mới. Bạn có muốn tải về không?",
    /*  92 */ "Xác nhận cập nhật",
    /*  93 */ "Không thể truy cập trung tâm cập nhật",
    /*  94 */ "Không thể mở trang web đích",
    /*  95 */ "Đang xác thực...",
    /*  96 */ "Không hiển thị lại thông báo này",
    /*  97 */ "CÓ",
    /*  98 */ "KHÔNG",
    /*  99 */ "Không thể đặt lại cài đặt Wifi khi điểm truy cập đang hoạt động",
    /* 100 */ nullptr,
    /* 101 */ "Đang khởi động dịch vụ Wireless AutoConfig",
    /* 102 */ "Chưa cài card mạng không dây hoặc card đang bị tắt",
    /* 103 */ "Không thể khởi động dịch vụ Wireless AutoConfig",
    /* 104 */ "Một tài nguyên của hệ thống không ở trạng thái cho phép bật mạng Wavenest. Hãy kiểm tra xem Microsoft Hosted Network Virtual Adapter đã được bật trong Trình quản lý Thiết bị chưa. \n\nLỗi nội bộ: Nhóm hoặc tài nguyên không ở trạng thái phù hợp để thực hiện thao tác được yêu cầu.",
    /* 105 */ "Phiên bản ",
    /* 106 */ "* Không có điểm truy cập nào hoạt động ",
    /* 107 */ "Ứng dụng",
    /* 108 */ "Chung",
    /* 109 */ "Tự động làm mới danh sách thiết bị kết nối",
    /* 110 */ "Không thể thay đổi cấu hình IP khi điểm truy cập đang hoạt động. Hãy dừng điểm truy cập rồi thử lại.",
    /* 111 */ "Địa chỉ IP:",
    /* 112 */ nullptr,
    /* 113 */ "Không thể áp dụng chia sẻ Internet. Điểm truy cập đang chạy là mạng ad hoc.",
    /* 114 */ "Chi tiết",
    /* 115 */ "Cài đặt này sẽ ấn định địa chỉ IP dùng cho các kết nối tới điểm truy cập. Chỉ chọn tùy chọn này nếu điểm truy cập đã tạo không nhận kết nối hoặc không chia sẻ được Internet.\n\n Bạn có chắc muốn thực hiện thao tác này không?",
    /* 116 */ "Để áp dụng tùy chọn này, trước hết hãy dừng điểm truy cập đang chạy!",
    /* 117 */ "Chưa biết địa chỉ IP của điểm truy cập. Hãy bật điểm truy cập có chia sẻ Internet một lần rồi thử lại.",
    /* 118 */ nullptr,
    /* 119 */ nullptr,
    /* 120 */ "Thiết bị",
    /* 121 */ "Địa chỉ riêng tư",
    /* 122 */ "Thông báo khi có thiết bị kết nối hoặc rời đi",
    /* 123 */ "{device} đã kết nối vào {network}",
    /* 124 */ "{device} đã rời khỏi {network}",
};
// clang-format on

constexpr std::array<const Rows*, languageCount> languageRows = {&english, &romanian, &french,
                                                                 &polish, &vietnamese};

// The captions of the About page head, per language.
struct AboutCaptions {
    const char* title;
    const char* heading;
    const char* name;
    const char* description;
    const char* version;
    const char* freeOfCharge;
    const char* languages;
    const char* compatibility;
    const char* developer;
    const char* officialPage;
    const char* mail;
    const char* pagePath;
};

constexpr std::array<AboutCaptions, languageCount> aboutCaptions = {{
    {"About", "Application details", "Name: ", "virtual Wi-Fi router", "Version: ",
     "License: free of charge", "Languages: English, Romanian, French, Polish, Vietnamese",
     "Compatibility: ", "Developer: ", " official page", "Mail: ", "/wavenest/"},
    {"Despre", "Detalii aplicație", "Nume: ", "router Wi-Fi virtual", "Versiune: ",
     "Licență: gratuită", "Limbi: engleză, română, franceză, poloneză, vietnameză",
     "Compatibilitate: ", "Dezvoltator: ", " pagina oficială", "E-mail: ", "/ro/wavenest/"},
    {"À propos", "Détails de l'application", "Nom : ", "routeur Wi-Fi virtuel", "Version : ",
     "Licence : gratuite", "Langues : anglais, roumain, français, polonais, vietnamien",
     "Compatibilité : ", "Développeur : ", " page officielle", "Courriel : ", "/wavenest/"},
    {"O programie", "Informacje o aplikacji", "Nazwa: ", "wirtualny router Wi-Fi", "Wersja: ",
     "Licencja: bezpłatna", "Języki: angielski, rumuński, francuski, polski, wietnamski",
     "Zgodność: ", "Autor: ", " oficjalna strona", "E-mail: ", "/wavenest/"},
    {"Thông tin", "Chi tiết ứng dụng", "Tên: ", "bộ phát Wifi ảo", "Phiên bản: ",
     "Giấy phép: miễn phí", "Ngôn ngữ: tiếng Anh, tiếng Rumani, tiếng Pháp, tiếng Ba Lan, tiếng Việt",
     "Tương thích: ", "Nhà phát triển: ", " trang chính thức", "Email: ", "/wavenest/"},
}};

constexpr const char* englishDescription =
    " lets your computer's wireless adapter create Wi-Fi networks without a router: either "
    "a local ad hoc network between computers, for example to move data from one to another, "
    "or a network that shares an Internet connection with every device connected to it. Its "
    "main use is sharing a computer's wired or USB-modem Internet connection with other "
    "computers, smartphones and tablets.";

// A host given with a trailing slash must not double the path's separator.
std::string ProductPage(const char* path) {
    std::string host = WAVENEST_PRODUCT_HOST;
    while (!host.empty() && host.back() == '/') host.pop_back();
    return host + path;
}

// The contact address, written so that address harvesters do not pick it up.
std::string ObscuredContact() {
    std::string out;
    for (char c : std::string(WAVENEST_DEVELOPER_CONTACT)) {
        if (c == '@')
            out += " [at] ";
        else
            out += c;
    }
    return out;
}

std::string AboutHead(const AboutCaptions& c, const std::string& productPage) {
    std::string html = "<html><head><title>";
    html += c.title;
    html += "</title><meta charset=\"UTF-8\"></head><body><br/><font size=\"4\"><u>";
    html += c.heading;
    html += "</u>:</font><br/><br/><font size=\"3\" color=\"red\">";
    html += std::string(c.name) + productWord + " (" + c.description + ")<br/>";
    html += std::string(c.version) + programVersion + "<br/>";
    html += std::string(c.freeOfCharge) + "<br/>";
    html += std::string(c.languages) + "<br/>";
    html += std::string(c.compatibility) + "Windows XP, Vista, 7, 8, 8.1, 10<br/>";
    html += std::string(c.developer) + "<a href=\"" + HtmlEscape(WAVENEST_DEVELOPER_SITE) + "\">" +
            HtmlEscape(WAVENEST_DEVELOPER_NAME) + "</a> | <a href=\"" + HtmlEscape(productPage) +
            "\"><i>" + c.officialPage + "</i></a><br/>";
    html += std::string(c.mail) + HtmlEscape(ObscuredContact()) + "<br/>";
    return html;
}

std::string EnglishDescription(const std::string& title, const std::string& productPage) {
    std::string html =
        "<font size=\"4\"><u>Description</u>:</font><br/><br/><font size=\"3\" color=\"red\">&nbsp;";
    html += title;
    html += englishDescription;
    html += "</font><br/><br/><a href=\"" + HtmlEscape(productPage) + "\">Read more</a>";
    html += "</body></html>";
    return html;
}

using Table = std::array<std::array<std::string, languageRowCount>, languageCount>;

Table BuildTable() {
    Table table;
    for (int language = 0; language < languageCount; ++language) {
        const Rows& rows = *languageRows[language];
        auto& out = table[language];
        for (int row = 0; row < languageRowCount; ++row)
            if (rows[row]) out[row] = rows[row];
        // Row 51 quotes row 112, so the address comes first.
        out[112] = ProductPage(aboutCaptions[language].pagePath);
        out[51] = AboutHead(aboutCaptions[language], out[112]);
    }
    table[0][100] = EnglishDescription(table[0][0], table[0][112]);
    return table;
}

const Table& TheTable() {
    static const Table table = BuildTable();
    return table;
}

}  // namespace

int ClampLanguage(int language) {
    return language >= 0 && language < languageCount ? language : 0;
}

void FillLanguageTable() { TheTable(); }

const std::string& LanguageText(int language, int row) {
    static const std::string empty;
    if (row < 0 || row >= languageRowCount) return empty;
    return TheTable()[ClampLanguage(language)][row];
}

const std::string& Text(int row) { return LanguageText(currentLanguage, row); }

}  // namespace wavenest
