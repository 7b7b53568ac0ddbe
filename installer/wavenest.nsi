; The Windows setup program: installs wavenest.exe and its resources\ folder
; for all users, registers the uninstaller, and keeps what the program itself
; writes beside its executable (the saved settings and the driver report).
;
; scripts/build-windows compiles it with makensis and these defines:
;   VERSION      the program's version, "2.9.5"
;   PUBLISHER    the developer's name, the build setting the About page shows
;   FILES        an include with the macros InstallFiles and UninstallFiles,
;                written from the same staged folder the portable zip is made of
;   NAMES        an include with the program's own names (file, registry and
;                single-instance names), taken from its sources as APP_...
;   ICON         the program's icon
;   LICENSE      (only when the project has one) the text for the licence page
;   OUTFILE      the setup program to write
; The program is 64-bit only, and so is its setup program: it writes the 64-bit
; Program Files folder and registry without redirection.
Target amd64-unicode
ManifestDPIAware true
RequestExecutionLevel admin
SetCompressor /SOLID lzma

!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "FileFunc.nsh"
!include "WinMessages.nsh"
!include "${NAMES}"
!include "${FILES}"

!define PRODUCT "${APP_productWord}"
!define EXE "wavenest.exe"
!define UNINSTALLER "uninstall.exe"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"
; How long a running copy gets to save its settings and end after being asked
; to close, in steps of 250 ms.
!define CLOSE_WAIT_STEPS 120
!define CLOSE_ASK_AGAIN_STEPS 16
!define SYNCHRONIZE 0x00100000
!define READ_CONTROL 0x00020000
; The security API's numbers: SE_OBJECT_TYPE, SECURITY_INFORMATION,
; WELL_KNOWN_SID_TYPE and the SDDL revision.
!define SE_FILE_OBJECT 1
!define SE_KERNEL_OBJECT 6
!define OWNER_SECURITY_INFORMATION 0x1
!define DACL_SECURITY_INFORMATION 0x4
!define PROTECTED_DACL_SECURITY_INFORMATION 0x80000000
!define WinLocalSystemSid 22
!define WinBuiltinAdministratorsSid 26
!define SDDL_REVISION_1 1
; The program's folder: owned by the administrators, changed by them and
; SYSTEM only, read and run by the users; nothing inherited from the folder
; above (under C:\ or on a data drive any signed-in user may change what is
; made there), and all of it passed on to what is in the folder.
!define PROGRAM_FOLDER_SECURITY "O:BAD:PAI(A;OICI;FA;;;BA)(A;OICI;FA;;;SY)(A;OICI;0x1200a9;;;BU)"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES\${PRODUCT}"
BrandingText "${PRODUCT} ${VERSION}"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1033 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1033 "FileDescription" "${PRODUCT} setup"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "${PUBLISHER}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_COMPONENTSPAGE_NODESC
!define MUI_FINISHPAGE_RUN "$INSTDIR\${EXE}"

!insertmacro MUI_PAGE_WELCOME
!ifdef LICENSE
  !insertmacro MUI_PAGE_LICENSE "${LICENSE}"
!endif
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; The program's five languages; the one matching the system's is chosen at
; start, English otherwise.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Romanian"
!insertmacro MUI_LANGUAGE "French"
!insertmacro MUI_LANGUAGE "Polish"
!insertmacro MUI_LANGUAGE "Vietnamese"
!include "languages.nsh"

