#include <gtest/gtest.h>

#include <string>

#include "hotspot/start_failure.h"

using namespace wavenest;

namespace {

// netsh's failed start, as the engine delivers it, in the display language.
std::string Failed(const std::string& message) { return "The hosted network couldn't be started.\n\n" + message + "\n\n"; }

const std::string english = "The group or resource is not in the correct state to perform the requested operation.";
const std::string polish = "Grupa lub zasób nie jest w stanie poprawnym do wykonania żądanej operacji.";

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
    };
    for (const Case& c : cases) EXPECT_EQ(StartFailedForAdapterState(c.output, c.systemMessage), c.adapterState) << c.name;
}
