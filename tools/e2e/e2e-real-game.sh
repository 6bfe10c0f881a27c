#!/usr/bin/env bash
# End-to-end test of the screen-to-e-board road through a whole real game (real-game.txt:
# checks, castling on both wings, en passant both ways, a promotion giving check, a piece of
# each side going straight back) on a board drawn by a real web board library: cm-chessboard
# in Debian's chromium on the Xvfb display (web-board.html), with the library's animation,
# its last-move markers and the red glow of a king in check, as the big sites draw it.
# Quorvel is set to the page through preset 0 and plays SIDE; the library's log must show
# every opponent's move handed over exactly once, in order, with the right text, and none of
# the user's.
#   MODE page:  the page plays both sides; the user's moves reach the e-board first (a move
#               callback, or for some a new position alone), the page draws them later, as
#               a site does once Quorvel has replayed them.
#   MODE mouse: the user's moves are made on the page with real X input (a drag, or two
#               clicks), the page replies an interval later (to some at once), and the
#               e-board reports each of the user's moves a second after the screen shows it
#               (a move callback, or a new position alone).
# After each opponent's move is handed over the user repeats it on the e-board.
#   PICTURE:SCALE:COLOURS (page mode): the board drawn over one of the site's board pictures
#               (tools/assets/web/boards/PICTURE) with the site's last-move marks, chromium at
#               display scaling SCALE (1, 1.25, ...); the board's place as "Find" gives it
#               (quorvel-probe.exe --find on a screenshot, E2E_QUORVEL_PROBE), its colours
#               as a calibration samples them (COLOURS calibration: the pixels at 3S+S/2) or
#               as "Find" gives them (find).
#   unlit (page mode only): the page draws no last-move light and no check glow, over the
#               game's first 30 plies, so each opponent's move is read from the pieces alone;
#               some of the user's moves reach the e-board during the opponent's turn and the
#               page plays them at once after the opponent's move, as a site plays a premove;
#               once a pawn of the user's is knocked a square forward on the e-board: the
#               status line must name its two squares within 3 s, the opponent's next move
#               must wait until the pawn is put back, and then cross.
# Usage: e2e-real-game.sh QUORVEL_EXE DGTEBDLL64_DLL PRACTICE_BOARD_EXE PROBE_EXE white|black page|mouse [unlit | PICTURE:SCALE:COLOURS]
# (the practice board is not used; the arguments are those of the other end-to-end tests)
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=lib.sh
source "$here/lib.sh"

