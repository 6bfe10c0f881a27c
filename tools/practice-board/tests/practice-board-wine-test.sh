#!/usr/bin/env bash
# Wine test of the practice board as a user sees it: real X clicks and drags make moves,
# screenshots of the display show the last move as a tint over both square colours, the
# move recogniser reads the move from a screenshot, moves slide, the promotion picker takes
# a click on its choice or cancels, and the auto-queen and castling-highlight options work.
# Usage: practice-board-wine-test.sh PRACTICE_BOARD_EXE QUORVEL_PROBE_EXE
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../../e2e/lib.sh
source "$here/../../e2e/lib.sh"

[ $# -eq 2 ] || {
    echo "usage: $0 PRACTICE_BOARD_EXE QUORVEL_PROBE_EXE" >&2
    exit 2
}
BOARD_EXE=$1
PROBE_EXE=$2
for f in "$BOARD_EXE" "$PROBE_EXE"; do
    [ -f "$f" ] || e2e_fail "missing $f (build it first)"
done

E2E_TIMEOUT=${E2E_TIMEOUT:-240}
e2e_setup
started=$SECONDS
X0=200
Y0=100
SIZE=480
S=$((SIZE / 8))
LOG=$E2E_WORK/pb.log
CMD=$E2E_WORK/pb.cmd
SHOT=$E2E_WORK/shot.png
checks=0

# start_board OPTIONS...: a fresh board at (X0, Y0); waits for its start line.
start_board() {
    : >"$LOG"
    : >"$CMD"
    e2e_wine_start pb "$BOARD_EXE" --x $X0 --y $Y0 --size $SIZE --no-topmost \
        --log "$(e2e_winpath "$LOG")" --commands "$(e2e_winpath "$CMD")" "$@"
    e2e_wait_log "$LOG" ' start ' 60 "the practice board to start"
    sleep 0.5 # first paint
}
stop_board() {
    echo quit >>"$CMD"
    e2e_wait_log "$LOG" ' end$' 10 "the practice board to end"
    wait "${E2E_PIDS[-1]}" 2>/dev/null
}
board() { printf '%s\n' "$*" >>"$CMD"; }

