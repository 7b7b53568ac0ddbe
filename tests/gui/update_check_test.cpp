// The update check against a real HTTP server on 127.0.0.1, and the dialog.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/process.h>
#include <wx/utils.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "app/constants.h"
#include "simhost/registry_store.h"
#include "system/system_operations.h"
#include "tests/gui/frame_probe.h"
#include "ui/update_check.h"

#include <wx/html/htmlwin.h>
#include <wx/notebook.h>

using namespace wavenest;
namespace fs = std::filesystem;

namespace {

// A free port on 127.0.0.1 (bound, read back, released).
int FreePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
    ::close(fd);
    return ntohs(address.sin_port);
}

FetchSettings WithinTheCheckTime() { return {std::chrono::steady_clock::now() + updateCheckTime, {}}; }

// update_server.py serving a folder of the test's own on 127.0.0.1, over TLS
// with a certificate made for this run when `Tls()` says so.
class UpdateServer : public ::testing::Test {
protected:
    virtual bool Tls() const { return false; }

    void SetUp() override {
        root = fs::temp_directory_path() / ("wavenest-update-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "www" / "wavenest");
        Write("robots.txt", "User-agent: *\nDisallow:\n");
        wxString command = wxString::Format("python3 %s --directory %s --port-file %s", WAVENEST_UPDATE_SERVER,
                                            (root / "www").string(), (root / "port").string());
        if (Tls()) {
            authority = (root / "authority.pem").string();
            const std::string key = (root / "key.pem").string();
            const std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1"
                                     " -addext subjectAltName=IP:127.0.0.1 -keyout " + key + " -out " + authority +
                                     " 2>/dev/null";
            ASSERT_EQ(std::system(make.c_str()), 0);
            command += wxString::Format(" --certificate %s --key %s", authority, key);
        }
        pid = wxExecute(command, wxEXEC_ASYNC | wxEXEC_HIDE_CONSOLE);
        ASSERT_GT(pid, 0);
        for (int i = 0; i < 400 && !fs::exists(root / "port"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ASSERT_TRUE(fs::exists(root / "port"));
        std::ifstream(root / "port") >> port;
    }
    void TearDown() override {
        if (pid > 0) wxProcess::Kill(pid, wxSIGKILL);
        fs::remove_all(root);
    }

    void Write(const std::string& name, const std::string& bytes) {
        std::ofstream(root / "www" / name, std::ios::binary | std::ios::trunc) << bytes;
    }
    std::string Url(const std::string& path) const {
        return (Tls() ? "https" : "http") + std::string("://127.0.0.1:") + std::to_string(port) + "/" + path;
    }
    UpdateOffer Check() { return ReadUpdateCentre(Url(centre), Url("robots.txt"), "2.9.5", updateCheckTime, authority); }

    const std::string centre = "wavenest/updatescenter.txt";
    const std::string announcement = "# WNH_App2.9.5-->3-->3.0.0-->https://127.0.0.1/download-->\n";
    fs::path root;
    std::string authority;
    int port = 0;
    long pid = 0;
};

class SecureUpdateServer : public UpdateServer {
protected:
    bool Tls() const override { return true; }
};

}  // namespace

TEST_F(SecureUpdateServer, OnlyATrustedCertificateIsAnswered) {
    Write(centre, announcement);
    EXPECT_EQ(FetchUrlText(Url(centre), {std::chrono::steady_clock::now() + updateCheckTime, authority}),
              announcement);
    EXPECT_TRUE(Check().updateAvailable);

    // The system's authorities know nothing of this run's certificate.
    EXPECT_FALSE(FetchUrlText(Url(centre), WithinTheCheckTime()));
    EXPECT_FALSE(ReadUpdateCentre(Url(centre), Url("robots.txt"), "2.9.5").updateAvailable);
    // Nor is a trusted certificate for another name good enough.
    const std::string byName = "https://localhost:" + std::to_string(port) + "/" + centre;
    EXPECT_FALSE(FetchUrlText(byName, {std::chrono::steady_clock::now() + updateCheckTime, authority}));
}

TEST_F(UpdateServer, AStallingServerIsGivenUpAtTheDeadline) {
    // A byte a second: the whole line would take a minute.
    Write(centre, announcement);
    Write("robots.txt", announcement);
    EXPECT_FALSE(ReadUpdateCentre(Url("trickle/" + centre), Url("trickle/robots.txt"), "2.9.5",
                                  std::chrono::seconds(3))
                     .updateAvailable);
}

TEST_F(UpdateServer, AnAnnouncedVersionIsOfferedAndLevelTwoIsNot) {
    Write(centre, "# WNH_App2.9.4-->3-->3.0.0-->http://old.example/-->\r\n"
                  "# WNH_App2.9.5-->3-->3.0.0-->https://127.0.0.1/download-->\r\n");
    UpdateOffer offer = Check();
    EXPECT_TRUE(offer.updateAvailable);
    EXPECT_EQ(offer.newVersion, "3.0.0");
    EXPECT_EQ(offer.downloadUrl, "https://127.0.0.1/download");

    Write(centre, "# WNH_App2.9.5-->2-->3.0.0-->http://127.0.0.1/download-->\n");
    EXPECT_FALSE(Check().updateAvailable);
}

TEST_F(UpdateServer, AnUnreachableCentreFallsBackToTheProbeAndChangesNothing) {
    // No centre file: the server answers 404, which is no answer.
    EXPECT_FALSE(FetchUrlText(Url(centre), WithinTheCheckTime()));
    EXPECT_EQ(FetchUrlText(Url("robots.txt"), WithinTheCheckTime()), "User-agent: *\nDisallow:\n");
    EXPECT_FALSE(Check().updateAvailable);
    // The probe only tells whether the network is there: what it says is no offer.
    Write("robots.txt", announcement);
    EXPECT_FALSE(Check().updateAvailable);

    // Nothing listens at all.
    const std::string closed = "http://127.0.0.1:" + std::to_string(FreePort()) + "/";
    EXPECT_FALSE(FetchUrlText(closed + centre, WithinTheCheckTime()));
    EXPECT_FALSE(ReadUpdateCentre(closed + centre, closed + "robots.txt", "2.9.5").updateAvailable);
}

TEST_F(UpdateServer, OversizedAndBinaryAnswersAreCappedAndHarmless) {
    // A key line within the cap still counts; the rest is never read.
    std::string big = announcement;
    big += std::string(4 * 1024 * 1024, 'x');
    Write(centre, big);
    const auto text = FetchUrlText(Url(centre), WithinTheCheckTime());
    ASSERT_TRUE(text);
    EXPECT_EQ(text->size(), maximumAnswerBytes);
    EXPECT_TRUE(Check().updateAvailable);

    std::string binary;
    for (int i = 0; i < 70000; ++i) binary += static_cast<char>((i * 131) & 0xFF);
    Write(centre, binary);
    EXPECT_FALSE(Check().updateAvailable);
}

namespace {

// The About page's text as a person sees it: the window lays the page out when
// it is shown.
wxString AboutPageText(WavenestFrame* frame) {
    const int aboutPage = 3;
    Ui(frame).notebook->SetSelection(aboutPage);
    return Ui(frame).aboutPage->html->ToText();
}

}  // namespace

TEST_F(UpdateServer, TheWindowPutsTheOfferOnItsAboutPageEscapedAndAsksOnce) {
    Write(centre, "# WNH_App2.9.5-->3-->3.0.0<b>-->https://127.0.0.1/dl?a=1&b=%22x%22-->\n");
    ::setenv("WAVENEST_UPDATE_CENTRE_URL", Url(centre).c_str(), 1);
    ::setenv("WAVENEST_UPDATE_PROBE_URL", Url("robots.txt").c_str(), 1);
    const auto dialogs = [](wxWindow* frame) {
        int n = 0;
        for (wxWindow* child : frame->GetChildren())
            if (dynamic_cast<UpdateDialog*>(child) && child->IsShown()) ++n;
        return n;
    };
    struct Case {
        bool boxTicked, showDialog;
        bool offered;
        int dialogs;
    };
    for (const Case& c : {Case{true, true, true, 1}, Case{true, false, true, 0}, Case{false, true, false, 0}}) {
        auto* frame = new WavenestFrame(nullptr);
        Probe(frame).files().programFolder = root.string() + "/";
        Ui(frame).settingsPage->updateCheckBox->SetValue(c.boxTicked);
        Probe(frame).settings().showUpdateDialog = c.showDialog;
        frame->RunUpdateCheck();
        EXPECT_EQ(Probe(frame).updateOffer().updateAvailable, c.offered);
        const wxString about = AboutPageText(frame);
        EXPECT_EQ(about.Contains("3.0.0<b>"), c.offered) << about;
        EXPECT_EQ(about.Contains("Download"), c.offered);
        EXPECT_EQ(dialogs(frame), c.dialogs);
        delete frame;
    }
    ::unsetenv("WAVENEST_UPDATE_CENTRE_URL");
    ::unsetenv("WAVENEST_UPDATE_PROBE_URL");
}

TEST_F(UpdateServer, AVersionThatIsNotUtf8LeavesTheAboutPageWhole) {
    Write(centre, "# WNH_App2.9.5-->3-->3.1\xff-->https://127.0.0.1/dl-->\n");
    ::setenv("WAVENEST_UPDATE_CENTRE_URL", Url(centre).c_str(), 1);
    ::setenv("WAVENEST_UPDATE_PROBE_URL", Url("robots.txt").c_str(), 1);
    auto* frame = new WavenestFrame(nullptr);
    Probe(frame).files().programFolder = root.string() + "/";
    Ui(frame).settingsPage->updateCheckBox->SetValue(true);
    Probe(frame).settings().showUpdateDialog = false;
    frame->RunUpdateCheck();
    const wxString about = AboutPageText(frame);
    EXPECT_TRUE(about.Contains("Application details")) << about;
    EXPECT_TRUE(about.Contains(wxString::FromUTF8("3.1\uFFFD"))) << about;
    EXPECT_TRUE(about.Contains("Download")) << about;
    delete frame;
    ::unsetenv("WAVENEST_UPDATE_CENTRE_URL");
    ::unsetenv("WAVENEST_UPDATE_PROBE_URL");
}

TEST(FetchUrlText, OnlyWebAddressesAreFetched) {
    for (const char* url : {"file:///etc/hostname", "ftp://127.0.0.1/x", "/etc/hostname", "", "http://"})
        EXPECT_FALSE(FetchUrlText(url, WithinTheCheckTime())) << url;
    EXPECT_FALSE(OpenWebAddress("file:///etc/hostname"));
    EXPECT_FALSE(OpenWebAddress("javascript:alert(1)"));
}

namespace {

// A simulated machine with the program's key, for the dialog's registry value.
class DialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        host = fs::temp_directory_path() / ("wavenest-dialog-" + std::to_string(::getpid()));
        fs::remove_all(host);
        fs::create_directories(host);
        ::setenv("WAVENEST_HOST", host.c_str(), 1);
        RegistryStore(*SimulatedRegistryPath()).CreateKey(std::string("HKEY_LOCAL_MACHINE\\") + productKey);
    }
    void TearDown() override {
        ::unsetenv("WAVENEST_HOST");
        fs::remove_all(host);
    }
    static void Press(wxWindow* dialog, const char* buttonName) {
        wxWindow* button = wxWindow::FindWindowByName(buttonName, dialog);
        ASSERT_TRUE(button);
        wxCommandEvent event(wxEVT_BUTTON, button->GetId());
        event.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(event);
        wxTheApp->ProcessIdle();  // the delayed destruction
        wxYield();
    }
    fs::path host;
};

}  // namespace

