#!/usr/bin/env bash
# Measures the screen-to-e-board road under Wine and Xvfb, for the program's own pace and
# for a plain pace (a full copy every 10 ms pass, results taken in by the 100 ms tick only,
# set with QUORVEL_PACE=plain), side by side, and prints one table:
#   - the opponent's move painted -> the library's play call (median and 95th percentile
#     over N moves; both time stamps are QueryPerformanceCounter microseconds of one Wine
#     server, so they share a clock);
#   - the program's CPU (process CPU seconds / wall seconds) watching a still 800 px board
#     with analysis on, and with analysis off; the X server's CPU beside it, since the
#     screen copies are served there;
#   - one pass (copy and recognition) at 400, 800 and 1600 px (tools/timing).
# Figures, not tests: nothing here passes or fails on a number.
# Usage: tools/bench.sh [-n MOVES] [-s SECONDS] [--build DIR]
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
moves=50
seconds=30
build=$root/build/win
while [ $# -gt 0 ]; do
    case $1 in
    -n) moves=$2; shift 2 ;;
    -s) seconds=$2; shift 2 ;;
    --build) build=$2; shift 2 ;;
    *) echo "usage: $0 [-n MOVES] [-s SECONDS] [--build DIR]" >&2; exit 2 ;;
    esac
done

"$root/tools/setup.sh" >&2
if [ ! -f "$build/res/quorvel.exe" ] || [ ! -f "$build/tools/timing/capture-timing.exe" ]; then
    echo "== building the Windows program in $build" >&2
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" >/dev/null &&
        cmake --build "$build" -j"$(nproc)" >/dev/null || exit 1
fi
QUORVEL=$build/res/quorvel.exe
DLL=$build/tools/eboard-substitute/dgtebdll64.dll
BOARD=$build/tools/practice-board/practice-board.exe
PROBE=$build/tools/e2e/e2e-probe.exe
TIMING=$build/tools/timing/capture-timing.exe
out=$(mktemp -d /tmp/quorvel-bench.XXXXXX)

# Opening moves of white, each a different pair of squares, taken in turn.
openings=(e2e4 d2d4 c2c4 g1f3 b1c3 f2f4 b2b3 g2g3 a2a3 h2h3 e2e3 d2d3)

