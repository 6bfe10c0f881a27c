; Quorvel's installer: per user, no administrator rights, a 64-bit program.
; Built by tools/installer/make-installer.sh (makensis -DVERSION=... -DSTAGE=... -DOUTFILE=...),
; which tools/package.sh and the installer test call.
;
; Command line (besides NSIS's own /S and /D=folder):
;   setup:      /LIB=path\dgtebdll64.dll  copy this e-board library beside quorvel.exe
;               (also /LIB="path" and, as launchers that quote each argument pass it,
;               "/LIB=path"); silently, a path with no file there installs nothing and
;               ends with exit code 2
;   uninstall:  /REMOVESETTINGS           remove the presets and window position too
;
; Installs into %LOCALAPPDATA%\Programs\Quorvel, a Start-menu shortcut and an uninstall
; entry under HKCU; then runs quorvel.exe /RegisterPerUser. The uninstaller runs
; quorvel.exe /UnregisterPerUser, removes the files (the library too, when this installer
; copied it), the shortcut and the entry; the settings under HKCU\Software\Quorvel and the
; pictures "What Quorvel sees" saved in %LOCALAPPDATA%\Quorvel stay unless the user ticks
; the box (or passes /REMOVESETTINGS). A fresh install that fails on the way (the library
; cannot be copied) takes back what it wrote and ends with exit code 2.

!ifndef VERSION
  !error "define VERSION (e.g. -DVERSION=0.8.0)"
!endif
!ifndef STAGE
  !error "define STAGE, the folder with the files to install"
!endif
!ifndef ICON
  !error "define ICON, the program's icon (res/quorvel.ico)"
!endif
!ifndef OUTFILE
  !error "define OUTFILE"
!endif
!ifndef PICTURE
  !error "define PICTURE, the Welcome and Finish pages' picture (164 x 314 BMP)"
!endif

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
; No file times from the build machine inside the installer: two builds give the same bytes.
SetDateSave off
RequestExecutionLevel user
ManifestDPIAware true
ManifestSupportedOS all

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Quorvel"
!define SETTINGS_KEY "Software\Quorvel"
!define LIBRARY "dgtebdll64.dll"

Name "Quorvel ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Quorvel"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "Quorvel ${VERSION}"

VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
VIAddVersionKey /LANG=1033 "ProductName" "Quorvel"
VIAddVersionKey /LANG=1033 "FileDescription" "Quorvel setup"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}.0"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}.0"
VIAddVersionKey /LANG=1033 "LegalCopyright" "The Quorvel authors; MIT licence"

!include "MUI2.nsh"
!include "nsDialogs.nsh"
!include "LogicLib.nsh"
!include "FileFunc.nsh"

Var LibraryPath
Var FreshInstall
Var LibraryField
Var RemoveSettings
Var RemoveSettingsBox

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
; Quorvel's own picture and words on the first and the last page, not the generic ones.
!define MUI_WELCOMEFINISHPAGE_BITMAP "${PICTURE}"

!define MUI_WELCOMEPAGE_TITLE "Quorvel ${VERSION}"
!define MUI_WELCOMEPAGE_TEXT "Quorvel lets you play on a chess site or in a chess program with your DGT electronic board. The moves you make on the DGT board are played on the screen's board with the mouse; the opponent's replies, read from the screen, are handed to your DGT board.$\r$\n$\r$\nSetup installs Quorvel for you alone, without administrator rights. A later page asks for DGT's library ${LIBRARY}, which comes with DGT's software for the board."
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${STAGE}\LICENSE.txt"
!insertmacro MUI_PAGE_DIRECTORY
Page custom LibraryPage LibraryPageLeave
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_TITLE "Quorvel is installed"
!define MUI_FINISHPAGE_TEXT "Quorvel is in your Start menu. Connect and switch on your DGT board and open the chess site's board; then, in Quorvel, press $\"Find$\" to show it where the board is, and choose your colour.$\r$\n$\r$\nThe guide takes you through the first game step by step."
!define MUI_FINISHPAGE_RUN "$INSTDIR\quorvel.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Start Quorvel"
!define MUI_FINISHPAGE_SHOWREADME "$INSTDIR\Guide.html"
!define MUI_FINISHPAGE_SHOWREADME_TEXT "Read the guide"
!define MUI_FINISHPAGE_SHOWREADME_NOTCHECKED
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
UninstPage custom un.SettingsPage un.SettingsPageLeave
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "English"

