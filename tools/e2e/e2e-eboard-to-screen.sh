#!/usr/bin/env bash
# End-to-end test of the e-board-to-screen road under Wine and Xvfb: Quorvel with the
# substitute e-board library beside it and the practice board where preset 0 says.
# Sides are chosen and check boxes toggled with real X clicks; moves are made through the
# library's command file; the practice board's log shows where each move arrived.
# Usage: e2e-eboard-to-screen.sh QUORVEL_EXE DGTEBDLL64_DLL PRACTICE_BOARD_EXE PROBE_EXE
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
# --trace-moves: the practice board logs every button press the system sees, anywhere on
# the screen, so a click beside the board cannot go unnoticed.
e2e_start_stack "$1" "$2" "$3" "$4" --trace-moves
e2e_log "Quorvel is up and the starting position has arrived ($((SECONDS - started)) s)"

T=$E2E_TITLE
BOARD_LOG=$E2E_WORK/board.log
EBOARD_LOG=$E2E_WORK/eboard.log
MOVES_SEEN=0
checks=0




# await_move "FROMTO PIECE HOW [extra]" WHAT: the next move to arrive, after commands sent
# already.
await_move() {
    local want=$1 what=$2
    local n=$((MOVES_SEEN + 1))
    e2e_wait_for 10 "\"$want\" on the practice board after $what" \
        e2e_count_at_least "$BOARD_LOG" ' (move|refused) ' "$n"
    local got
    got=$(board_event "$n")
    MOVES_SEEN=$n
    [[ "$got" == "move $want"* ]] ||
        e2e_fail "after $what the practice board got \"$got\", expected \"move $want\""
    pass "$what arrived as \"$got\""
}


dgt_move_is() { e2e_control "$T" 1023 && [ "$CTL_TEXT" = "$1" ]; }
expect_dgt_move() {
    e2e_wait_for 5 "the \"DGT Move\" box to show $1" dgt_move_is "$1"
    pass "\"DGT Move\" shows $1"
}

# Check boxes reach the move replay on the next 100 ms tick.
set_option() {
    e2e_set_check "$T" "$1" "$2"
    sleep 0.3
    pass "check box $1 set to $2 by a click"
}



# --- No side chosen: nothing is replayed.
expect_not_replayed "text white Pe2-e4" white
expect_not_replayed "text black Pe7-e5" black

# --- The user plays white, board as set up (white at the bottom).
set_option 1016 0
set_option 1007 0
set_option 1008 0
choose_side 1000 "Play White"
expect_move "move e2e4" "e2e4 P click"
expect_dgt_move "e2-e4"
expect_not_replayed "move e7e5" black # opponent's move without "Analyze Mode"
expect_move "move g1f3" "g1f3 N click"
set_option 1007 1 # "Analyze Mode": the opponent's moves are replayed too, unturned
expect_move "move b8c6" "b8c6 n click"
expect_dgt_move "b8-c6"
expect_move "move f1c4" "f1c4 B click"
set_option 1008 1 # "Drag and Drop"
expect_move "move g8f6" "g8f6 n drag"
expect_move "move e1g1" "e1g1 K drag castle"
stop_side
expect_not_replayed "move d7d6" black

# --- The user plays black: the practice board turned, both boards from the start.
e2e_board "reset"
e2e_board "flip on"
e2e_eboard "position startpos"
e2e_wait_log "$BOARD_LOG" 'command "flip on"' 10 "the practice board to turn"
set_option 1016 1 # "Skip first DGT move"
choose_side 1005 "Play Black"
expect_not_replayed "move e2e4" white # the first move after the side choice is swallowed
expect_dgt_move "e2-e4"                # ... though the box shows it
expect_move "move e7e5" "e7e5 p drag"
set_option 1007 0
expect_not_replayed "move g1f3" white
expect_move "move b8c6" "b8c6 n drag"
set_option 1008 0
expect_move "move g8f6" "g8f6 n click"
expect_move "move f8c5" "f8c5 b click"
expect_not_replayed "move f1c4" white
set_option 1007 1 # opponent's moves replayed turned
expect_move "move d2d3" "d2d3 P click"
expect_move "move e8g8" "e8g8 k click castle"
stop_side

# --- Move texts with characters of the wrong kind are shown, and click nowhere: beside a
# site's board lie its resign and abort buttons.
set_option 1016 0
choose_side 1000 "Play White"
for bad in "Pe2-e9" "PE2-E4" "Pi7-e5" "Pe2-?4"; do
    expect_not_replayed "text white $bad" white
    expect_dgt_move "${bad:1:2}-${bad:4:2}"
done
expect_not_replayed "text white Pe2e4" white # five characters: destination rank 0
stop_side
set_option 1007 0

