#!/usr/bin/env bash
# End-to-end test of a player's first start under Wine and Xvfb, with the practice board on
# the screen but no board known to Quorvel (preset 0 all 0, 0, 0, 0, as a fresh install has
# it). Every button press the system sees is logged by the practice board.
#   - "Play White" is allowed, the status line says "No board known: use Find or Set." and
#     the user's e-board move is clicked nowhere.
#   - A second start brings no second window and no second library: the one window stays.
#   - A name typed in the preset box and Enter saves preset 0; the program goes on.
#   - "Find", then the board leaves the screen before the first move: nothing is clicked,
#     the status line says "Board not visible."; when the board is back too late for the
#     move, the notice asking to make it by hand stays (past the few seconds of a note)
#     until the next move crosses.
# Usage: e2e-first-start.sh QUORVEL_EXE DGTEBDLL64_DLL PRACTICE_BOARD_EXE PROBE_EXE
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=lib.sh
source "$here/lib.sh"

[ $# -eq 4 ] || {
    echo "usage: $0 QUORVEL_EXE DGTEBDLL64_DLL PRACTICE_BOARD_EXE PROBE_EXE" >&2
    exit 2
}

# A fresh install: preset 0 is 0, 0, 0, 0 with no colours.
E2E_PRESET0="0 0 0 0 0"

e2e_setup
started=$SECONDS
e2e_start_stack "$1" "$2" "$3" "$4" --trace-moves
e2e_log "Quorvel is up and the starting position has arrived ($((SECONDS - started)) s)"

T=$E2E_TITLE
BOARD_LOG=$E2E_WORK/board.log
EBOARD_LOG=$E2E_WORK/eboard.log
NO_BOARD="No board known: use Find or Set."
FOUND="Board found: $E2E_BOARD_SIZE x $E2E_BOARD_SIZE at $E2E_BOARD_X, $E2E_BOARD_Y."
DROPPED="The board was away: make e2-e4 by hand."
checks=0


injected_presses() { e2e_count "$BOARD_LOG" ' ll-down [-0-9]+ [-0-9]+ injected'; }
board_moves() { e2e_count "$BOARD_LOG" ' (move|refused) '; }
expect_no_press() {
    [ "$(injected_presses)" -eq 0 ] ||
        e2e_fail "$1: Quorvel pressed a button: $(grep -E ' ll-down .* injected' "$BOARD_LOG" | head -n 3)"
}
# The library has returned from the user's move callback for the n-th time.
white_callbacks_at_least() { e2e_count_at_least "$EBOARD_LOG" 'callback-after white ' "$1"; }
quorvel_windows() { xdotool search --onlyvisible --name "^$T\$" 2>/dev/null; }
one_window() { [ "$(quorvel_windows | wc -l)" -eq 1 ]; }
# The status line reads TEXT on every look for SECONDS (while nothing else is to come).
status_stays() {
    local rounds=$(($2 * 10))
    while [ "$rounds" -gt 0 ]; do
        e2e_wait_for 5 "the dialog to answer" e2e_control "$T" 1006
        [ "$CTL_TEXT" = "$1" ] || e2e_fail "the status line changed to \"$CTL_TEXT\" from \"$1\""
        rounds=$((rounds - 1))
        sleep 0.1
    done
}

# --- No board known: a side may be chosen, a move is clicked nowhere.
e2e_wait_for 10 "the status line to say \"$NO_BOARD\"" status_is "$NO_BOARD"
e2e_click_control "$T" 1000
e2e_wait_for 5 '"Stop" to be enabled after "Play White"' e2e_control_enabled "$T" 1015
e2e_wait_for 5 "the status line to say \"$NO_BOARD\" with a side" status_is "$NO_BOARD"
pass "\"Play White\" is allowed with no board known and the line says so"
e2e_eboard "move e2e4"
e2e_wait_for 10 "the library to return from the e2e4 callback" white_callbacks_at_least 1
dgt_shown() { e2e_control "$T" 1023 && [ -n "$CTL_TEXT" ]; }
e2e_wait_for 5 'the "DGT Move" box to show the move' dgt_shown
dgt_move=$CTL_TEXT
status_is "$NO_BOARD" || e2e_fail "after e2e4 the status line says \"$CTL_TEXT\""
expect_no_press "e2e4 with no board known"
[ "$(board_moves)" -eq 0 ] || e2e_fail "a move reached the practice board"
pass "e2e4 on the e-board was clicked nowhere (\"DGT Move\" shows $dgt_move)"

# --- A second start: one window, one library.
window_before=$(quorvel_windows)
one_window || e2e_fail "before the second start there are windows: $window_before"
versions=$(e2e_count "$EBOARD_LOG" 'call _DGTDLL_GetVersion')
e2e_wine_start quorvel-second "$E2E_WORK/app/quorvel.exe"
second=${E2E_PIDS[-1]}
second_gone() { ! kill -0 "$second" 2>/dev/null; }
e2e_wait_for 30 "the second start to end" second_gone
wait "$second"
second_rc=$?
[ "$second_rc" -eq 0 ] || e2e_fail "the second start ended with $second_rc"
[ "$(quorvel_windows)" = "$window_before" ] ||
    e2e_fail "after the second start the windows are: $(quorvel_windows | tr '\n' ' ')"