; $LibraryPath from the command line: /LIB=path (ending at the next space), /LIB="path", or
; the whole option quoted, "/LIB=path"; "" when not given. Letters in either case.
Function ReadLibraryOption
  ${GetParameters} $0
  StrCpy $LibraryPath ""
  StrLen $1 $0
  StrCpy $2 0
  find:
    IntCmp $2 $1 done 0 done
    StrCpy $3 $0 5 $2
    StrCmp $3 "/LIB=" found
    IntOp $2 $2 + 1
    Goto find
  found:
    ; The end: a quote when the option or its value is quoted, else a space.
    StrCpy $4 " "
    ${If} $2 > 0
      IntOp $5 $2 - 1
      StrCpy $5 $0 1 $5
      ${If} $5 == '"'
        StrCpy $4 '"'
      ${EndIf}
    ${EndIf}
    IntOp $2 $2 + 5
    StrCpy $6 $0 "" $2
    StrCpy $5 $6 1
    ${If} $5 == '"'
      StrCpy $4 '"'
      StrCpy $6 $6 "" 1
    ${EndIf}
    StrLen $1 $6
    StrCpy $2 0
  cut:
    IntCmp $2 $1 cutdone 0 cutdone
    StrCpy $3 $6 1 $2
    StrCmp $3 $4 cutdone
    IntOp $2 $2 + 1
    Goto cut
  cutdone:
    StrCpy $LibraryPath $6 $2
  done:
FunctionEnd

Function .onInit
  Call ReadLibraryOption
  ; Silently nobody can choose another file: a library that is not there installs nothing.
  ${If} ${Silent}
  ${AndIf} $LibraryPath != ""
    ${IfNot} ${FileExists} "$LibraryPath"
      SetErrorLevel 2
      Quit
    ${EndIf}
  ${EndIf}
FunctionEnd

; The DGT library page: a file box with "Browse...", empty to skip.
Function LibraryPage
  !insertmacro MUI_HEADER_TEXT "DGT e-board library" "Quorvel talks to your DGT board through DGT's library."
  nsDialogs::Create 1018
  Pop $0
  ${If} $0 == error
    Abort
  ${EndIf}
  ${NSD_CreateLabel} 0 0 100% 48u "Choose your ${LIBRARY} (it comes with DGT's software for the board); setup copies it beside quorvel.exe.$\r$\n$\r$\nLeave the box empty to skip: Quorvel still starts, and its status line reminds you to put ${LIBRARY} beside quorvel.exe later."
  Pop $0
  ${NSD_CreateText} 0 54u 78% 12u "$LibraryPath"
  Pop $LibraryField
  ${NSD_CreateBrowseButton} 80% 53u 20% 14u "Browse..."
  Pop $0
  ${NSD_OnClick} $0 LibraryBrowse
  ; The box has the focus: a path can be typed or pasted at once.
  ${NSD_SetFocus} $LibraryField
  nsDialogs::Show
FunctionEnd

Function LibraryBrowse
  ${NSD_GetText} $LibraryField $0
  nsDialogs::SelectFileDialog open "$0" "DGT e-board library (${LIBRARY})|${LIBRARY}|All files|*.*"
  Pop $0
  ${If} $0 != ""
    ${NSD_SetText} $LibraryField $0
  ${EndIf}
FunctionEnd

Function LibraryPageLeave
  ${NSD_GetText} $LibraryField $LibraryPath
  ${If} $LibraryPath != ""
  ${AndIfNot} ${FileExists} "$LibraryPath"
    MessageBox MB_OK|MB_ICONEXCLAMATION "There is no file $LibraryPath.$\r$\nChoose ${LIBRARY}, or leave the box empty to skip."
    Abort
  ${EndIf}
FunctionEnd

