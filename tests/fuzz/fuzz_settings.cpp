// The settings file's line: any text reads without harm, and what the program
// writes reads back as it was.
#include "app/settings_format.h"
#include "fuzz_input.h"

using namespace wavenest;
using namespace wavenest::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input = Text(data, size);
    const LoadedSettings loaded = ParseSettingsText(input);
    if (loaded.language) Require(*loaded.language >= 0 && *loaded.language <= 4, "language out of range");

    const auto pieces = Pieces(input, 4);
    SavedSettings saved;
    saved.networkName = pieces[0];
    saved.password = pieces[1];
    saved.sharedConnection = pieces[2];
    const std::string flags = pieces[3] + std::string(6, '\0');
    saved.remember = flags[0] & 1;
    saved.startWithProgram = flags[1] & 1;
    saved.language = static_cast<unsigned char>(flags[2]) % 5;
    saved.updateCheck = flags[3] & 1;
    saved.keepActive = flags[4] & 1;
    saved.autoRefresh = flags[5] & 1;

    const std::string line = BuildSettingsLine(saved);
    const LoadedSettings back = ParseSettingsText(line);
    const auto breaks = [](const std::string& field) {
        return field.find(settingsSeparator) != std::string::npos || field.find_first_of("\r\n") != std::string::npos;
    };
    // A field that would break the line is written in its stand-in; the others as they are.
    Require(back.networkName && back.password && back.sharedConnection && back.autoRefresh, "a field lost", line);
    Require(*back.networkName == (breaks(saved.networkName) ? "" : saved.networkName), "network name", line);
    Require(*back.password == (breaks(saved.password) ? "" : saved.password), "password", line);
    Require(*back.sharedConnection == (breaks(saved.sharedConnection) ? autoConnectionField : saved.sharedConnection),
            "connection", line);
    Require(*back.remember == (saved.remember == 1) && *back.startWithProgram == (saved.startWithProgram == 1) &&
                *back.language == saved.language && *back.updateCheck == (saved.updateCheck == 1) &&
                *back.keepActive == (saved.keepActive == 1) && *back.autoRefresh == (saved.autoRefresh == 1),
            "a flag", line);
    return 0;
}
