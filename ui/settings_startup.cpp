// The settings as the window loads them at start-up and saves them at exit,
// and the start-with-Windows check box.
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include <string>
#include <vector>

#include "app/constants.h"
#include "settings/settings_store.h"
#include "system/system_operations.h"
#include "ui/WavenestMain.h"
#include "language/language_table.h"
#include "language/text_rows.h"
#include "ui/window_text.h"

// The start-up sequence after the first picture: the autostart box, the
// language list, the connection list and the saved choice in it, and the
// version.
void WavenestFrame::LoadStartupState() {
    // The autostart box from the system's autostart entry.
    settingsPage->runAtStartupBox->SetValue(!wavenest::ReadAutostart().empty());
    // The language list.
    settingsPage->language->Clear();
    for (int row = wavenest::rowFirstLanguageName; row <= wavenest::rowLastLanguageName && !wavenest::Text(row).empty();
         ++row)
        settingsPage->language->Append(RowText(row));
    if (wavenest::currentLanguage >= 0 &&
        wavenest::currentLanguage < static_cast<int>(settingsPage->language->GetCount()))
        settingsPage->language->SetSelection(wavenest::currentLanguage);
    // The connection list, from the script's file.
    RunConnectionScript(50);
    LoadConnectionFile();
    FillSharedConnectionChoice();
    if (settings.savedConnection) {
        const int item = wavenest::DecodeSharedChoice(*settings.savedConnection, ConnectionChoiceItems());
        if (item >= 0) configurationPage->sharedConnection->SetSelection(item);
    }
    // The inspection enables "Remember" and may have done so while the
    // script ran.
    if (configurationPage->rememberBox->GetValue() && configurationPage->rememberBox->IsThisEnabled())
        configurationPage->startWithProgramBox->Enable();
    // The language's texts, and the version beside the status line.
    ApplyLanguage();
    statusBar->SetStatusText(wxString("v") + wavenest::programVersion, 1);
}

// Before the window is first shown, since reading them takes milliseconds:
// the saved settings (or the first-run defaults) and the language's texts.
// What is typed after the first picture is never replaced by them. The saved
// connection is chosen once the connection list is read.
void WavenestFrame::ApplySavedSettings() {
    if (wavenest::FileExists(files.SettingsFile()))
        LoadSettings();
    else
        ApplyDefaultSettings();
    ApplyLanguage();
}

void WavenestFrame::LoadSettings() {
    const wavenest::SettingsFileRead read = wavenest::LoadSettingsFile(files.SettingsFile());
    if (read.state != wavenest::SettingsFileState::loaded) {
        wavenest::currentLanguage = 0;
        return;
    }
    const wavenest::LoadedSettings& s = read.settings;
    if (s.networkName) configurationPage->networkName->ChangeValue(wxString::FromUTF8(*s.networkName));
    if (s.password) configurationPage->password->ChangeValue(wxString::FromUTF8(*s.password));
    if (s.sharedConnection) settings.savedConnection = *s.sharedConnection;
    if (s.remember) configurationPage->rememberBox->SetValue(*s.remember);
    if (s.startWithProgram) {
        configurationPage->startWithProgramBox->SetValue(*s.startWithProgram);
        if (*s.startWithProgram) settings.startHotspotWithProgram = true;
    }
    if (s.language) wavenest::currentLanguage = *s.language;
    if (s.updateCheck) {
        settingsPage->updateCheckBox->SetValue(*s.updateCheck);
        if (*s.updateCheck) settings.checkForUpdates = true;
    }
    if (s.keepActive) settingsPage->keepActiveBox->SetValue(*s.keepActive);
    if (s.autoRefresh) {
        settingsPage->autoRefreshBox->SetValue(*s.autoRefresh);
        settings.autoRefreshClients = *s.autoRefresh;
    }
}

void WavenestFrame::ApplyDefaultSettings() {
    configurationPage->networkName->ChangeValue(wavenest::defaultNetworkName);
    configurationPage->password->ChangeValue(wavenest::DefaultPassword());
    settings.savedConnection = wavenest::autoConnectionField;
    configurationPage->rememberBox->SetValue(true);
    configurationPage->startWithProgramBox->SetValue(false);
    settingsPage->updateCheckBox->SetValue(true);
    settingsPage->keepActiveBox->SetValue(true);
    settingsPage->autoRefreshBox->SetValue(true);
    settings.autoRefreshClients = true;
}

void WavenestFrame::SaveSettingsAtExit() {
    wavenest::SavedSettings s;
    if (configurationPage->rememberBox->GetValue()) {
        s.networkName = configurationPage->networkName->GetValue().utf8_string();
        s.password = configurationPage->password->GetValue().utf8_string();
        s.sharedConnection =
            wavenest::EncodeSharedChoice(ConnectionChoiceItems(), configurationPage->sharedConnection->GetSelection());
        s.remember = 1;
        s.startWithProgram = configurationPage->startWithProgramBox->GetValue() ? 1 : 0;
        s.updateCheck = settingsPage->updateCheckBox->GetValue() ? 1 : 0;
        s.keepActive = settingsPage->keepActiveBox->GetValue() ? 1 : 0;
        s.autoRefresh = settingsPage->autoRefreshBox->GetValue() ? 1 : 0;
    } else {
        // Name and password forgotten; the boxes recorded as on a first run.
        s.sharedConnection = wavenest::autoConnectionField;
        s.updateCheck = s.keepActive = s.autoRefresh = 1;
    }
    s.language = wavenest::currentLanguage;
    wavenest::SaveSettingsFile(files.SettingsFile(), s);
}

void WavenestFrame::OnRunAtStartupChecked(wxCommandEvent&) {
    if (!settingsPage->runAtStartupBox->GetValue()) {
        wavenest::DisableAutostart();
        return;
    }
    // What starts in every session, elevated, may be changed by the
    // administrators alone.
    const std::string program = wavenest::ExecutablePath();
    if (wavenest::ProgramWritableByOthers(files, program)) {
        settingsPage->runAtStartupBox->SetValue(false);
        ShowMessageBox(RowText(wavenest::rowFolderWritableByOthers), RowText(wavenest::rowError));
        return;
    }
    wavenest::EnableAutostart(program);
}
