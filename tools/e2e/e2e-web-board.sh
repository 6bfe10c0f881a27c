#!/usr/bin/env bash
# End-to-end test of the screen-to-e-board road against a board drawn by a real web board
# library: cm-chessboard in Debian's chromium, in a window of its own on the same Xvfb
# display, is the opponent's site (tools/e2e/web-board.html). The page plays a game by
# itself, each move with the library's animation and its square markers on the last move's
# two squares, on a board turned for the user, who plays black. Quorvel is set to it through
# preset 0 (the board's rectangle and the theme's two square colours, checked on a
# screenshot first); "Move Analysis" and "Play Black" are chosen by real X clicks, and the
# game starts with a real X click on the page. The library's log must show each of the
# page's white moves handed over exactly once, in order and with the right text, and none
# of the user's own moves; the user's moves and the repeats go to the e-board through the
# substitute library's command file, so its position follows the game. Mid-game the page
# scrolls: Quorvel must find the board again, and still hand each move over once.
# Usage: e2e-web-board.sh QUORVEL_EXE DGTEBDLL64_DLL PRACTICE_BOARD_EXE PROBE_EXE
# (the practice board is not used; the arguments are those of the other end-to-end tests)
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=lib.sh
source "$here/lib.sh"

[ $# -eq 4 ] || {
    echo "usage: $0 QUORVEL_EXE DGTEBDLL64_DLL PRACTICE_BOARD_EXE PROBE_EXE" >&2
    exit 2
}
command -v chromium >/dev/null || e2e_fail "chromium is not installed (tools/setup.sh installs it)"

# The browser window, and the board inside the page (web-board.html's left and top).
WIN_X=560 WIN_Y=100 WIN_W=1100 WIN_H=760
PAGE_LEFT=40 PAGE_TOP=40
SIZE=640
BOARD_X=$((WIN_X + PAGE_LEFT)) BOARD_Y=$((WIN_Y + PAGE_TOP))
# cm-chessboard's "blue" theme: light #d8ecfb, dark #86afcf (0x00BBGGRR below).
LIGHT=$((0x00FBECD8)) DARK=$((0x00CFAF86))
INTERVAL_MS=2500
# The page slides each piece for this long (E2E_ANIMATION_MS; 0: a still page).
ANIMATION_MS=${E2E_ANIMATION_MS:-300}
# Mid-game the player scrolls the page: the board rises by SCROLL_BY px after the page's
# move SCROLL_AFTER (still whole inside the browser's window), and Quorvel must find it
# again without handing anything over twice.
SCROLL_AFTER=6 SCROLL_BY=36

# The game: the page plays every move; white's are the opponent's, which must reach the
# library as these texts; black's are the user's, made on the e-board.
GAME=(e2e4 e7e5 g1f3 b8c6 f1c4 f8c5 e1g1 g8f6 c2c3 d7d6 d2d4 e5d4 c3d4 c5b6 d1b3 e8g8 b1c3)
declare -A WANT=(
    [e2e4]="White e4" [g1f3]="White Nf3" [f1c4]="White Bc4" [e1g1]="White Kg1"
    [c2c3]="White c3" [d2d4]="White d4" [c3d4]="White d4" [d1b3]="White Qb3" [b1c3]="White Nc3"
)

e2e_setup
trap e2e_web_cleanup EXIT
started=$SECONDS
T=$E2E_TITLE
EBOARD_LOG=$E2E_WORK/eboard.log
checks=0

# --- The opponent's site.
page_url() {
    local moves
    moves=$(IFS=,; echo "${GAME[*]}")
    printf 'file://%s/web-board.html?orientation=black&theme=blue&size=%s&left=%s&top=%s&interval=%s&animation=%s&scroll=%s:%s&moves=%s' \
        "$here" "$SIZE" "$PAGE_LEFT" "$PAGE_TOP" "$INTERVAL_MS" "$ANIMATION_MS" "$SCROLL_AFTER" "$SCROLL_BY" "$moves"
}
e2e_web_start_chromium "$(page_url)"

# --- Quorvel with the substitute library, set to the page's board by preset 0.
e2e_web_start_quorvel "$1" "$2" "$4" "$BOARD_X" "$BOARD_Y" "$SIZE" "$LIGHT" "$DARK"

e2e_wait_for 60 "the page to draw its board" page_title_is "web board ready"
pass "chromium shows the page's board ($((SECONDS - started)) s)"
e2e_web_wait_quorvel
e2e_log "Quorvel is up and the starting position has arrived ($((SECONDS - started)) s)"

# --- The board lies where preset 0 says: on a screenshot, the one-pixel ring around the
# rectangle is the page, and inside it the squares of the empty middle ranks alternate in
# the two colours right up to their edges (the board is turned: h1, light, at top left).
shot=$E2E_WORK/screen.png
import -window root "$shot" 2>/dev/null || e2e_fail "no screenshot"
light=$(hexc "$LIGHT") dark=$(hexc "$DARK")
sq=$((SIZE / 8))
points=() wants=()
for p in "-1 -1" "$SIZE $SIZE" "-1 $SIZE" "$SIZE -1"; do
    points+=("$p")
    wants+=(page)
done
for row in 2 3 4 5; do
    for col in 0 1 2 3 4 5 6 7; do
        want=$light
        [ $(((row + col) % 2)) -eq 1 ] && want=$dark
        for p in "$((col * sq)) $((row * sq))" "$((col * sq + sq - 1)) $((row * sq + sq - 1))" \
            "$((col * sq + sq / 2)) $((row * sq + sq / 2))"; do
            points+=("$p")
            wants+=("$want")
        done
    done
