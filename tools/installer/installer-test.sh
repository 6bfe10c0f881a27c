#!/usr/bin/env bash
# The installer's round trip under Wine, in a fresh prefix of its own, run silently:
#   1. an older Quorvel (the same files, version 0.0.1) installed without a library: the
#      program starts, says the library is missing, and keeps a preset and its position;
#   2. the current version installed over it with /LIB=: files, the copied library,
#      shortcut, uninstall entry, the automation class and type library for the user, the
#      presets kept; the installed program starts and binds the library setup placed;
#   3. silent uninstall: program, library, shortcut, entry and class gone, the presets and
#      the saved pictures stay;
#   4. a silent install with a library that is not there installs nothing and ends with 2;
#      with the option quoted whole (a path with a space, as launchers pass it) the library
#      is copied; install again and uninstall with /REMOVESETTINGS: presets and pictures go;
#   5. by its pages (real X clicks and typing): the library typed on its page is installed,
#      Finish starts the program, the uninstaller's pages keep the settings.
# Usage: installer-test.sh QUORVEL_EXE PROBE_EXE DGTEBDLL64_DLL E2E_PROBE_EXE
# No set -e: the cleanup of tools/e2e/lib.sh runs commands that may fail; every step here
# checks its own result.
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
# shellcheck source=../e2e/lib.sh
. "$root/tools/e2e/lib.sh"

