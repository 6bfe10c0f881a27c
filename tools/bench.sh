#!/usr/bin/env bash
# Measures the screen-to-e-board road under Wine and Xvfb, for the program's own pace and
# for a plain pace (a full copy every 10 ms pass, results taken in by the 100 ms tick only:
# the bench's own build of the program, tools/plain-pace), side by side in one run, and
# prints one table:
#   - the opponent's move on a web board (cm-chessboard in Debian's chromium, the real game
#     of tools/e2e/real-game.txt with its check glows, the user playing black) from the
#     page's marking of its two squares to the library's play call, median and 95th
#     percentile, on a still page (no animation) and on a page that slides each piece for
#     ANIM ms (default 200). Both time stamps are the system's wall clock: the page's
#     Date.now() and the substitute library's log; the marking precedes the paint by up to
#     a frame, which the figures include;
#   - the program's CPU (process CPU seconds / wall seconds) on that still board once the
#     game has ended: with the user to move (the opponent's last move handed over and
#     repeated on the e-board), with the opponent to move (the user's answer made on the
#     e-board), and with "Move Analysis" off; the X server's CPU beside it, since the screen
#     copies are served there;
#   - one pass (copy and recognition) at 400, 800 and 1600 px (tools/timing).
# The machine may be shared: the two paces run one after the other in the same run, so
# compare them within a run, and run it a few times for the spread.
# Figures, not tests: nothing here passes or fails on a number.
# Usage: tools/bench.sh [-n MOVES] [-s SECONDS] [-a ANIM_MS] [--build DIR]
#   MOVES: the opponent's moves per page (1 to 26, default 26); SECONDS: each CPU sample
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
moves=26
seconds=20
anim=200
build=$root/build/win
while [ $# -gt 0 ]; do
    case $1 in
    -n) moves=$2; shift 2 ;;
    -s) seconds=$2; shift 2 ;;
    -a) anim=$2; shift 2 ;;
    --build) build=$2; shift 2 ;;
    *) echo "usage: $0 [-n MOVES] [-s SECONDS] [-a ANIM_MS] [--build DIR]" >&2; exit 2 ;;
    esac
done
[ "$moves" -ge 1 ] && [ "$moves" -le 26 ] || { echo "$0: MOVES must be 1 to 26" >&2; exit 2; }

"$root/tools/setup.sh" >&2
if [ ! -f "$build/res/quorvel.exe" ] || [ ! -f "$build/tools/timing/capture-timing.exe" ] ||
    [ ! -f "$build/tools/plain-pace/quorvel-plain.exe" ]; then
    echo "== building the Windows program in $build" >&2
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" >/dev/null &&
        cmake --build "$build" -j4 >/dev/null || exit 1
fi
QUORVEL=$build/res/quorvel.exe
PLAIN=$build/tools/plain-pace/quorvel-plain.exe
DLL=$build/tools/eboard-substitute/dgtebdll64.dll
PROBE=$build/tools/e2e/e2e-probe.exe
TIMING=$build/tools/timing/capture-timing.exe
E2E=$root/tools/e2e
out=$(mktemp -d /tmp/quorvel-bench.XXXXXX)
# The plain pace's build runs under the program's own name: the page, the e-board's
# preset and the CPU sample find it as they find the program.
mkdir -p "$out/plain-pace"
cp "$PLAIN" "$out/plain-pace/quorvel.exe"

# The real game: white's plies are the page's (the opponent's), black's the user's. The page
# plays 2 * MOVES - 1 plies, ending on the opponent's move; the ply after it is the user's
# answer made on the e-board for the CPU sample with the opponent to move.
PLY_MOVE=() PLY_CHECK=() PLY_PLACEMENT=()
while read -r ply move _san _text check placement; do
    [[ $ply =~ ^[0-9]+$ ]] || continue
    PLY_MOVE+=("$move") PLY_CHECK+=("$check") PLY_PLACEMENT+=("$placement")
done <"$E2E/real-game.txt"
plies=$((2 * moves - 1))

