#!/usr/bin/env bash
# End-to-end test of "Find" under Wine and Xvfb: Quorvel starts with preset 0 pointing away
# from the practice board (another place, other colours); a real click on "Find" must put
# the rectangle exactly on the practice board (drawn with coordinates in its edge squares)
# with its two square colours, "Save" must keep them in the preset, and moves made on the
# e-board must then land on the right squares, with white and with black at the bottom.
# Usage: e2e-find.sh QUORVEL_EXE DGTEBDLL64_DLL PRACTICE_BOARD_EXE PROBE_EXE
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)

# The practice board at a place and size of its own, not the other tests' defaults.
E2E_BOARD_X=${E2E_BOARD_X:-612}
E2E_BOARD_Y=${E2E_BOARD_Y:-203}
E2E_BOARD_SIZE=${E2E_BOARD_SIZE:-560}
# shellcheck source=lib.sh
source "$here/lib.sh"

[ $# -eq 4 ] || {
    echo "usage: $0 QUORVEL_EXE DGTEBDLL64_DLL PRACTICE_BOARD_EXE PROBE_EXE" >&2
    exit 2
}

# Preset 0 as a stale calibration left it: elsewhere on the screen, with other colours.
STALE_X=40
STALE_Y=760
STALE_SIZE=240
E2E_PRESET0="$STALE_X $STALE_Y $STALE_SIZE $((0x00FFFFFF)) 0"

e2e_setup
started=$SECONDS
e2e_start_stack "$1" "$2" "$3" "$4" --coordinates
e2e_log "Quorvel is up and the starting position has arrived ($((SECONDS - started)) s)"

T=$E2E_TITLE
BOARD_LOG=$E2E_WORK/board.log
EBOARD_LOG=$E2E_WORK/eboard.log
MOVES_SEEN=0
checks=0
X0=$E2E_BOARD_X
Y0=$E2E_BOARD_Y
X1=$((E2E_BOARD_X + E2E_BOARD_SIZE))
Y1=$((E2E_BOARD_Y + E2E_BOARD_SIZE))
FOUND="Board found: $E2E_BOARD_SIZE x $E2E_BOARD_SIZE at $X0, $Y0."


status_is_not() { e2e_control "$T" 1006 && [ "$CTL_TEXT" != "$1" ]; }

# The four edge boxes: XMin 1001, YMin 1002, XMax 1003, YMax 1004.
expect_edges() {
    local id want
    for id in 1001 1002 1003 1004; do
        case $id in
        1001) want=$1 ;; 1002) want=$2 ;; 1003) want=$3 ;; 1004) want=$4 ;;
        esac
        e2e_wait_for 10 "edge box $id to show $want" text_is "$T" "$id" "$want"
    done
}

# A registry value of the program as the bytes "wine reg query" prints, lower case.





find_board() {
    e2e_click_control "$T" 1030
    e2e_wait_for 15 "the status line to say \"$FOUND\"" status_is "$FOUND"
    expect_edges "$X0" "$Y0" "$X1" "$Y1"
    pass "\"Find\" put the rectangle on the practice board: $X0,$Y0 to $X1,$Y1"
}

# --- The stale preset is in use.
expect_edges "$STALE_X" "$STALE_Y" $((STALE_X + STALE_SIZE)) $((STALE_Y + STALE_SIZE))
pass "the stale preset is shown"

# --- "Find", then "Save": the preset keeps the rectangle and both square colours.
find_board
e2e_click_control "$T" 1011
for value in "Preset0.XMin $X0" "Preset0.YMin $Y0" "Preset0.XMax $X1" "Preset0.YMax $Y1" \
    "Preset0.Color1 $E2E_LIGHT" "Preset0.Color2 $E2E_DARK"; do
    read -r name want <<<"$value"
    e2e_wait_for 10 "$name to be stored as $want" reg_int_is "$name" "$want"
done
pass "\"Save\" stored the rectangle and the colours $(printf '0x%06X,0x%06X' "$E2E_LIGHT" "$E2E_DARK")"

# --- White at the bottom: the user's moves land on their squares.
choose_side 1000 "Play White"
expect_move "move e2e4" "e2e4 P click"
expect_not_replayed "move e7e5" black
expect_move "move g1f3" "g1f3 N click"
expect_not_replayed "move b8c6" black
expect_move "move f1b5" "f1b5 B click"
e2e_click_control "$T" 1015
e2e_wait_for 5 '"Play White" to be enabled after "Stop"' e2e_control_enabled "$T" 1000

# --- Black at the bottom: the board turned; "Find" again finds the same rectangle.
e2e_board "reset"
e2e_board "flip on"
e2e_eboard "position startpos"
e2e_wait_log "$BOARD_LOG" 'command "flip on"' 10 "the practice board to turn"
e2e_wait_for 10 "the status line to leave the last search's note" status_is_not "$FOUND"
find_board
choose_side 1005 "Play Black"
expect_not_replayed "move d2d4" white
expect_move "move g8f6" "g8f6 n click"
expect_not_replayed "move c2c4" white
expect_move "move e7e6" "e7e6 p click"

# Nothing more may arrive.
sleep 1
total=$(e2e_count "$BOARD_LOG" ' (move|refused) ')
[ "$total" -eq "$MOVES_SEEN" ] ||
    e2e_fail "the practice board got $((total - MOVES_SEEN)) move(s) more than expected"
pass "no move arrived that should not have"

e2e_log "PASS: $checks checks in $((SECONDS - started)) s"
exit 0