[ $# -eq 4 ] || { echo "usage: $0 QUORVEL_EXE PROBE_EXE DGTEBDLL64_DLL E2E_PROBE_EXE" >&2; exit 2; }
QUORVEL=$1 PROBE=$2 DLL=$3
E2E_PROBE=$4
for f in "$QUORVEL" "$PROBE" "$DLL" "$E2E_PROBE"; do
    [ -f "$f" ] || { echo "missing $f (build it first)" >&2; exit 1; }
done

pass() { e2e_log "ok: $*"; }

# A fresh prefix, whatever the test command shares: the round trip starts from nothing.
unset QUORVEL_WINEPREFIX
E2E_TIMEOUT=${E2E_TIMEOUT:-280}
e2e_setup

VERSION=$("$root/tools/version.sh") || e2e_fail "no project version"
UNINSTALL_KEY='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Quorvel'
SETTINGS_KEY='HKCU\Software\Quorvel'
CLASSES_KEY='HKCU\Software\Classes\Pellwick.Application'
# Through HKCR, the user's classes merged over the machine's (Wine keeps a type library
# registered "for the user" with the machine's).
TYPELIB_KEY='HKCR\TypeLib\{5B0E3C21-7A4D-4F1B-9C62-3E8A1D57F0B4}'
T="Quorvel 0.8"

# --- The two installers, from the same files.
stage=$E2E_WORK/stage
mkdir -p "$stage"
cp "$QUORVEL" "$stage/quorvel.exe" || e2e_fail "cannot stage the files"
cp "$PROBE" "$stage/quorvel-probe.exe"
"$root/tools/docs/guide-html.sh" "$VERSION" >"$stage/Guide.html" || e2e_fail "the guide's page"
cp "$root/LICENSE" "$stage/LICENSE.txt"
cp "$root/docs/THIRD-PARTY-NOTICES.txt" "$stage/THIRD-PARTY-NOTICES.txt"
"$root/tools/installer/make-installer.sh" "$stage" "$E2E_WORK/setup-old.exe" 0.0.1 >"$E2E_WORK/makensis.log" 2>&1 ||
    e2e_fail "makensis (0.0.1): $(cat "$E2E_WORK/makensis.log")"
"$root/tools/installer/make-installer.sh" "$stage" "$E2E_WORK/setup.exe" "$VERSION" >>"$E2E_WORK/makensis.log" 2>&1 ||
    e2e_fail "makensis ($VERSION): $(cat "$E2E_WORK/makensis.log")"
mkdir -p "$E2E_WORK/dgt" "$E2E_WORK/DGT Projects"
cp "$DLL" "$E2E_WORK/dgt/dgtebdll64.dll"
cp "$DLL" "$E2E_WORK/DGT Projects/dgtebdll64.dll"

# reg_get KEY NAME: the value's data as reg.exe prints it ("" when absent).
reg_get() {
    wine reg query "$1" /v "$2" </dev/null >"$E2E_WORK/reg.out" 2>/dev/null || return 1
    tr -d '\r' <"$E2E_WORK/reg.out" | awk -v n="$2" '$1 == n { $1 = ""; $2 = ""; sub(/^ +/, ""); print; exit }'
}
reg_key_exists() { wine reg query "$1" </dev/null >/dev/null 2>&1; }
reg_key_absent() { ! reg_key_exists "$1"; }
expect_value() { # KEY NAME WANT
    local got
    got=$(reg_get "$1" "$2") || e2e_fail "$1 has no value $2"
    [ "$got" = "$3" ] || e2e_fail "$1 $2 is \"$got\", expected \"$3\""
}

# run_setup DESCRIPTION EXE ARGS...: a silent run that must end with 0.
run_setup() {
    local what=$1
    shift
    local rc=0
    wine "$@" </dev/null >>"$E2E_WORK/setup.out" 2>&1 || rc=$?
    [ "$rc" -eq 0 ] || e2e_fail "$what ended with $rc"
}

# A saved picture of "What Quorvel sees", where the program saves them.
LOCAL_APPDATA=$(wine cmd /c 'echo %LOCALAPPDATA%' </dev/null 2>/dev/null | tr -d '\r')
PICTURES=$(winepath -u "$LOCAL_APPDATA\Quorvel" 2>/dev/null | tr -d '\r')
PICTURE=$PICTURES/quorvel-sees-20270104-101010.png
save_picture() { mkdir -p "$PICTURES" && printf 'PNG' >"$PICTURE"; }

# The uninstaller copies itself away and returns at once; its work ends with the entry.
run_uninstall() { # ARGS...
    wine "$INSTDIR_UNIX/uninstall.exe" "$@" </dev/null >>"$E2E_WORK/setup.out" 2>&1 ||
        e2e_fail "uninstall.exe $* ended with $?"
    e2e_wait_for 60 "the uninstaller to remove the uninstall entry" reg_key_absent "$UNINSTALL_KEY"
    e2e_wait_for 30 "the uninstaller to remove the folder" test ! -e "$INSTDIR_UNIX"
}

installed_dir() {
    local dir
    dir=$(reg_get "$UNINSTALL_KEY" InstallLocation) || e2e_fail "no uninstall entry $UNINSTALL_KEY"
    INSTDIR_WIN=$dir
    INSTDIR_UNIX=$(winepath -u "$dir" 2>/dev/null | tr -d '\r')
    [ -d "$INSTDIR_UNIX" ] || e2e_fail "InstallLocation $dir ($INSTDIR_UNIX) is no folder"
}

start_installed() { # log name
    e2e_wine_start "$1" "$INSTDIR_UNIX/quorvel.exe"
    QUORVEL_PID=${E2E_PIDS[-1]}
    e2e_wait_for 60 "the \"$T\" window" e2e_probe window "$T"
}
close_installed() {
    e2e_click_control "$T" 1
    e2e_wait_for 20 "Quorvel to close" bash -c "! kill -0 $QUORVEL_PID 2>/dev/null"
}
status_is() { e2e_control "$T" 1006 && [ "$CTL_TEXT" = "$1" ]; }

startmenu_lnk() {
    local programs
    programs=$(wine cmd /c 'echo %APPDATA%' </dev/null 2>/dev/null | tr -d '\r')
    printf '%s/Microsoft/Windows/Start Menu/Programs/Quorvel.lnk' "$(winepath -u "$programs" | tr -d '\r')"
}
LNK=$(startmenu_lnk)

# --- 1. The older version, no library.
run_setup "setup-old.exe /S" "$E2E_WORK/setup-old.exe" /S
installed_dir
expect_value "$UNINSTALL_KEY" DisplayVersion 0.0.1
case "$INSTDIR_WIN" in
*'\AppData\Local\Programs\Quorvel') ;;
*) e2e_fail "installed into $INSTDIR_WIN, not %LOCALAPPDATA%\\Programs\\Quorvel" ;;
esac
[ ! -e "$INSTDIR_UNIX/dgtebdll64.dll" ] || e2e_fail "a library was installed without /LIB="
e2e_reg_binary WINDOW.POS.X "$(e2e_hex_int 1)"
e2e_reg_binary WINDOW.POS.Y "$(e2e_hex_int 1)"
start_installed quorvel-old
e2e_wait_for 20 "the status line to name the missing library" \
    status_is "No dgtebdll64.dll: put it beside quorvel.exe."
e2e_reg_binary Preset0.Name "$(e2e_hex_text "My site")"
close_installed
POS_X=$(reg_get "$SETTINGS_KEY" WINDOW.POS.X) || e2e_fail "no window position after a close"
PRESET=$(reg_get "$SETTINGS_KEY" Preset0.Name)
pass "0.0.1 installed in $INSTDIR_WIN without a library; the status line names it; settings kept on close"

