#!/usr/bin/env bash
# End-to-end test of following the board under Wine and Xvfb: during a game the practice
# board is moved (as when the page scrolls or the browser moves), resized, and covered by
# another window. The user's moves made on the e-board meanwhile are never clicked where the
# board was: Quorvel finds the board again and the move lands on the right squares there;
# while the board is covered the status line says "Board not visible." and nothing is
# clicked; the site's replies reach the library once each, never twice.
# Usage: e2e-follow-board.sh QUORVEL_EXE DGTEBDLL64_DLL PRACTICE_BOARD_EXE PROBE_EXE
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=lib.sh
source "$here/lib.sh"

[ $# -eq 4 ] || {
    echo "usage: $0 QUORVEL_EXE DGTEBDLL64_DLL PRACTICE_BOARD_EXE PROBE_EXE" >&2
    exit 2
}

e2e_setup
started=$SECONDS
# --trace-moves: every button press the system sees is logged, anywhere on the screen.
e2e_start_stack "$1" "$2" "$3" "$4" --trace-moves
e2e_log "Quorvel is up and the starting position has arrived ($((SECONDS - started)) s)"

T=$E2E_TITLE
BOARD_LOG=$E2E_WORK/board.log
EBOARD_LOG=$E2E_WORK/eboard.log
MOVES_SEEN=0
HANDED=0
checks=0


status_starts() { e2e_control "$T" 1006 && [[ "$CTL_TEXT" == "$1"* ]]; }




e2e_set_check "$T" 1019 1 # "Move Analysis"
e2e_click_control "$T" 1000
e2e_wait_for 5 '"Stop" to be enabled after "Play White"' e2e_control_enabled "$T" 1015
pass '"Move Analysis" and "Play White" chosen by clicks'

user_move e2e4 "e2e4 P click"
reply e7e5 "Black e5"

# --- The page scrolls: the board is 220 px right and 80 px lower.
board_command "move 700 200"
user_move g1f3 "g1f3 N click"
e2e_wait_for 5 'the status line to say where the board went' status_is "Board moved to 700, 200 (640 x 640)."
pass "the board was found again at 700, 200 and the move made there"
reply b8c6 "Black nc6"

# --- The page is zoomed out: the board is drawn 560 px wide in the same place.
board_command "resize 560"
user_move f1c4 "f1c4 B click"
e2e_wait_for 5 'the status line to give the new size' status_is "Board moved to 700, 200 (560 x 560)."
pass "the resized board was found again and the move made on it"
reply f8c5 "Black bc5"

# --- Another window comes over the board: nothing is read or clicked until it goes.
board_command "cover on"
e2e_wait_for 10 'the status line to say the board is not visible' status_is "Board not visible."
pass "a covered board is said to be not visible"
moves_before=$(e2e_count "$BOARD_LOG" ' (move|refused) ')
handed_before=$(handed_count)
board_command "cover off"
e2e_wait_for 10 'the status line to show the side again' status_is "You are playing WHITE."
[ "$(e2e_count "$BOARD_LOG" ' (move|refused) ')" -eq "$moves_before" ] ||
    e2e_fail "a move arrived while the board was covered"
[ "$(handed_count)" -eq "$handed_before" ] ||
    e2e_fail "a move was handed over while the board was covered: $(handed "$((handed_before + 1))")"
pass "nothing was clicked or handed over while the board was covered"
user_move d2d3 "d2d3 P click"
reply g8f6 "Black nf6"

# Nothing more arrives, and nothing is handed over twice.
sleep 1
total=$(e2e_count "$BOARD_LOG" ' (move|refused) ')
[ "$total" -eq "$MOVES_SEEN" ] ||
    e2e_fail "the practice board got $((total - MOVES_SEEN)) move(s) more than expected"
[ "$(handed_count)" -eq "$HANDED" ] || e2e_fail "a reply was handed over twice: $(handed $((HANDED + 1)))"
pass "each reply handed over once, no move made twice"

# Every button press Quorvel made reached the board's window, wherever it was then.
presses=$(grep -Ec ' ll-down [-0-9]+ [-0-9]+ injected' "$BOARD_LOG" || true)
received=$(grep -Ec ' down [a-h][1-8] ' "$BOARD_LOG" || true)
[ "$presses" -gt 0 ] || e2e_fail "the practice board saw no injected button press at all"
[ "$presses" -eq "$received" ] ||
    e2e_fail "$presses injected presses, of which only $received reached the board"
pass "all $presses injected button presses landed on the board"

e2e_log "PASS: $checks checks in $((SECONDS - started)) s"
exit 0
