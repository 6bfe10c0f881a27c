#!/usr/bin/env bash
# End-to-end test of the calibration under Wine and Xvfb, with real X clicks only: "Set",
# the OK button of the information box (which must not count as a corner), then the two
# corners of a practice board clicked a few pixels off, inside and outside the board. The
# refined rectangle must be the board's true one within a pixel, "Save" must store the
# theme's two square colours (light first), and a move made on the e-board must then land
# on the right squares. Four practice boards one after another, each in its own theme,
# size and place: a board whose size is no multiple of 8 (a strip outside the grid), a
# turned board, and a board after 1.e4 e5 with the last move lit (a pawn on a lit square
# in the row the colours are first sampled from). At the end the options are set, "Save",
# "Close", and Quorvel started again must bring back the rectangle, the options and the
# colours (its capture reads the board's next move with them).
#
# Without a window manager a click on bare X root never reaches Wine, so the low-level
# mouse hook would not see a corner clicked beside the board. A Notepad window lies behind
# the boards, as a page lies around a board on a site: clicks beside the board reach it.
# Usage: e2e-calibration.sh QUORVEL_EXE DGTEBDLL64_DLL PRACTICE_BOARD_EXE PROBE_EXE
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)

# The first practice board, started by e2e_start_stack.
E2E_BOARD_X=720
E2E_BOARD_Y=170
E2E_BOARD_SIZE=640
E2E_TIMEOUT=${E2E_TIMEOUT:-290}
# shellcheck source=lib.sh
source "$here/lib.sh"

[ $# -eq 4 ] || {
    echo "usage: $0 QUORVEL_EXE DGTEBDLL64_DLL PRACTICE_BOARD_EXE PROBE_EXE" >&2
    exit 2
}
BOARD_EXE=$3

# Preset 0 as a stale calibration left it: elsewhere, with other colours and no options.
E2E_PRESET0="40 760 240 $((0x00FFFFFF)) 0 0 0 0"

e2e_setup
# A shared prefix also gets Notepad's window place back as it was found.
calibration_cleanup() {
    if [ -z "$E2E_OWN_PREFIX" ] && [ -n "${WINEPREFIX:-}" ]; then
        wine reg delete 'HKCU\Software\Microsoft\Notepad' /f </dev/null >/dev/null 2>&1 || true
    fi
    e2e_cleanup
}
trap calibration_cleanup EXIT
started=$SECONDS

# --- The page behind the boards: Notepad's white edit area over most of the screen.
for value in "iWindowPosX 300" "iWindowPosY 0" "iWindowPosDX 1620" "iWindowPosDY 1080"; do
    read -r name number <<<"$value"
    wine reg add 'HKCU\Software\Microsoft\Notepad' /v "$name" /t REG_DWORD /d "$number" /f \
        </dev/null >/dev/null 2>&1 || e2e_fail "could not place Notepad ($name)"
done
e2e_wine_start notepad notepad
e2e_wait_for 60 "the Notepad window" xdotool search --name 'Notepad'

e2e_start_stack "$1" "$2" "$3" "$4" --theme green
QUORVEL_PID=${E2E_PIDS[-1]}
e2e_log "Quorvel is up and the starting position has arrived ($((SECONDS - started)) s)"

T=$E2E_TITLE
BOARD_LOG=$E2E_WORK/board.log
BOARD_CMD=$E2E_WORK/board.cmd
EBOARD_LOG=$E2E_WORK/eboard.log
EBOARD_CMD=$E2E_WORK/eboard.cmd
BOARDS=1
checks=0



field() {
    e2e_control "$T" "$1" || e2e_fail "field $1 not found"
    printf '%s' "$CTL_TEXT"
}

# All of the program's registry values at once, as "NAME hexbytes" lines.