USAGE="usage: $0 QUORVEL_EXE DGTEBDLL64_DLL PRACTICE_BOARD_EXE PROBE_EXE white|black page|mouse [unlit | PICTURE:SCALE:COLOURS]"
[ $# -ge 6 ] && [ $# -le 7 ] && [[ $5 =~ ^(white|black)$ ]] && [[ $6 =~ ^(page|mouse)$ ]] &&
    [[ ${7:-x:1:find} =~ ^(unlit|[a-z0-9.-]+:[0-9.]+:(calibration|find))$ ]] || {
    echo "$USAGE" >&2
    exit 2
}
USER_SIDE=$5 MODE=$6 UNLIT=""
PICTURE="" SCALE=1 COLOURS=""
if [ "${7:-}" = unlit ]; then
    [ "$MODE" = page ] || { echo "$0: the unlit game is played in page mode" >&2; exit 2; }
    UNLIT=unlit
elif [ $# -eq 7 ]; then
    IFS=: read -r PICTURE SCALE COLOURS <<<"$7"
    [ "$MODE" = page ] || { echo "$0: a picture board is played in page mode" >&2; exit 2; }
    [ -f "$here/../assets/web/boards/$PICTURE" ] || { echo "$0: no board picture $PICTURE" >&2; exit 2; }
    [ -f "${E2E_QUORVEL_PROBE:-}" ] || { echo "$0: E2E_QUORVEL_PROBE names no quorvel-probe.exe" >&2; exit 2; }
    export E2E_DEVICE_SCALE=$SCALE
fi
command -v chromium >/dev/null || e2e_fail "chromium is not installed (tools/setup.sh installs it)"

WIN_X=560 WIN_Y=100 WIN_W=1100 WIN_H=760
PAGE_LEFT=40 PAGE_TOP=40
SIZE=640
[ -n "$PICTURE" ] && SIZE=512 # 640 screen pixels at 1.25: the page fits its window
SIZE_CSS=$SIZE
SQ=$((SIZE / 8))
scaled() { awk -v v="$1" -v f="$SCALE" 'BEGIN { printf "%d", v * f + 0.5 }'; } # page px -> screen
BOARD_X=$((WIN_X + PAGE_LEFT)) BOARD_Y=$((WIN_Y + PAGE_TOP))
# cm-chessboard's "blue" theme: light #d8ecfb, dark #86afcf (0x00BBGGRR below).
LIGHT=$((0x00FBECD8)) DARK=$((0x00CFAF86))
INTERVAL_MS=2500
# The page slides each piece for this long (E2E_ANIMATION_MS; 0: a still page).
ANIMATION_MS=${E2E_ANIMATION_MS:-300}
# How long after the screen shows the user's move the e-board reports it (mouse mode): the
# user's hand on the e-board, a second behind. A part of the scenario, not a wait for a state.
EBOARD_LAG=1
# Some replies come at once, a fast opponent's, on the screen before the e-board has the
# user's move: the reply to every second of the user's moves, and each piece going back.
QUICK_MS=400

# The game: ply, move, SAN, text, checked king's square, placement after.
PLY_MOVE=() PLY_SAN=() PLY_TEXT=() PLY_CHECK=() PLY_PLACEMENT=()
while read -r ply move san text check placement; do
    [[ $ply =~ ^[0-9]+$ ]] || continue
    PLY_MOVE+=("$move") PLY_SAN+=("$san") PLY_TEXT+=("${text/_/ }") PLY_CHECK+=("$check")
    PLY_PLACEMENT+=("$placement")
done <"$here/real-game.txt"
if [ -n "$UNLIT" ]; then
    PLY_MOVE=("${PLY_MOVE[@]:0:30}") PLY_SAN=("${PLY_SAN[@]:0:30}") PLY_TEXT=("${PLY_TEXT[@]:0:30}")
    PLY_CHECK=("${PLY_CHECK[@]:0:30}") PLY_PLACEMENT=("${PLY_PLACEMENT[@]:0:30}")
fi
PLIES=${#PLY_MOVE[@]}
goes_back() { # ply index: the piece returns by the way it came on its side's last move
    local i=$1 m=${PLY_MOVE[$1]} before=${PLY_MOVE[$(($1 - 2))]:-}
    [ "$i" -ge 2 ] && [ "${m:0:2}${m:2:2}" = "${before:2:2}${before:0:2}" ]
}
[ "$PLIES" -ge 30 ] || e2e_fail "real-game.txt holds $PLIES plies"
# Ply i (from 0) is the user's when its colour is USER_SIDE's.
users_ply() { [ $(($1 % 2)) -eq "$([ "$USER_SIDE" = white ] && echo 0 || echo 1)" ]; }
# Some of the user's moves reach the e-board as a new position alone, without a move
# callback (never one right before an en passant: a placement carries no pawn's skip).
by_position() { [ $(($1 % 8)) -eq 4 ] || [ $(($1 % 8)) -eq 5 ]; }

QUICK_PLIES=()
for i in "${!PLY_MOVE[@]}"; do
    [ "$i" -gt 0 ] && users_ply $((i - 1)) || continue
    if [ $(((i - 1) / 2 % 2)) -eq 1 ] || goes_back "$i"; then
        QUICK_PLIES+=($((i + 1)))
    fi
done
quick_reply() { [[ ",$(IFS=,; echo "${QUICK_PLIES[*]}")," == *",$1,"* ]]; }

# --- Unlit: premoves and a knocked pawn, chosen from the game's placements.
expand() { # FEN placement -> 64 cells, a8 first, "." for empty
    local fen=$1 out="" c
    for ((k = 0; k < ${#fen}; k++)); do
        c=${fen:k:1}
        case $c in
        /) ;;
        [1-8]) out+=$(printf '%*s' "$c" '' | tr ' ' '.') ;;
        *) out+=$c ;;
        esac
    done
    echo "$out"
}
cell() { # square -> index a8 = 0
    echo $(($(printf '%d' "'${1:0:1}") - 97 + 8 * (8 - ${1:1:1})))
}
placement_before() { # ply index -> the placement before it
    if [ "$1" -eq 0 ]; then echo "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR"; else echo "${PLY_PLACEMENT[$(($1 - 1))]}"; fi
}
compress() { # 64 cells -> FEN placement
    local cells=$1 out="" r f c n
    for ((r = 0; r < 8; r++)); do
        n=0
        for ((f = 0; f < 8; f++)); do
            c=${cells:r*8+f:1}
            if [ "$c" = . ]; then n=$((n + 1)); else
                [ "$n" -gt 0 ] && out+=$n
                n=0 out+=$c
            fi
        done
        [ "$n" -gt 0 ] && out+=$n
        [ "$r" -lt 7 ] && out+=/
    done
    echo "$out"
}
PRE_PLIES=() KNOCK_PLY="" KNOCK_FROM="" KNOCK_TO="" KNOCKED=""
if [ -n "$UNLIT" ]; then
    # A premove: the user's move j made before the opponent's j-1, which leaves the user's
    # squares alone (no capture, castling, promotion or check needed of it).
    for ((j = 3; j < PLIES - 1; j++)); do
        users_ply "$j" || continue
        [ $((j / 2 % 3)) -eq 1 ] || continue
        [[ ${PLY_SAN[$j]} =~ ^[NBRQK]?[a-h][1-8]$|^[NBRQK][a-h][1-8]$ ]] || continue
        [ "${PLY_CHECK[$((j - 1))]}" = - ] && [ "${PLY_CHECK[$j]}" = - ] || continue
        mu=${PLY_MOVE[$j]} mo=${PLY_MOVE[$((j - 1))]}
        [[ " ${mo:0:2} ${mo:2:2} " != *" ${mu:0:2} "* && " ${mo:0:2} ${mo:2:2} " != *" ${mu:2:2} "* ]] || continue
        before=$(expand "$(placement_before $((j - 1)))")
        [ "${before:$(cell "${mu:2:2}"):1}" = . ] || continue
        # Nor one the opponent takes en passant next: the e-board set by a position knows no
        # pawn's skip.
        mn=${PLY_MOVE[$((j + 1))]} after=$(expand "${PLY_PLACEMENT[$j]}")
        [[ ${PLY_SAN[$((j + 1))]} =~ ^[a-h]x ]] && [ "${after:$(cell "${mn:2:2}"):1}" = . ] && continue
        PRE_PLIES+=("$j")
    done
    # The knocked pawn: on the user's ply k-1, a pawn of the user's on its first rank with the
    # square before it free, left alone by the opponent's ply k.
    for ((k = 19; k < PLIES - 2; k++)); do
        users_ply $((k - 1)) && ! users_ply "$k" || continue
        [[ " ${PRE_PLIES[*]} " != *" $((k - 1)) "* && " ${PRE_PLIES[*]} " != *" $((k + 1)) "* ]] || continue
        after=$(expand "${PLY_PLACEMENT[$((k - 1))]}")
        mo=${PLY_MOVE[$k]}
        for f in a b c d e f g h; do
            if [ "$USER_SIDE" = white ]; then from=${f}2 to=${f}3 pawn=P; else from=${f}7 to=${f}6 pawn=p; fi
            [ "${after:$(cell "$from"):1}" = "$pawn" ] && [ "${after:$(cell "$to"):1}" = . ] || continue
            [[ " ${mo:0:2} ${mo:2:2} " != *" $from "* && " ${mo:0:2} ${mo:2:2} " != *" $to "* ]] || continue
            [[ ${PLY_SAN[$k]} != *x* ]] || continue
            cells=${after:0:$(cell "$from")}.${after:$(($(cell "$from") + 1))}
            cells=${cells:0:$(cell "$to")}$pawn${cells:$(($(cell "$to") + 1))}
            KNOCK_PLY=$k KNOCK_FROM=$from KNOCK_TO=$to KNOCKED=$(compress "$cells")
            break 2
        done
    done
    [ ${#PRE_PLIES[@]} -ge 2 ] || e2e_fail "the game offers too few premoves (${PRE_PLIES[*]})"
    [ -n "$KNOCK_PLY" ] || e2e_fail "the game offers no pawn to knock"
    # The squares the status line names, a8 first.
    if [ "$(cell "$KNOCK_FROM")" -lt "$(cell "$KNOCK_TO")" ]; then
        KNOCK_TEXT="$KNOCK_FROM, $KNOCK_TO"
    else
        KNOCK_TEXT="$KNOCK_TO, $KNOCK_FROM"
    fi
fi
premove() { [[ " ${PRE_PLIES[*]} " == *" $1 "* ]]; }

e2e_setup
trap e2e_web_cleanup EXIT
started=$SECONDS
T=$E2E_TITLE
EBOARD_LOG=$E2E_WORK/eboard.log
checks=0

# --- The opponent's site.
page_url() {
    local items=() i m
    for i in "${!PLY_MOVE[@]}"; do
        m=${PLY_MOVE[$i]}
        [ "${PLY_CHECK[$i]}" != - ] && m+=":${PLY_CHECK[$i]}"
        items+=("$m")
    done
    local input=""
    [ "$MODE" = mouse ] && input="&input=mouse&user=$USER_SIDE&quick=$QUICK_MS:$(IFS=,; echo "${QUICK_PLIES[*]}")"
    if [ -n "$UNLIT" ]; then
        # A premove plays as soon as the opponent's move has landed; the opponent thinks long
        # over the move after the knocked pawn.
        local pre=() j
        for j in "${PRE_PLIES[@]}"; do pre+=($((j + 1))); done
        input="&marks=off&quick=30:$(IFS=,; echo "${pre[*]}")&slow=8000:$((KNOCK_PLY + 1))"
    fi
    [ -n "$PICTURE" ] && input+="&picture=$PICTURE"
    printf 'file://%s/web-board.html?orientation=%s&theme=blue&size=%s&left=%s&top=%s&interval=%s&animation=%s%s&moves=%s' \
        "$here" "$USER_SIDE" "$SIZE" "$PAGE_LEFT" "$PAGE_TOP" "$INTERVAL_MS" "$ANIMATION_MS" "$input" \
        "$(IFS=,; echo "${items[*]}")"
}
e2e_web_start_chromium "$(page_url)"

# A picture board: its place on the screen (the page's, scaled) and its colours, from a
# screenshot of the page, before Quorvel starts (the preset is written from them).
if [ -n "$PICTURE" ]; then
    e2e_wait_for 60 "the page to draw its board" page_title_is "web board ready"
    # Chromium scales the window's place too: every page and window figure is scaled.
    BOARD_X=$(scaled $((WIN_X + PAGE_LEFT))) BOARD_Y=$(scaled $((WIN_Y + PAGE_TOP)))
    SIZE=$(scaled "$SIZE_CSS") SQ=$((SIZE / 8))
    shot=$E2E_WORK/screen.png
    import -window root "$shot" 2>/dev/null || e2e_fail "no screenshot"
    if [ "$COLOURS" = find ]; then
        found=$(wine "$E2E_QUORVEL_PROBE" --find "$(e2e_winpath "$shot")" </dev/null 2>/dev/null | tr -d '\r' | tail -n 1)
        [[ $found =~ ^([0-9]+),([0-9]+),([0-9]+),([0-9]+)\ 0x([0-9A-F]{6}),0x([0-9A-F]{6})$ ]] ||
            e2e_fail "\"Find\" saw no board on the $PICTURE page: $found"
        for k in "1 $BOARD_X" "2 $BOARD_Y" "3 $SIZE" "4 $SIZE"; do
            read -r n v <<<"$k"
            d=$((BASH_REMATCH[n] - v))
            [ "${d#-}" -le 1 ] || e2e_fail "\"Find\" saw the board at $found, not at $BOARD_X,$BOARD_Y,$SIZE,$SIZE"
        done
        LIGHT=$((0x${BASH_REMATCH[5]})) DARK=$((0x${BASH_REMATCH[6]}))
    else
        p=$((3 * SQ + SQ / 2))
        c1=$(convert "$shot" -format "%[hex:p{$((BOARD_X + p)),$((BOARD_Y + p))}]" info: 2>/dev/null | cut -c1-6)
        c2=$(convert "$shot" -format "%[hex:p{$((BOARD_X + p + SQ)),$((BOARD_Y + p))}]" info: 2>/dev/null | cut -c1-6)
        LIGHT=$((0x${c1:4:2}${c1:2:2}${c1:0:2})) DARK=$((0x${c2:4:2}${c2:2:2}${c2:0:2}))
    fi
    pass "the $PICTURE board at scaling $SCALE: $BOARD_X,$BOARD_Y, ${SIZE} px; colours by $COLOURS: $(printf '0x%06X 0x%06X' "$LIGHT" "$DARK")"
fi

page_title_at_least() { # ply: the page has drawn that many plies (or finished)
    local t
    t=$(page_title)
    [[ $t =~ ^web\ board\ (done\ )?([0-9]+)/ ]] && [ "${BASH_REMATCH[2]}" -ge "$1" ]
}

# --- Quorvel with the substitute library, set to the page's board by preset 0.
e2e_web_start_quorvel "$1" "$2" "$4" "$BOARD_X" "$BOARD_Y" "$SIZE" "$LIGHT" "$DARK"

e2e_wait_for 60 "the page to draw its board" page_title_is "web board ready"
pass "chromium shows the page's board ($((SECONDS - started)) s)"
e2e_web_wait_quorvel
e2e_log "Quorvel is up and the starting position has arrived ($((SECONDS - started)) s)"

# --- Screen places: a square's centre, and the colours of a screenshot's pixels.
square_point() { # square -> "x y", the board turned for the user
    local f r col row
    f=$(($(printf '%d' "'${1:0:1}") - 97)) r=${1:1:1}
    if [ "$USER_SIDE" = white ]; then
        col=$f row=$((8 - r))
    else
        col=$((7 - f)) row=$((r - 1))
    fi
    echo "$((BOARD_X + col * SQ + SQ / 2)) $((BOARD_Y + row * SQ + SQ / 2))"
}
pixels() { # file "x y"... -> RRGGBB each
    local shot=$1 format="" p px py
    shift
    for p in "$@"; do
        read -r px py <<<"$p"
        format+="%[hex:p{$px,$py}]\n"
    done
    convert "$shot" -format "$format" info: 2>/dev/null | cut -c1-6
}
bgr() { echo "${1:4:2}${1:2:2}${1:0:2}"; } # RRGGBB -> the preset's BBGGRR order

# The board lies where preset 0 says: the ring around it is the page, the empty middle
# squares are the theme's two colours up to their edges (a picture's place is Find's).
if [ -z "$PICTURE" ]; then
shot=$E2E_WORK/screen.png
import -window root "$shot" 2>/dev/null || e2e_fail "no screenshot"
points=() wants=()
for p in "-1 -1" "$SIZE $SIZE" "-1 $SIZE" "$SIZE -1"; do
    read -r px py <<<"$p"
    points+=("$((BOARD_X + px)) $((BOARD_Y + py))") wants+=(page)
done
for row in 2 3 4 5; do
    for col in 0 1 2 3 4 5 6 7; do
        want=$(hexc "$LIGHT")
        [ $(((row + col) % 2)) -eq 1 ] && want=$(hexc "$DARK")
        for p in "$((col * SQ)) $((row * SQ))" "$((col * SQ + SQ - 1)) $((row * SQ + SQ - 1))"; do
            read -r px py <<<"$p"
            points+=("$((BOARD_X + px)) $((BOARD_Y + py))") wants+=("$want")
        done
    done
done
mapfile -t colours < <(pixels "$shot" "${points[@]}")
[ ${#colours[@]} -eq ${#points[@]} ] || e2e_fail "could not read the screenshot's pixels"
for k in "${!points[@]}"; do
    c=$(bgr "${colours[$k]}")
    if [ "${wants[$k]}" = page ]; then
        [ "$c" != "$(hexc "$LIGHT")" ] && [ "$c" != "$(hexc "$DARK")" ] ||
            e2e_fail "the pixel at (${points[$k]}) beside the board has a square colour"
    else
        [ "$c" = "${wants[$k]}" ] ||
            e2e_fail "board pixel (${points[$k]}) is 0x$c, expected 0x${wants[$k]}: preset 0 does not match the page"
    fi
done
pass "the page's board is at $BOARD_X,$BOARD_Y, ${SIZE}x$SIZE (${#points[@]} pixels)"
fi

# --- Quorvel set by clicks.
e2e_set_check "$T" 1019 1 # "Move Analysis"
if [ "$USER_SIDE" = white ]; then
    e2e_click_control "$T" 1000 # "Play White"
else
    e2e_click_control "$T" 1005 # "Play Black"
fi
e2e_wait_for 5 '"Stop" to be enabled after choosing the side' e2e_control_enabled "$T" 1015
pass "\"Move Analysis\" checked and \"Play ${USER_SIDE^}\" chosen by clicks"

# The user's move reaches the e-board: a move callback, or a new position alone.
eboard_users_move() {
    local i=$1
    if by_position "$i"; then
        e2e_eboard "position ${PLY_PLACEMENT[$i]}"
        HOW="a new position alone"
    else
        e2e_eboard "move ${PLY_MOVE[$i]}"
        HOW="a move callback"
    fi
}
# The user's move made on the page with the mouse: a drag, every third by two clicks.
mouse_move() {
    local i=$1 m=${PLY_MOVE[$1]} x0 y0 x1 y1
    read -r x0 y0 <<<"$(square_point "${m:0:2}")"
    read -r x1 y1 <<<"$(square_point "${m:2:2}")"
    # Parked beside the board first: a move with --sync to where the pointer already is
    # waits for a motion that never comes.
    xdotool mousemove --sync $((BOARD_X + SIZE + 20)) $((BOARD_Y + SIZE - 20))
    if [ $((i / 2 % 3)) -eq 2 ]; then
        e2e_click "$x0" "$y0"
        e2e_click "$x1" "$y1"
        HOW_MOUSE="two clicks"
    else
        xdotool mousemove --sync "$x0" "$y0" mousedown 1 \
            mousemove --sync $(((x0 * 2 + x1) / 3)) $(((y0 * 2 + y1) / 3)) \
            mousemove --sync $(((x0 + x1 * 2) / 3)) $(((y0 + y1 * 2) / 3)) \
            mousemove --sync "$x1" "$y1" mouseup 1
        HOW_MOUSE="a drag"
    fi
}

sleep 1
[ "$(handed_count)" -eq 0 ] || e2e_fail "a move was handed over before the game began: $(handed 1)"

# --- The game: a real X click on the page's Start button.
e2e_click "$(scaled $((WIN_X + PAGE_LEFT + SIZE_CSS + 40 + 60)))" "$(scaled $((WIN_Y + PAGE_TOP + 20)))"
if [ "$MODE" = mouse ] && [ "$USER_SIDE" = white ]; then
    e2e_wait_for 10 "the page to wait for the user's first move" page_title_is "web board 0/$PLIES your move"
else
    e2e_wait_for 10 "the page to play its first move" page_title_at_least 1
fi
pass "the page began its game after a click on its Start button"

# A screenshot of a check: the page draws it as a red glow on the king's square.
glow_checked=""
check_glow() { # ply index whose check is on screen
    local i=$1 sq=${PLY_CHECK[$1]} x y
    read -r x y <<<"$(square_point "$sq")"
    import -window root "$E2E_WORK/check.png" 2>/dev/null || return 0
    # The glow fades out toward the square's corners; a quarter in from one, beside the
    # king, red rules.
    local c
    c=$(pixels "$E2E_WORK/check.png" "$((x - SQ / 4)) $((y - SQ / 4))")
    local r=$((16#${c:0:2})) g=$((16#${c:2:2})) b=$((16#${c:4:2}))
    [ "$r" -gt $((g + 60)) ] && [ "$r" -gt $((b + 60)) ] ||
        e2e_fail "the king on $sq in check after ${PLY_SAN[$i]} does not glow red (0x$c)"
    glow_checked=1
    pass "the king on $sq glows red after ${PLY_SAN[$i]} (0x$c)"
}

status_held() { # the status still names the boards' difference, now with more squares
    local t
    t=$(status_text)
    [[ $t == "E-board differs at "*", ...: set up as on screen." ]]
}
# The user's ply i reaches the e-board with a pawn knocked a square forward: the status line
# names both squares within 3 s of the screen showing the move, the opponent's reply waits,
# and crosses once the pawn is back.
knocked_ply() {
    local i=$1 shown
    e2e_eboard "position $KNOCKED"
    e2e_log "the user's ${PLY_SAN[$i]} reached the e-board with the pawn on $KNOCK_FROM knocked to $KNOCK_TO"
    e2e_wait_for 20 "the page to draw the user's ${PLY_SAN[$i]}" page_title_at_least $((i + 1))
    shown=$SECONDS
    local want="E-board differs at $KNOCK_TEXT: set up as on screen."
    e2e_wait_for 3 "the status line to say \"$want\"" status_is "$want"
    pass "the status line named $KNOCK_TEXT within $((SECONDS - shown)) s: \"$want\""
    e2e_wait_for 20 "the page to draw its ${PLY_SAN[$((i + 1))]}" page_title_at_least $((i + 2))
    e2e_wait_for 10 "the status line to hold the page's ${PLY_SAN[$((i + 1))]}" status_held
    [ "$(handed_count)" -eq "$h" ] ||
        e2e_fail "the page's ${PLY_SAN[$((i + 1))]} crossed while the pawn stood on $KNOCK_TO: $(handed $((h + 1)))"
    pass "the page's ${PLY_SAN[$((i + 1))]} was held while the boards differ: \"$(status_text)\""
    e2e_eboard "position ${PLY_PLACEMENT[$i]}"
    e2e_log "the pawn was put back on $KNOCK_FROM"
}

h=0
for i in "${!PLY_MOVE[@]}"; do
    m=${PLY_MOVE[$i]}
    n=$((i + 1))
    if users_ply "$i"; then
        if premove "$i"; then
            e2e_log "the user's ${PLY_SAN[$i]} reached the e-board during the opponent's turn"
            continue
        fi
        if [ "$MODE" = page ] && [ -n "$UNLIT" ] && [ $((i + 1)) = "$KNOCK_PLY" ]; then
            knocked_ply "$i"
            continue
        fi
        if [ "$MODE" = page ]; then
            eboard_users_move "$i"
            e2e_log "the user's ${PLY_SAN[$i]} reached the e-board by $HOW"
        else
            waiting="web board 0/$PLIES your move"
            [ "$i" -gt 0 ] && waiting="web board $i/$PLIES ${PLY_MOVE[$((i - 1))]} your move"
            e2e_wait_for 20 "the page to take the user's ${PLY_SAN[$i]}" page_title_is "$waiting"
            mouse_move "$i"
            e2e_wait_for 10 "the page to draw the user's ${PLY_SAN[$i]} made by $HOW_MOUSE" \
                page_title_at_least "$n"
            sleep "$EBOARD_LAG"
            eboard_users_move "$i"
            quick=""
            quick_reply $((n + 1)) && quick=" (the page's reply came first)"
            e2e_log "the user's ${PLY_SAN[$i]} was made on the page by $HOW_MOUSE, the e-board reported it ${EBOARD_LAG} s later by $HOW$quick"
        fi
        continue
    fi
    h=$((h + 1))
    if premove $((i + 1)); then
        # The user's next move made on the e-board while the opponent thinks.
        e2e_wait_for 20 "the page to draw ply $i" page_title_at_least "$i"
        e2e_eboard "move ${PLY_MOVE[$((i + 1))]}"
    fi
    e2e_wait_for 20 "\"${PLY_TEXT[$i]}\" (the page's ${PLY_SAN[$i]}, ply $n) to be handed to the library" \
        e2e_count_at_least "$EBOARD_LOG" ' call _DGTDLL_Play(White|Black)Move ' "$h"
    got=$(handed "$h")
    [ "$got" = "${PLY_TEXT[$i]}" ] ||
        e2e_fail "the page's ${PLY_SAN[$i]} (ply $n) was handed over as \"$got\", expected \"${PLY_TEXT[$i]}\""
    pass "the page's ${PLY_SAN[$i]} reached the library as \"$got\""
    # A check: once the piece has settled, its king's square glows (until the next move,
    # an interval later; a loaded machine may miss one, not all).
    if [ "${PLY_CHECK[$i]}" != - ] && [ -z "$UNLIT" ]; then
        e2e_wait_for 10 "the page to settle its ${PLY_SAN[$i]}" page_title_at_least "$n"
        if [[ "$(page_title)" =~ ^web\ board\ $n/$PLIES\ $m(\ your\ move)?$ ]]; then
            check_glow "$i"
        else
            e2e_log "the page moved on before the glow of ${PLY_SAN[$i]} was looked at"
        fi
    fi
    # The user repeats it on the e-board (after a premove, the board as it now stands).
    if premove $((i + 1)); then
        e2e_eboard "position ${PLY_PLACEMENT[$((i + 1))]}"
        pass "the page's ${PLY_SAN[$i]} crossed though the user's premove ${PLY_SAN[$((i + 1))]} was played at once"
    else
        e2e_eboard "move $m"
    fi
done

e2e_wait_for 30 "the page to finish its game" page_title_is "web board done $PLIES/$PLIES"
# Settled for a while longer: nothing more, nothing twice, none of the user's moves.
sleep 2
[ "$(handed_count)" -eq "$h" ] ||
    e2e_fail "the library got $(($(handed_count) - h)) move(s) more: $(handed $((h + 1)))"
[ -n "$glow_checked" ] || [ -n "$UNLIT" ] || e2e_fail "no check glow was seen on the screen"
refused=$(e2e_count "$EBOARD_LOG" 'move-refused')
[ "$refused" -eq 0 ] || e2e_fail "the e-board refused $refused of the game's moves: $(grep -m1 move-refused "$EBOARD_LOG")"
pass "each of the opponent's $h moves reached the library once, in order; none of the user's"
e2e_log "PASS: $checks checks in $((SECONDS - started)) s"
exit 0
