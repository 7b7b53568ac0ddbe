// The yardstick for the start-up benchmark: a bare wxWidgets program with the
// main window's controls at the same places, and nothing else (no texts table,
// no engine, no start-up work, no single-instance check).
#include <wx/bmpbuttn.h>
#include <wx/grid.h>
#include <wx/html/htmlwin.h>
#include <wx/notebook.h>
#include <wx/wx.h>

class BareFrame : public wxFrame {
public:
    BareFrame()
        : wxFrame(nullptr, wxID_ANY, "Bare Window", wxDefaultPosition, wxDefaultSize,
                  wxCAPTION | wxCLOSE_BOX | wxMINIMIZE_BOX) {
        SetClientSize(400, 317);
        auto* book = new wxNotebook(this, wxID_ANY, wxPoint(408, 24), wxSize(435, 307));
        auto* p1 = new wxPanel(book, wxID_ANY, wxDefaultPosition, wxSize(392, 299));
        new wxStaticBox(p1, wxID_ANY, "", wxPoint(216, 195), wxSize(174, 72));
        new wxStaticText(p1, wxID_ANY, "WiFi name (SSID)", wxPoint(8, 19), wxSize(105, 24), wxALIGN_RIGHT);
        new wxTextCtrl(p1, wxID_ANY, "", wxPoint(120, 16), wxSize(270, 21));
        new wxStaticText(p1, wxID_ANY, "Password", wxPoint(8, 52), wxSize(105, 24), wxALIGN_RIGHT);
        new wxTextCtrl(p1, wxID_ANY, "", wxPoint(120, 48), wxSize(248, 21), wxTE_PASSWORD);
        new wxStaticText(p1, wxID_ANY, "Internet sharing", wxPoint(8, 100), wxSize(105, 24), wxALIGN_RIGHT);
        new wxChoice(p1, wxID_ANY, wxPoint(120, 96), wxSize(264, 21));
        wxBitmap big(32, 32), small(16, 16);
        new wxBitmapButton(p1, wxID_ANY, big, wxPoint(344, 120));
        new wxCheckBox(p1, wxID_ANY, "Remember filled information", wxPoint(120, 136), wxSize(224, 18));
        new wxCheckBox(p1, wxID_ANY, "Start saved Wi-Fi with program", wxPoint(120, 160), wxSize(240, 18));
        new wxButton(p1, wxID_ANY, "Start Wi-Fi", wxPoint(10, 200), wxSize(100, 25));
        new wxButton(p1, wxID_ANY, "Stop Wi-Fi", wxPoint(110, 200), wxSize(100, 25));
        new wxStaticText(p1, wxID_ANY, "At least 8 characters", wxPoint(230, 72), wxSize(155, 24), wxALIGN_RIGHT);
        new wxBitmapButton(p1, wxID_ANY, small, wxPoint(369, 48), wxSize(21, 21));
        new wxStaticText(p1, wxID_ANY, "No HotSpot is active", wxPoint(220, 204), wxSize(165, 30), wxALIGN_CENTRE);
        new wxButton(p1, wxID_ANY, "Details", wxPoint(267, 238), wxSize(80, 23));
        auto* p2 = new wxPanel(book);
        auto* grid = new wxGrid(p2, wxID_ANY, wxPoint(0, 48), wxSize(384, 192));
        grid->CreateGrid(0, 2);
        new wxStaticText(p2, wxID_ANY, "* There is no activated Hotspot ", wxPoint(152, 242), wxSize(230, 16));
        new wxStaticText(p2, wxID_ANY, "-", wxPoint(50, 24), wxSize(32, 16));
        new wxStaticText(p2, wxID_ANY, "Clients:", wxPoint(8, 24), wxSize(40, 18));
        new wxButton(p2, wxID_ANY, "Refresh", wxPoint(264, 16), wxSize(110, 25));
        auto* p3 = new wxPanel(book);
        new wxStaticBox(p3, wxID_ANY, "IP Configuration", wxPoint(16, 144), wxSize(360, 80));
        new wxStaticBox(p3, wxID_ANY, "General", wxPoint(16, 224), wxSize(360, 40));
        new wxStaticBox(p3, wxID_ANY, "Application", wxPoint(16, 4), wxSize(362, 140));
        const wxString languages[] = {"English", "Romanian", "French", "Polish", "Vietnamese"};
        new wxChoice(p3, wxID_ANY, wxPoint(98, 20), wxSize(176, 30), 5, languages);
        new wxStaticText(p3, wxID_ANY, "Language:", wxPoint(32, 24));
        new wxCheckBox(p3, wxID_ANY, "Automatically check for updates", wxPoint(30, 95));
        new wxButton(p3, wxID_ANY, "Reset Wi-Fi settings", wxPoint(120, 235), wxSize(152, 23));
        new wxCheckBox(p3, wxID_ANY, "Run on Windows Startup", wxPoint(30, 49));
        new wxCheckBox(p3, wxID_ANY, "Keep hotspot active when exit", wxPoint(30, 72));
        new wxCheckBox(p3, wxID_ANY, "Self assigning IP address for WiFi hotspot", wxPoint(30, 165), wxSize(220, 21));
        new wxStaticText(p3, wxID_ANY, "* Use  as IPv4 address", wxPoint(33, 188), wxSize(328, 34));
        new wxCheckBox(p3, wxID_ANY, "Enable auto-refresh of connected clients list", wxPoint(30, 118));
        auto* p4 = new wxPanel(book);
        auto* html = new wxHtmlWindow(p4, wxID_ANY, wxPoint(0, 0), wxSize(392, 280));
        html->SetPage("<html><body>About</body></html>");
        book->AddPage(p1, "Configuration");
        book->AddPage(p2, "Connected clients");
        book->AddPage(p3, "Settings");
        book->AddPage(p4, "About");
        auto* bar = new wxStatusBar(this, wxID_ANY, 0);
        const int widths[2] = {-32, -3};
        bar->SetFieldsCount(2, widths);
        SetStatusBar(bar);
        bar->SetStatusText("v2.9.5", 1);
        new wxStaticText(bar, 0, "Application is ready", wxPoint(2, 5));
        Centre();
    }
};

class BareApp : public wxApp {
public:
    bool OnInit() override {
        wxInitAllImageHandlers();
        auto* frame = new BareFrame;
        frame->Show();
        return true;
    }
};

wxIMPLEMENT_APP(BareApp);
