// The checks at the start of a hotspot start, shown in the status line, and
// the connection the choice's selection stands for.
#include <wx/choice.h>
#include <wx/textctrl.h>

#include <string>

#include "ui/WavenestMain.h"
#include "hotspot/input_validation.h"
#include "ui/window_text.h"

// True when the start may go on. A failure leaves the window as it was but
// for the status line, which shows the first failing check in red.
std::optional<wavenest::CheckedHotspotInputs> WavenestFrame::CheckStartInputs() {
    ShowStatus(wavenest::rowValidating, wavenest::StatusKind::progress);
    // Read once: the start waits for scripts with the window answering, and
    // what is typed meanwhile must not replace the texts checked here.
    wavenest::CheckedHotspotInputs inputs{configurationPage->networkName->GetValue().utf8_string(),
                                          configurationPage->password->GetValue().utf8_string()};
    const wavenest::StartValidation result =
        wavenest::ValidateStartInputs(inputs.ssid, inputs.key, configurationPage->sharedConnection->GetSelection());
    if (result.passed) return inputs;
    ShowStatus(result.shownRow, result.shownKind, result.statusRow, result.statusKind);
    return std::nullopt;
}

std::string WavenestFrame::SharedConnectionName() const {
    return wavenest::SharedConnectionNameFor(
        ConnectionChoiceItems(), configurationPage->sharedConnection->GetSelection(), network.connectionTable);
}