# One page in chromium and Quorvel at one pace: writes "p50 p95 [cpu_user cpu_opponent
# cpu_off x_user x_opponent x_off]" (ms, % of one core) to $out/NAME.result.
measure() { # pace animation_ms with_cpu name
    local pace=$1 animation=$2 with_cpu=$3 name=$4
    (
        # shellcheck source=e2e/lib.sh
        source "$E2E/lib.sh"
        E2E_WORK=$out/$name
        E2E_TIMEOUT=$((plies * 3 + seconds * 4 + 240))
        WIN_X=560 WIN_Y=100 WIN_W=1100 WIN_H=760
        PAGE_LEFT=40 PAGE_TOP=40 SIZE=640
        BOARD_X=$((WIN_X + PAGE_LEFT)) BOARD_Y=$((WIN_Y + PAGE_TOP))
        LIGHT=$((0x00FBECD8)) DARK=$((0x00CFAF86)) # cm-chessboard's "blue" theme
        INTERVAL_MS=1200
        local program=$QUORVEL
        [ "$pace" = plain ] && program=$out/plain-pace/quorvel.exe
        # The substitute library runs inside the program's process: its command file is
        # read only every 200 ms here, so that its polling stays out of the CPU figures.
        export QUORVEL_EBOARD_POLL_MS=200
        e2e_setup
        trap e2e_web_cleanup EXIT
        local items=() i
        for ((i = 0; i < plies; i++)); do
            local m=${PLY_MOVE[$i]}
            [ "${PLY_CHECK[$i]}" != - ] && m+=":${PLY_CHECK[$i]}"
            items+=("$m")
        done
        e2e_web_start_chromium "$(printf 'file://%s/web-board.html?orientation=black&theme=blue&size=%s&left=%s&top=%s&interval=%s&animation=%s&moves=%s' \
            "$E2E" "$SIZE" "$PAGE_LEFT" "$PAGE_TOP" "$INTERVAL_MS" "$animation" \
            "$(IFS=,; echo "${items[*]}")")"
        e2e_web_start_quorvel "$program" "$DLL" "$PROBE" "$BOARD_X" "$BOARD_Y" "$SIZE" "$LIGHT" "$DARK"
        e2e_wait_for 60 "the page to draw its board" page_title_is "web board ready"
        e2e_web_wait_quorvel
        local T=$E2E_TITLE log=$E2E_WORK/eboard.log
        e2e_set_check "$T" 1019 1
        e2e_click_control "$T" 1005 # the user plays black: the page plays white
        e2e_wait_for 5 '"Stop"' e2e_control_enabled "$T" 1015
        sleep 1
        e2e_click $((BOARD_X + SIZE + 40 + 60)) $((BOARD_Y + 20)) # the page's Start
        local h=0
        for ((i = 0; i < plies; i++)); do
            if [ $((i % 2)) -eq 1 ]; then
                # The user's move reaches the e-board first, some as a new position alone.
                if [ $((i % 8)) -eq 4 ] || [ $((i % 8)) -eq 5 ]; then
                    e2e_eboard "position ${PLY_PLACEMENT[$i]}"
                else
                    e2e_eboard "move ${PLY_MOVE[$i]}"
                fi
                continue
            fi
            h=$((h + 1))
            e2e_wait_for 20 "the page's ply $((i + 1)) to be handed over" \
                e2e_count_at_least "$log" ' call _DGTDLL_Play(White|Black)Move ' "$h"
            e2e_eboard "move ${PLY_MOVE[$i]}" # repeated on the e-board
        done
        e2e_wait_for 30 "the page to finish" page_title_is "web board done $plies/$plies"
        # The page's marking (ms since 1970) to the play call (UTC with microseconds).
        grep -F CONSOLE "$E2E_WORK/chromium.out" |
            grep -oE 'web board move [0-9]+ [a-h1-8qrbn]+ marked [0-9]+' | awk '{ print $4, $NF }' |
            sort -n -u | awk '$1 % 2 == 1 { print $2 }' >"$E2E_WORK/marked.txt"
        grep -E ' call _DGTDLL_Play(White|Black)Move ' "$log" | cut -d' ' -f2 |
            while read -r t; do date -u -d "$t" +%s.%6N; done >"$E2E_WORK/called.txt"
        paste "$E2E_WORK/marked.txt" "$E2E_WORK/called.txt" |
            awk 'NF == 2 { printf "%.1f\n", ($2 * 1000 - $1) }' | sort -n >"$E2E_WORK/latency.txt"
        local n p50 p95
        n=$(wc -l <"$E2E_WORK/latency.txt")
        p50=$(awk -v n="$n" 'NR == int((n + 1) / 2) { print }' "$E2E_WORK/latency.txt")
        p95=$(awk -v n="$n" 'NR == int(n * 0.95 + 0.999) { print }' "$E2E_WORK/latency.txt")
        [ "$(grep -c . "$E2E_WORK/called.txt")" -eq "$h" ] ||
            e2e_log "warning: $(grep -c . "$E2E_WORK/called.txt") play calls for $h moves"
        local cpu_figures=""
        if [ "$with_cpu" = 1 ]; then
            local pid xpid=$E2E_XVFB_PID
            # This run's own program (others may run beside it on a shared machine).
            pid=$(pgrep -f "^$E2E_WORK/app/quorvel.exe" | head -n 1)
            [ -n "$pid" ] || e2e_fail "the program's process was not found"
            cpu() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
            sample() { # seconds -> "program% x%"
                local a b xa xb hz
                a=$(cpu "$pid")
                xa=$(cpu "$xpid")
                sleep "$1"
                b=$(cpu "$pid")
                xb=$(cpu "$xpid")
                hz=$(getconf CLK_TCK)
                awk -v a="$a" -v b="$b" -v xa="$xa" -v xb="$xb" -v s="$1" -v hz="$hz" \
                    'BEGIN { printf "%.2f %.2f", (b - a) / hz / s * 100, (xb - xa) / hz / s * 100 }'
            }
            # The pointer rests off the dialog and the board while the CPU is sampled:
            # Wine's check boxes and buttons cost the UI thread about 4 % of a core while
            # the pointer stays on one (their hover tracking).
            park() { xdotool mousemove 5 1075; }
            # The user to move: the page's last move handed over and repeated (its poll
            # and the worker's still passes settle first).
            park
            sleep 3
            local user opponent off
            user=$(sample "$seconds")
            # The user answers on the e-board; the page does not draw it.
            e2e_eboard "move ${PLY_MOVE[$plies]}"
            e2e_wait_log "$log" "move ${PLY_MOVE[$plies]} " 10 "the user's answer on the e-board"
            park
            sleep 2
            opponent=$(sample "$seconds")
            e2e_set_check "$T" 1019 0
            park
            sleep 2
            off=$(sample "$seconds")
            read -r u_p u_x <<<"$user"
            read -r o_p o_x <<<"$opponent"
            read -r f_p f_x <<<"$off"
            cpu_figures=" $u_p $o_p $f_p $u_x $o_x $f_x"
        fi
        echo "$p50 $p95$cpu_figures" >"$out/$name.result"
    ) >&2
    cat "$out/$name.result" 2>/dev/null || echo "- - - - - - - -"
}

