#!/usr/bin/env bash
# Runs Quorvel under Wine beside the practice board, with the substitute e-board library
# as its e-board: a move made on the virtual e-board crosses to the practice board, and
# with "Move Analysis" on, the opponent's reply on the practice board crosses back to it.
#
# Usage: tools/run.sh [--demo] [--build DIR]
#   --build DIR   Windows build folder (default build/win, or $QUORVEL_BUILD_DIR)
#   --demo        the scripted demonstration even when a display is available
# With a display ($DISPLAY set) the programs open on it and the script waits until
# Quorvel is closed. Without one it runs a short scripted demonstration on a private Xvfb
# display, prints every move as it crosses (both ways) and saves a screenshot.
# The Wine prefix lives in DIR/wineprefix (or $QUORVEL_WINEPREFIX); logs in DIR/run/. The
# programs run from a copy in DIR/run/app/, removed at the end; nothing is put beside the
# build's own quorvel.exe. On a display without a window manager (Xvfb, a bare X server) Wine
# draws the windows' captions and frames itself, so the window menu can be reached.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

build=${QUORVEL_BUILD_DIR:-$root/build/win}
demo=0
while [ $# -gt 0 ]; do
    case $1 in
    --demo) demo=1 ;;
    --build)
        [ $# -ge 2 ] || { echo "run.sh: --build needs a folder" >&2; exit 2; }
        build=$2
        shift
        ;;
    *)
        echo "usage: tools/run.sh [--demo] [--build DIR]" >&2
        exit 2
        ;;
    esac
    shift