# Screen point of a square's centre (white at the bottom), or of a point near its
# top-left corner, where no piece reaches (nor a coordinate, outside the a-file).
centre() { echo "$((X0 + ($(printf '%d' "'$1") - 97) * S + S / 2)) $((Y0 + (8 - ${1:1:1}) * S + S / 2))"; }
corner() { echo "$((X0 + ($(printf '%d' "'$1") - 97) * S + 3)) $((Y0 + (8 - ${1:1:1}) * S + 3))"; }

click_square() {
    # shellcheck disable=SC2046
    e2e_click $(centre "$1")
}
drag_squares() {
    local x0 y0 x1 y1 i
    read -r x0 y0 <<<"$(centre "$1")"
    read -r x1 y1 <<<"$(centre "$2")"
    xdotool mousemove --sync "$x0" "$y0" mousedown 1
    for i in 1 2 3 4; do
        xdotool mousemove --sync $((x0 + (x1 - x0) * i / 4)) $((y0 + (y1 - y0) * i / 4))
        sleep 0.03
    done
    xdotool mouseup 1
}

shoot() { import -window root "$SHOT" 2>/dev/null || e2e_fail "no screenshot"; }
# Colour of a screen pixel in the last screenshot as RRGGBB.
pixel() {
    convert "$SHOT" -crop "1x1+$1+$2" txt:- 2>/dev/null | sed -n 's/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p' |
        tr 'a-f' 'A-F'
}
# expect_colour SQUARE corner|centre RRGGBB WHAT
expect_colour() {
    local x y got
    read -r x y <<<"$($2 "$1")"
    got=$(pixel "$x" "$y")
    [ "$got" = "$3" ] || e2e_fail "$4: $1 ($2) shows #$got, expected #$3"
    pass "$4: $1 shows #$3"
}

# What the move recogniser reads from the board in the last screenshot.
recognise() { # LIGHT DARK as 0xBBGGRR
    convert "$SHOT" -crop "${SIZE}x${SIZE}+$X0+$Y0" +repage "$E2E_WORK/board.png" ||
        e2e_fail "cannot crop the screenshot"
    wine "$PROBE_EXE" --colors "$1,$2" "$(e2e_winpath "$E2E_WORK/board.png")" </dev/null \
        >"$E2E_WORK/probe.out" 2>/dev/null
    tr -d '\r\n' <"$E2E_WORK/probe.out"
}

# wait_move PATTERN WHAT: the log's next move or refusal must be "move PATTERN".
MOVES=0
wait_move() {
    MOVES=$((MOVES + 1))
    e2e_wait_for 10 "$2" e2e_count_at_least "$LOG" ' (move|refused) ' "$MOVES"
    local got
    got=$(grep -E ' (move|refused) ' "$LOG" | sed -n "${MOVES}p" | cut -d' ' -f3-)
    [ "$got" = "move $1" ] || e2e_fail "$2: the board logged \"$got\", expected \"move $1\""
    pass "$2: \"$got\""
}

# Brown theme: squares #F0D9B5 / #B58863, last move rgba(155,199,0,.41) over them.
LIGHT=F0D9B5 DARK=B58863 LIGHT_LIT=CDD26B DARK_LIT=AAA23A
REF_LIGHT=0xB5D9F0 REF_DARK=0x6388B5

# --- Clicks and drags, tint and recognition, on a board with coordinates.
start_board --theme brown --animation 150 --coordinates
grep -q 'animation=150 promotion=picker castle-highlight=king coordinates=1' "$LOG" ||
    e2e_fail "start line without the options: $(cat "$LOG")"
shoot
expect_colour e2 corner $LIGHT "plain board"
expect_colour e3 corner $DARK "plain board"
[ "$(recognise $REF_LIGHT $REF_DARK)" = "-" ] || e2e_fail "the plain board reads as a move"
pass "the plain board reads as no move"

click_square e2
click_square e4
wait_move "e2e4 P click" "a click on e2 then e4"
sleep 0.5
shoot
expect_colour e2 centre $LIGHT_LIT "last move on a light square"
expect_colour e4 corner $LIGHT_LIT "last move under the pawn"
expect_colour e3 corner $DARK "square between"
got=$(recognise $REF_LIGHT $REF_DARK)
[ "$got" = "W:e2e4" ] || e2e_fail "the recogniser reads \"$got\" from the board, expected W:e2e4"
pass "the recogniser reads W:e2e4 from the screen"

drag_squares g8 f6
wait_move "g8f6 n drag" "a drag from g8 to f6"
sleep 0.3
shoot
expect_colour g8 corner $LIGHT_LIT "dragged move's source"
expect_colour f6 corner $DARK_LIT "dragged move's destination"
got=$(recognise $REF_LIGHT $REF_DARK)
[ "$got" = "B:g8f6" ] || e2e_fail "the recogniser reads \"$got\", expected B:g8f6"
pass "the recogniser reads B:g8f6 from the screen"

# --- The promotion picker: a choice, then a cancel.
board "reset 4k3/1P6/8/8/8/8/6p1/4K3"
e2e_wait_log "$LOG" 'command "reset' 5 "the reset"
click_square b7
click_square b8
e2e_wait_log "$LOG" 'promotion-picker b7b8 P click' 5 "the picker to open"
sleep 0.3
shoot
# The board is veiled (rgba(250,250,250,.7)); the choices sit on grey discs.
expect_colour c1 corner E5D8CD "veiled dark square"
expect_colour b5 corner F7F0E5 "veiled light square at the corner of the bishop's disc"
[ "$(recognise $REF_LIGHT $REF_DARK)" = "-" ] || e2e_fail "the open picker reads as a move"
pass "the open picker reads as no move"
[ "$(e2e_count "$LOG" ' move ')" -eq "$MOVES" ] || e2e_fail "a move was logged before the choice"
click_square b6 # queen b8, knight b7, rook b6, bishop b5
wait_move "b7b8 P click promotion=R" "the rook chosen in the picker"

drag_squares g2 g1
e2e_wait_log "$LOG" 'promotion-picker g2g1 p drag' 5 "the picker for black to open"
click_square d4
e2e_wait_log "$LOG" 'promotion-cancelled g2g1 p drag' 5 "a click off the picker to cancel it"
pass "a click off the choices cancels the promotion"
drag_squares g2 g1
e2e_wait_log "$LOG" 'promotion-picker g2g1 p drag.*' 5 "the picker to open again"
click_square g4 # queen g1, knight g2, rook g3, bishop g4
wait_move "g2g1 p drag promotion=B" "the bishop chosen for black"
# Scripted moves promote without the picker, to the piece they name.
board "reset 4k3/P7/8/8/8/8/8/4K3"
board "play a7a8n"
wait_move "a7a8 P play promotion=N" "a scripted promotion"
stop_board

# --- Auto-queen, the rook-square castling highlight, a slow animation.
start_board --theme brown --auto-queen --castle-highlight rook --animation 3000
MOVES=0
board "reset r3k3/1P6/8/8/8/8/8/4K2R"
e2e_wait_log "$LOG" 'command "reset' 5 "the reset"
click_square b7
click_square a8
wait_move "b7a8 P click capture promotion=Q" "auto-queen on a capture"
board "play e1g1"
wait_move "e1g1 K play castle" "castling played"
sleep 1.2 # the king and the rook are on their way
shoot
expect_colour e1 corner $DARK_LIT "castling: the king's square"
expect_colour h1 corner $LIGHT_LIT "castling: the rook's square"
expect_colour g1 corner $DARK "castling: the king's destination, not lit"
# The slide eases in and out, so when the king crosses f1 depends on how late the
# screenshot comes: look a few times while the pieces are still on their way.
read -r fx fy <<<"$(centre f1)"
crossed=0
for _ in 1 2 3 4 5 6 7 8; do
    if [ "$(pixel "$fx" "$fy")" != "$LIGHT" ]; then
        crossed=1
        break
    fi
    sleep 0.1
    shoot
done
[ "$crossed" = 1 ] || e2e_fail "mid-animation: nothing over f1"
pass "mid-animation: a piece slides over f1"
sleep 2.5
shoot
expect_colour h1 centre $LIGHT_LIT "after the animation: the rook has left h1"
read -r gx gy <<<"$(centre g1)"
[ "$(pixel "$gx" "$gy")" != "$DARK" ] || e2e_fail "after the animation: no king on g1"
pass "after the animation: the king stands on g1"
stop_board

e2e_log "PASS: $checks checks in $((SECONDS - started)) s"
exit 0
