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

pass() {
    checks=$((checks + 1))
    e2e_log "ok: $*"
}

board_event() { grep -E ' (move|refused) ' "$BOARD_LOG" | sed -n "${1}p" | cut -d' ' -f3-; }
# The n-th move handed to the library: "White TEXT" or "Black TEXT".
handed() {
    grep -E ' call _DGTDLL_Play(White|Black)Move ' "$EBOARD_LOG" | sed -n "${1}p" |
        sed -E 's/.*_DGTDLL_Play(White|Black)Move "([^"]*)".*/\1 \2/'
}
handed_count() { e2e_count "$EBOARD_LOG" ' call _DGTDLL_Play(White|Black)Move '; }

# The user's move on the e-board: it must reach the practice board as the next move.
user_move() {
    local move=$1 want=$2
    local n=$((MOVES_SEEN + 1))
    e2e_eboard "move $move"
    e2e_wait_for 10 "\"$want\" on the practice board" \
        e2e_count_at_least "$BOARD_LOG" ' (move|refused) ' "$n"
    local got
    got=$(board_event "$n")
    MOVES_SEEN=$n
    [[ "$got" == "move $want"* ]] || e2e_fail "the user's $move arrived as \"$got\""
    pass "user's $move arrived on the screen"
}

# The site's reply: drawn by the practice board, recognised, handed over exactly once; then
# the user repeats it on the e-board.
reply() {
    local move=$1 want=$2
    local n=$((MOVES_SEEN + 1)) h=$((HANDED + 1))
    e2e_board "play $move"
    e2e_wait_for 10 "the practice board to play $move" \
        e2e_count_at_least "$BOARD_LOG" ' (move|refused) ' "$n"
    MOVES_SEEN=$n
    e2e_wait_for 10 "\"$want\" to be handed to the library" e2e_count_at_least "$EBOARD_LOG" \
        ' call _DGTDLL_Play(White|Black)Move ' "$h"
    HANDED=$h
    local got
    got=$(handed "$h")
    [ "$got" = "$want" ] || e2e_fail "the reply $move was handed over as \"$got\", expected \"$want\""
    # Settled for a while longer: still handed over only once.
    sleep 0.5
    [ "$(handed_count)" -eq "$h" ] || e2e_fail "the reply $move was handed over again: $(handed $((h + 1)))"
    pass "the site's $move reached the library as \"$got\", once"
    e2e_eboard "move $move"
    sleep 0.3
}

choose_side() { # button id, name
    e2e_click_control "$T" "$1"
    e2e_wait_for 5 "\"Stop\" to be enabled after \"$2\"" e2e_control_enabled "$T" 1015
    pass "\"$2\" chosen by a click"
}
stop_side() {
    e2e_click_control "$T" 1015
    e2e_wait_for 5 '"Play White" to be enabled after "Stop"' e2e_control_enabled "$T" 1000
}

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
e2e_board "reset 4k3/3p4/8/4P3/8/8/8/4K3"
e2e_eboard "position 4k3/3p4/8/4P3/8/8/8/4K3"
sleep 0.5
choose_side 1005 "Play Black"
user_move d7d5 "d7d5 p click"
reply e5d6 "White d6" # en passant: the captured pawn's square is not highlighted
stop_side

e2e_board "reset 4k3/P7/8/8/8/8/8/4K3"
e2e_eboard "position 4k3/P7/8/8/8/8/8/4K3"
sleep 0.5
choose_side 1005 "Play Black"
reply a7a8q "White a8" # a promotion: the destination alone
stop_side

# --- A site that highlights castling by the king's and the rook's squares: a second
# practice board in the same place, with its own command file and log.
e2e_board "quit"
e2e_wait_log "$BOARD_LOG" 'command "quit"' 10 "the practice board to quit"
sleep 1
BOARD_LOG=$E2E_WORK/board2.log
MOVES_SEEN=0
: >"$BOARD_LOG"
: >"$E2E_WORK/board2.cmd"
e2e_board() { printf '%s\n' "$*" >>"$E2E_WORK/board2.cmd"; }
e2e_wine_start board2 "$3" --x "$E2E_BOARD_X" --y "$E2E_BOARD_Y" --size "$E2E_BOARD_SIZE" \
    --castle-highlight rook --fen "r3k2r/pppppppp/8/8/8/8/PPPPPPPP/R3K2R" \
    --log "$(e2e_winpath "$BOARD_LOG")" --commands "$(e2e_winpath "$E2E_WORK/board2.cmd")"
e2e_wait_log "$BOARD_LOG" ' start ' 60 "the second practice board to start"
e2e_eboard "position r3k2r/pppppppp/8/8/8/8/PPPPPPPP/R3K2R"
sleep 0.5
choose_side 1000 "Play White"
user_move a2a3 "a2a3 P click"
reply e8c8 "Black kc8" # queenside, highlighted as a8 and e8
user_move e1g1 "e1g1 K click castle"
stop_side
choose_side 1005 "Play Black"
e2e_board "reset r3k2r/pppppppp/8/8/8/8/PPPPPPPP/R3K2R"
e2e_board "flip on"
e2e_eboard "position r3k2r/pppppppp/8/8/8/8/PPPPPPPP/R3K2R"
sleep 0.5
reply e1g1 "White Kg1" # kingside, highlighted as e1 and h1, on a turned board
stop_side

# Nothing more may have been handed over.
sleep 1
[ "$(handed_count)" -eq "$HANDED" ] ||
    e2e_fail "the library got $(($(handed_count) - HANDED)) move(s) more: $(handed $((HANDED + 1)))"
pass "no move of the user's and no reply twice reached the library"

e2e_log "PASS: $checks checks in $((SECONDS - started)) s"
exit 0