# --- Promotion: the practice board opens a picker as sites do (queen on the destination,
# then knight, rook, bishop towards the middle); Quorvel clicks the piece the library's
# text names, else the one the e-board then shows. The stored preset predates the option:
# it reads as off.
promotion_fen="4k3/PPP5/8/8/8/8/5ppp/4K3"
e2e_control "$T" 1031 || e2e_fail "check box 1031 not found"
[ "$CTL_CHECKED" = 0 ] || e2e_fail "\"Click the promotion picker\" is on for a preset stored without it"
[ "$CTL_TEXT" = "Click the promotion picker" ] || e2e_fail "check box 1031 reads \"$CTL_TEXT\""
pass "\"Click the promotion picker\" is off for a preset stored without it"
e2e_board "flip off"
e2e_board "reset $promotion_fen"
e2e_eboard "position $promotion_fen"
e2e_wait_log "$BOARD_LOG" "command \"reset $promotion_fen\"" 10 "the practice board to take the position"
e2e_wait_log "$EBOARD_LOG" 'command "position 4k3/PPP5' 10 "the library to take the position"
set_option 1031 1
set_option 1007 1 # the opponent's promotions are replayed too
choose_side 1000 "Play White"
expect_move "move a7a8" "a7a8 P click promotion=Q"
expect_move "move b7b8n" "b7b8 P click promotion=N"
# No piece in the text: the e-board's position names it once it shows the knight.
e2e_eboard "text white Pc7-c8"
e2e_eboard "position QNN1k3/8/8/8/8/8/5ppp/4K3"
await_move "c7c8 P click promotion=N" "the knight on the e-board's c8"
expect_move "move f2f1n" "f2f1 p click promotion=N" # the opponent's, at the bottom
expect_move "move g2g1" "g2g1 p click promotion=Q"
# Off: a site that makes a queen by itself needs no click, and gets none.
set_option 1031 0
pickers=$(e2e_count "$BOARD_LOG" ' promotion-picker ')
e2e_eboard "move h2h1"
e2e_wait_for 10 "the practice board's picker for h2h1" \
    e2e_count_at_least "$BOARD_LOG" ' promotion-picker h2h1 ' 1
sleep 1.5
[ "$(e2e_count "$BOARD_LOG" ' promotion-picker ')" -eq $((pickers + 1)) ] &&
    [ "$(e2e_count "$BOARD_LOG" ' (move|refused) ')" -eq "$MOVES_SEEN" ] ||
    e2e_fail "with the option off the picker was answered"
pass "with \"Click the promotion picker\" off the picker waits for the user"
stop_side

# The user plays black, the board turned: the picker hangs down from the top edge.
black_fen="4k3/8/8/8/8/8/ppp5/4K3"
e2e_board "flip on"
e2e_board "reset $black_fen"
e2e_eboard "position $black_fen"
e2e_wait_log "$BOARD_LOG" "command \"reset $black_fen\"" 10 "the practice board to take the position"
set_option 1031 1
set_option 1007 0
choose_side 1005 "Play Black"
expect_move "move a2a1" "a2a1 p click promotion=Q"
expect_move "move b2b1n" "b2b1 p click promotion=N"
e2e_eboard "text black Pc2-c1"
e2e_eboard "position 4k3/8/8/8/8/8/8/qnn1K3"
await_move "c2c1 p click promotion=N" "the knight on the e-board's c1"
stop_side

# Nothing more may arrive.
sleep 1
total=$(e2e_count "$BOARD_LOG" ' (move|refused) ')
[ "$total" -eq "$MOVES_SEEN" ] ||
    e2e_fail "the practice board got $((total - MOVES_SEEN)) move(s) more than expected: $(board_event $((MOVES_SEEN + 1)))"
pass "no move arrived that should not have"

# Every button press that Quorvel made landed on the board.
x0=$E2E_BOARD_X y0=$E2E_BOARD_Y x1=$((E2E_BOARD_X + E2E_BOARD_SIZE)) y1=$((E2E_BOARD_Y + E2E_BOARD_SIZE))
presses=$(grep -Ec ' ll-down [-0-9]+ [-0-9]+ injected' "$BOARD_LOG" || true)
outside=$(awk -v x0="$x0" -v y0="$y0" -v x1="$x1" -v y1="$y1" \
    '$3 == "ll-down" && $6 == "injected" && ($4 < x0 || $4 >= x1 || $5 < y0 || $5 >= y1)' "$BOARD_LOG")
[ "$presses" -gt 0 ] || e2e_fail "the practice board saw no injected button press at all"
[ -z "$outside" ] || e2e_fail "button presses off the board: $outside"
pass "all $presses injected button presses landed on the board"

e2e_log "PASS: $checks checks in $((SECONDS - started)) s"
exit 0