# start_board THEME X Y SIZE [OPTIONS...]: quits the practice board in use and starts
# the next one with a log and a command file of its own.
start_board() {
    local theme=$1 x=$2 y=$3 size=$4
    shift 4
    board_quit
    BOARDS=$((BOARDS + 1))
    BOARD_LOG=$E2E_WORK/board$BOARDS.log
    BOARD_CMD=$E2E_WORK/board$BOARDS.cmd
    : >"$BOARD_LOG"
    : >"$BOARD_CMD"
    e2e_wine_start "board$BOARDS" "$BOARD_EXE" --theme "$theme" --x "$x" --y "$y" \
        --size "$size" --log "$(e2e_winpath "$BOARD_LOG")" \
        --commands "$(e2e_winpath "$BOARD_CMD")" "$@"
    e2e_wait_log "$BOARD_LOG" ' start ' 60 "practice board $BOARDS to start"
}



within_one() { local d=$(($1 - $2)); [ "$d" -ge -1 ] && [ "$d" -le 1 ]; }

# calibrate NAME X Y SQUARE DX0 DY0 DX1 DY1 LIGHT DARK: the whole calibration by real
# clicks on a board whose grid of 8 x SQUARE pixels starts at (X, Y); the corners are
# clicked at (X + DX0, Y + DY0) and at the far corner moved by (DX1, DY1).
calibrate() {
    local name=$1 x=$2 y=$3 square=$4 dx0=$5 dy0=$6 dx1=$7 dy1=$8 light=$9 dark=${10}
    local x1=$((x + 8 * square)) y1=$((y + 8 * square))
    local cx0=$((x + dx0)) cy0=$((y + dy0)) cx1=$((x1 + dx1)) cy1=$((y1 + dy1))
    local t0=$SECONDS
    local before
    before="$(field 1001) $(field 1002) $(field 1003) $(field 1004)"

    # "Set", and the information box closed by a click on its OK button.
    e2e_click_control "$T" 1012
    e2e_wait_for 10 'the information box' text_is Quorvel 1 OK
    local ok_x=$CTL_X ok_y=$CTL_Y
    text_is Quorvel 65535 "Click on the top left and the bottom right corner of the chess board on the screen ( after closing this dialog )." ||
        e2e_fail "the information box says \"$CTL_TEXT\""
    e2e_click "$ok_x" "$ok_y"
    e2e_wait_for 10 'the information box to close' box_gone
    e2e_wait_for 10 'the dialog to minimise itself' dialog_minimised
    # A tick has long passed: had the OK click been taken as a corner, the fields would
    # show it.
    local now
    now="$(field 1001) $(field 1002) $(field 1003) $(field 1004)"
    [ "$now" = "$before" ] ||
        e2e_fail "$name: the click on OK ($ok_x, $ok_y) was taken as a corner: fields $now"

    e2e_click "$cx0" "$cy0"
    e2e_wait_for 5 "the first corner ($cx0, $cy0) in the fields" \
        eval 'text_is "$T" 1001 "$cx0" && text_is "$T" 1002 "$cy0"'
    e2e_click "$cx1" "$cy1"
    e2e_wait_for 10 'the dialog to come back after the second corner' dialog_restored
    e2e_wait_for 5 'the status line to say "Board found."' text_is "$T" 1006 "Board found."
    local got
    got="$(field 1001) $(field 1002) $(field 1003) $(field 1004)"
    local gx0 gy0 gx1 gy1
    read -r gx0 gy0 gx1 gy1 <<<"$got"
    if ! within_one "$gx0" "$x" || ! within_one "$gy0" "$y" || ! within_one "$gx1" "$x1" ||
        ! within_one "$gy1" "$y1"; then
        import -window root "$E2E_WORK/calibration-$name.png" 2>/dev/null
        e2e_fail "$name: clicked ($cx0, $cy0) and ($cx1, $cy1), the fields show $got," \
            "the board is $x $y $x1 $y1 (screenshot $E2E_WORK/calibration-$name.png)"
    fi
    pass "$name: corners clicked at ($cx0, $cy0) and ($cx1, $cy1) refined to $got (board $x $y $x1 $y1)"

    # "Save": the preset holds the rectangle shown and the two square colours.
    e2e_click_control "$T" 1011
    local entry name_ want
    for entry in "Preset0.XMin $gx0" "Preset0.YMin $gy0" "Preset0.XMax $gx1" \
        "Preset0.YMax $gy1"; do
        read -r name_ want <<<"$entry"
        e2e_wait_for 10 "$name_ to be stored as $want" reg_int_is "$name_" "$want"
    done
    local c1 c2
    c1=$(reg_value Preset0.Color1)
    c2=$(reg_value Preset0.Color2)
    [ "$c1" = "$(e2e_hex_int "$light")" ] && [ "$c2" = "$(e2e_hex_int "$dark")" ] ||
        e2e_fail "$name: \"Save\" stored the colours $c1, $c2 (bytes), expected" \
            "$(e2e_hex_int "$light"), $(e2e_hex_int "$dark")"
    pass "$name: \"Save\" stored the colours $(printf '0x%06X, 0x%06X' "$light" "$dark") ($((SECONDS - t0)) s)"
}