done
# One read of the screenshot for all points: RRGGBB each.
format=""
for p in "${points[@]}"; do
    read -r px py <<<"$p"
    format+="%[hex:p{$((BOARD_X + px)),$((BOARD_Y + py))}]\n"
done
mapfile -t colours < <(convert "$shot" -format "$format" info: 2>/dev/null)
[ ${#colours[@]} -eq ${#points[@]} ] || e2e_fail "could not read the screenshot's pixels"
for k in "${!points[@]}"; do
    # The screenshot's RRGGBB against the preset's 0x00BBGGRR, turned round.
    c=${colours[$k]:0:6}
    c=${c:4:2}${c:2:2}${c:0:2}
    if [ "${wants[$k]}" = page ]; then
        [ "$c" != "$light" ] && [ "$c" != "$dark" ] ||
            e2e_fail "the pixel at (${points[$k]}) beside the board has a square colour: the board is not at $BOARD_X,$BOARD_Y"
    else
        [ "$c" = "${wants[$k]}" ] ||
            e2e_fail "board pixel (${points[$k]}) is 0x$c, expected 0x${wants[$k]}: preset 0 does not match the page"
    fi
done
pass "the page's board is at $BOARD_X,$BOARD_Y, ${SIZE}x$SIZE, in 0x$light and 0x$dark (${#points[@]} pixels)"

# --- Quorvel set by clicks.
e2e_set_check "$T" 1019 1 # "Move Analysis"
pass '"Move Analysis" checked by a click'
e2e_click_control "$T" 1005 # "Play Black"
e2e_wait_for 5 '"Stop" to be enabled after "Play Black"' e2e_control_enabled "$T" 1015
pass '"Play Black" chosen by a click'

# When the n-th move was handed to the library (UTC).
handed_at() {
    grep -E ' call _DGTDLL_Play(White|Black)Move ' "$EBOARD_LOG" | sed -n "${1}p" | cut -d' ' -f2
}
# When the page marked move n (ms since 1970), from its console line.
page_marked_ms() {
    grep -F 'CONSOLE' "$E2E_WORK/chromium.out" | grep -oE "web board move $1 [a-h1-8qrbn]+ marked [0-9]+" |
        head -n 1 | awk '{ print $NF }'
}
iso_ms() { date -u -d "$1" +%s%3N; }

sleep 1
[ "$(handed_count)" -eq 0 ] || e2e_fail "a move was handed over before the game began: $(handed 1)"

# --- The game: a real X click on the page's Start button.
e2e_click $((BOARD_X + SIZE + 40 + 60)) $((BOARD_Y + 20))
e2e_wait_for 10 "the page to play its first move" page_title_is "web board 1/${#GAME[@]} ${GAME[0]}"
pass "the page began its game after a click on its Start button"

h=0
latencies=()
for i in "${!GAME[@]}"; do
    m=${GAME[$i]}
    n=$((i + 1))
    if [ $((i % 2)) -eq 1 ]; then
        # The user's move, made on the e-board; the page draws it as the site would.
        e2e_eboard "move $m"
        continue
    fi
    h=$((h + 1))
    e2e_wait_for 15 "\"${WANT[$m]}\" (the page's move $n) to be handed to the library" \
        e2e_count_at_least "$EBOARD_LOG" ' call _DGTDLL_Play(White|Black)Move ' "$h"
    got=$(handed "$h")
    [ "$got" = "${WANT[$m]}" ] ||
        e2e_fail "the page's $m was handed over as \"$got\", expected \"${WANT[$m]}\""
    marked=$(page_marked_ms "$n")
    ms=""
    [ -n "$marked" ] && ms=$(($(iso_ms "$(handed_at "$h")") - marked))
    latencies+=("${ms:-?}")
    pass "the page's $m reached the library as \"$got\"${ms:+, $ms ms after the page marked it}"
    # The user repeats it on the e-board.
    e2e_eboard "move $m"
done

e2e_wait_for 20 "the page to finish its game" page_title_is "web board done ${#GAME[@]}/${#GAME[@]}"
# Settled for a while longer: nothing more, nothing twice, none of the user's moves.
sleep 2
[ "$(handed_count)" -eq "$h" ] ||
    e2e_fail "the library got $(($(handed_count) - h)) move(s) more: $(handed $((h + 1)))"
pass "each of the page's $h moves reached the library once; none of the user's"
grep -F 'CONSOLE' "$E2E_WORK/chromium.out" | grep -q "web board scrolled $SCROLL_BY" ||
    e2e_fail "the page did not scroll by $SCROLL_BY px"
board_followed() {
    e2e_control "$T" 1001 && [ "$CTL_TEXT" = "$BOARD_X" ] &&
        e2e_control "$T" 1002 && [ "$CTL_TEXT" = "$((BOARD_Y - SCROLL_BY))" ]
}
e2e_wait_for 5 "Quorvel to show the board's place after the scroll" board_followed
pass "after the page scrolled by $SCROLL_BY px Quorvel found the board at $BOARD_X,$((BOARD_Y - SCROLL_BY))"
e2e_log "from the page's marking to the library, ms: ${latencies[*]}"

e2e_log "PASS: $checks checks in $((SECONDS - started)) s"
exit 0