[ "$(e2e_count "$EBOARD_LOG" 'call _DGTDLL_GetVersion')" -eq "$versions" ] ||
    e2e_fail "the second start called the library"
[ "$(e2e_count "$EBOARD_LOG" 'call _DGTDLL_Init')" -eq 1 ] ||
    e2e_fail "the library was started $(e2e_count "$EBOARD_LOG" 'call _DGTDLL_Init') times"
e2e_wait_for 5 "the first window to answer" status_is "$NO_BOARD"
pass "a second start ended (0) with the one window and the one library running on"

# --- Enter in the preset box saves the name typed; the program goes on.
text_is_name() { e2e_control "$T" 1009 && [ "$CTL_TEXT" = "Club site" ]; }
e2e_wait_for 10 "the preset box" e2e_control "$T" 1009
e2e_click $((CTL_X - 20)) "$CTL_Y"
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 20 "Club site"
e2e_wait_for 5 "the preset box to show the name typed" text_is_name
reg_name_is() {
    wine reg query 'HKCU\Software\Quorvel' /v Preset0.Name </dev/null >"$E2E_WORK/regq.out" 2>&1 ||
        return 1
    [ "$(tr -d '\r' <"$E2E_WORK/regq.out" | awk '$1 == "Preset0.Name" { print tolower($3) }')" = \
        "$(e2e_hex_text "Club site")" ]
}
xdotool key Return
e2e_wait_for 10 "Preset0.Name to be stored as \"Club site\"" reg_name_is
one_window || e2e_fail "Enter in the preset box closed Quorvel"
e2e_wait_for 5 "the dialog to answer after Enter" status_is "$NO_BOARD"
pass "Enter in the preset box saved \"Club site\" and Quorvel runs on"

# --- "Find", then the board off the screen before the first move.
e2e_click_control "$T" 1015
e2e_wait_for 5 '"Play White" to be enabled after "Stop"' e2e_control_enabled "$T" 1000
e2e_eboard "position startpos"
e2e_click_control "$T" 1030
e2e_wait_for 15 "the status line to say \"$FOUND\"" status_is "$FOUND"
e2e_click_control "$T" 1000
e2e_wait_for 5 '"Stop" to be enabled after "Play White"' e2e_control_enabled "$T" 1015
pass "\"Find\" found the board and \"Play White\" was chosen"
# The page scrolls the board off the screen before the first move.
board_command "move 2400 $E2E_BOARD_Y"
# The move comes once the screen no longer shows the board: e4's light square is gone.
board_gone() {
    ! import -window root -crop "1x1+$((E2E_BOARD_X + E2E_BOARD_SIZE * 9 / 16))+$((E2E_BOARD_Y + E2E_BOARD_SIZE * 9 / 16))" \
        txt:- 2>/dev/null | grep -q '#EEEED2'
}
e2e_wait_for 10 "the board to leave the screen" board_gone
e2e_eboard "move e2e4"
e2e_wait_for 10 "the library to return from the second e2e4 callback" white_callbacks_at_least 2
e2e_wait_for 10 'the status line to say "Board not visible."' status_is "Board not visible."
# Longer than a kept move lives: the board comes back too late for it.
status_stays "Board not visible." 4
expect_no_press "e2e4 with the board off the screen"
[ "$(board_moves)" -eq 0 ] || e2e_fail "a move reached the practice board off the screen"
pass "e2e4 with the board off the screen was clicked nowhere and the line said so"
board_command "move $E2E_BOARD_X $E2E_BOARD_Y"
e2e_wait_for 10 "the status line to say \"$DROPPED\"" status_is "$DROPPED"
# Past the five seconds a note is shown for.
status_stays "$DROPPED" 6
pass "the notice to make e2-e4 by hand stayed"
expect_no_press "the board back after the kept move's time"
# The user makes e2-e4 on the screen by hand; the next move crosses and the notice goes.
board_command "play e2e4"
e2e_eboard "move e7e5"
e2e_wait_for 10 "the practice board to take e2e4" e2e_count_at_least "$BOARD_LOG" ' (move|refused) ' 1
board_command "play e7e5"
e2e_eboard "move g1f3"
e2e_wait_for 15 "g1f3 on the practice board" e2e_count_at_least "$BOARD_LOG" ' (move|refused) ' 3
got=$(grep -E ' (move|refused) ' "$BOARD_LOG" | sed -n 3p | cut -d' ' -f3-)
[[ "$got" == "move g1f3 N click"* ]] || e2e_fail "the user's g1f3 arrived as \"$got\""
e2e_wait_for 10 'the status line to show the side again' status_is "You are playing WHITE."
pass "the next move landed and the notice gave way to the side"

e2e_log "PASS: $checks checks in $((SECONDS - started)) s"
exit 0
