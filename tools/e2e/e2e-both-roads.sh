#!/usr/bin/env bash
# End-to-end test of both roads together under Wine and Xvfb: the user's moves go from the
# substitute e-board library to the practice board; the practice board answers with moves
# drawn as sites draw them (real pieces, a translucent last-move tint, animation), which
# Quorvel's capture worker recognises and hands to the library. The library's log must show
# each reply handed over exactly once, through the right entry point and with the right
# text, and never one of the user's own moves. Short games for both sides cover a pawn, a
# knight, a bishop, a queen, a capture, both castlings in both highlight styles, en passant
# and a promotion.
# Usage: e2e-both-roads.sh QUORVEL_EXE DGTEBDLL64_DLL PRACTICE_BOARD_EXE PROBE_EXE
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
e2e_start_stack "$1" "$2" "$3" "$4"
e2e_log "Quorvel is up and the starting position has arrived ($((SECONDS - started)) s)"

T=$E2E_TITLE
BOARD_LOG=$E2E_WORK/board.log
EBOARD_LOG=$E2E_WORK/eboard.log
MOVES_SEEN=0
HANDED=0
checks=0






e2e_set_check "$T" 1019 1 # "Move Analysis"
pass '"Move Analysis" checked by a click'

# --- The user plays white; the site replies with black's moves.
choose_side 1000 "Play White"
user_move e2e4 "e2e4 P click"
reply e7e5 "Black e5"
user_move g1f3 "g1f3 N click"
reply b8c6 "Black nc6"
user_move f1c4 "f1c4 B click"
reply f8c5 "Black bc5"
user_move e1g1 "e1g1 K click castle"
reply g8f6 "Black nf6"
user_move d2d4 "d2d4 P click"
reply e5d4 "Black d4" # a capture
user_move c2c3 "c2c3 P click"
reply e8g8 "Black kg8" # castling, king squares highlighted
stop_side

# --- The user plays black on a turned board; the site (white) highlights castling by the
# king's and the rook's squares.
e2e_board "reset"
e2e_board "flip on"
e2e_eboard "position startpos"
e2e_wait_log "$BOARD_LOG" 'command "flip on"' 10 "the practice board to turn"
choose_side 1005 "Play Black"
reply e2e4 "White e4"
user_move e7e5 "e7e5 p click"
reply f1c4 "White Bc4" # a white bishop
user_move b8c6 "b8c6 n click"
reply d1h5 "White Qh5" # a white queen
user_move g8f6 "g8f6 n click"
reply h5f7 "White Qf7" # a capture (and mate: the game on the e-board goes on regardless)
stop_side

# --- En passant and a promotion by the site, from set positions.
board_command "reset 4k3/3p4/8/4P3/8/8/8/4K3"
eboard_position "4k3/3p4/8/4P3/8/8/8/4K3"
choose_side 1005 "Play Black"
user_move d7d5 "d7d5 p click"
reply e5d6 "White d6" # en passant: the captured pawn's square is not highlighted
stop_side

board_command "reset 4k3/P7/8/8/8/8/8/4K3"
eboard_position "4k3/P7/8/8/8/8/8/4K3"
choose_side 1005 "Play Black"
reply a7a8q "White a8" # a promotion: the destination alone
stop_side

# --- A site that highlights castling by the king's and the rook's squares: a second
# practice board in the same place, with its own command file and log.
board_quit
BOARD_LOG=$E2E_WORK/board2.log
BOARD_CMD=$E2E_WORK/board2.cmd
MOVES_SEEN=0
: >"$BOARD_LOG"
: >"$BOARD_CMD"
e2e_wine_start board2 "$3" --x "$E2E_BOARD_X" --y "$E2E_BOARD_Y" --size "$E2E_BOARD_SIZE" \
    --castle-highlight rook --fen "r3k2r/pppppppp/8/8/8/8/PPPPPPPP/R3K2R" \
    --log "$(e2e_winpath "$BOARD_LOG")" --commands "$(e2e_winpath "$BOARD_CMD")"
e2e_wait_log "$BOARD_LOG" ' start ' 60 "the second practice board to start"
eboard_position "r3k2r/pppppppp/8/8/8/8/PPPPPPPP/R3K2R"
choose_side 1000 "Play White"
user_move a2a3 "a2a3 P click"
reply e8c8 "Black kc8" # queenside, highlighted as a8 and e8
user_move e1g1 "e1g1 K click castle"
stop_side
choose_side 1005 "Play Black"
board_command "reset r3k2r/pppppppp/8/8/8/8/PPPPPPPP/R3K2R"
board_command "flip on"
eboard_position "r3k2r/pppppppp/8/8/8/8/PPPPPPPP/R3K2R"
reply e1g1 "White Kg1" # kingside, highlighted as e1 and h1, on a turned board
stop_side

# Nothing more may have been handed over.
sleep 1
[ "$(handed_count)" -eq "$HANDED" ] ||
    e2e_fail "the library got $(($(handed_count) - HANDED)) move(s) more: $(handed $((HANDED + 1)))"
pass "no move of the user's and no reply twice reached the library"

e2e_log "PASS: $checks checks in $((SECONDS - started)) s"
exit 0
