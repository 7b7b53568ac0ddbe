#pragma once
// The main window's notebook pages, which hold the controls under the names of what they hold.
// The frame holds them privately; only its own code (and the tests' probe)
// reaches them.
#include <wx/bmpbndl.h>

#include "ui/about_page.h"
#include "ui/control_ids.h"
#include "ui/clients_page.h"
#include "ui/configuration_page.h"
#include "ui/settings_page.h"

class wxBitmapButton;
class wxButton;
class wxCheckBox;
class wxChoice;
class wxGrid;
class wxHtmlWindow;
class wxNotebook;
class wxPanel;
class wxStaticBox;
class wxStaticText;
class wxStatusBar;
class wxTextCtrl;

struct MainWindowControls : ControlIds {
    // The controls: children of the frame, which the toolkit destroys.
    wxNotebook* notebook = nullptr;
    ConfigurationPage* configurationPage = nullptr;
    ClientsPage* clientsPage = nullptr;
    SettingsPage* settingsPage = nullptr;
    AboutPage* aboutPage = nullptr;
    wxStatusBar* statusBar = nullptr;
    wxStaticText* statusText = nullptr;  // "staticText", the status line

    wxBitmapBundle refresh;   // 32 x 32 at 100 %, on the Configuration page's refresh button
    wxBitmapBundle viewPass;  // 16 x 16 at 100 %, on its view-password button
};