echo "== one pass under Wine (capture-timing)" >&2
QUORVEL_WINEPREFIX= "$root/tools/wine-run.sh" "$TIMING" 40 >"$out/timing.txt" 2>/dev/null
echo "== still page, the program's pace" >&2
read -r own_s50 own_s95 own_cu own_co own_cf own_xu own_xo own_xf <<<"$(measure default 0 1 own-still)"
echo "== still page, the plain pace" >&2
read -r pl_s50 pl_s95 pl_cu pl_co pl_cf pl_xu pl_xo pl_xf <<<"$(measure plain 0 1 plain-still)"
echo "== ${anim} ms animation, the program's pace" >&2
read -r own_a50 own_a95 <<<"$(measure default "$anim" 0 own-animated)"
echo "== ${anim} ms animation, the plain pace" >&2
read -r pl_a50 pl_a95 <<<"$(measure plain "$anim" 0 plain-animated)"

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a + 0 > 0) printf "%.1fx", b / a; else print "-" }'; }
pass() { awk -v s="$1" -v m="$2" '$1 == s && $2 == m { printf "%.2f", $3 / 1000 }' "$out/timing.txt"; }

echo
echo "| figure | program | plain pace | plain / program |"
echo "|---|---|---|---|"
echo "| still page: marked -> play call, median (ms, $moves moves) | $own_s50 | $pl_s50 | $(ratio "$own_s50" "$pl_s50") |"
echo "| still page: marked -> play call, 95th percentile (ms) | $own_s95 | $pl_s95 | $(ratio "$own_s95" "$pl_s95") |"
echo "| ${anim} ms animation: marked -> play call, median (ms, $moves moves) | $own_a50 | $pl_a50 | $(ratio "$own_a50" "$pl_a50") |"
echo "| ${anim} ms animation: marked -> play call, 95th percentile (ms) | $own_a95 | $pl_a95 | $(ratio "$own_a95" "$pl_a95") |"
echo "| CPU, still 640 px board, the user to move (% of a core, ${seconds} s) | $own_cu | $pl_cu | $(ratio "$own_cu" "$pl_cu") |"
echo "| CPU, still board, the opponent to move (%) | $own_co | $pl_co | $(ratio "$own_co" "$pl_co") |"
echo "| CPU, \"Move Analysis\" off (%) | $own_cf | $pl_cf | $(ratio "$own_cf" "$pl_cf") |"
echo "| X server CPU meanwhile, user / opponent / off (%) | $own_xu / $own_xo / $own_xf | $pl_xu / $pl_xo / $pl_xf | |"
for size in 400 800 1600; do
    echo "| one pass at $size px: full copy + recognition from memory / GetPixel per sample (ms) | $(pass $size dib) | $(pass $size getpixel) | $(ratio "$(pass $size dib)" "$(pass $size getpixel)") |"
    echo "| still-board check at $size px: eight centre rows (ms) | $(pass $size rows) | - | |"
done
echo
echo "raw data: $out" >&2
