#include <gtest/gtest.h>

#include <string>

#include "app/utf16.h"
#include "language/html_text.h"
#include "language/language_layout.h"
#include "update/link_policy.h"
#include "update/update_centre.h"

using namespace wavenest;

TEST(UpdateCentre, ReadsTheLineOfThisVersion) {
    struct Case {
        const char* name;
        std::string text;
        bool available;
        const char* version;
        const char* url;
    };
    const std::string line294 = "# WNH_App2.9.4-->3-->2.9.5-->https://example.org/old-->\n";
    const std::string line295 = "# WNH_App2.9.5-->3-->3.0.0-->https://example.org/dl-->\n";
    const Case cases[] = {
        {"own line among others", "header\n" + line294 + line295, true, "3.0.0", "https://example.org/dl"},
        {"2.9.50 before it matches first", "# WNH_App2.9.50-->3-->9.9.9-->https://x/950-->\n" + line295, true,
         "9.9.9", "https://x/950"},
        {"CR LF line ends", "a\r\n# WNH_App2.9.5-->3-->3.0.0-->https://example.org/dl-->\r\n", true, "3.0.0",
         "https://example.org/dl"},
        {"level 2 is no update", "# WNH_App2.9.5-->2-->3.0.0-->https://example.org/dl-->\n", false, "", ""},
        {"level with text after the digits", "# WNH_App2.9.5--> 4x-->3.0.0-->https://v-->\n", true, "3.0.0",
         "https://v"},
        {"address that is no web address", "# WNH_App2.9.5-->3-->3.0.0-->file:///C:/x.exe-->\n", false, "", ""},
        {"address with a space", "# WNH_App2.9.5-->3-->3.0.0-->https://a.example/x y-->\n", false, "", ""},
        {"only the first key line", "# WNH_App2.9.5-->1-->x-->y-->\n" + line295, false, "", ""},
        {"fields after the fourth ignored", "# WNH_App2.9.5-->3-->3.0.0-->https://a-->more-->\n", true, "3.0.0",
         "https://a"},
        {"one separator", "# WNH_App2.9.5-->3\n", false, "", ""},
        {"no version and address", "# WNH_App2.9.5-->3-->3.0.0\n", false, "", ""},
        {"address not closed by a separator", "# WNH_App2.9.5-->3-->3.0.0-->https://a\n", false, "", ""},
        {"last line without a line feed", "# WNH_App2.9.5-->3-->3.0.0-->https://a-->", false, "", ""},
        {"probe file", "User-agent: *\nDisallow:\n", false, "", ""},
        {"binary answer", std::string("\0\xff\xfe# WNH_App\n\x01", 15), false, "", ""},
        // A version that is not UTF-8 (Latin-1, a cut sequence, a surrogate)
        // is still offered, its stray bytes replaced.
        {"version not in UTF-8", "# WNH_App2.9.5-->3-->3.0 b\xe9ta \xe2\x82 \xed\xa0\x80 \xc3\xa9-->https://a-->\n",
         true, "3.0 b\uFFFDta \uFFFD\uFFFD \uFFFD\uFFFD\uFFFD \u00e9", "https://a"},
        {"empty", "", false, "", ""},
    };
    for (const auto& c : cases) {
        const UpdateOffer o = ParseUpdateCentre(c.text, "2.9.5");
        EXPECT_EQ(o.updateAvailable, c.available) << c.name;
        EXPECT_EQ(o.newVersion, c.version) << c.name;
        EXPECT_EQ(o.downloadUrl, c.url) << c.name;
    }
}

