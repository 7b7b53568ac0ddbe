#pragma once
// Internet Connection Sharing: the connection chosen at Start becomes the
// public side and the hosted network's connection the private side, through
// the sharing script "ics.vbs" the program writes to its data folder. What is
// shared is recorded in the registry value "SharedConnection" under productKey
// so that a later run knows it.
//
// The decisions live here over an injected script runner and progress
// display, so that they test without a window; the window supplies both.
#include <functional>
#include <optional>
#include <string>

#include "settings/working_files.h"
#include "language/text_rows.h"

namespace wavenest {

inline constexpr const char* sharingSuccessText = "Shared_successfully.";

struct SharingState {
    std::string chosenConnection;  // decided at the last Start; empty: share nothing
    std::string sharedConnection;  // recorded as shared (shown by the details window)
    bool sharingActive = false;    // sharing recorded as applied
    bool shareOnStart = true;      // the step after the first start applies sharing
};

// Start-up: a "SharedConnection" value read from the registry (absent: none)
// means that connection is still shared.
void RestoreRecordedSharing(SharingState& state, const std::optional<std::string>& recorded);

// ---- Running the script ----------------------------------------------------

// The console script host, started directly: no command interpreter reads
// the names or the paths, so nothing in them can change what runs.
inline constexpr const char* sharingScriptHost = "cscript";
// No logo in the answer, and the VBScript engine by name, not by the file's
// association (which the user's own class registrations can change).
inline constexpr const char* scriptHostOptions = "//Nologo //E:vbscript";

// One argument for the script host, quoted by the C runtime's rules. None for
// a text holding a control character, which no command line carries intact.
std::optional<std::string> QuoteScriptArgument(const std::string& text);

// The console host's parameters:
// //Nologo //E:vbscript "<script>" "<public>" "<private>" <operation>.
// None when a text holds a control character or the operation is neither
// "true" nor "false".
std::optional<std::string> SharingHostParameters(const std::string& scriptPath, const std::string& publicName,
                                                 const std::string& privateName, const std::string& operation);

// True when some line of the answer holds "Shared_successfully.".
bool SharingAnswerSucceeded(const std::string& answer);

// RunAndWaitWithOutput's shape (program, parameters, output file, pause in ms).
using WaitingRun = std::function<int(const std::string&, const std::string&, const std::string&, int)>;

// Runs the script in `dataFolder` (which ends with a separator) under the
// console host, its standard output written to the answer file, and waits for
// it: 1 when its answer file reports success, 0 otherwise. The answer file of
// an earlier run is removed first, so that only this run's answer counts.
// Nothing runs, and nothing is read, unless the folder and the file pass the
// protected folder's check.
int RunSharingScript(const std::string& dataFolder, const std::string& publicName, const std::string& privateName,
                     const std::string& operation, const WaitingRun& run);

// ---- The moments sharing is touched ----------------------------------------

// (public name, private name, "true" or "false") -> 1 success, 0 failure.
using SharingScript = std::function<int(const std::string&, const std::string&, const std::string&)>;
// Shows a status row in black before a slow step.
using SharingProgress = std::function<void(int row)>;

// At Start, after the inputs passed their checks: records the chosen
// connection, removes the sharing of a previously shared connection that is no
// longer wanted, and decides whether sharing is applied after the first start.
void PrepareSharing(SharingState& state, const std::string& chosenConnection, const std::string& hostedConnectionName,
                    const SharingScript& script, const SharingProgress& progress);

// After the hotspot's first start: shares the chosen connection when
// PrepareSharing asked for it, and records it on success.
void ApplySharing(SharingState& state, const std::string& hostedConnectionName, const SharingScript& script,
                  const SharingProgress& progress);

// At exit. keepActive: "Keep hotspot active when exit" is ticked.
struct ExitSharingPlan {
    bool stopHotspot = false;
    bool removeSharing = false;
};
ExitSharingPlan PlanSharingAtExit(const SharingState& state, bool keepActive, bool hotspotRunning);

// Starts the script to remove the sharing under the console host (without
// waiting: the program is ending), when the folder and the script pass the
// check, and deletes the record whether or not the script could start.
void RemoveSharingAtExit(const SharingState& state, const std::string& dataFolder,
                         const std::string& hostedConnectionName);

}  // namespace wavenest
