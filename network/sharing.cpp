#include "network/sharing.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "app/constants.h"
#include "app/system_operations.h"

namespace wavenest {

namespace {

bool HasControlCharacter(const std::string& text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return true;
    return false;
}

// Every character the command interpreter treats specially outside quotes.
bool IsInterpreterSpecial(char c) {
    switch (c) {
        case '(': case ')': case '%': case '!': case '^': case '"': case '<': case '>': case '&': case '|':
            return true;
        default:
            return false;
    }
}

// A quoted argument as the command interpreter must see it. Inside double
// quotes the interpreter leaves & | < > ^ ( ) alone, so a plain quoted name
// is safe unless it holds what quotes cannot protect: a quote of its own
// (which would end the quoting), a percent sign (expanded even inside quotes)
// or an exclamation mark (expanded when delayed expansion is on). Such an
// argument is not quoted for the interpreter at all: every special character,
// its quotes included, is escaped with a caret, which the interpreter removes
// before the script host sees the argument.
std::string ForInterpreter(const std::string& quoted) {
    const std::string inner = quoted.substr(1, quoted.size() - 2);
    if (inner.find_first_of("\"%!") == std::string::npos) return quoted;
    std::string escaped;
    for (char c : quoted) {
        if (IsInterpreterSpecial(c)) escaped += '^';
        escaped += c;
    }
    return escaped;
}

std::filesystem::path PathOf(const std::string& utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

void RemoveFile(const std::string& path) {
    std::error_code ignored;
    std::filesystem::remove(PathOf(path), ignored);
}

std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in(PathOf(path), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

void RestoreRecordedSharing(SharingState& state, const std::optional<std::string>& recorded) {
    if (!recorded) return;
    state.sharedConnection = *recorded;
    state.sharingActive = true;
}

std::optional<std::string> QuoteScriptArgument(const std::string& text) {
    if (HasControlCharacter(text)) return std::nullopt;
    std::string quoted = "\"";
    std::size_t backslashes = 0;
    for (char c : text) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        // Backslashes before a quote are doubled and the quote escaped; others stay as they are.
        quoted.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
        backslashes = 0;
        quoted += c;
    }
    // Before the closing quote they are doubled so that it stays a closing quote.
    quoted.append(backslashes * 2, '\\');
    return quoted + '"';
}

std::optional<std::string> SharingCommandParameters(const std::string& scriptPath, const std::string& answerPath,
                                                    const std::string& publicName, const std::string& privateName,
                                                    const std::string& operation) {
    for (const std::string* path : {&scriptPath, &answerPath})
        if (path->find('"') != std::string::npos || HasControlCharacter(*path)) return std::nullopt;
    const auto publicArgument = QuoteScriptArgument(publicName);
    const auto privateArgument = QuoteScriptArgument(privateName);
    if (!publicArgument || !privateArgument || (operation != "true" && operation != "false")) return std::nullopt;
    return "/c cscript \"" + scriptPath + "\" " + ForInterpreter(*publicArgument) + " " +
           ForInterpreter(*privateArgument) + " " + operation + ">\"" + answerPath + "\"";
}

std::optional<std::string> SharingScriptParameters(const std::string& publicName, const std::string& privateName,
                                                   const std::string& operation) {
    const auto publicArgument = QuoteScriptArgument(publicName);
    const auto privateArgument = QuoteScriptArgument(privateName);
    const auto operationArgument = QuoteScriptArgument(operation);
    if (!publicArgument || !privateArgument || !operationArgument) return std::nullopt;
    return *publicArgument + " " + *privateArgument + " " + *operationArgument;
}

bool SharingAnswerSucceeded(const std::string& answer) {
    return answer.find(sharingSuccessText) != std::string::npos;
}

int RunSharingScript(const std::string& dataFolder, const std::string& publicName, const std::string& privateName,
                     const std::string& operation, const WaitingRun& run) {
    const std::string scriptPath = dataFolder + sharingScriptName;
    const std::string answerPath = dataFolder + sharingOutputName;
    // An answer left by an earlier run would report its success for this one.
    RemoveFile(answerPath);
    if (!FileExists(scriptPath)) return 0;
    const auto parameters = SharingCommandParameters(scriptPath, answerPath, publicName, privateName, operation);
    if (!parameters || !run) return 0;
    run("open", "cmd", *parameters, "", 10);
    const auto answer = ReadFile(answerPath);
    return answer && SharingAnswerSucceeded(*answer) ? 1 : 0;
}

void PrepareSharing(SharingState& state, const std::string& chosenConnection, const std::string& hostedConnectionName,
                    const SharingScript& script, const SharingProgress& progress) {
    state.chosenConnection = chosenConnection;
    const std::string previous = state.sharedConnection;
    if (state.sharingActive && state.sharedConnection != state.chosenConnection) {
        if (progress) progress(rowDisablingSharing);
        if (script && script(state.sharedConnection, hostedConnectionName, "false") == 1) {
            state.sharedConnection = state.chosenConnection;
            state.sharingActive = false;
            DeleteRegistryValue(productKey, valueSharedConnection);
        }
    }
    state.shareOnStart = !state.chosenConnection.empty() && state.chosenConnection != previous;
}

void ApplySharing(SharingState& state, const std::string& hostedConnectionName, const SharingScript& script,
                  const SharingProgress& progress) {
    if (state.shareOnStart) {
        if (progress) progress(rowApplyingSharing);
        if (script && script(state.chosenConnection, hostedConnectionName, "true") == 1) {
            state.sharedConnection = state.chosenConnection;
            state.sharingActive = true;
            WriteRegistryString(productKey, valueSharedConnection, state.chosenConnection);
        }
    }
    if (progress) progress(rowActivatingWifi);
}

ExitSharingPlan PlanSharingAtExit(const SharingState& state, bool keepActive, bool hotspotRunning) {
    if (keepActive && (hotspotRunning || !state.sharingActive)) return {};
    return {hotspotRunning, state.sharingActive};
}

void RemoveSharingAtExit(const SharingState& state, const std::string& dataFolder,
                         const std::string& hostedConnectionName) {
    const std::string scriptPath = dataFolder + sharingScriptName;
    const auto parameters = SharingScriptParameters(state.sharedConnection, hostedConnectionName, "false");
    if (parameters && FileExists(scriptPath)) RunDetached("open", scriptPath, *parameters, "");
    // Whether or not the script could start: the next run counts sharing as removed.
    DeleteRegistryValue(productKey, valueSharedConnection);
}

}  // namespace wavenest
