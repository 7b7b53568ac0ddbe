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
    /* 117 */ nullptr,
    /* 118 */ nullptr,
    /* 119 */ nullptr,
};
// clang-format on

// The translations; a language without its own rows yet shows English.
constexpr std::array<const Rows*, languageCount> languageRows = {&english, nullptr, nullptr,
                                                                 nullptr, nullptr};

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
    {"About", "Application details", "Name: ", "virtual Wi-Fi router", "Version: ",
     "License: free of charge", "Languages: English, Romanian, French, Polish, Vietnamese",
     "Compatibility: ", "Developer: ", " official page", "Mail: ", "/ro/wavenest/"},
    {"About", "Application details", "Name: ", "virtual Wi-Fi router", "Version: ",
     "License: free of charge", "Languages: English, Romanian, French, Polish, Vietnamese",
     "Compatibility: ", "Developer: ", " official page", "Mail: ", "/wavenest/"},
    {"About", "Application details", "Name: ", "virtual Wi-Fi router", "Version: ",
     "License: free of charge", "Languages: English, Romanian, French, Polish, Vietnamese",
     "Compatibility: ", "Developer: ", " official page", "Mail: ", "/wavenest/"},
    {"About", "Application details", "Name: ", "virtual Wi-Fi router", "Version: ",
     "License: free of charge", "Languages: English, Romanian, French, Polish, Vietnamese",
     "Compatibility: ", "Developer: ", " official page", "Mail: ", "/wavenest/"},
}};

constexpr const char* englishDescription =
    " lets your computer's wireless adapter create Wi-Fi networks without a router: either "
    "a local ad hoc network between computers, for example to move data from one to another, "
    "or a network that shares an Internet connection with every device connected to it. Its "
    "main use is sharing a computer's wired or USB-modem Internet connection with other "
    "computers, smartphones and tablets.";

// The build settings end up inside HTML; keep them inert there whatever they hold.
std::string EscapeHtml(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: out += c;
        }
    }
    return out;
}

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
    html += std::string(c.developer) + "<a href=\"" + EscapeHtml(WAVENEST_DEVELOPER_SITE) + "\">" +
            EscapeHtml(WAVENEST_DEVELOPER_NAME) + "</a> | <a href=\"" + EscapeHtml(productPage) +
            "\"><i>" + c.officialPage + "</i></a><br/>";
    html += std::string(c.mail) + EscapeHtml(ObscuredContact()) + "<br/>";
    return html;
}

std::string EnglishDescription(const std::string& title, const std::string& productPage) {
    std::string html =
        "<font size=\"4\"><u>Description</u>:</font><br/><br/><font size=\"3\" color=\"red\">&nbsp;";
    html += title;
    html += englishDescription;
    html += "</font><br/><br/><a href=\"" + EscapeHtml(productPage) + "\">Read more</a>";
    html += "</body></html>";
    return html;
}

using Table = std::array<std::array<std::string, languageRowCount>, languageCount>;

Table BuildTable() {
    Table table;
    for (int language = 0; language < languageCount; ++language) {
        const Rows& rows = languageRows[language] ? *languageRows[language] : english;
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
