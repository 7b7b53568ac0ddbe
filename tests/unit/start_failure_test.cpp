#include <gtest/gtest.h>

#include <string>

#include "hotspot/start_failure.h"

using namespace wavenest;

namespace {

// netsh's failed start, as the engine delivers it, in the display language.
std::string Failed(const std::string& message) { return "The hosted network couldn't be started.\n\n" + message + "\n\n"; }

const std::string english = "The group or resource is not in the correct state to perform the requested operation.";
const std::string polish = "Grupa lub zasób nie jest w stanie poprawnym do wykonania żądanej operacji.";
// The French message as the system gives it, with U+2019 apostrophes.
const std::string french =
    "Le groupe ou la ressource n\u2019est pas dans l\u2019\u00e9tat correct pour effectuer l\u2019op\u00e9ration "
    "demand\u00e9e.";
std::string FrenchWith(const std::string& apostrophe) {
    std::string text = french;
    for (std::size_t at = text.find("\u2019"); at != std::string::npos; at = text.find("\u2019", at))
        text.replace(at, std::string("\u2019").size(), apostrophe);
    return text;
}

}  // namespace

// The advice follows the system's own message for the error, whatever the
// language; the English one is known even where the system gives none.
TEST(StartFailure, TheAdapterStateIsRecognisedByTheSystemsOwnMessage) {
    struct Case {
        const char* name;
        std::string output;
        std::string systemMessage;
        bool adapterState;
    };
    const Case cases[] = {
        {"English, message as FormatMessage ends it", Failed(english), english + "\r\n", true},
        {"English, no message from the system", Failed(english), "", true},
        {"Polish, the system's Polish message", Failed(polish), polish + "\r\n", true},
        {"Polish, no message from the system", Failed(polish), "", false},
        {"Polish, a blank message", Failed(polish), " \r\n", false},
        {"another failure", Failed("Grupa lub zasób jest zajęty."), polish, false},
        {"the message only as part of another line", "x " + polish, polish, false},
        // Piped through code page 850, which has no U+2019: another character
        // stands in its place, or none.
        {"French, the apostrophe as the system's", Failed(french), french, true},
        {"French, an ASCII apostrophe", Failed(FrenchWith("'")), french, true},
        {"French, a question mark", Failed(FrenchWith("?")), french, true},
        {"French, the replacement character", Failed(FrenchWith("\uFFFD")), french, true},
        {"French, dropped", Failed(FrenchWith("")), french, true},
        {"French, other words", Failed(FrenchWith("'").replace(3, 6, "serveur")), french, false},
        {"punctuation alone matches nothing", Failed("..."), "\u2019.", false},
    };
    for (const Case& c : cases) EXPECT_EQ(StartFailedForAdapterState(c.output, c.systemMessage), c.adapterState) << c.name;
}