TEST_F(DialogTest, DontShowAgainWithNoIsRecordedAndWithoutItNothingIs) {
    auto* dialog = new UpdateDialog(nullptr, "3.0.0", "http://127.0.0.1/download");
    EXPECT_EQ(dialog->GetClientSize(), wxSize(287, 135));
    dialog->Show();
    Press(dialog, "ID_BUTTON1");  // NO, box cleared
    EXPECT_EQ(ReadRegistryString(productKey, valueShowUpdateDialog), registryError);

    dialog = new UpdateDialog(nullptr, "3.0.0", "http://127.0.0.1/download");
    dialog->Show();
    dialog->DontShowAgain()->SetValue(true);
    Press(dialog, "ID_BUTTON1");
    EXPECT_EQ(ReadRegistryString(productKey, valueShowUpdateDialog), "0");
}

// A link the program may not open (plain http, or a host the build does not
// name) is not handed to the desktop shell, and the person is told; one it
// may open goes to the shell, to open in the user's own context.
TEST_F(DialogTest, OnlyTheBuildsHttpsLinksOpenAndARefusalIsShown) {
    auto* frame = new WavenestFrame(nullptr);
    std::vector<wxString> told;
    Probe(frame).messageBox() = [&](const wxString& text, const wxString&) { told.push_back(text); };
    const fs::path opened = host / "opened-links.log";
    for (const char* refused : {"http://wavenest.example/download", "https://127.0.0.1:9/download",
                                "https://wavenest.example.evil.example/"}) {
        told.clear();
        frame->OpenLink(refused);
        ASSERT_EQ(told.size(), 1u) << refused;
        EXPECT_TRUE(told[0].StartsWith("This link was not opened")) << told[0];
        EXPECT_FALSE(fs::exists(opened)) << refused;
    }
    told.clear();
    frame->OpenLink("https://wavenest.example/wavenest/");
    EXPECT_TRUE(told.empty());
    std::ifstream in(opened);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(text, "https://wavenest.example/wavenest/\n");
    EXPECT_FALSE(OpenWebAddress("http://wavenest.example/"));
    delete frame;
}