# --- 2. The current version over it, with the library.
run_setup "setup.exe /S /LIB=..." "$E2E_WORK/setup.exe" /S "/LIB=$(e2e_winpath "$E2E_WORK/dgt/dgtebdll64.dll")"
installed_dir
for f in quorvel.exe quorvel-probe.exe Guide.html LICENSE.txt THIRD-PARTY-NOTICES.txt uninstall.exe dgtebdll64.dll; do
    [ -f "$INSTDIR_UNIX/$f" ] || e2e_fail "$f is not installed"
done
cmp -s "$INSTDIR_UNIX/quorvel.exe" "$QUORVEL" || e2e_fail "the installed quorvel.exe is not the built one"
cmp -s "$INSTDIR_UNIX/dgtebdll64.dll" "$DLL" || e2e_fail "the installed library is not the chosen one"
[ -f "$LNK" ] || e2e_fail "no Start-menu shortcut at $LNK"
expect_value "$UNINSTALL_KEY" DisplayName Quorvel
expect_value "$UNINSTALL_KEY" DisplayVersion "$VERSION"
expect_value "$UNINSTALL_KEY" Publisher "The Quorvel authors"
expect_value "$UNINSTALL_KEY" UninstallString "\"$INSTDIR_WIN\\uninstall.exe\""
expect_value "$UNINSTALL_KEY" QuietUninstallString "\"$INSTDIR_WIN\\uninstall.exe\" /S"
size=$(reg_get "$UNINSTALL_KEY" EstimatedSize)
[ $((size)) -gt 1000 ] || e2e_fail "EstimatedSize is $size"
reg_key_exists "$CLASSES_KEY\\CLSID" || e2e_fail "the automation class is not registered for the user"
server=$(wine reg query 'HKCU\Software\Classes\CLSID\{C3A85E7F-41B2-4D96-8E0A-F27B5D16C934}\LocalServer32' </dev/null 2>/dev/null | tr -d '\r')
grep -qiF "\"$INSTDIR_WIN\\quorvel.exe\"" <<<"$server" || e2e_fail "LocalServer32 is not the installed program: $server"
reg_key_exists "$TYPELIB_KEY" || e2e_fail "the type library is not registered for the user"
[ "$(reg_get "$SETTINGS_KEY" Preset0.Name)" = "$PRESET" ] || e2e_fail "the upgrade lost Preset0.Name"
[ "$(reg_get "$SETTINGS_KEY" WINDOW.POS.X)" = "$POS_X" ] || e2e_fail "the upgrade lost WINDOW.POS.X"
pass "$VERSION installed over 0.0.1: files, library, shortcut, uninstall entry ($((size)) KB), automation class and type library; presets kept"

: >"$E2E_WORK/eboard.log"
: >"$E2E_WORK/eboard.cmd"
QUORVEL_EBOARD_COMMANDS=$(e2e_winpath "$E2E_WORK/eboard.cmd")
QUORVEL_EBOARD_LOG=$(e2e_winpath "$E2E_WORK/eboard.log")
export QUORVEL_EBOARD_COMMANDS QUORVEL_EBOARD_LOG
start_installed quorvel
e2e_wait_log "$E2E_WORK/eboard.log" 'callback-after stable' 30 "the installed library to deliver its position"
e2e_wait_for 20 '"Play White" to be enabled' e2e_control_enabled "$T" 1000
# No board rectangle in the presets yet: the line asks for one before anything is clicked.
e2e_wait_for 10 "the status line to ask for a board" status_is "No board known: use Find or Set."
close_installed
pass "the installed program started and bound the library setup placed beside it"

# --- 3. Silent uninstall: the presets and a saved picture stay.
save_picture || e2e_fail "cannot place a saved picture in $PICTURES"
run_uninstall /S
[ -f "$PICTURE" ] || e2e_fail "uninstall /S removed the saved picture"
[ ! -e "$LNK" ] || e2e_fail "the shortcut is still there"
reg_key_absent "$CLASSES_KEY" || e2e_fail "the automation class is still registered"
reg_key_absent "$TYPELIB_KEY" || e2e_fail "the type library is still registered"
[ "$(reg_get "$SETTINGS_KEY" Preset0.Name)" = "$PRESET" ] || e2e_fail "uninstall removed the presets"
pass "uninstall /S removed program, library, shortcut, entry and class; the presets stayed"

# --- 4. A library that is not there: nothing installed, exit code 2.
rc=0
wine "$E2E_WORK/setup.exe" /S '/LIB=C:\nowhere\dgtebdll64.dll' </dev/null >>"$E2E_WORK/setup.out" 2>&1 || rc=$?
[ "$rc" -eq 2 ] || e2e_fail "setup.exe /S /LIB=C:\nowhere\dgtebdll64.dll ended with $rc, expected 2"
reg_key_absent "$UNINSTALL_KEY" || e2e_fail "a failed install left an uninstall entry"
[ ! -e "$INSTDIR_UNIX" ] || e2e_fail "a failed install left $INSTDIR_UNIX: $(ls "$INSTDIR_UNIX")"
[ ! -e "$LNK" ] || e2e_fail "a failed install left a shortcut"
pass "setup.exe /S with a library that is not there ended with 2 and installed nothing"

