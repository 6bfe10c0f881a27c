#!/usr/bin/env bash
# Makes the user guide's pictures (docs/images/*.png) from the real program: Quorvel under
# Wine beside the practice board, with the substitute e-board library as the DGT library,
# on a private Xvfb display with a fresh Wine prefix. Run it after a change that shows, and
# commit the pictures; the test command does not run it.
# Pictures: the dialog without the library, at a first start (no preset saved), after "Find",
# after "Save", while playing, beside the board, the instructions of "Set", What Quorvel
# sees, and the installer's first page and library page.
# Usage: tools/docs/screenshots.sh [--build DIR]   (default build/win, or $QUORVEL_BUILD_DIR)
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"

build=${QUORVEL_BUILD_DIR:-$root/build/win}
if [ "${1:-}" = --build ]; then
    build=${2:?--build needs a folder}
fi
case $build in /*) ;; *) build=$root/$build ;; esac

tools/setup.sh || exit 1
mkdir -p "$build"
if [ ! -f "$build/build.ninja" ]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" >"$build.configure.log" 2>&1 ||
        { cat "$build.configure.log"; exit 1; }
fi
cmake --build "$build" -j"$(nproc)" --target quorvel quorvel-probe dgtebdll64 practice-board e2e-probe ||
    exit 1

quorvel=$build/res/quorvel.exe
dll=$build/tools/eboard-substitute/dgtebdll64.dll
board=$build/tools/practice-board/practice-board.exe
probe=$build/tools/e2e/e2e-probe.exe

# shellcheck source=../e2e/lib.sh
. "$root/tools/e2e/lib.sh"
unset QUORVEL_WINEPREFIX E2E_KEEP_DISPLAY
DISPLAY=
# A smaller board beside the dialog, so that one picture holds both.
E2E_BOARD_X=340 E2E_BOARD_Y=20 E2E_BOARD_SIZE=480
E2E_TIMEOUT=300
e2e_setup
T=$E2E_TITLE
E2E_PROBE=$probe
out=$root/docs/images
mkdir -p "$out"

# Without a window manager, Wine draws the windows' captions itself.
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f </dev/null >/dev/null 2>&1

# shot NAME X Y W H: that part of the screen.
shot() {
    import -window root -crop "$4x$5+$2+$3" +repage -strip "png:$out/$1.png" 2>/dev/null ||
        e2e_fail "screenshot $1"
    e2e_log "docs/images/$1.png ($4 x $5)"
}
# dialog_shot NAME [TITLE]: the window with that title, caption and frame included.
dialog_shot() {
    local left top right bottom
    read -r left top right bottom <<<"$(e2e_probe window "${2:-$T}")" || e2e_fail "no window ${2:-$T}"
    [ "$left" -lt 0 ] && left=0
    [ "$top" -lt 0 ] && top=0
    shot "$1" "$left" "$top" $((right - left)) $((bottom - top))
}
status_is() { e2e_control "$T" 1006 && [ "$CTL_TEXT" = "$1" ]; }
settle() { sleep "${1:-0.6}"; }

# --- 1. Without the library: what the status line says.
mkdir -p "$E2E_WORK/alone"
cp "$quorvel" "$E2E_WORK/alone/"
e2e_reg_binary WINDOW.POS.X "$(e2e_hex_int 1)"
e2e_reg_binary WINDOW.POS.Y "$(e2e_hex_int 1)"
e2e_wine_start alone "$E2E_WORK/alone/quorvel.exe"
alone_pid=${E2E_PIDS[-1]}
e2e_wait_for 60 "the \"$T\" window" e2e_probe window "$T"
e2e_wait_for 20 "the status line" status_is "No dgtebdll64.dll: put it beside quorvel.exe."
settle
dialog_shot no-library
e2e_click_control "$T" 1
e2e_wait_for 20 "Quorvel to close" bash -c "! kill -0 $alone_pid 2>/dev/null"

# --- 2. A first start: the library beside the program, no preset saved yet.
wine reg delete 'HKCU\Software\Quorvel' /f </dev/null >/dev/null 2>&1
e2e_reg_binary WINDOW.POS.X "$(e2e_hex_int 1)"
e2e_reg_binary WINDOW.POS.Y "$(e2e_hex_int 1)"
cp "$dll" "$E2E_WORK/alone/"
: >"$E2E_WORK/first.log"
: >"$E2E_WORK/first.cmd"
QUORVEL_EBOARD_LOG=$(e2e_winpath "$E2E_WORK/first.log") \
    QUORVEL_EBOARD_COMMANDS=$(e2e_winpath "$E2E_WORK/first.cmd") \
    e2e_wine_start first "$E2E_WORK/alone/quorvel.exe"
first_pid=${E2E_PIDS[-1]}
e2e_wait_for 60 "the \"$T\" window" e2e_probe window "$T"
e2e_wait_for 30 "the status line" status_is "Please choose your color."
first_preset() { e2e_control "$T" 1009 && [ "$CTL_TEXT" = "<PRESET1>" ]; }
e2e_wait_for 10 "the first preset's name" first_preset
settle
dialog_shot first-start
e2e_click_control "$T" 1
e2e_wait_for 20 "Quorvel to close" bash -c "! kill -0 $first_pid 2>/dev/null"

# --- 3. With the library, beside the practice board; the first game as the guide walks
# through it, from a first start: "Find", then the preset's name and "Save".
wine reg delete 'HKCU\Software\Quorvel' /f </dev/null >/dev/null 2>&1
E2E_NO_PRESET=1 e2e_start_stack "$quorvel" "$dll" "$board" "$probe"
e2e_wait_for 10 "the status line" status_is "Please choose your color."

# "Find": the board is found on the screen and taken as "Set" would take it.
e2e_click_control "$T" 1030
found_note() { e2e_control "$T" 1006 && [[ $CTL_TEXT == "Board found"* ]]; }
e2e_wait_for 10 "Find's result" found_note
settle 0.3
dialog_shot dialog-found

# The name typed over "<PRESET1>" in the list's box, then "Save".
e2e_click_control "$T" 1009
xdotool key --clearmodifiers End shift+Home
xdotool type --delay 20 "Practice board"
named() { e2e_control "$T" 1009 && [ "$CTL_TEXT" = "Practice board" ]; }
e2e_wait_for 10 "the typed name" named
e2e_click_control "$T" 1011
e2e_wait_for 10 "Save's note" status_is "Saved as preset 1: Practice board."
dialog_shot dialog-saved

# A game: the user plays white with "Move Analysis"; the site answers.
e2e_set_check "$T" 1019 1
e2e_click_control "$T" 1000
e2e_wait_for 5 '"Stop" to be enabled' e2e_control_enabled "$T" 1015
moves=0
user_move() { # the user's move on the e-board, replayed on the screen
    e2e_eboard "move $1"
    moves=$((moves + 1))
    e2e_wait_for 10 "$1 on the practice board" e2e_count_at_least "$E2E_WORK/board.log" ' move ' "$moves"
}
handed=0
site_move() { # the opponent's move on the site, handed to the e-board library
    e2e_board "play $1"
    moves=$((moves + 1))
    handed=$((handed + 1))
    e2e_wait_for 10 "$1 on the practice board" e2e_count_at_least "$E2E_WORK/board.log" ' move ' "$moves"
    e2e_wait_for 10 "Quorvel to hand $1 over" \
        e2e_count_at_least "$E2E_WORK/eboard.log" ' call _DGTDLL_Play(White|Black)Move ' "$handed"
    [ "${2:-}" = keep ] && return 0
    local n
    n=$(($(e2e_count "$E2E_WORK/eboard.log" 'callback-after (white|black) ') + 1))
    e2e_eboard "move $1"
    e2e_wait_for 10 "the library to report $1" \
        e2e_count_at_least "$E2E_WORK/eboard.log" 'callback-after (white|black) ' "$n"
}
user_move e2e4
site_move e7e5
user_move g1f3
site_move b8c6 keep
e2e_wait_for 10 "the status line to name the side" status_is "You are playing WHITE."
settle 1
dialog_shot dialog-playing
shot beside-the-board 0 0 $((E2E_BOARD_X + E2E_BOARD_SIZE + 10)) $((E2E_BOARD_Y + E2E_BOARD_SIZE + 10))

# "What Quorvel sees..." from the window menu (command 0x30), on the board after 2... Nc6.
S="What Quorvel sees"
e2e_probe syscommand "$T" 48 || e2e_fail "the window menu's What Quorvel sees"
e2e_wait_for 10 "the \"$S\" window" e2e_probe window "$S"
drawn() { e2e_control "$S" 1042 && [ -z "$CTL_TEXT" ]; } # the waiting note goes at the first board
e2e_wait_for 10 "the board in \"$S\"" drawn
settle 0.5
dialog_shot what-quorvel-sees "$S"
e2e_click_control "$S" 2
closed() { ! e2e_probe window "$S" >/dev/null; }
e2e_wait_for 10 "\"$S\" to close" closed

# "Set": the instructions, before the two corner clicks.
e2e_eboard "move b8c6"
e2e_click_control "$T" 1015
e2e_wait_for 5 '"Set" to be enabled' e2e_control_enabled "$T" 1012
e2e_click_control "$T" 1012
e2e_wait_for 10 "the instructions" e2e_probe window Quorvel
settle
dialog_shot set-instructions Quorvel
# The installer's library page (the installer made from this build).
version=$(tools/version.sh)
stage=$E2E_WORK/stage
mkdir -p "$stage"
cp "$quorvel" "$build/tools/probe/quorvel-probe.exe" "$stage/"
# The pictures do not show the guide's page; a stand-in, as the guide needs this run's pictures.
printf '<!doctype html><title>Quorvel guide</title>\n' >"$stage/Guide.html"
cp LICENSE "$stage/LICENSE.txt"
cp docs/THIRD-PARTY-NOTICES.txt "$stage/"
tools/installer/make-installer.sh "$stage" "$E2E_WORK/setup.exe" "$version" >"$E2E_WORK/makensis.log" 2>&1 ||
    e2e_fail "makensis: $(cat "$E2E_WORK/makensis.log")"
e2e_wine_start setup "$E2E_WORK/setup.exe"
e2e_wait_for 60 "the setup window" e2e_probe window "Quorvel $version Setup"
sleep 1
dialog_shot setup-welcome "Quorvel $version Setup"
for page in welcome licence folder; do
    xdotool key Return
    sleep 1.5
done
dialog_shot setup-library-page "Quorvel $version Setup"
e2e_log "pictures in docs/images/"
exit 0
