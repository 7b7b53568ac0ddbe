// The network name and password checks: a text that passes holds only the
// allowed characters within the allowed length; the start validation always
// shows a row.
#include "hotspot/input_validation.h"
#include "fuzz_input.h"

using namespace wavenest;
using namespace wavenest::fuzz;

namespace {

bool Only(std::string_view text, std::string_view allowed) {
    return text.find_first_not_of(allowed) == std::string_view::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto pieces = Pieces(Text(data, size), 3);
    const std::string& ssid = pieces[0];
    const std::string& password = pieces[1];
    Require(Utf16Length(ssid) <= ssid.size(), "more UTF-16 units than bytes");
    if (CheckSsid(ssid) == 0)
        Require(!ssid.empty() && ssid.size() <= maxInputLength && Only(ssid, SsidCharacters), "a bad name passed", ssid);
    if (CheckPassword(password) == 0)
        Require(password.size() >= minPasswordLength && password.size() <= maxInputLength &&
                    Only(password, PasswordCharacters),
                "a bad password passed", password);
    const int selection = pieces[2].empty() ? -1 : static_cast<signed char>(pieces[2][0]);
    const StartValidation result = ValidateStartInputs(ssid, password, selection);
    Require(result.shownRow != 0, "no row shown");
    if (result.passed) Require(CheckSsid(ssid) == 0 && CheckPassword(password) == 0, "passed with a failing check");
    return 0;
}
