#!/usr/bin/env bash
# Runs Quorvel under Wine beside the practice board, with the substitute e-board library
# as its e-board: a move made on the virtual e-board crosses to the practice board.
#
# Usage: tools/run.sh [--demo] [--build DIR]
#   --build DIR   Windows build folder (default build/win, or $QUORVEL_BUILD_DIR)
#   --demo        the scripted demonstration even when a display is available
# With a display ($DISPLAY set) the programs open on it and the script waits until
# Quorvel is closed. Without one it runs a short scripted demonstration on a private Xvfb
# display, prints every move as it crosses and saves a screenshot.
# The Wine prefix lives in DIR/wineprefix (or $QUORVEL_WINEPREFIX); logs in DIR/run/.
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
# The program loads the library from its own folder.
cp "$dll" "$(dirname "$quorvel")/"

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

if [ "$demo" = 0 ]; then
    E2E_KEEP_DISPLAY=1
    E2E_TIMEOUT=0 # the user ends the run by closing Quorvel
    e2e_setup
    e2e_start_stack "$quorvel" "$dll" "$board" "$probe"
    quorvel_pid=${E2E_PIDS[-1]}
    cat <<EOF
Quorvel is running on $DISPLAY beside the practice board (at $E2E_BOARD_X,$E2E_BOARD_Y, ${E2E_BOARD_SIZE}x$E2E_BOARD_SIZE).
Choose a side in Quorvel ("Play White" or "Play Black"), then move pieces on the
"Virtual e-board" window (click a piece, then its destination): each move crosses to the
practice board. Close Quorvel to end. Logs: $E2E_WORK
EOF
    wait "$quorvel_pid"
    exit 0
fi

# --- Scripted demonstration on a private display.
unset E2E_KEEP_DISPLAY
DISPLAY=
e2e_setup
echo "Starting Quorvel, the substitute e-board library and the practice board under Wine (Xvfb $DISPLAY) ..."
e2e_start_stack "$quorvel" "$dll" "$board" "$probe"
echo "Quorvel is up; the library delivered the starting position, so \"Play White\" is enabled."

e2e_set_check "$T" 1016 0
e2e_set_check "$T" 1007 0
e2e_set_check "$T" 1008 0
e2e_click_control "$T" 1000
e2e_wait_for 5 '"Stop" to be enabled' e2e_control_enabled "$T" 1015
echo "Clicked \"Play White\" (a real X click)."

seen=0
# cross MOVE: a move on the virtual e-board that Quorvel replays on the practice board.
cross() {
    local before_cb
    before_cb=$(e2e_count "$E2E_WORK/eboard.log" 'callback-before (white|black) ')
    e2e_eboard "move $1"
    seen=$((seen + 1))
    e2e_wait_for 10 "$1 on the practice board" e2e_count_at_least "$E2E_WORK/board.log" ' move ' "$seen"
    local t0 t1 line
    t0=$(grep -E 'callback-before (white|black) ' "$E2E_WORK/eboard.log" | sed -n "$((before_cb + 1))p" | cut -d' ' -f1)
    line=$(grep -E ' move ' "$E2E_WORK/board.log" | sed -n "${seen}p")
    t1=${line%% *}
    printf '  e-board %-5s -> practice board: %-28s (%s ms after the library called back)\n' \
        "$1" "$(echo "$line" | cut -d' ' -f3-)" "$(awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.1f", (b - a) / 1000 }')"
}
# site MOVE: the opponent moves on the site; the user repeats it on the e-board, and
# Quorvel leaves it alone (it is on the screen already).
site() {
    e2e_board "play $1"
    local n
    n=$(($(e2e_count "$E2E_WORK/eboard.log" 'callback-after (white|black) ') + 1))
    e2e_eboard "move $1"
    e2e_wait_for 10 "the library to report $1" e2e_count_at_least "$E2E_WORK/eboard.log" 'callback-after (white|black) ' "$n"
    seen=$((seen + 1))
    e2e_wait_for 10 "$1 on the practice board" e2e_count_at_least "$E2E_WORK/board.log" ' move ' "$seen"
    printf '  site    %-5s (the opponent on the screen); repeated on the e-board, not replayed\n' "$1"
}

echo "Click mode, the user plays white:"
cross e2e4
site e7e5
cross g1f3
site b8c6
e2e_set_check "$T" 1008 1
sleep 0.3
echo "Clicked \"Drag and Drop\": moves now cross by press and release:"
cross f1c4
site g8f6
e2e_set_check "$T" 1007 1
sleep 0.3
echo "Clicked \"Analyze Mode\": the e-board now moves both colours on the screen:"
cross e1g1
cross f8c5
e2e_set_check "$T" 1008 0
sleep 0.3
echo "Clicked \"Drag and Drop\" off: clicks again:"
cross d2d3
cross d7d6
e2e_control "$T" 1023 && echo "Quorvel's \"DGT Move\" box shows: $CTL_TEXT"

sleep 0.5
shot=$E2E_WORK/demo.png
import -window root "$shot" 2>/dev/null && echo "Screenshot: $shot"
echo "Logs: $E2E_WORK/eboard.log (library), $E2E_WORK/board.log (practice board)"
