#!/usr/bin/env bash
# Measures the e-board-to-screen latency under Wine and Xvfb: the user plays white with
# "Analyze Mode" on, the substitute library reports knight moves of both colours one at a
# time, and for every move the time from the library's call of the move callback to the
# practice board's receipt of the first click (the source square's button press) and of
# the second (the destination's press, which completes the move) is taken from the two
# logs (both stamped with QueryPerformanceCounter, one clock for the whole machine).
# Usage: measure-latency.sh [-n MOVES] [-d] [QUORVEL_EXE DLL PRACTICE_BOARD_EXE PROBE_EXE]
#   -n MOVES   number of moves (default 52, at least 1)
#   -d         replay by "Drag and Drop" instead of two clicks
# Without the four paths the programs are taken from the Windows build in
# ${QUORVEL_BUILD_DIR:-build/win}.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
# shellcheck source=lib.sh
source "$here/lib.sh"

moves=52
drag=0
while getopts "n:d" opt; do
    case $opt in
    n) moves=$OPTARG ;;
    d) drag=1 ;;
    *) exit 2 ;;
    esac
done
shift $((OPTIND - 1))
[[ "$moves" =~ ^[0-9]+$ ]] && [ "$moves" -ge 1 ] || {
    echo "measure-latency: -n needs a positive number" >&2
    exit 2
}
if [ $# -eq 4 ]; then
    quorvel=$1 dll=$2 board=$3 probe=$4
elif [ $# -eq 0 ]; then
    build=${QUORVEL_BUILD_DIR:-$root/build/win}
    quorvel=$(find "$build" -name quorvel.exe -not -path "$build/run/*" | head -n 1)
    dll=$build/tools/eboard-substitute/dgtebdll64.dll
    board=$build/tools/practice-board/practice-board.exe
    probe=$build/tools/e2e/e2e-probe.exe
    [ -n "$quorvel" ] || e2e_fail "no quorvel.exe in $build (build the Windows program first)"
else
    echo "usage: $0 [-n MOVES] [-d] [QUORVEL_EXE DLL PRACTICE_BOARD_EXE PROBE_EXE]" >&2
    exit 2
fi

E2E_TIMEOUT=${E2E_TIMEOUT:-$((180 + 2 * moves))}
e2e_setup
e2e_start_stack "$quorvel" "$dll" "$board" "$probe"
T=$E2E_TITLE
e2e_set_check "$T" 1016 0
e2e_set_check "$T" 1007 1
e2e_set_check "$T" 1008 "$drag"
sleep 0.3
e2e_click_control "$T" 1000
e2e_wait_for 5 '"Stop" to be enabled' e2e_control_enabled "$T" 1015

cycle=(g1f3 g8f6 f3g1 f6g8)
how=click
[ "$drag" = 1 ] && how=drag
for ((i = 0; i < moves; i++)); do
    mv=${cycle[$((i % 4))]}
    e2e_eboard "move $mv"
    e2e_wait_for 10 "move $((i + 1)) ($mv) on the practice board" \
        e2e_count_at_least "$E2E_WORK/board.log" ' move ' $((i + 1))
done
got=$(grep -E ' move ' "$E2E_WORK/board.log" | grep -vc " $how\$")
[ "$got" -eq 0 ] || e2e_fail "$got move(s) arrived in another way than by $how"

# Merge both logs by time stamp; for every callback call take the next press on the
# board (the first click) and the next completed move (the second click).
sort -n -k1,1 "$E2E_WORK/eboard.log" "$E2E_WORK/board.log" | awk -v n="$moves" '
    $3 == "callback-before" && ($4 == "white" || $4 == "black") { t = $1; state = 1; next }
    state == 1 && $3 == "down" { first[k] = ($1 - t) / 1000.0; state = 2; next }
    state == 2 && $3 == "move" { second[k] = ($1 - t) / 1000.0; k++; state = 0; next }
    function sortv(a, cnt,    i, j, x) {
        for (i = 1; i < cnt; i++) { x = a[i]; for (j = i - 1; j >= 0 && a[j] > x; j--) a[j + 1] = a[j]; a[j + 1] = x }
    }
    function median(a, cnt) { return cnt % 2 ? a[int(cnt / 2)] : (a[cnt / 2 - 1] + a[cnt / 2]) / 2 }
    END {
        if (k < n) { printf "only %d of %d moves could be paired in the logs\n", k, n; exit 1 }
        sortv(first, k); sortv(second, k)
        printf "moves measured: %d\n", k
        printf "callback -> first click (source press):      median %.2f ms, worst %.2f ms\n", median(first, k), first[k - 1]
        printf "callback -> second click (move completed):   median %.2f ms, worst %.2f ms\n", median(second, k), second[k - 1]
    }' || e2e_fail "the logs could not be paired"
echo "(the second click follows the first one's 10 ms press pause by design)"