# One run of the stack for one pace: prints "latency_median latency_p95 cpu_on cpu_off
# x_on x_off" in milliseconds and percent of one core.
measure() { # pace name
    local pace=$1
    (
        # shellcheck source=e2e/lib.sh
        source "$root/tools/e2e/lib.sh"
        E2E_WORK=$out/$pace
        E2E_TIMEOUT=$((moves * 4 + seconds * 2 + 180))
        E2E_BOARD_SIZE=800
        E2E_BOARD_X=400
        E2E_BOARD_Y=100
        export QUORVEL_PACE=$pace
        # The substitute library runs inside the program's process: its command file is
        # read only every 200 ms here, so that its polling stays out of the CPU figures.
        export QUORVEL_EBOARD_POLL_MS=200
        e2e_setup
        e2e_start_stack "$QUORVEL" "$DLL" "$BOARD" "$PROBE"
        T=$E2E_TITLE
        e2e_set_check "$T" 1019 1
        e2e_click_control "$T" 1005 # the user plays black: the site plays white
        e2e_wait_for 5 '"Stop"' e2e_control_enabled "$T" 1015
        # The board turned for black, and the starting position on both sides.
        e2e_board "flip on"
        local i handed=0
        for i in $(seq 1 "$moves"); do
            local move=${openings[$(((i - 1) % ${#openings[@]}))]}
            e2e_board "reset"
            e2e_eboard "position startpos"
            sleep 0.6
            e2e_board "play $move"
            handed=$((handed + 1))
            e2e_wait_for 5 "move $i to be handed over" e2e_count_at_least "$E2E_WORK/eboard.log" \
                ' call _DGTDLL_PlayWhiteMove ' "$handed"
        done
        # Paint (the board's log of its move) to the play call, both in QPC microseconds.
        paste <(grep -E ' move [a-h][1-8][a-h][1-8] . play' "$E2E_WORK/board.log" | cut -d' ' -f1) \
            <(grep ' call _DGTDLL_PlayWhiteMove ' "$E2E_WORK/eboard.log" | cut -d' ' -f1) |
            awk '{ print ($2 - $1) / 1000 }' | sort -n >"$E2E_WORK/latency.txt"

        local pid xpid
        pid=$(pgrep -f 'app/quorvel.exe' | head -n 1)
        xpid=$E2E_XVFB_PID
        cpu() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
        sample() { # seconds -> "program% x%"
            local a b xa xb
            a=$(cpu "$pid")
            xa=$(cpu "$xpid")
            sleep "$1"
            b=$(cpu "$pid")
            xb=$(cpu "$xpid")
            local hz
            hz=$(getconf CLK_TCK)
            awk -v a="$a" -v b="$b" -v xa="$xa" -v xb="$xb" -v s="$1" -v hz="$hz" \
                'BEGIN { printf "%.2f %.2f", (b - a) / hz / s * 100, (xb - xa) / hz / s * 100 }'
        }
        # The pointer rests off the dialog while the CPU is sampled: Wine's check boxes and
        # buttons cost the UI thread about 4 % of a core for as long as the pointer stays on
        # one (their hover tracking), which a pointer on the site's board never does.
        park() { xdotool mousemove 5 1075; } # the bottom-left corner of the 1920x1080 screen
        park
        sleep 2
        local on off
        on=$(sample "$seconds")
        e2e_set_check "$T" 1019 0
        park
        sleep 2
        off=$(sample "$seconds")
        local n p50 p95
        n=$(wc -l <"$E2E_WORK/latency.txt")
        p50=$(awk -v n="$n" 'NR == int((n + 1) / 2) { print }' "$E2E_WORK/latency.txt")
        p95=$(awk -v n="$n" 'NR == int(n * 0.95 + 0.999) { print }' "$E2E_WORK/latency.txt")
        read -r on_p on_x <<<"$on"
        read -r off_p off_x <<<"$off"
        echo "$p50 $p95 $on_p $off_p $on_x $off_x" >"$out/$pace.result"
    ) >&2
    cat "$out/$pace.result" 2>/dev/null || echo "- - - - - -"
}

echo "== one pass under Wine (capture-timing)" >&2
QUORVEL_WINEPREFIX= "$root/tools/wine-run.sh" "$TIMING" 40 >"$out/timing.txt" 2>/dev/null
echo "== the program's pace" >&2
read -r own_p50 own_p95 own_on own_off own_xon own_xoff <<<"$(measure default)"
echo "== the plain pace" >&2
read -r plain_p50 plain_p95 plain_on plain_off plain_xon plain_xoff <<<"$(measure plain)"

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a + 0 > 0) printf "%.1fx", b / a; else print "-" }'; }
pass() { awk -v s="$1" -v m="$2" '$1 == s && $2 == m { printf "%.2f", $3 / 1000 }' "$out/timing.txt"; }

echo
echo "| figure | program | plain pace | plain / program |"
echo "|---|---|---|---|"
echo "| painted -> play call, median (ms, $moves moves) | $own_p50 | $plain_p50 | $(ratio "$own_p50" "$plain_p50") |"
echo "| painted -> play call, 95th percentile (ms) | $own_p95 | $plain_p95 | $(ratio "$own_p95" "$plain_p95") |"
echo "| CPU, still 800 px board, analysis on (% of a core, ${seconds} s) | $own_on | $plain_on | $(ratio "$own_on" "$plain_on") |"
echo "| CPU, analysis off (% of a core) | $own_off | $plain_off | $(ratio "$own_off" "$plain_off") |"
echo "| X server CPU meanwhile, analysis on / off (%) | $own_xon / $own_xoff | $plain_xon / $plain_xoff | |"
for size in 400 800 1600; do
    echo "| one pass at $size px: full copy + recognition from memory / GetPixel per sample (ms) | $(pass $size dib) | $(pass $size getpixel) | $(ratio "$(pass $size dib)" "$(pass $size getpixel)") |"
    echo "| still-board check at $size px: eight centre rows (ms) | $(pass $size rows) | - | |"
done
echo
echo "raw data: $out" >&2