; ---------------------------------------------------------------------------
; A running copy holds the single-instance semaphore; its main window carries
; a window property a second copy finds it by. It is asked to close as the
; user would close it, so it saves its settings and stops its hotspot.
!macro RunningCopyFunctions un
Function ${un}IsRunning  ; pushes 1 when a copy runs, else 0
  Push $0
  Push $1
  Push $2
  Push $3
  System::Call 'kernel32::OpenSemaphoreW(i ${SYNCHRONIZE}|${READ_CONTROL}, i 0, w "${APP_semaphoreName}") p .r0 ?e'
  Pop $1
  StrCpy $3 0
  ${If} $0 P<> 0
    ; A copy's own semaphore is owned by the Administrators group (or SYSTEM);
    ; one that any other process made first under the name is a squatter's,
    ; and no copy runs because of it.
    System::Call 'advapi32::GetSecurityInfo(p r0, i ${SE_KERNEL_OBJECT}, i ${OWNER_SECURITY_INFORMATION}, *p .r2, p 0, p 0, p 0, *p .r1) i .r3'
    ${If} $3 = 0
      System::Call 'advapi32::IsWellKnownSid(p r2, i ${WinBuiltinAdministratorsSid}) i .r3'
      ${If} $3 = 0
        System::Call 'advapi32::IsWellKnownSid(p r2, i ${WinLocalSystemSid}) i .r3'
      ${EndIf}
      System::Call 'kernel32::LocalFree(p r1)'
    ${Else}
      StrCpy $3 0
    ${EndIf}
    System::Call 'kernel32::CloseHandle(p r0)'
  ${EndIf}
  ; Closed to this elevated setup program: a copy's own would open, so it is
  ; a squatter's too.
  ${If} $3 <> 0
    StrCpy $0 1
  ${Else}
    StrCpy $0 0
  ${EndIf}
  Pop $3
  Pop $2
  Pop $1
  Exch $0
FunctionEnd

Function ${un}AskRunningCopyToClose
  Push $0
  Push $1
  StrCpy $0 0
  ${Do}
    System::Call 'user32::FindWindowExW(p 0, p r0, p 0, p 0) p .r0'
    ${If} $0 P= 0
      ${Break}
    ${EndIf}
    System::Call 'user32::GetPropW(p r0, w "${APP_windowMark}") p .r1'
    ${If} $1 P<> 0
      System::Call 'user32::PostMessageW(p r0, i ${WM_CLOSE}, p 0, p 0)'
    ${EndIf}
  ${Loop}
  Pop $1
  Pop $0
FunctionEnd

; Returns only when no copy runs (any more); otherwise ends the setup program
; (exit status 2) when the user declines or the copy does not end.
Function ${un}CloseRunningCopy
  Push $0
  Push $1
  Call ${un}IsRunning
  Pop $0
  ${If} $0 = 1
    MessageBox MB_YESNO|MB_ICONQUESTION "$(CloseRunningCopy)" /SD IDYES IDYES close
    SetErrorLevel 2
    Quit
  close:
    Call ${un}AskRunningCopyToClose
    StrCpy $1 0
    ${Do}
      Call ${un}IsRunning
      Pop $0
      ${If} $0 = 0
      ${OrIf} $1 >= ${CLOSE_WAIT_STEPS}
        ${Break}
      ${EndIf}
      Sleep 250
      IntOp $1 $1 + 1
      ; A copy still busy starting up may not act on the first request.
      IntOp $0 $1 % ${CLOSE_ASK_AGAIN_STEPS}
      ${If} $0 = 0
        Call ${un}AskRunningCopyToClose
      ${EndIf}
    ${Loop}
    ${If} $0 = 1
      MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(RunningCopyStays)" /SD IDCANCEL IDRETRY close
      SetErrorLevel 2
      Quit
    ${EndIf}
  ${EndIf}
  Pop $1
  Pop $0
FunctionEnd
!macroend
!insertmacro RunningCopyFunctions ""
!insertmacro RunningCopyFunctions "un."

; ---------------------------------------------------------------------------
Function .onInit
  ; An earlier installation elsewhere is updated where it is, unless the
  ; user named a folder (/D=).
  ${If} $INSTDIR == "$PROGRAMFILES\${PRODUCT}"
    ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $0 != ""
      StrCpy $INSTDIR $0
    ${EndIf}
  ${EndIf}
FunctionEnd

