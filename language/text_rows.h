#pragma once
// The rows of the language table the program shows, by name, each with its
// English text. Every row number outside the table itself is written here
// once; code names the row, never the number.

namespace wavenest {

// clang-format off

// The window and its pages.
inline constexpr int rowTitle = 0;                  // "Wavenest Router"
inline constexpr int rowFirstPageTitle = 1;         // "Configuration", then the other three pages' titles
inline constexpr int rowNetworkNameLabel = 7;       // "WiFi name (SSID)"
inline constexpr int rowPasswordLabel = 8;          // "Password"
inline constexpr int rowSharingLabel = 9;           // "Internet sharing"
inline constexpr int rowRememberBox = 10;           // "Remember filled information"
inline constexpr int rowStartWithProgramBox = 11;   // "Start saved Wi-Fi with program"
inline constexpr int rowViewPassword = 12;          // "View password"
inline constexpr int rowHidePassword = 13;          // "Hide password"
inline constexpr int rowStartButton = 14;           // "Start Wi-Fi"
inline constexpr int rowStopButton = 15;            // "Stop Wi-Fi"
inline constexpr int rowAdHocItem = 17;             // "Without Internet access(Ad-hoc)"
inline constexpr int rowBestConnectionItem = 18;    // "Best internet connection"
inline constexpr int rowRefreshConnections = 25;    // "Refresh connections list"
inline constexpr int rowRefreshButton = 27;         // "Refresh"
inline constexpr int rowClientsLabel = 28;          // "Clients:"
inline constexpr int rowLanguageLabel = 31;         // "Language:"
inline constexpr int rowRunAtStartupBox = 32;       // "Run on Windows Startup"
inline constexpr int rowResetWifiButton = 33;       // "Reset Wi-Fi settings"
inline constexpr int rowIpConfigurationBox = 34;    // "IP Configuration"
inline constexpr int rowSelfAssignBox = 35;         // "Self assigning IP address for WiFi hotspot"
inline constexpr int rowFirstLanguageName = 36;     // "English", then the other languages' names
inline constexpr int rowLastLanguageName = 40;      // "Vietnamese"
inline constexpr int rowPasswordHint = 46;          // "At least 8 characters"
inline constexpr int rowUpdateCheckBox = 47;        // "Automatically check for updates"
inline constexpr int rowAddressNoteHead = 48;       // "* Use "
inline constexpr int rowAddressNoteTail = 49;       // " as IPv4 address - computer restart is recommended"
inline constexpr int rowKeepActiveBox = 85;         // "Keep hotspot active when exit"
inline constexpr int rowApplicationBox = 107;       // "Application"
inline constexpr int rowGeneralBox = 108;           // "General"
inline constexpr int rowAutoRefreshBox = 109;       // "Enable auto-refresh of connected clients list"
inline constexpr int rowDetailsButton = 74;         // "Details"
inline constexpr int rowNoActivatedHotspot = 106;   // "* There is no activated Hotspot "
inline constexpr int rowAuthenticating = 95;        // "Authenticating..."
inline constexpr int rowDeviceColumn = 120;         // "Device"
inline constexpr int rowPrivateAddress = 121;       // "Private address"
inline constexpr int rowNotifyBox = 122;            // "Notify me when a device joins or leaves"

// The hotspot label.
inline constexpr int rowNoHotspotActive = 72;       // "No HotSpot is active"
inline constexpr int rowIsActive = 73;              // " is active", after the network name

// The checks before a start (red in the status line).
inline constexpr int rowPasswordTooShort = 19;            // "Password must have at least 8 characters"
inline constexpr int rowPasswordTooLong = 20;             // "Password cannot contain more than 30 characters"
inline constexpr int rowPasswordForbiddenCharacter = 21;  // "Password cannot contain special characters like , <, >, //"
inline constexpr int rowSsidEmpty = 22;                   // "Wi-Fi name must contain at least 1 character"
inline constexpr int rowSsidTooLong = 23;                 // "Wi-Fi name cannot contain more than 30 characters"
inline constexpr int rowSsidForbiddenCharacter = 24;      // "Wi-Fi name can only have the following special characters: -_."
inline constexpr int rowNoConnectionChosen = 26;          // "You must choose an option or network from connections list"

// The status line.
inline constexpr int rowReadyToManage = 41;         // "Application is ready to manage WiFi Hotspots"
inline constexpr int rowHostedNetworkUnsupported = 42;  // "Wireless adapter doesn't support hosted networks"
inline constexpr int rowCreatingHotspot = 53;       // "Creating virtual hotspot"
inline constexpr int rowApplyingSharing = 54;       // "Applying Internet Connection Sharing"
inline constexpr int rowActivatingWifi = 55;        // "Activating Wi-Fi"
inline constexpr int rowHotspotRunning = 56;        // "A hotspot is currently running on this computer"
inline constexpr int rowValidating = 57;            // "Validating hotspot's configuration"
inline constexpr int rowDisablingSharing = 58;      // "Disable previously shared internet connection"
inline constexpr int rowReadyToActivate = 59;       // "Application is ready to activate Virtual Hotspots"
inline constexpr int rowCouldNotCreate = 63;        // "Hotspot couldn't be created"
inline constexpr int rowCouldNotStart = 64;         // "Hotspot couldn't be started"
inline constexpr int rowCouldNotStop = 134;         // "Hotspot couldn't be stopped"
inline constexpr int rowWifiReset = 65;             // "Wlan configuration has been reseted"
inline constexpr int rowNeedsAdministrator = 69;    // "The application require administrator rights"
inline constexpr int rowCheckingWireless = 70;      // "Checking wireless configuration"
inline constexpr int rowStartingService = 101;      // "Starting Wireless AutoConfig Service"
inline constexpr int rowNoWirelessAdapter = 102;    // "No wireless adapter is installed or the adapter is disabled"
inline constexpr int rowServiceCannotStart = 103;   // "Wireless AutoConfig Service cannot be started"
inline constexpr int rowReadyMobileHotspot = 125;   // "Ready: the hotspot will use Windows Mobile hotspot"
inline constexpr int rowAdapterAnswerUnread = 135;  // "Ready, but the adapter's answer could not be read"
inline constexpr int rowCannotSetKeySafely = 136;   // "Hotspot couldn't be created: Windows can't set its key"

// Why the Mobile hotspot cannot stand in for the hosted network, in the
// hotspot label below row 42; one row per capability the system names.
inline constexpr int rowMobileHotspotGroupPolicy = 127;         // "Mobile hotspot: turned off by group policy"
inline constexpr int rowMobileHotspotHardware = 128;            // "Mobile hotspot: not supported by this hardware"
inline constexpr int rowMobileHotspotOperator = 129;            // "Mobile hotspot: turned off by the mobile operator"
inline constexpr int rowMobileHotspotEdition = 130;             // "Mobile hotspot: not offered by this edition of Windows"
inline constexpr int rowMobileHotspotAppMissing = 131;          // "Mobile hotspot: a required app is not installed"
inline constexpr int rowMobileHotspotUnknownCause = 132;        // "Mobile hotspot: unavailable for an unknown reason"
inline constexpr int rowMobileHotspotSystemCapability = 133;    // "Mobile hotspot: not allowed by the system"

// What to do about each of those reasons (the hotspot label's tooltip).
inline constexpr int rowCapabilityAdviceGroupPolicy = 160;
inline constexpr int rowCapabilityAdviceHardware = 161;
inline constexpr int rowCapabilityAdviceOperator = 162;
inline constexpr int rowCapabilityAdviceEdition = 163;
inline constexpr int rowCapabilityAdviceAppMissing = 164;
inline constexpr int rowCapabilityAdviceUnknownCause = 165;
inline constexpr int rowCapabilityAdviceSystem = 166;

// What a refusal of the Mobile hotspot means and what to do (a message box
// beside row 64 or 134), one row per TetheringOperationStatus the system names.
inline constexpr int rowTetheringUnknown = 138;
inline constexpr int rowTetheringMobileBroadbandOff = 139;
inline constexpr int rowTetheringWifiOff = 140;
inline constexpr int rowTetheringEntitlementTimeout = 141;
inline constexpr int rowTetheringEntitlementFailure = 142;
inline constexpr int rowTetheringInProgress = 143;
inline constexpr int rowTetheringBluetoothOff = 144;
inline constexpr int rowTetheringLimitedConnectivity = 145;
inline constexpr int rowTetheringAlreadyOn = 146;
inline constexpr int rowTetheringRadioRestriction = 147;
inline constexpr int rowTetheringBandInterference = 148;

// The Mobile hotspot's own settings on the Settings page (shown only for it).
inline constexpr int rowMobileHotspotBox = 149;  // "Mobile hotspot"
inline constexpr int rowBandLabel = 150;  // "Band"
inline constexpr int rowSecurityLabel = 151;  // "Security"
inline constexpr int rowBandAuto = 152;  // "Auto"
inline constexpr int rowBandTwoPointFour = 153;  // "2.4 GHz"
inline constexpr int rowBandFive = 154;  // "5 GHz"
inline constexpr int rowBandSix = 155;  // "6 GHz"
inline constexpr int rowSecurityWpa2 = 156;  // "WPA2"
inline constexpr int rowSecurityWpa3Transition = 157;  // "WPA2/WPA3"
inline constexpr int rowSecurityWpa3 = 158;  // "WPA3"
inline constexpr int rowNoConnectionsTimeoutBox = 159;  // "Turn off when no devices are connected"

// Message boxes and their captions.
inline constexpr int rowInformation = 61;           // "Information"
inline constexpr int rowResetAlreadyDone = 88;      // "A reset has already been done"
inline constexpr int rowMessage = 89;               // "Message"
inline constexpr int rowError = 90;                 // "Error"
inline constexpr int rowResetWhileActive = 99;      // "Wi-Fi settings cannot be reseted while a hotspot is active"
inline constexpr int rowAdapterNotReady = 104;      // "One of system's resource is not in the correct state ..."
inline constexpr int rowSharingNotApplied = 113;    // "The internet sharing could not be applied. The running hotspot is ad hoc."
inline constexpr int rowSelfAssignQuestion = 115;   // "This setting will establish the IP address used ... Are you sure ...?"
inline constexpr int rowStopHotspotFirst = 116;     // "To apply this option the running hotspot must be first stoped!"
inline constexpr int rowAddressUnknown = 117;       // "The hotspot's IP address is not known yet. ..."
inline constexpr int rowMobileHotspotNeedsConnection = 126;  // "Windows Mobile hotspot cannot run without Internet access (ad hoc). ..."
inline constexpr int rowFolderWritableByOthers = 137;  // "Wavenest's folder can be changed by users who are not administrators, ..."

// The notices when a device joins or leaves.
inline constexpr int rowJoined = 123;               // "{device} joined {network}"
inline constexpr int rowLeft = 124;                 // "{device} left {network}"

// The update question.
inline constexpr int rowNewVersionQuestion = 91;    // "There is a new version available. Do you want to download it?"
inline constexpr int rowUpdateConfirmation = 92;    // "Update confirmation"
inline constexpr int rowDontShowAgain = 96;         // "Don't show this message any more"
inline constexpr int rowYes = 97;                   // "YES"
inline constexpr int rowNo = 98;                    // "NO"

// The About page.
inline constexpr int rowAboutHead = 51;             // built from the build's settings
inline constexpr int rowVersionWord = 105;          // "Version "
inline constexpr int rowIsAvailable = 50;           // " is available: "
inline constexpr int rowAboutFontEnd = 52;          // "<br/></font>"
inline constexpr int rowAboutTail = 100;            // built from the build's settings

// The details window.
inline constexpr int rowDetailsSsid = 76;           // "SSID name: "
inline constexpr int rowDetailsMaxClients = 77;     // "Max. number of clients: "
inline constexpr int rowDetailsAuthentication = 78; // "Authentication: "
inline constexpr int rowDetailsCipher = 79;         // "Cipher: "
inline constexpr int rowDetailsBssid = 80;          // "BSSID: "
inline constexpr int rowDetailsChannel = 81;        // "Channel: "
inline constexpr int rowDetailsUserKey = 82;        // "User security key: "
inline constexpr int rowClose = 84;                 // "Close"
inline constexpr int rowDetailsSharedConnection = 86;  // "Shared connection: "
inline constexpr int rowDetailsAddresses = 111;     // "IPs:"
inline constexpr int rowDetailsWord = 114;          // "details", beside the network name in the title

// clang-format on

}  // namespace wavenest
