// The command lines built from texts the program does not control (network
// name and password, connection names, paths): each is refused or reaches the
// tool as exactly the intended words, with the command interpreter (after
// cmd_model.h) doing nothing but starting that one tool.
#include "app/windows_command_line.h"
#include "hotspot/hotspot_commands.h"
#include "network/ip_configuration.h"
#include "network/sharing.h"
#include "ui/wifi_reset.h"
#include "cmd_model.h"
#include "fuzz_input.h"

using namespace wavenest;
using namespace wavenest::fuzz;

namespace {

std::string Show(const std::vector<std::string>& words) {
    std::string shown;
    for (const std::string& word : words) shown += "[" + word + "]";
    return shown;
}

// `parameters` (what follows "cmd") runs one command with these redirections
// whose words are `expected`.
void RequireOneCommand(const std::string& parameters, const std::vector<std::string>& expected,
                       const std::vector<CmdRedirection>& redirections = {}) {
    const CmdReading reading = ReadCmdLine(parameters);
    Require(reading.understood, "cmd does more than run the command", reading.why + "\n" + parameters);
    Require(reading.commands.size() == 1, "cmd runs several commands", parameters);
    const CmdCommand& command = reading.commands.front();
    Require(command.redirections.size() == redirections.size(), "other redirections", parameters);
    for (std::size_t i = 0; i < redirections.size(); ++i)
        Require(command.redirections[i].operation == redirections[i].operation &&
                    Unquoted(command.redirections[i].target) == redirections[i].target,
                "another redirection", parameters);
    const std::vector<std::string> words = SplitArguments(command.text);
    Require(words == expected, "the tool gets other words", parameters + "\n" + Show(words) + "\n" + Show(expected));
}

// What a Windows file name may hold: no control characters, none of " < > | * ?.
std::string AsWindowsPath(std::string text) {
    std::erase_if(text, [](char c) {
        return static_cast<unsigned char>(c) < 0x20 || std::string_view("\"<>|*?").find(c) != std::string_view::npos;
    });
    return text;
}

std::string AfterCmd(const std::string& commandLine) {
    const ProgramAndRest split = SplitProgram(commandLine);
    Require(split.program == "cmd", "not started through cmd", commandLine);
    return split.rest;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const auto pieces = Pieces(Text(data + 1, size - 1), 3);
    switch (data[0] % 5) {
        case 0:
            if (const auto line = BuildCreateCommand(pieces[0], pieces[1]))
                RequireOneCommand(AfterCmd(*line), {"netsh", "wlan", "set", "hostednetwork", "mode=allow",
                                                    "ssid=" + pieces[0], "key=" + pieces[1]});
            break;
        case 1: {
            const std::string operation = data[0] & 8 ? "true" : "false";
            const std::string script = "C:\\Data Folder\\ics.vbs", answer = "C:\\Data Folder\\ics_out.txt";
            if (const auto parameters = SharingCommandParameters(script, answer, pieces[0], pieces[1], operation))
                RequireOneCommand(*parameters, {"cscript", script, pieces[0], pieces[1], operation},
                                  {{">", answer}});
            break;
        }
        case 2: {
            // Paths from the data folder, with a fixed connection name.
            const std::string script = AsWindowsPath(pieces[0]) + "ics.vbs";
            const std::string answer = AsWindowsPath(pieces[1]) + "ics_out.txt";
            if (const auto parameters = SharingCommandParameters(script, answer, "Ethernet", "Local Area Connection* 12",
                                                                 "true"))
                RequireOneCommand(*parameters, {"cscript", script, "Ethernet", "Local Area Connection* 12", "true"},
                                  {{">", answer}});
            if (const auto parameters = SharingScriptParameters(pieces[0], pieces[1], pieces[2]))
                Require(SplitArguments(*parameters) == std::vector<std::string>{pieces[0], pieces[1], pieces[2]},
                        "the script gets other words", *parameters);
            break;
        }
        case 3: {
            // The reset script is a batch file: it reads its arguments by cmd's rules.
            const std::string parameters = ResetScriptParameters(pieces[0]);
            if (parameters != "r ") {
                const std::vector<std::string> words = BatchArguments(parameters);
                Require(words.size() == 2 && words[0] == "r" && Unquoted(words[1]) == pieces[0],
                        "the reset script gets other words", parameters);
                Require(pieces[0].find_first_of("\"%!") == std::string::npos, "the reset script gets an expansion",
                        parameters);
            }
            break;
        }
        case 4: {
            const std::string guid = IsBracedGuid(pieces[1]) ? pieces[1] : "{8c1a5f2e-3b4d-4e6f-9a0b-1c2d3e4f5a6b}";
            const std::string backup = BackupFilePath(AsWindowsPath(pieces[0]), guid);
            RequireOneCommand(ExportParameters(guid, backup),
                              {"reg", "export", "HKEY_LOCAL_MACHINE\\" + InterfaceKeyPath(guid), backup, "/y"});
            RequireOneCommand(ImportParameters(backup), {"reg", "import", backup});
            break;
        }
    }
    return 0;
}