# --- Board 1: green, 640 px; both corners clicked inside the board.
calibrate green-640 720 170 80 5 8 -4 -9 $((0x00D2EEEE)) $((0x00569676))
# The corner clicks went to the board too (it moved a piece): back to the start.
board_command "reset"
eboard_position "startpos"
choose_side 1000 "Play White"
expect_move "move e2e4" "e2e4 P click"
expect_move "move g1f3" "g1f3 N click"
stop_side

# --- Board 2: brown, 480 px; the first corner inside, the second outside on both axes.
start_board brown 1250 420 480
e2e_eboard "position startpos"
calibrate brown-480 1250 420 60 6 11 12 3 $((0x00B5D9F0)) $((0x006388B5))
board_command "reset"
choose_side 1000 "Play White"
expect_move "move d2d4" "d2d4 P click"
expect_move "move b1c3" "b1c3 N click"
stop_side

# --- Board 3: blue, 500 px (squares of 62, a 4 px strip right and below the grid), black
# at the bottom; the first corner outside on both axes, the second inside.
start_board blue 420 300 500 --flip
e2e_eboard "position startpos"
calibrate blue-500-flipped 420 300 62 -12 -3 -5 -10 $((0x00E6E3DE)) $((0x00ADA28C))
board_command "reset"
choose_side 1005 "Play Black"
e2e_eboard "move e2e4" # white's: not replayed
expect_move "move c7c5" "c7c5 p click"
expect_move "move b8c6" "b8c6 n click"
stop_side

# --- Board 4: gray, 800 px, after 1.e4 e5 with e7 and e5 lit; both corners clicked
# beside the board: above its top-left corner and below its bottom-right one.
AFTER_E4=rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR
AFTER_E5=rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR
start_board gray 560 140 800 --fen "$AFTER_E4"
e2e_board "play e7e5"
e2e_wait_log "$BOARD_LOG" ' move e7e5 p play' 10 "the practice board to play e7e5"
sleep 0.5
e2e_eboard "position $AFTER_E5"
calibrate gray-800-e4e5 560 140 100 3 -9 -8 7 $((0x00DCDCDC)) $((0x00828282))
board_command "reset $AFTER_E5"
choose_side 1000 "Play White"
expect_move "move g1f3" "g1f3 N click"
stop_side
RECT="$(field 1001) $(field 1002) $(field 1003) $(field 1004)"

# --- Options into the preset, "Save", "Close", and Quorvel again.
e2e_set_check "$T" 1016 1 # "Skip first DGT move"
e2e_set_check "$T" 1007 0 # "Analyze Mode"
e2e_set_check "$T" 1008 1 # "Drag and Drop"
e2e_click_control "$T" 1011
e2e_wait_for 10 "Preset0.SkipFirstDGT to be stored as 1" reg_int_is Preset0.SkipFirstDGT 1
[ "$(reg_value Preset0.DragAndDrop)" = "$(e2e_hex_int 1)" ] &&
    [ "$(reg_value Preset0.Analyze)" = "$(e2e_hex_int 0)" ] ||
    e2e_fail "\"Save\" stored Analyze $(reg_value Preset0.Analyze), DragAndDrop $(reg_value Preset0.DragAndDrop)"