Section "Quorvel" SecMain
  SetShellVarContext current
  ; Checked before anything is written: a missing library leaves the machine as it was.
  ${If} $LibraryPath != ""
  ${AndIfNot} ${FileExists} "$LibraryPath"
    MessageBox MB_OK|MB_ICONSTOP "There is no file $LibraryPath." /SD IDOK
    SetErrorLevel 2
    Abort
  ${EndIf}
  StrCpy $FreshInstall 1
  ${If} ${FileExists} "$INSTDIR\uninstall.exe"
    StrCpy $FreshInstall 0
  ${EndIf}
  SetOutPath "$INSTDIR"
  ; An upgrade replaces the program; the settings under HKCU\Software\Quorvel stay.
  File "${STAGE}\quorvel.exe"
  File "${STAGE}\quorvel-probe.exe"
  File "${STAGE}\Guide.html"
  File "${STAGE}\LICENSE.txt"
  File "${STAGE}\THIRD-PARTY-NOTICES.txt"

  ${If} $LibraryPath != ""
    ClearErrors
    CopyFiles /SILENT "$LibraryPath" "$INSTDIR\${LIBRARY}"
    ${If} ${Errors}
      MessageBox MB_OK|MB_ICONSTOP "Could not copy $LibraryPath to $INSTDIR." /SD IDOK
      ; A fresh install takes its files back; an upgrade keeps the program it replaced
      ; them with, beside its uninstaller and entry.
      ${If} $FreshInstall == 1
        Call RemoveInstalledFiles
      ${EndIf}
      SetErrorLevel 2
      Abort
    ${EndIf}
    ; The uninstaller removes a library only when setup put it there.
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "QuorvelCopiedLibrary" 1
  ${EndIf}

  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\Quorvel.lnk" "$INSTDIR\quorvel.exe" "" "$INSTDIR\quorvel.exe" 0

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Quorvel"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "The Quorvel authors"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$\"$INSTDIR\quorvel.exe$\",0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" "$\"$INSTDIR\uninstall.exe$\""
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" "$\"$INSTDIR\uninstall.exe$\" /S"
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  IntFmt $0 "0x%08X" $0
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" "$0"

  ; The automation class and type library, for this user.
  ExecWait '"$INSTDIR\quorvel.exe" /RegisterPerUser' $0
  ${If} $0 != 0
    DetailPrint "quorvel.exe /RegisterPerUser ended with $0"
  ${EndIf}
SectionEnd

; The program's files written by this setup, and the folder when nothing else is in it.
Function RemoveInstalledFiles
  SetOutPath "$TEMP"
  Delete "$INSTDIR\quorvel.exe"
  Delete "$INSTDIR\quorvel-probe.exe"
  Delete "$INSTDIR\Guide.html"
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\THIRD-PARTY-NOTICES.txt"
  RMDir "$INSTDIR"
FunctionEnd

Function un.onInit
  ${GetParameters} $0
  StrCpy $RemoveSettings 0
  ClearErrors
  ${GetOptions} $0 "/REMOVESETTINGS" $1
  ${IfNot} ${Errors}
    StrCpy $RemoveSettings 1
  ${EndIf}
FunctionEnd

Function un.SettingsPage
  !insertmacro MUI_HEADER_TEXT "Your settings" "Presets and window position"
  nsDialogs::Create 1018
  Pop $0
  ${If} $0 == error
    Abort
  ${EndIf}
  ${NSD_CreateLabel} 0 0 100% 30u "Quorvel keeps your five presets (board places, colours, options) and its window position under HKEY_CURRENT_USER\${SETTINGS_KEY}. They stay unless you tick the box, so that a later install finds them again."
  Pop $0
  ${NSD_CreateCheckbox} 0 36u 100% 12u "Also remove my presets and window position"
  Pop $RemoveSettingsBox
  ${If} $RemoveSettings == 1
    ${NSD_Check} $RemoveSettingsBox
  ${EndIf}
  nsDialogs::Show
FunctionEnd

Function un.SettingsPageLeave
  ${NSD_GetState} $RemoveSettingsBox $0
  ${If} $0 == ${BST_CHECKED}
    StrCpy $RemoveSettings 1
  ${Else}
    StrCpy $RemoveSettings 0
  ${EndIf}
FunctionEnd

Section "Uninstall"
  SetShellVarContext current
  ExecWait '"$INSTDIR\quorvel.exe" /UnregisterPerUser' $0

  Delete "$INSTDIR\quorvel.exe"
  Delete "$INSTDIR\quorvel-probe.exe"
  Delete "$INSTDIR\Guide.html"
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\THIRD-PARTY-NOTICES.txt"
  ReadRegDWORD $0 HKCU "${UNINSTALL_KEY}" "QuorvelCopiedLibrary"
  ${If} $0 == 1
    Delete "$INSTDIR\${LIBRARY}"
  ${EndIf}
  Delete "$INSTDIR\uninstall.exe"
  ; Only when empty: a library the user put there by hand stays.
  RMDir "$INSTDIR"

  Delete "$SMPROGRAMS\Quorvel.lnk"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  ${If} $RemoveSettings == 1
    DeleteRegKey HKCU "${SETTINGS_KEY}"
    ; The pictures "What Quorvel sees" saved for reports; the folder when nothing else is in it.
    Delete "$LOCALAPPDATA\Quorvel\quorvel-sees-*.png"
    RMDir "$LOCALAPPDATA\Quorvel"
  ${EndIf}
SectionEnd
