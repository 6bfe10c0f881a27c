#!/usr/bin/env bash
# End-to-end test of cancelling "Set" under Wine and Xvfb, with real X input only: "Set",
# the OK button of the information box, then Escape pressed (on the practice board, which
# has the focus as a site would) before any corner, and in a second round after the first
# corner was clicked. Each time the dialog must come back by itself, its four fields and the
# preset must keep the place from before "Set", the status line must say so, and a move made
# on the e-board must then land on the right squares of the board at that place. A last
# Escape after the wait, with Quorvel's dialog in front, must close it as always.
# Usage: e2e-set-cancel.sh QUORVEL_EXE DGTEBDLL64_DLL PRACTICE_BOARD_EXE PROBE_EXE
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)

E2E_BOARD_X=${E2E_BOARD_X:-640}
E2E_BOARD_Y=${E2E_BOARD_Y:-180}
E2E_BOARD_SIZE=${E2E_BOARD_SIZE:-560}
E2E_TIMEOUT=${E2E_TIMEOUT:-240}
# shellcheck source=lib.sh
source "$here/lib.sh"

[ $# -eq 4 ] || {
    echo "usage: $0 QUORVEL_EXE DGTEBDLL64_DLL PRACTICE_BOARD_EXE PROBE_EXE" >&2
    exit 2
}

e2e_setup
started=$SECONDS
e2e_start_stack "$1" "$2" "$3" "$4"
QUORVEL_PID=${E2E_PIDS[-1]}
e2e_log "Quorvel is up and the starting position has arrived ($((SECONDS - started)) s)"

T=$E2E_TITLE
BOARD_LOG=$E2E_WORK/board.log
checks=0
fields() {
    local f out=""
    for f in 1001 1002 1003 1004; do
        e2e_control "$T" "$f" || return 1
        out="$out${out:+ }$CTL_TEXT"
    done
    printf '%s' "$out"
}
fields_are() { [ "$(fields)" = "$1" ]; }
# Escape on the practice board: the window with the focus, as the site's would be.
escape_on_board() {
    local id
    id=$(xdotool search --name '^Practice board$' | head -n 1)
    [ -n "$id" ] || e2e_fail "no practice board window"
    xdotool windowfocus --sync "$id" 2>/dev/null || xdotool windowfocus "$id"
    xdotool key --clearmodifiers Escape
}

PLACE="$E2E_BOARD_X $E2E_BOARD_Y $((E2E_BOARD_X + E2E_BOARD_SIZE)) $((E2E_BOARD_Y + E2E_BOARD_SIZE))"
e2e_wait_for 10 "the fields to show the preset's place" fields_are "$PLACE"
square=$((E2E_BOARD_SIZE / 8))
moves=0

# round CORNERS MOVE: "Set", OK, CORNERS (0 or 1) corner clicks, Escape; then MOVE on the
# e-board must land where the board is.
round() {
    local corners=$1 move=$2
    e2e_click_control "$T" 1012
    e2e_wait_for 10 'the information box' text_is Quorvel 1 OK
    e2e_click "$CTL_X" "$CTL_Y"
    e2e_wait_for 10 'the information box to close' box_gone
    e2e_wait_for 10 'the dialog to minimise itself' dialog_minimised
    if [ "$corners" = 1 ]; then
        # An empty square (rank 4), so that the click moves no piece of the practice board.
        local cx=$((E2E_BOARD_X + 2 * square + square / 2)) cy=$((E2E_BOARD_Y + 4 * square + 7))
        e2e_click "$cx" "$cy"
        e2e_wait_for 10 "the first corner ($cx, $cy) in the fields" \
            eval 'text_is "$T" 1001 "$cx" && text_is "$T" 1002 "$cy"'
    fi
    escape_on_board
    e2e_wait_for 10 'the dialog to come back after Escape' dialog_restored
    e2e_wait_for 5 'the status line to say "Set cancelled: the place is kept."' \
        text_is "$T" 1006 "Set cancelled: the place is kept."
    fields_are "$PLACE" || e2e_fail "after Escape the fields show $(fields), the place was $PLACE"
    e2e_wait_for 10 '"Set" to be enabled again' e2e_control_enabled "$T" 1012
    pass "Escape after $corners corner(s): the dialog is back, the fields show $PLACE"

    e2e_click_control "$T" 1000
    e2e_wait_for 5 '"Stop" to be enabled' e2e_control_enabled "$T" 1015
    moves=$((moves + 1))
    e2e_eboard "move $move"
    e2e_wait_for 10 "$move on the practice board" e2e_count_at_least "$BOARD_LOG" ' (move|refused) ' "$moves"
    local got
    got=$(grep -E ' (move|refused) ' "$BOARD_LOG" | sed -n "${moves}p" | cut -d' ' -f3-)
    [[ "$got" == "move $move P click"* ]] ||
        e2e_fail "after Escape \"$move\" reached the practice board as \"$got\""
    pass "\"$move\" landed on the board at the kept place"
    e2e_click_control "$T" 1015
    e2e_wait_for 5 '"Play White" to be enabled after "Stop"' e2e_control_enabled "$T" 1000
    e2e_board "reset"
    e2e_eboard "position startpos"
}

round 0 e2e4
round 1 d2d4

# The wait is over: Escape is the dialog's own again and closes it.
# The X focus on the dialog (it was put on the practice board), and a check box clicked
# twice (left as it was) for the focus inside it.
id=$(xdotool search --name "^$T\$" | head -n 1)
[ -n "$id" ] || e2e_fail "no window \"$T\""
xdotool windowfocus --sync "$id" 2>/dev/null || xdotool windowfocus "$id"
e2e_set_check "$T" 1016 1
e2e_set_check "$T" 1016 0
xdotool key --clearmodifiers Escape
e2e_wait_for 20 "Escape to close Quorvel" bash -c "! kill -0 $QUORVEL_PID 2>/dev/null"
pass "after the wait Escape closes the dialog as before"

e2e_log "PASS: $checks checks in $((SECONDS - started)) s"
exit 0