done
[ -z "${DISPLAY:-}" ] && demo=1
case $build in /*) ;; *) build=$root/$build ;; esac

tools/setup.sh
mkdir -p "$build"
if [ ! -f "$build/build.ninja" ]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" >"$build.configure.log" 2>&1 || {
        cat "$build.configure.log"
        exit 1
    }
fi
cmake --build "$build" -j"$(nproc)" --target quorvel dgtebdll64 practice-board e2e-probe

quorvel=$(find "$build" -name quorvel.exe -not -path '*/run/*' | head -n 1)
[ -n "$quorvel" ] || { echo "run.sh: the build made no quorvel.exe" >&2; exit 1; }
dll=$build/tools/eboard-substitute/dgtebdll64.dll
board=$build/tools/practice-board/practice-board.exe
probe=$build/tools/e2e/e2e-probe.exe
# Earlier runs put the substitute library beside the build's quorvel.exe; the programs now run
# from a copy of their own (e2e_start_stack), and a library left there is taken away.
if [ -f "$(dirname "$quorvel")/dgtebdll64.dll" ] && cmp -s "$dll" "$(dirname "$quorvel")/dgtebdll64.dll"; then
    rm -f "$(dirname "$quorvel")/dgtebdll64.dll"
fi

set +e
# shellcheck source=e2e/lib.sh
source "$root/tools/e2e/lib.sh"
export QUORVEL_WINEPREFIX=${QUORVEL_WINEPREFIX:-$build/wineprefix}
E2E_WORK=$build/run
rm -rf "$E2E_WORK"
mkdir -p "$E2E_WORK"
# Show the library's own window: it is the virtual e-board on which moves are made.
export QUORVEL_EBOARD_SHOW=1
export QUORVEL_EBOARD_WINDOW=${QUORVEL_EBOARD_WINDOW:-10,480}
T=$E2E_TITLE

# The copy the programs ran from goes with the run; the logs stay.
run_cleanup() {
    rm -rf "$E2E_WORK/app"
    e2e_cleanup
}
# A window manager announces itself on the root window (EWMH). Without one, Wine is told to
# draw the captions itself; with one, the manager does (the prefix may have been told
# otherwise by an earlier run).
window_captions() {
    if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
        wine reg delete 'HKCU\Software\Wine\X11 Driver' /v Managed /f </dev/null >/dev/null 2>&1
    else
        wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f </dev/null >/dev/null 2>&1
        echo "No window manager on $DISPLAY: Wine draws the windows' captions itself."
    fi
}

if [ "$demo" = 0 ]; then
    E2E_KEEP_DISPLAY=1
    E2E_TIMEOUT=0 # the user ends the run by closing Quorvel
    e2e_setup
    trap run_cleanup EXIT
    window_captions
    e2e_start_stack "$quorvel" "$dll" "$board" "$probe"
    quorvel_pid=${E2E_PIDS[-1]}
    cat <<EOF
Quorvel is running on $DISPLAY beside the practice board (at $E2E_BOARD_X,$E2E_BOARD_Y, ${E2E_BOARD_SIZE}x$E2E_BOARD_SIZE).
Choose a side in Quorvel ("Play White" or "Play Black"), then move pieces on the
"Virtual e-board" window (click a piece, then its destination): each move crosses to the
practice board. With "Move Analysis" checked, the opponent's moves on the practice board
cross back: make one with  echo "play e7e5" >>$E2E_WORK/board.cmd  and the virtual e-board
shows it as the move to repeat. Close Quorvel to end. Logs: $E2E_WORK
EOF
    wait "$quorvel_pid"
    exit 0
fi

# --- Scripted demonstration on a private display.
unset E2E_KEEP_DISPLAY
DISPLAY=
e2e_setup
trap run_cleanup EXIT
window_captions
echo "Starting Quorvel, the substitute e-board library and the practice board under Wine (Xvfb $DISPLAY) ..."
e2e_start_stack "$quorvel" "$dll" "$board" "$probe"
echo "Quorvel is up; the library delivered the starting position, so \"Play White\" is enabled."

e2e_set_check "$T" 1016 0
e2e_set_check "$T" 1007 0
e2e_set_check "$T" 1008 0
e2e_set_check "$T" 1019 1
echo "Clicked \"Move Analysis\": Quorvel reads the practice board for the opponent's moves."
e2e_click_control "$T" 1000
e2e_wait_for 5 '"Stop" to be enabled' e2e_control_enabled "$T" 1015
echo "Clicked \"Play White\" (a real X click)."

BOARD_LOG=$E2E_WORK/board.log
EBOARD_LOG=$E2E_WORK/eboard.log
seen=0
handed=0
# Milliseconds between two log time stamps (the first field: microseconds of one clock).
ms_between() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", (b - a) / 1000 }'; }
# cross MOVE: a move on the virtual e-board that Quorvel replays on the practice board.
cross() {
    local before_cb
    before_cb=$(e2e_count "$EBOARD_LOG" 'callback-before (white|black) ')
    e2e_eboard "move $1"
    seen=$((seen + 1))
    e2e_wait_for 10 "$1 on the practice board" e2e_count_at_least "$BOARD_LOG" ' move ' "$seen"
    local t0 line
    t0=$(grep -E 'callback-before (white|black) ' "$EBOARD_LOG" | sed -n "$((before_cb + 1))p" | cut -d' ' -f1)
    line=$(grep -E ' move ' "$BOARD_LOG" | sed -n "${seen}p")
    printf '  e-board %-5s -> practice board: %-28s (%s ms after the library called back)\n' \
        "$1" "$(echo "$line" | cut -d' ' -f4-)" "$(ms_between "$t0" "${line%% *}")"
}
# reply MOVE [keep]: the opponent's move on the site. Quorvel recognises it on the screen
# and hands it to the library, whose virtual e-board shows it as the move to repeat; the
# user then repeats it on the e-board (unless "keep": it stays shown for the screenshot).
reply() {
    e2e_board "play $1"
    seen=$((seen + 1))
    e2e_wait_for 10 "$1 on the practice board" e2e_count_at_least "$BOARD_LOG" ' move ' "$seen"
    handed=$((handed + 1))
    e2e_wait_for 10 "Quorvel to hand $1 to the library" \
        e2e_count_at_least "$EBOARD_LOG" ' call _DGTDLL_Play(White|Black)Move ' "$handed"
    local drawn call text
    drawn=$(grep -E ' move ' "$BOARD_LOG" | sed -n "${seen}p" | cut -d' ' -f1)
    call=$(grep -E ' call _DGTDLL_Play(White|Black)Move ' "$EBOARD_LOG" | sed -n "${handed}p")
    text=$(echo "$call" | sed -E 's/.*_DGTDLL_Play(White|Black)Move "([^"]*)".*/\1 \2/')
    printf '  site    %-5s -> e-board library: %-27s (%s ms after the practice board drew it)\n' \
        "$1" "$text" "$(ms_between "$drawn" "${call%% *}")"
    [ "${2:-}" = keep ] && return 0
    local n
    n=$(($(e2e_count "$EBOARD_LOG" 'callback-after (white|black) ') + 1))
    e2e_eboard "move $1"
    e2e_wait_for 10 "the library to report $1" e2e_count_at_least "$EBOARD_LOG" 'callback-after (white|black) ' "$n"
    printf '  e-board %-5s    repeated by the user on the e-board (already on the screen: not replayed)\n' "$1"
}

echo "Click mode, the user plays white, the site replies:"
cross e2e4
reply e7e5
cross g1f3
reply b8c6
e2e_set_check "$T" 1008 1
sleep 0.3
echo "Clicked \"Drag and Drop\": moves now cross by press and release:"
cross f1c4
reply g8f6
cross e1g1
reply f8c5 keep
e2e_control "$T" 1023 && echo "Quorvel's \"DGT Move\" box shows: $CTL_TEXT"
e2e_control "$T" 1018 && echo "Quorvel's \"Move Analysis\" box shows: $CTL_TEXT"
echo "The virtual e-board shows the site's last move to repeat."

sleep 0.5
shot=$E2E_WORK/demo.png
import -window root "$shot" 2>/dev/null && echo "Screenshot: $shot"
echo "Logs: $E2E_WORK/eboard.log (library), $E2E_WORK/board.log (practice board)"
