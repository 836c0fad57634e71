; The Zorbit2 installer, made with makensis by scripts/make_release.py.
;
; It installs for the user who runs it, into a folder of the user's own, without administrator
; rights: the monitor keeps its settings beside itself and replaces its own programs when it
; updates, so the folder must stay writable for it. The release's values (versions, publisher,
; the folder it packs, the icon, the shipped definition files' dates, the name of its entry in
; the list of installed programs, which the winget manifest names too) come from
; release_defines.nsh, written by the same script.
;
; Silent use: setup.exe /S [/AUTOSTART=1|0] [/D=folder]; uninstall.exe /S keeps the settings.

Unicode true
Target amd64-unicode
SetCompressor /SOLID /FINAL lzma
RequestExecutionLevel user
ManifestDPIAware true

!include "release_defines.nsh"
; A release with a code-signing certificate signs the uninstaller before it is packed, and the
; installer once it is made.
!ifdef CODE_SIGNING_COMMAND
  !uninstfinalize `${CODE_SIGNING_COMMAND} "%1" "Odinstalace Zorbit2"` = 0
  !finalize `${CODE_SIGNING_COMMAND} "%1" "Instalace Zorbit2"` = 0
!endif
!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "nsDialogs.nsh"
!include "FileFunc.nsh"
!include "WordFunc.nsh"
!include "WinMessages.nsh"
!include "definitions_date.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT_CODE}"
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"
!define RUN_VALUE "Zorbit2"
!define BROWSER_EMULATION_KEY "Software\Microsoft\Internet Explorer\Main\FeatureControl\FEATURE_BROWSER_EMULATION"
; The monitor's main window, as the downloader finds it too.
!define MONITOR_CLASS "ZorbitForm"
!define MONITOR_CAPTION "Zorbit2"
; The monitor resolves its definition files against its working directory, which a command in
; the Run key cannot set; this shortcut in the installation folder can, and the shell opens it.
!define LOGON_SHORTCUT "Zorbit2.lnk"

Name "Zorbit2 ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Zorbit2"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "Zorbit2 ${VERSION}"

VIProductVersion "${VERSION}"
VIFileVersion "${VERSION}"
VIAddVersionKey /LANG=1029 "ProductName" "Zorbit2"
VIAddVersionKey /LANG=1029 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1029 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1029 "FileDescription" "Instalace programu Zorbit2 – monitor online teploměrů"
VIAddVersionKey /LANG=1029 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1029 "LegalCopyright" "${COPYRIGHT}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING

Var runAtLogon
Var runAtLogonBox

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
Page custom OptionsPage OptionsPageLeave
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_TEXT "Spustit Zorbit2"
!define MUI_FINISHPAGE_RUN_FUNCTION StartMonitor
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "Czech"

; --- a running monitor -----------------------------------------------------------------------

; Closes every running monitor as its user would, so that it saves its settings if it is set
; to; one that has not ended after ten seconds (a question box open, say) is ended.
!macro END_RUNNING_MONITORS prefix
Function ${prefix}EndRunningMonitors
  Push $0
  Push $1
  Push $2
  Push $3
  ${Do}
    FindWindow $0 "${MONITOR_CLASS}" "${MONITOR_CAPTION}"
    ${IfThen} $0 = 0 ${|} ${Break} ${|}
    System::Call "user32::GetWindowThreadProcessId(p r0, *i 0 r2)"
    ; SYNCHRONIZE | PROCESS_TERMINATE
    System::Call "kernel32::OpenProcess(i 0x00100001, i 0, i r2) p .r3"
    SendMessage $0 ${WM_CLOSE} 0 0 /TIMEOUT=2000
    ${If} $3 P<> 0
      System::Call "kernel32::WaitForSingleObject(p r3, i 10000) i .r1"
      ${If} $1 <> 0
        System::Call "kernel32::TerminateProcess(p r3, i 1)"
        System::Call "kernel32::WaitForSingleObject(p r3, i 5000)"
      ${EndIf}
      System::Call "kernel32::CloseHandle(p r3)"
    ${Else}
      ; Not ours to wait for: give it the time it would have had, then look again.
      Sleep 10000
      FindWindow $1 "${MONITOR_CLASS}" "${MONITOR_CAPTION}"
      ${IfThen} $1 = $0 ${|} ${Break} ${|}
    ${EndIf}
  ${Loop}
  Pop $3
  Pop $2
  Pop $1
  Pop $0