; The program runs elevated from its folder, and so does what "Run on
; Windows Startup" starts in every session: only administrators may change
; the folder. Under Program Files it is so already (and stays as Windows set
; it); anywhere else (/D=, or another folder chosen) the folder gets the
; program folder's access list, or the setup program stops.
Function SecureProgramFolder
  Push $0
  Push $1
  Push $2
  Push $3
  Push $4
  Push $5
  StrLen $0 "$PROGRAMFILES\"
  StrCpy $1 "$INSTDIR" $0
  ${If} $1 != "$PROGRAMFILES\"
    CreateDirectory "$INSTDIR"
    System::Call 'advapi32::ConvertStringSecurityDescriptorToSecurityDescriptorW(w "${PROGRAM_FOLDER_SECURITY}", i ${SDDL_REVISION_1}, *p .r0, p 0) i .r3'
    ${If} $3 <> 0
      System::Call 'advapi32::GetSecurityDescriptorOwner(p r0, *p .r1, *i .r4) i .r3'
      ${If} $3 <> 0
        System::Call 'advapi32::GetSecurityDescriptorDacl(p r0, *i .r4, *p .r2, *i .r5) i .r3'
      ${EndIf}
      ${If} $3 <> 0
        System::Call 'advapi32::SetNamedSecurityInfoW(w "$INSTDIR", i ${SE_FILE_OBJECT}, i ${OWNER_SECURITY_INFORMATION}|${DACL_SECURITY_INFORMATION}|${PROTECTED_DACL_SECURITY_INFORMATION}, p r1, p 0, p r2, p 0) i .r3'
        ${If} $3 = 0
          StrCpy $3 1
        ${Else}
          StrCpy $3 0
        ${EndIf}
      ${EndIf}
      System::Call 'kernel32::LocalFree(p r0)'
    ${EndIf}
    ${If} $3 = 0
      MessageBox MB_OK|MB_ICONSTOP "$(FolderNotSecured)" /SD IDOK
      SetErrorLevel 2
      Quit
    ${EndIf}
  ${EndIf}
  Pop $5
  Pop $4
  Pop $3
  Pop $2
  Pop $1
  Pop $0
FunctionEnd

Section "${PRODUCT}" SectionProgram
  SectionIn RO
  Call CloseRunningCopy
  Call SecureProgramFolder
  SetShellVarContext all
  ; Only the program's own files are written: "settings.dat" and
  ; "wlan_info.txt" beside them stay as the earlier version left them.
  !insertmacro InstallFiles
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$\"$INSTDIR\${EXE}$\",0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" "$\"$INSTDIR\${UNINSTALLER}$\""
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" "$\"$INSTDIR\${UNINSTALLER}$\" /S"
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "$(StartMenuShortcut)" SectionStartMenu
  SetShellVarContext all
  CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\${EXE}"
SectionEnd

Section /o "$(DesktopShortcut)" SectionDesktop
  SetShellVarContext all
  CreateShortcut "$DESKTOP\${PRODUCT}.lnk" "$INSTDIR\${EXE}"
SectionEnd

; ---------------------------------------------------------------------------
Section "Uninstall"
  Call un.CloseRunningCopy

  SetShellVarContext all
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  Delete "$DESKTOP\${PRODUCT}.lnk"
  !insertmacro UninstallFiles
  Delete "$INSTDIR\${UNINSTALLER}"

  ; "Run on Windows Startup" would otherwise start a program that is gone.
  DeleteRegValue HKLM "${APP_runKey}" "${APP_runValueName}"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"

  ; "/RemoveSettings" answers the question beforehand (a silent uninstall
  ; keeps the settings otherwise).
  ${un.GetParameters} $0
  ClearErrors
  ${un.GetOptions} $0 "/RemoveSettings" $1
  ${If} ${Errors}
    MessageBox MB_YESNO|MB_ICONQUESTION|MB_DEFBUTTON2 "$(RemoveSettings)" /SD IDNO IDNO keep
  ${EndIf}
  Call un.RemoveSettings
  keep:
  ; Only when empty: the kept settings, or files the user put there, stay.
  RMDir "$INSTDIR"
SectionEnd