e2e_click_control "$T" 1
e2e_wait_for 20 "Quorvel to close" bash -c "! kill -0 $QUORVEL_PID 2>/dev/null"
pass "\"Save\" stored the options; \"Close\" ended Quorvel"

# The library of the new run reads a command file and writes a log of its own.
EBOARD_CMD=$E2E_WORK/eboard2.cmd
EBOARD_LOG=$E2E_WORK/eboard2.log
: >"$EBOARD_CMD"
: >"$EBOARD_LOG"
QUORVEL_EBOARD_COMMANDS=$(e2e_winpath "$EBOARD_CMD")
QUORVEL_EBOARD_LOG=$(e2e_winpath "$EBOARD_LOG")
export QUORVEL_EBOARD_COMMANDS QUORVEL_EBOARD_LOG
t0=$SECONDS
e2e_wine_start quorvel2 "$E2E_WORK/app/quorvel.exe"
e2e_wait_for 60 "the \"$T\" window again" e2e_probe window "$T"
e2e_wait_log "$EBOARD_LOG" 'callback-after stable' 30 "the library to deliver its starting position"
e2e_wait_for 20 '"Play White" to be enabled' e2e_control_enabled "$T" 1000
AGAIN="$(field 1001) $(field 1002) $(field 1003) $(field 1004)"
[ "$AGAIN" = "$RECT" ] || e2e_fail "after the restart the fields show $AGAIN, saved was $RECT"
for entry in "1016 1" "1007 0" "1008 1"; do
    read -r id want <<<"$entry"
    e2e_control_checked_is "$T" "$id" "$want" ||
        e2e_fail "after the restart check box $id shows $CTL_CHECKED, saved was $want"
done
pass "Quorvel started again ($((SECONDS - t0)) s) with the saved rectangle $AGAIN and options"

# The colours came back: with them the capture reads the board's move (black at the
# bottom, so white's move is the opponent's) and hands it to the library once.
e2e_board "reset"
e2e_board "flip on"
e2e_eboard "position startpos"
e2e_wait_log "$BOARD_LOG" 'command "flip on"' 10 "the practice board to turn"
e2e_set_check "$T" 1019 1 # "Move Analysis"
choose_side 1005 "Play Black"
e2e_board "play e2e4"
e2e_wait_for 10 '"White e4" to be handed to the library' \
    grep -q ' call _DGTDLL_PlayWhiteMove "e4"' "$EBOARD_LOG"
sleep 0.5
[ "$(e2e_count "$EBOARD_LOG" ' call _DGTDLL_Play(White|Black)Move ')" -eq 1 ] ||
    e2e_fail "the library got other moves: $(grep -E ' call _DGTDLL_Play' "$EBOARD_LOG")"
pass "the board's e2e4 was read with the saved colours and reached the library once"
e2e_eboard "move e2e4"
# "Skip first DGT move": the user's first move after choosing a side is not replayed;
# "Drag and Drop": the next one is pressed and released.
events=$(board_events)
e2e_eboard "move e7e5"
e2e_wait_for 10 "the black callback to return after \"move e7e5\"" \
    e2e_count_at_least "$EBOARD_LOG" 'callback-after black ' 1
sleep 1
[ "$(board_events)" -eq "$events" ] ||
    e2e_fail "the first e-board move was replayed: $(board_event $((events + 1)))"
pass "the first e-board move after choosing a side was skipped"
expect_move "move b8c6" "b8c6 n drag"

e2e_log "PASS: $checks checks in $((SECONDS - started)) s"
exit 0