# The whole option quoted: Wine quotes an argument with a space in it, as PowerShell and
# other launchers do: "/LIB=...\DGT Projects\dgtebdll64.dll".
run_setup "setup.exe /S \"/LIB=...\"" "$E2E_WORK/setup.exe" /S "/LIB=$(e2e_winpath "$E2E_WORK/DGT Projects/dgtebdll64.dll")"
installed_dir
cmp -s "$INSTDIR_UNIX/dgtebdll64.dll" "$DLL" || e2e_fail "the option quoted whole copied no library"
run_uninstall /S
pass "setup.exe /S \"/LIB=path with a space\" copied the library"

# --- Install again, uninstall with /REMOVESETTINGS.
run_setup "setup.exe /S" "$E2E_WORK/setup.exe" /S
installed_dir
[ ! -e "$INSTDIR_UNIX/dgtebdll64.dll" ] || e2e_fail "a library came back without /LIB="
run_uninstall /S /REMOVESETTINGS
reg_key_absent "$SETTINGS_KEY" || e2e_fail "uninstall /REMOVESETTINGS left $SETTINGS_KEY"
[ ! -e "$PICTURE" ] || e2e_fail "uninstall /REMOVESETTINGS left the saved picture"
pass "uninstall /S /REMOVESETTINGS removed the presets and the saved pictures too"

# --- 5. By its pages: Next, I Agree, Next, the library typed into the page's box, Install,
# Finish with "Start Quorvel"; then the uninstaller's pages, the box left unticked.
SETUP_T="Quorvel $VERSION Setup"
# The pages are driven by the keyboard (Return presses the page's default button: Next,
# I Agree, Install, Finish); the window's buttons are not read back, the result proves the way.
next_page() {
    xdotool key Return
    sleep 1.5
}
# Without a window manager Wine gives the keyboard to its new windows only when it manages
# them itself.
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f </dev/null >/dev/null 2>&1
e2e_wine_start setup-pages "$E2E_WORK/setup.exe"
e2e_wait_for 60 "the \"$SETUP_T\" window" e2e_probe window "$SETUP_T"
sleep 1
next_page # welcome: Next
next_page # licence: I Agree
next_page # folder: Next
sleep 1
# The library page opens with the focus in its box.
xdotool type --delay 10 "$(e2e_winpath "$E2E_WORK/dgt/dgtebdll64.dll")"
next_page # the library page: Install
# The last step of the install: quorvel.exe /RegisterPerUser; then the Finish page.
e2e_wait_for 60 "setup to register the automation class" reg_key_exists "$CLASSES_KEY\\CLSID"
sleep 3
next_page # Finish, "Start Quorvel" ticked
installed_dir
cmp -s "$INSTDIR_UNIX/dgtebdll64.dll" "$DLL" || e2e_fail "the library typed on the page was not installed"
e2e_wait_for 60 "the program started by setup" e2e_probe window "$T"
e2e_wait_for 30 "the status line to ask for a board" status_is "No board known: use Find or Set."
e2e_click_control "$T" 1
window_gone() { ! e2e_probe window "$1"; }
e2e_wait_for 20 "Quorvel to close" window_gone "$T"
pass "setup by its pages: the library typed on its page was installed; Finish started Quorvel, which bound it"

wine "$INSTDIR_UNIX/uninstall.exe" </dev/null >>"$E2E_WORK/setup.out" 2>&1 &
# The uninstaller runs from a copy of itself, whose window neither FindWindow of another
# process nor xdotool finds by its caption under Wine: a pause instead.
sleep 6
sleep 1
next_page # confirm: Next
next_page # the settings page, box unticked: Uninstall
e2e_wait_for 60 "the uninstaller to remove the uninstall entry" reg_key_absent "$UNINSTALL_KEY"
sleep 1
next_page # Close
e2e_wait_for 30 "the uninstall entry to go" reg_key_absent "$UNINSTALL_KEY"
e2e_wait_for 30 "the folder to go" test ! -e "$INSTDIR_UNIX"
reg_key_exists "$SETTINGS_KEY" || e2e_fail "uninstall by its pages removed the settings with the box unticked"
pass "uninstall by its pages removed the program and kept the settings"
echo "installer round trip: all checks passed"
exit 0