; The account signed in to this session's desktop and the account the
; uninstaller runs as, each as DOMAIN\user: the same after the user's own
; elevation, another one when an administrator elevated it over the user's
; shoulder. (The session and the information classes as the Remote Desktop
; Services API numbers them; NameSamCompatible as the security API does.)
!define WTS_CURRENT_SESSION -1
!define WTSUserName 5
!define WTSDomainName 7
!define NameSamCompatible 2

!macro QuerySession CLASS OUT
  StrCpy ${OUT} ""
  System::Call 'wtsapi32::WTSQuerySessionInformationW(p 0, i ${WTS_CURRENT_SESSION}, i ${CLASS}, *p .r8, *i .r9) i .r9'
  ${If} $9 <> 0
    System::Call 'kernel32::lstrcpynW(w .s, p r8, i ${NSIS_MAX_STRLEN})'
    Pop ${OUT}
    System::Call 'wtsapi32::WTSFreeMemory(p r8)'
  ${EndIf}
!macroend

Function un.RunsAsSessionUser  ; pushes 1 when both are known and the same, else 0
  Push $0
  Push $1
  Push $2
  Push $8
  Push $9
  !insertmacro QuerySession ${WTSDomainName} $0
  !insertmacro QuerySession ${WTSUserName} $1
  System::Call 'secur32::GetUserNameExW(i ${NameSamCompatible}, w .r2, *i ${NSIS_MAX_STRLEN}) i .r9'
  ${If} $9 = 0
    StrCpy $2 ""
  ${EndIf}
  ${If} $1 != ""
  ${AndIf} "$0\$1" == $2
    StrCpy $0 1
  ${Else}
    StrCpy $0 0
  ${EndIf}
  Pop $9
  Pop $8
  Pop $2
  Pop $1
  Exch $0
FunctionEnd

; The settings beside the program, the program's registry values and the
; working files in the user's application data. The adapter's address backup
; stays while the fixed address it undoes is still applied: it is the only
; copy of the adapter's own configuration.
Function un.RemoveSettings
  Delete "$INSTDIR\${APP_settingsFileName}"
  Delete "$INSTDIR\${APP_wlanInfoFileName}"

  ; The key is the program's own: every value in it goes, whichever version
  ; wrote it, but for the fixed address's two while that address is applied.
  ReadRegStr $0 HKLM "${APP_productKey}" "${APP_valueSelfAssignIPAddress}"
  ${If} $0 != "1"
    DeleteRegKey HKLM "${APP_productKey}"
  ${Else}
    StrCpy $1 0
    ${Do}
      ClearErrors
      EnumRegValue $2 HKLM "${APP_productKey}" $1
      ${If} ${Errors}
      ${OrIf} $2 == ""
        ${Break}
      ${EndIf}
      ${If} $2 == "${APP_valueSelfAssignIPAddress}"
      ${OrIf} $2 == "${APP_valueBackupTcpipHostedNetwork}"
        IntOp $1 $1 + 1
      ${Else}
        ; The next value moves into this index, unless this one stays.
        ClearErrors
        DeleteRegValue HKLM "${APP_productKey}" $2
        ${If} ${Errors}
          IntOp $1 $1 + 1
        ${EndIf}
      ${EndIf}
    ${Loop}
  ${EndIf}

  ; The working files are in the application data of the account that ran
  ; the program. Only when the uninstaller runs as the account signed in here
  ; is "current" that user; elevated by another account it would be that
  ; account's, so nobody's are touched then, nor when the system cannot say.
  Call un.RunsAsSessionUser
  Pop $1
  ${If} $1 = 1
    SetShellVarContext current
    !define DATA "$APPDATA\${APP_productWord}"
    Delete "${DATA}\${APP_connectionListName}"
    Delete "${DATA}\${APP_connectionScriptName}"
    Delete "${DATA}\${APP_sharingScriptName}"
    Delete "${DATA}\${APP_sharingOutputName}"
    ${If} $0 != "1"
      Delete "${DATA}\${APP_backupFilePrefix}*${APP_backupFileSuffix}"
    ${EndIf}
    RMDir "${DATA}"
    !undef DATA
  ${EndIf}
FunctionEnd