FunctionEnd
!macroend
!insertmacro END_RUNNING_MONITORS ""
!insertmacro END_RUNNING_MONITORS "un."

; Waits up to ten seconds for a program file to be free of a running program (a downloader
; still at its job, say), then asks to retry; cancelled, or silent, the run stops before
; anything is changed, so that no installation is left half replaced.
!macro PROGRAM_FILE_FREE prefix
Function ${prefix}ProgramFileFree
  Exch $0
  Push $1
  Push $2
  retry:
  StrCpy $2 0
  ${DoWhile} ${FileExists} "$0"
    ClearErrors
    FileOpen $1 "$0" a
    ${IfNot} ${Errors}
      FileClose $1
      ${Break}
    ${EndIf}
    IntOp $2 $2 + 1
    ${If} $2 > 40
      MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
          "Soubor $0 používá spuštěný program.$\nUkončete jej a zvolte Opakovat." \
          /SD IDCANCEL IDRETRY retry
      Abort "Soubor $0 používá spuštěný program."
    ${EndIf}
    Sleep 250
  ${Loop}
  Pop $2
  Pop $1
  Pop $0
FunctionEnd

Function ${prefix}ProgramFilesFree
  Push "$INSTDIR\zorbit2.exe"
  Call ${prefix}ProgramFileFree
  Push "$INSTDIR\gorlan.exe"
  Call ${prefix}ProgramFileFree
FunctionEnd
!macroend
!insertmacro PROGRAM_FILE_FREE ""
!insertmacro PROGRAM_FILE_FREE "un."

; --- the options page --------------------------------------------------------------------------

Function .onInit
  ; Off unless chosen; an upgrade keeps the user's earlier choice.
  StrCpy $runAtLogon 0
  ReadRegStr $0 HKCU "${RUN_KEY}" "${RUN_VALUE}"
  ${IfThen} $0 != "" ${|} StrCpy $runAtLogon 1 ${|}
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/AUTOSTART=" $1
  ${IfNot} ${Errors}
    ${If} $1 == "1"
      StrCpy $runAtLogon 1
    ${Else}
      StrCpy $runAtLogon 0
    ${EndIf}
  ${EndIf}
FunctionEnd

Function OptionsPage
  !insertmacro MUI_HEADER_TEXT "Možnosti" "Jak se má Zorbit2 spouštět."
  nsDialogs::Create 1018
  Pop $0
  ${NSD_CreateCheckbox} 0 0 100% 12u "&Spouštět Zorbit2 po přihlášení"
  Pop $runAtLogonBox
  ${If} $runAtLogon = 1
    ${NSD_Check} $runAtLogonBox
  ${EndIf}
  nsDialogs::Show
FunctionEnd

Function OptionsPageLeave
  ${NSD_GetState} $runAtLogonBox $0
  ${If} $0 = ${BST_CHECKED}
    StrCpy $runAtLogon 1
  ${Else}
    StrCpy $runAtLogon 0
  ${EndIf}
FunctionEnd

Function StartMonitor
  ; From its own folder: that is where it looks for its definition files.
  SetOutPath "$INSTDIR"
  Exec '"$INSTDIR\zorbit2.exe"'
FunctionEnd

; --- the definition files -------------------------------------------------------------------

; A definition file the user has updated from the data server since this release was made is
; newer than the shipped one and stays; any other is replaced.
!macro SHIP_DEFINITIONS file shippedDate
  Push "$INSTDIR\Data\${file}"
  Call DefinitionsDate
  Pop $0
  ${If} $0 <= ${shippedDate}
    File "${SOURCE_DIR}\Data\${file}"
  ${EndIf}
!macroend

; --- installation ---------------------------------------------------------------------------