TEST(UpdateCentre, OnlyWellFormedWebAddressesAreOpened) {
    struct Case { std::string address; bool web; };
    const Case cases[] = {
        {"http://example.org/", true}, {"https://example.org/dl", true}, {"HTTPS://Example.org", true},
        {"https://example.org:8443/a/b?c=1&d=%20#top", true}, {"http://127.0.0.1:8080/x", true},
        {"https://[::1]:443/", true}, {"https://[2001:db8::1]", true}, {"https://a-b.example", true},
        {"https://example.org?q", true},
        {"https://", false}, {"https:///path", false}, {"https://:443/", false}, {"https://example.org:/", false},
        {"https://example.org:0/", false}, {"https://example.org:65536/", false}, {"https://example.org:8x/", false},
        {"file:///C:/Windows/System32/calc.exe", false}, {"calc.exe", false}, {"javascript:alert(1)", false},
        {" https://example.org", false}, {"https://example.org/a b", false}, {"https://example.org/\"x", false},
        {"https://example.org/'x", false}, {"https://example.org/<x>", false}, {"https://example.org\\x", false},
        {"https://example.org/x\ty", false}, {"https://example.org/x\n", false}, {"https://example.org/\x7f", false},
        {"https://exa_mple.org/", false}, {"https://example..org/", false}, {"https://.example.org/", false},
        {"https://-a.example/", false}, {"https://example.org@evil.example/", false},
        {"https://[::1/", false}, {"https://[zz::1]/", false}, {"https://b\xc3\xbc" "cher.example/", false},
        {"https:/example.org", false}, {"https:example.org", false}, {"ftp://example.org", false}, {"", false},
        {std::string("https://example.org/\0x", 22), false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsWebAddress(c.address), c.web) << c.address;
}

TEST(UpdateCentre, HtmlEscapeNeutralisesMarkup) {
    EXPECT_EQ(HtmlEscape("3.0.0"), "3.0.0");
    EXPECT_EQ(HtmlEscape(R"(<a href="x">'&'</a>)"), "&lt;a href=&quot;x&quot;&gt;&#39;&amp;&#39;&lt;/a&gt;");
}

TEST(UpdateCentre, AVersionThatIsNotUtf8LeavesTheAboutPageWholeUtf8InEveryLanguage) {
    const UpdateOffer offer = ParseUpdateCentre("# WNH_App2.9.5-->3-->3.1\xff\xfe-->https://a.example/dl-->\n", "2.9.5");
    ASSERT_TRUE(offer.updateAvailable);
    for (int language = 0; language < 5; ++language) {
        const std::string page = AboutPageText(language, true, offer.newVersion, offer.downloadUrl);
        EXPECT_EQ(ValidUtf8(page), page) << language;
        EXPECT_NE(page.find("3.1\uFFFD\uFFFD"), std::string::npos) << language;
    }
}

// Only https to one of the build's hosts is opened: the update centre's
// answer could name any address, and an elevated program must not hand the
// shell a plain-http or foreign one.
TEST(LinkPolicy, OnlyHttpsToTheBuildsHostsIsOpened) {
    const std::string_view hosts = "wavenest.example, downloads.wavenest.example";
    for (const char* good : {"https://wavenest.example/wavenest/", "HTTPS://WaveNest.Example", "https://wavenest.example:443/x?y#z",
                             "https://downloads.wavenest.example/wavenest-3.0.0-setup.exe"})
        EXPECT_TRUE(wavenest::IsOpenableLink(good, hosts)) << good;
    for (const char* bad : {"http://wavenest.example/", "https://evil.example/", "https://wavenest.example.evil.example/",
                            "https://evilwavenest.example/", "https://user@wavenest.example/", "file:///C:/x.exe",
                            "javascript:alert(1)", "https://", "https://127.0.0.1:9/download", "ftp://wavenest.example/",
                            "https://wavenest.example\\@evil.example/", ""})
        EXPECT_FALSE(wavenest::IsOpenableLink(bad, hosts)) << bad;
    EXPECT_FALSE(wavenest::IsOpenableLink("https://wavenest.example/", ""));
    EXPECT_EQ(wavenest::LinkHosts(), "wavenest.example");  // the build's default
}
