#include "network/sharing.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "app/constants.h"
#include "system/system_operations.h"
#include "app/utf8_path.h"
#include "app/windows_command_line.h"

namespace wavenest {

namespace {

void RemoveFile(const std::string& path) {
    std::error_code ignored;
    std::filesystem::remove(PathFromUtf8(path), ignored);
}

std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in = OpenToRead(path);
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
    return QuoteArgument(text);
}

std::optional<std::string> SharingHostParameters(const std::string& scriptPath, const std::string& publicName,
                                                 const std::string& privateName, const std::string& operation) {
    const auto script = QuoteScriptArgument(scriptPath);
    const auto publicArgument = QuoteScriptArgument(publicName);
    const auto privateArgument = QuoteScriptArgument(privateName);
    if (!script || !publicArgument || !privateArgument || (operation != "true" && operation != "false"))
        return std::nullopt;
    return std::string(scriptHostOptions) + " " + *script + " " + *publicArgument + " " + *privateArgument + " " +
           operation;
}

bool SharingAnswerSucceeded(const std::string& answer) {
    return answer.find(sharingSuccessText) != std::string::npos;
}

int RunSharingScript(const std::string& dataFolder, const std::string& publicName, const std::string& privateName,
                     const std::string& operation, const WaitingRun& run) {
    const std::string scriptPath = dataFolder + sharingScriptName;
    const std::string answerPath = dataFolder + sharingOutputName;
    // An answer left by an earlier run would report its success for this one.
    if (!IsProtectedFolder(dataFolder)) return 0;
    RemoveFile(answerPath);
    if (!IsProtectedFile(scriptPath)) return 0;
    const auto parameters = SharingHostParameters(scriptPath, publicName, privateName, operation);
    if (!parameters || !run) return 0;
    run(sharingScriptHost, *parameters, answerPath, 10);
    if (!IsProtectedFolder(dataFolder) || !IsProtectedFile(answerPath)) return 0;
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
    const auto parameters = SharingHostParameters(scriptPath, state.sharedConnection, hostedConnectionName, "false");
    if (parameters && IsProtectedFolder(dataFolder) && IsProtectedFile(scriptPath))
        StartSystemTool(sharingScriptHost, *parameters, dataFolder);
    // Whether or not the script could start: the next run counts sharing as removed.
    DeleteRegistryValue(productKey, valueSharedConnection);
}

}  // namespace wavenest
