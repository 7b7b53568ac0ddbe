// The command lines built from texts the program does not control (network
// name and password, connection names, paths): each is refused or reaches the
// tool as exactly the intended words; where the command interpreter reads a
// line (after cmd_model.h) it does nothing but start that one tool.
#include "app/windows_command_line.h"
#include "hotspot/hotspot_commands.h"
#include "network/ip_configuration.h"
#include "network/sharing.h"
#include "settings/working_files.h"
#include "network/wifi_reset.h"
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

// `parameters` (what follows "cmd") runs one command whose words, read by
// `split`, are `expected`.
template <typename Split>
void RequireOneCommand(const std::string& parameters, const std::vector<std::string>& expected, Split split,
                       const CmdVariables& variables = {}) {
    const CmdReading reading = ReadCmdLine(parameters, variables);
    Require(reading.understood, "cmd does more than run the command", reading.why + "\n" + parameters);
    Require(reading.commands.size() == 1 && reading.commands.front().redirections.empty(),
            "cmd runs several commands or redirects", parameters);
    const std::vector<std::string> words = split(reading.commands.front().text);
    Require(words == expected, "the tool gets other words", parameters + "\n" + Show(words) + "\n" + Show(expected));
}

// A tool started directly gets these words by the C runtime's rules.
void RequireWords(const std::string& parameters, const std::vector<std::string>& expected) {
    const std::vector<std::string> words = SplitArguments(parameters);
    Require(words == expected, "the tool gets other words", parameters + "\n" + Show(words) + "\n" + Show(expected));
}

// What a Windows file name may hold: no control characters, none of " < > | * ?.
std::string AsWindowsPath(std::string text) {
    std::erase_if(text, [](char c) {
        return static_cast<unsigned char>(c) < 0x20 || std::string_view("\"<>|*?").find(c) != std::string_view::npos;
    });
    return text;
}

// Every fixed line that goes through cmd is read as the commands it means.
void RequireFixedLinesPlain() {
    for (const CommandList& list : {InspectionSequence(), StopSequence(), ClientRefreshSequence(),
                                    ServiceStartSequence(), ServiceStopSequence()}) {
        for (const QueuedCommand& entry : list) {
            const ProgramAndRest split = SplitProgram(entry.commandLine);
            if (split.program != "cmd") continue;
            const CmdReading reading = ReadCmdLine(split.rest);
            Require(reading.understood, "a fixed line is not plain", reading.why + "\n" + entry.commandLine);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool fixedLinesChecked = (RequireFixedLinesPlain(), true);
    static_cast<void>(fixedLinesChecked);
    if (size == 0) return 0;
    const auto pieces = Pieces(Text(data + 1, size - 1), 3);
    switch (data[0] % 5) {
        case 0:
            // Any value without a control character is one argument, as given.
            if (!HasControlCharacter(pieces[0]) && !HasControlCharacter(pieces[1]))
                RequireWords(QuoteArgument(pieces[0]) + " " + QuoteArgument(pieces[1]), {pieces[0], pieces[1]});
            break;
        case 1: {
            const std::string operation = data[0] & 8 ? "true" : "false";
            const std::string script = AsWindowsPath(pieces[2]) + "ics.vbs";
            if (const auto parameters = SharingHostParameters(script, pieces[0], pieces[1], operation))
                RequireWords(*parameters, {script, pieces[0], pieces[1], operation});
            break;
        }
        case 2:
            if (const auto parameters = SharingScriptParameters(pieces[0], pieces[1], pieces[2]))
                RequireWords(*parameters, {pieces[0], pieces[1], pieces[2]});
            break;
        case 3: {
            // The reset script is a batch file: cmd reads its line, with the
            // script's path in its variable, the script its arguments by cmd's rules.
            const std::string script = AsWindowsPath(pieces[1]) + "\\" + resetScriptName;
            const ResetScriptRun run = ResetScriptRunFor(script, pieces[0]);
            Require(run.file == "cmd" && run.directory.empty() && run.scriptPath == script,
                    "the reset script without cmd, outside the system folder or with another path");
            const std::string parameters = ResetScriptParameters(pieces[0]);
            std::vector<std::string> expected = {"\"" + script + "\"", "r"};
            if (parameters != "r ") expected.push_back("\"" + pieces[0] + "\"");
            RequireOneCommand(run.parameters, expected, BatchArguments, {{resetScriptVariable, script}});
            break;
        }
        case 4: {
            const std::string guid = IsBracedGuid(pieces[1]) ? pieces[1] : "{8c1a5f2e-3b4d-4e6f-9a0b-1c2d3e4f5a6b}";
            const std::string backup = BackupFilePath(AsWindowsPath(pieces[0]), guid);
            RequireWords(ExportParameters(guid, backup),
                         {"export", "HKEY_LOCAL_MACHINE\\" + InterfaceKeyPath(guid), backup, "/y"});
            RequireWords(ImportParameters(backup), {"import", backup});
            break;
        }
    }
    return 0;
}