Section
  SetShellVarContext current
  Call EndRunningMonitors
  Call ProgramFilesFree

  SetOutPath "$INSTDIR"
  File "${SOURCE_DIR}\zorbit2.exe"
  File "${SOURCE_DIR}\gorlan.exe"
  ; The downloader's settings hold the user's proxy: an upgrade keeps them.
  SetOverwrite off
  File "${SOURCE_DIR}\gorlan.ini"
  SetOverwrite on

  SetOutPath "$INSTDIR\Data"
  File "${SOURCE_DIR}\Data\index.html"
  File "${SOURCE_DIR}\Data\rejstrik.html"
  File "${SOURCE_DIR}\Data\gorlan.html"
  !insertmacro SHIP_DEFINITIONS "tpl.ini" ${TPL_DATE}
  !insertmacro SHIP_DEFINITIONS "pwc.ini" ${PWC_DATE}

  ; Shortcuts start in the folder they are made in.
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortCut "$SMPROGRAMS\Zorbit2.lnk" "$INSTDIR\zorbit2.exe" "" "$INSTDIR\zorbit2.exe" 0
  CreateShortCut "$INSTDIR\${LOGON_SHORTCUT}" "$INSTDIR\zorbit2.exe" "" "$INSTDIR\zorbit2.exe" 0

  ${If} $runAtLogon = 1
    WriteRegStr HKCU "${RUN_KEY}" "${RUN_VALUE}" \
        '"$SYSDIR\rundll32.exe" shell32.dll,ShellExec_RunDLL "$INSTDIR\${LOGON_SHORTCUT}"'
  ${Else}
    DeleteRegValue HKCU "${RUN_KEY}" "${RUN_VALUE}"
  ${EndIf}

  ; Left alone, the system's browser control shows the monitor's pane in its oldest document
  ; mode; 11001 is the newest engine the control has, whatever mode a page declares.
  WriteRegDWORD HKCU "${BROWSER_EMULATION_KEY}" "zorbit2.exe" 11001

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${DISPLAY_NAME}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\zorbit2.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

; --- uninstallation -------------------------------------------------------------------------

Section Uninstall
  SetShellVarContext current
  Call un.EndRunningMonitors
  Call un.ProgramFilesFree

  ; What the installer put there and what the programs make beside themselves: downloads of
  ; new versions, the old programs kept after an update, error records, backups, the companion
  ; tool and unfinished writes.
  Delete "$INSTDIR\zorbit2.exe"
  Delete "$INSTDIR\gorlan.exe"
  Delete "$INSTDIR\${LOGON_SHORTCUT}"
  Delete "$INSTDIR\zorbit2.new"
  Delete "$INSTDIR\zorbit2.new.sig"
  Delete "$INSTDIR\zorbit2.old"
  Delete "$INSTDIR\gorlan.new"
  Delete "$INSTDIR\gorlan.new.sig"
  Delete "$INSTDIR\gorlan.old"
  Delete "$INSTDIR\gorlan.err"
  Delete "$INSTDIR\Kelmar.exe"
  Delete "$INSTDIR\Kelmar.exe.sig"
  Delete "$INSTDIR\*.tmp"
  Delete "$INSTDIR\Data\index.html"
  Delete "$INSTDIR\Data\rejstrik.html"
  Delete "$INSTDIR\Data\gorlan.html"
  Delete "$INSTDIR\Data\tpl.ini"
  Delete "$INSTDIR\Data\pwc.ini"
  Delete "$INSTDIR\Data\tpl.old"
  Delete "$INSTDIR\Data\pwc.old"
  Delete "$INSTDIR\Data\*.swap"
  Delete "$INSTDIR\Data\*.tmp"

  MessageBox MB_YESNO|MB_ICONQUESTION \
      "Odstranit i vaše nastavení programů Zorbit2 a Gorlan (zorbit2.ini, gorlan.ini)?$\n$\nPonecháte-li je, použije je příští instalace." \
      /SD IDNO IDNO keepSettings
    Delete "$INSTDIR\zorbit2.ini"
    Delete "$INSTDIR\gorlan.ini"
  keepSettings:

  Delete "$INSTDIR\uninstall.exe"
  ; Only empty folders go: whatever else the user keeps there stays.
  RMDir "$INSTDIR\Data"
  RMDir "$INSTDIR"

  Delete "$SMPROGRAMS\Zorbit2.lnk"
  DeleteRegValue HKCU "${RUN_KEY}" "${RUN_VALUE}"
  ; The value only: other programs keep theirs in the same key.
  DeleteRegValue HKCU "${BROWSER_EMULATION_KEY}" "zorbit2.exe"
  ; Last: the entry's going is what tells that the uninstallation has ended.
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
