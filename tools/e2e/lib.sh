# Shell helpers for the end-to-end scripts (sourced, not run): a private Xvfb display, a
# Wine prefix, Wine programs started in the background, the window probe, real X clicks,
# the preset values in the prefix's registry, waiting with timeouts, and a cleanup that
# always ends what was started.
#
# Variables the caller may set before e2e_setup:
#   QUORVEL_WINEPREFIX  reuse this prepared prefix (else a throwaway one is made)
#   E2E_KEEP_DISPLAY=1  use the caller's $DISPLAY instead of a private Xvfb
#   E2E_WORK            folder for logs and command files (else a temporary one)
#   E2E_KEEP_WORK=1     keep that temporary folder
#   E2E_BOARD_ARGS      more practice-board options, e.g. --trace-moves
#   E2E_NO_PRESET=1     e2e_start_stack writes no preset: Quorvel starts as at a first start
#   E2E_PRESET0         the words e2e_start_stack writes preset 0 from (as e2e_write_preset0
#                       takes them), in place of the practice board's place and colours
#   E2E_TIMEOUT         seconds after which the whole run is ended (default 240)

E2E_XVFB_PID=""
E2E_OWN_PREFIX=""
E2E_OWN_WORK=""
E2E_PIDS=()
E2E_PROBE=""
E2E_WROTE_REGISTRY=""
E2E_WATCHDOG_PID=""
E2E_TITLE="Quorvel 0.8"
# Where the practice board lies; the green theme's two square colours (0x00BBGGRR).
E2E_BOARD_X=${E2E_BOARD_X:-480}
E2E_BOARD_Y=${E2E_BOARD_Y:-120}
E2E_BOARD_SIZE=${E2E_BOARD_SIZE:-640}
E2E_LIGHT=$((0x00D2EEEE))
E2E_DARK=$((0x00569676))

e2e_log() { echo "[$(date +%H:%M:%S)] $*" >&2; }

e2e_fail() {
    echo "FAIL: $*" >&2
    if [ -n "${E2E_WORK:-}" ]; then
        for f in "$E2E_WORK"/*.log; do
            [ -f "$f" ] || continue
            echo "---- last lines of $f" >&2
            tail -n 25 "$f" >&2
        done
    fi
    exit 1
}

# Z:\path\to\file: how a Wine program names a file of this machine.
e2e_winpath() { printf 'Z:%s' "$1" | tr '/' '\\'; }

e2e_cleanup() {
    local pid
    [ -n "$E2E_WATCHDOG_PID" ] && kill "$E2E_WATCHDOG_PID" 2>/dev/null
    for pid in "${E2E_PIDS[@]}"; do
        kill "$pid" 2>/dev/null
    done
    # A prefix shared with other tests gets its registry back as it was found.
    if [ -n "$E2E_WROTE_REGISTRY" ] && [ -z "$E2E_OWN_PREFIX" ]; then
        wine reg delete 'HKCU\Software\Quorvel' /f </dev/null >/dev/null 2>&1 || true
    fi
    if [ -n "${WINEPREFIX:-}" ]; then
        wineserver -k >/dev/null 2>&1 || true
    fi
    if [ -n "$E2E_XVFB_PID" ]; then
        kill "$E2E_XVFB_PID" 2>/dev/null
        wait "$E2E_XVFB_PID" 2>/dev/null
    fi
    [ -n "$E2E_OWN_PREFIX" ] && rm -rf "$E2E_OWN_PREFIX"
    if [ -n "$E2E_OWN_WORK" ] && [ -z "${E2E_KEEP_WORK:-}" ]; then
        rm -rf "$E2E_OWN_WORK"
    fi
    return 0
}

e2e_start_xvfb() {
    local n
    for n in $(seq 150 199); do
        [ -e "/tmp/.X${n}-lock" ] && continue
        Xvfb ":$n" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
        E2E_XVFB_PID=$!
        export DISPLAY=":$n"
        local i
        for i in $(seq 1 50); do
            if ! kill -0 "$E2E_XVFB_PID" 2>/dev/null; then
                break
            fi
            # The display is ours only if our Xvfb holds its lock: two scripts started
            # at once may both try this number, and the loser must not use the winner's.
            if xdotool getdisplaygeometry >/dev/null 2>&1; then
                if [ "$(tr -d ' \n' <"/tmp/.X${n}-lock" 2>/dev/null)" = "$E2E_XVFB_PID" ]; then
                    return 0
                fi
                break
            fi
            sleep 0.1
        done
        kill "$E2E_XVFB_PID" 2>/dev/null
        E2E_XVFB_PID=""
    done
    e2e_fail "no free X display for Xvfb"
}

# Display, prefix and work folder; installs the cleanup on exit.
e2e_setup() {
    trap e2e_cleanup EXIT
    trap 'exit 130' INT TERM
    export WINEDEBUG=${WINEDEBUG:--all}
    export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-"mscoree,mshtml="}
    if [ -z "${E2E_WORK:-}" ]; then
        E2E_WORK=$(mktemp -d /tmp/quorvel-e2e.XXXXXX)
        E2E_OWN_WORK=$E2E_WORK
    fi
    mkdir -p "$E2E_WORK"
    if [ -z "${E2E_KEEP_DISPLAY:-}" ] || [ -z "${DISPLAY:-}" ]; then
        e2e_start_xvfb
    fi
    if [ -n "${QUORVEL_WINEPREFIX:-}" ]; then
        export WINEPREFIX=$QUORVEL_WINEPREFIX
        mkdir -p "$WINEPREFIX"
    else
        WINEPREFIX=$(mktemp -d /tmp/quorvel-e2e-wine.XXXXXX)
        export WINEPREFIX
        E2E_OWN_PREFIX=$WINEPREFIX
    fi
    # Whatever hangs, the run ends: the watchdog ends the Wine processes, which lets the
    # script's own cleanup run.
    local self=$$ timeout=${E2E_TIMEOUT:-240}
    if [ "$timeout" -gt 0 ]; then
        (
            trap 'kill "$nap" 2>/dev/null; exit 0' TERM
            sleep "$timeout" &
            nap=$!
            wait "$nap"
            echo "FAIL: the run took longer than ${timeout}s" >&2
            wineserver -k >/dev/null 2>&1
            kill -TERM "$self" 2>/dev/null
        ) </dev/null &
        E2E_WATCHDOG_PID=$!
    fi
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        e2e_log "preparing Wine prefix $WINEPREFIX"
        wineboot -i </dev/null >/dev/null 2>&1
    fi
}

# e2e_wine_start LOGNAME PROGRAM [ARGS...]: starts a Wine program in the background.
e2e_wine_start() {
    local name=$1
    shift
    wine "$@" </dev/null >>"$E2E_WORK/$name.out" 2>&1 &
    E2E_PIDS+=($!)
}

# e2e_wait_for SECONDS DESCRIPTION COMMAND...: polls COMMAND until it succeeds.
e2e_wait_for() {
    local seconds=$1 what=$2
    shift 2
    # Counted in rounds of at least 0.1 s, not read off the wall clock: in one CI-like run a
    # 10 s wait ended at once, as a wall clock that jumps (set, or the machine paused) does.
    local rounds=$((seconds * 10))
    while ! "$@" >/dev/null 2>&1; do
        if [ "$rounds" -le 0 ]; then
            e2e_fail "timed out after ${seconds}s waiting for $what"
        fi
        rounds=$((rounds - 1))
        sleep 0.1
    done
}

# Wine programs never write into a pipe of the script: a Wine system process started on
# the way would inherit the pipe and keep it open, and the script would wait forever.
e2e_probe() {
    wine "$E2E_PROBE" "$@" </dev/null >"$E2E_WORK/probe.out" 2>/dev/null || return 1
    tr -d '\r' <"$E2E_WORK/probe.out"
}

# e2e_control TITLE ID: sets CTL_X CTL_Y CTL_ENABLED CTL_CHECKED CTL_TEXT.
e2e_control() {
    local out
    out=$(e2e_probe control "$1" "$2") || return 1
    [ -n "$out" ] || return 1
    read -r CTL_X CTL_Y CTL_ENABLED CTL_CHECKED CTL_TEXT <<<"$out"
    return 0
}

e2e_control_enabled() { e2e_control "$1" "$2" && [ "$CTL_ENABLED" = 1 ]; }
e2e_control_checked_is() { e2e_control "$1" "$2" && [ "$CTL_CHECKED" = "$3" ]; }

# A real X click (press and release of button 1) at a screen point.
e2e_click() { xdotool mousemove --sync "$1" "$2" click 1; }

# e2e_click_control TITLE ID: clicks the control's centre; it must be enabled.
e2e_click_control() {
    # Waited for, not asked once: a probe that meets the dialog busy for a moment (a screen
    # search, a Wine hiccup) is asked again.
    e2e_wait_for 10 "control $2 of \"$1\"" e2e_control "$1" "$2"
    [ "$CTL_ENABLED" = 1 ] || e2e_fail "control $2 (\"$CTL_TEXT\") of \"$1\" is disabled"
    e2e_click "$CTL_X" "$CTL_Y"
}

# e2e_set_check TITLE ID 0|1: clicks a check box until it shows the wanted state.
e2e_set_check() {
    e2e_wait_for 10 "check box $2 of \"$1\"" e2e_control "$1" "$2"
    if [ "$CTL_CHECKED" != "$3" ]; then
        e2e_click "$CTL_X" "$CTL_Y"
        e2e_wait_for 5 "check box $2 to become $3" e2e_control_checked_is "$1" "$2" "$3"
    fi
}

# Registry data for REG_BINARY values: integers 4 bytes little-endian, texts UTF-16LE
# with one zero unit.
e2e_hex_int() {
    local v=$(($1 & 0xFFFFFFFF))
    printf '%02x%02x%02x%02x' $((v & 255)) $((v >> 8 & 255)) $((v >> 16 & 255)) $((v >> 24 & 255))
}
e2e_hex_text() { printf '%s' "$1" | iconv -f UTF-8 -t UTF-16LE | od -An -tx1 -v | tr -d ' \n'; printf '0000'; }

e2e_reg_binary() {
    E2E_WROTE_REGISTRY=1
    local try
    for try in 1 2 3; do
        wine reg add 'HKCU\Software\Quorvel' /v "$1" /t REG_BINARY /d "$2" /f \
            </dev/null >"$E2E_WORK/reg.out" 2>&1 && return 0
        sleep 1
    done
    e2e_fail "could not write registry value $1: $(cat "$E2E_WORK/reg.out")"
}

# e2e_write_preset0 XMIN YMIN SIZE COLOR1 COLOR2 [SKIP ANALYZE DRAG]
e2e_write_preset0() {
    local x=$1 y=$2 size=$3
    e2e_reg_binary Preset0.Name "$(e2e_hex_text "Practice board")"
    e2e_reg_binary Preset0.SkipFirstDGT "$(e2e_hex_int "${6:-0}")"
    e2e_reg_binary Preset0.Analyze "$(e2e_hex_int "${7:-0}")"
    e2e_reg_binary Preset0.DragAndDrop "$(e2e_hex_int "${8:-0}")"
    e2e_reg_binary Preset0.XMin "$(e2e_hex_int "$x")"
    e2e_reg_binary Preset0.XMax "$(e2e_hex_int $((x + size)))"
    e2e_reg_binary Preset0.YMin "$(e2e_hex_int "$y")"
    e2e_reg_binary Preset0.YMax "$(e2e_hex_int $((y + size)))"
    e2e_reg_binary Preset0.Color1 "$(e2e_hex_int "$4")"
    e2e_reg_binary Preset0.Color2 "$(e2e_hex_int "$5")"
}

# e2e_wait_log FILE PATTERN SECONDS DESCRIPTION: waits for an extended regex in a log.
e2e_wait_log() {
    e2e_wait_for "$3" "$4" grep -Eq "$2" "$1"
}

# e2e_start_stack QUORVEL_EXE DLL BOARD_EXE PROBE_EXE [BOARD OPTIONS...]: puts the library
# beside a copy of the program, writes preset 0 (the board rectangle; not with
# E2E_NO_PRESET=1) and the window place, starts the practice board and Quorvel, and waits
# until "Play White" is enabled, that is, until the library has delivered its starting
# position.
# Logs: $E2E_WORK/board.log (practice board), $E2E_WORK/eboard.log (library).
# Command files: $E2E_WORK/board.cmd, $E2E_WORK/eboard.cmd.
e2e_start_stack() {
    local quorvel=$1 dll=$2 board=$3
    E2E_PROBE=$4
    shift 4
    local f
    for f in "$quorvel" "$dll" "$board" "$E2E_PROBE"; do
        [ -f "$f" ] || e2e_fail "missing $f (build it first)"
    done
    mkdir -p "$E2E_WORK/app"
    cp "$quorvel" "$dll" "$E2E_WORK/app/"
    : >"$E2E_WORK/eboard.cmd"
    : >"$E2E_WORK/board.cmd"
    : >"$E2E_WORK/eboard.log"
    : >"$E2E_WORK/board.log"
    if [ -n "${E2E_PRESET0:-}" ]; then
        # shellcheck disable=SC2086 # the preset's words, as e2e_write_preset0 takes them
        e2e_write_preset0 $E2E_PRESET0
    elif [ "${E2E_NO_PRESET:-}" != 1 ]; then
        e2e_write_preset0 "$E2E_BOARD_X" "$E2E_BOARD_Y" "$E2E_BOARD_SIZE" "$E2E_LIGHT" "$E2E_DARK"
    fi
    e2e_reg_binary WINDOW.POS.X "$(e2e_hex_int 1)"
    e2e_reg_binary WINDOW.POS.Y "$(e2e_hex_int 1)"
    e2e_wine_start board "$board" --x "$E2E_BOARD_X" --y "$E2E_BOARD_Y" --size "$E2E_BOARD_SIZE" \
        --log "$(e2e_winpath "$E2E_WORK/board.log")" \
        --commands "$(e2e_winpath "$E2E_WORK/board.cmd")" ${E2E_BOARD_ARGS:-} "$@"
    e2e_wait_log "$E2E_WORK/board.log" ' start ' 60 "the practice board to start"
    QUORVEL_EBOARD_COMMANDS=$(e2e_winpath "$E2E_WORK/eboard.cmd")
    QUORVEL_EBOARD_LOG=$(e2e_winpath "$E2E_WORK/eboard.log")
    export QUORVEL_EBOARD_COMMANDS QUORVEL_EBOARD_LOG
    e2e_wine_start quorvel "$E2E_WORK/app/quorvel.exe"
    e2e_wait_for 60 "the \"$E2E_TITLE\" window" e2e_probe window "$E2E_TITLE"
    e2e_wait_log "$E2E_WORK/eboard.log" 'callback-after stable' 30 \
        "the library to deliver its starting position"
    e2e_wait_for 20 '"Play White" to be enabled' e2e_control_enabled "$E2E_TITLE" 1000
}

# Commands to the library and the practice board: into EBOARD_CMD and BOARD_CMD where a
# script has moved on to other files, else into those of e2e_start_stack.
e2e_eboard() { printf '%s\n' "$*" >>"${EBOARD_CMD:-$E2E_WORK/eboard.cmd}"; }
e2e_board() { printf '%s\n' "$*" >>"${BOARD_CMD:-$E2E_WORK/board.cmd}"; }

# Number of lines of a log matching an extended regex.
e2e_count() { grep -Ec "$2" "$1" 2>/dev/null || true; }
e2e_count_at_least() { [ "$(e2e_count "$1" "$2")" -ge "$3" ]; }

# --- The scripts' checks against the practice board, the library and the dialog. They read
# what the script keeps: T (the dialog's title), BOARD_LOG and EBOARD_LOG (the practice
# board's and the library's logs), checks (the count of passed checks), MOVES_SEEN (the
# practice board's events taken so far, where the script counts them) and HANDED (the moves
# handed to the library taken so far).

pass() {
    checks=$((${checks:-0} + 1))
    e2e_log "ok: $*"
}

# The practice board's moves and refusals: how many, and the Nth without its time stamp.
board_events() { e2e_count "$BOARD_LOG" ' (move|refused) '; }
board_event() { grep -E ' (move|refused) ' "$BOARD_LOG" | sed -n "${1}p" | cut -d' ' -f3-; }

# The moves handed to the library: how many, and the Nth as "White e4".
handed_count() { e2e_count "$EBOARD_LOG" ' call _DGTDLL_Play(White|Black)Move '; }
handed() {
    grep -E ' call _DGTDLL_Play(White|Black)Move ' "$EBOARD_LOG" | sed -n "${1}p" |
        sed -E 's/.*_DGTDLL_Play(White|Black)Move "([^"]*)".*/\1 \2/'
}

# text_is TITLE ID TEXT: the control shows exactly TEXT.
text_is() { e2e_control "$1" "$2" && [ "$CTL_TEXT" = "$3" ]; }
status_text() { e2e_control "$T" 1006 && echo "$CTL_TEXT"; }
status_is() { text_is "$T" 1006 "$1"; }

dialog_minimised() { [ "$(e2e_probe window "$T" | cut -d' ' -f1)" = -32000 ]; }
dialog_restored() {
    local left
    left=$(e2e_probe window "$T" | cut -d' ' -f1) && [ -n "$left" ] && [ "$left" != -32000 ]
}
# The message box (titled "Quorvel") is closed.
box_gone() { ! e2e_probe window Quorvel; }

# The registry's values of the program, read at once into a snapshot that reg_value reads
# (REG_BINARY data as lower-case hex bytes); reg_int_is NAME INT takes a new snapshot.
reg_snapshot() {
    wine reg query 'HKCU\Software\Quorvel' </dev/null >"$E2E_WORK/regq.out" 2>&1 || return 1
    tr -d '\r' <"$E2E_WORK/regq.out" | awk '$2 ~ /^REG_/ { print $1, tolower($3) }' \
        >"$E2E_WORK/reg.values"
}
reg_value() { awk -v name="$1" '$1 == name { print $2 }' "$E2E_WORK/reg.values"; }
reg_int_is() { reg_snapshot && [ "$(reg_value "$1")" = "$(e2e_hex_int "$2")" ]; }

# The colour 0x00BBGGRR as six hex digits.
hexc() { printf '%06X' "$1"; }

choose_side() { # button id, name
    e2e_click_control "$T" "$1"
    e2e_wait_for 5 "\"Stop\" to be enabled after \"$2\"" e2e_control_enabled "$T" 1015
    e2e_control "$T" "$1"
    [ "$CTL_ENABLED" = 0 ] || e2e_fail "\"$2\" is still enabled after it was clicked"
    pass "\"$2\" chosen by a click"
}
stop_side() {
    e2e_click_control "$T" 1015
    e2e_wait_for 5 '"Play White" to be enabled after "Stop"' e2e_control_enabled "$T" 1000
    pass '"Stop" clicked'
}

# board_command COMMAND: sends it to the practice board and waits until the board took it.
board_command() {
    local n
    n=$(e2e_count "$BOARD_LOG" ' command ')
    e2e_board "$1"
    e2e_wait_for 10 "the practice board to take \"$1\"" \
        e2e_count_at_least "$BOARD_LOG" ' command ' $((n + 1))
}

# Quits the practice board and waits until its window is gone, so that the next one is
# the only board on the screen.
board_quit() {
    e2e_board "quit"
    e2e_wait_log "$BOARD_LOG" 'command "quit"' 10 "the practice board to quit"
    e2e_wait_for 10 "the practice board's window to close" e2e_window_gone "Practice board"
}
e2e_window_gone() { ! e2e_probe window "$1"; }

# eboard_position FEN|startpos: the library reports the position; back once its callback has
# returned, so that the program holds it.
eboard_position() {
    local n=$(($(e2e_count "$EBOARD_LOG" 'callback-after stable') + 1))
    e2e_eboard "position $1"
    e2e_wait_for 10 "the library to report the position $1" \
        e2e_count_at_least "$EBOARD_LOG" 'callback-after stable' "$n"
}

# The practice board's next event: number MOVES_SEEN + 1 where the script counts them (a
# stray event then fails the next check), else the one after those in its log now.
next_board_event() { echo $((${MOVES_SEEN:-$(board_events)} + 1)); }

# expect_move COMMAND "FROMTO PIECE HOW" [SECONDS]: the e-board move must be the next to arrive
# (within SECONDS, 10 unless given).
expect_move() {
    local cmd=$1 want=$2 seconds=${3:-10}
    local n
    n=$(next_board_event)
    e2e_eboard "$cmd"
    e2e_wait_for "$seconds" "\"$want\" on the practice board after \"$cmd\"" \
        e2e_count_at_least "$BOARD_LOG" ' (move|refused) ' "$n"
    local got
    got=$(board_event "$n")
    [ -z "${MOVES_SEEN+set}" ] || MOVES_SEEN=$n
    [[ "$got" == "move $want"* ]] ||
        e2e_fail "after \"$cmd\" the practice board got \"$got\", expected \"move $want\""
    pass "\"$cmd\" arrived as \"$got\""
}

# expect_not_replayed COMMAND white|black: the e-board move's callback returns; whether it
# was replayed the next expect_move tells.
expect_not_replayed() {
    local cmd=$1 colour=$2
    local n=$(($(e2e_count "$EBOARD_LOG" "callback-after $colour ") + 1))
    e2e_eboard "$cmd"
    e2e_wait_for 10 "the $colour callback to return after \"$cmd\"" \
        e2e_count_at_least "$EBOARD_LOG" "callback-after $colour " "$n"
}

# user_move FROMTO "FROMTO PIECE HOW": the user's move on the e-board reaches the screen.
user_move() {
    expect_move "move $1" "$2" 15
}

# reply FROMTO "White e4": the site's reply, drawn by the practice board, recognised and
# handed over exactly once; then the user repeats it on the e-board, reported when the
# library's callback has returned.
reply() {
    local move=$1 want=$2
    local n h=$((HANDED + 1))
    n=$(next_board_event)
    e2e_board "play $move"
    e2e_wait_for 10 "the practice board to play $move" \
        e2e_count_at_least "$BOARD_LOG" ' (move|refused) ' "$n"
    [ -z "${MOVES_SEEN+set}" ] || MOVES_SEEN=$n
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
    local c=$(($(e2e_count "$EBOARD_LOG" 'callback-after (white|black) ') + 1))
    e2e_eboard "move $move"
    e2e_wait_for 10 "the library's callback to return after the user repeated $move" \
        e2e_count_at_least "$EBOARD_LOG" 'callback-after (white|black) ' "$c"
}

# --- A board drawn by a web page in Debian's chromium (tools/e2e/web-board.html), in a
# window of its own at WIN_X, WIN_Y (WIN_W x WIN_H), with Quorvel and the substitute library
# beside it. The caller sets those four, and its trap calls e2e_web_cleanup.
CHROMIUM_PID=""
e2e_web_cleanup() {
    local rc=$?
    if [ "$rc" -ne 0 ] && [ -f "${E2E_WORK:-}/chromium.out" ]; then
        echo "---- the page's console" >&2
        grep -F 'CONSOLE' "$E2E_WORK/chromium.out" | sed 's/, source: .*//' | tail -n 25 >&2
        [ -f "${E2E_WORK:-}/quorvel.out" ] && { echo "---- quorvel.out" >&2; tail -n 20 "$E2E_WORK/quorvel.out" >&2; }
        import -window root "$E2E_WORK/failed.png" 2>/dev/null && echo "screenshot: $E2E_WORK/failed.png" >&2
    fi
    if [ -n "$CHROMIUM_PID" ]; then
        # Its own process group: the browser and the helpers it started.
        kill -- "-$CHROMIUM_PID" 2>/dev/null
        wait "$CHROMIUM_PID" 2>/dev/null
    fi
    rm -rf "${E2E_WORK:-/nonexistent}/chromium-profile"
    e2e_cleanup
}

e2e_web_start_chromium() { # url
    mkdir -p "$E2E_WORK/chromium-profile"
    setsid chromium --no-sandbox --test-type --disable-gpu --disable-dev-shm-usage --no-first-run \
        --disable-background-networking --disable-component-update --disable-sync \
        --disable-features=Translate --password-store=basic \
        --force-device-scale-factor="${E2E_DEVICE_SCALE:-1}" \
        --force-color-profile=srgb --enable-logging=stderr --v=0 \
        --user-data-dir="$E2E_WORK/chromium-profile" \
        --window-position="$WIN_X,$WIN_Y" --window-size="$WIN_W,$WIN_H" --app="$1" \
        </dev/null >"$E2E_WORK/chromium.out" 2>&1 &
    CHROMIUM_PID=$!
}

# The page names its state in its title: "web board ready", "web board 3/17 g1f3", ...
page_title() { xdotool search --name '^web board' getwindowname 2>/dev/null | head -n 1; }
page_title_is() { [ "$(page_title)" = "$1" ]; }

# Quorvel with the substitute library, set to the page's board by preset 0 (the same start
# as e2e_start_stack, without the practice board), up once the library has delivered its
# starting position; its window must not overlap the browser's.
e2e_web_start_quorvel() { # quorvel.exe dgtebdll64.dll probe.exe board_x board_y size light dark
    E2E_PROBE=$3
    local f
    for f in "$1" "$2" "$E2E_PROBE"; do
        [ -f "$f" ] || e2e_fail "missing $f (build it first)"
    done
    mkdir -p "$E2E_WORK/app"
    cp "$1" "$2" "$E2E_WORK/app/"
    : >"$E2E_WORK/eboard.cmd"
    : >"$E2E_WORK/eboard.log"
    e2e_write_preset0 "$4" "$5" "$6" "$7" "$8"
    e2e_reg_binary WINDOW.POS.X "$(e2e_hex_int 1)"
    e2e_reg_binary WINDOW.POS.Y "$(e2e_hex_int 1)"
    QUORVEL_EBOARD_COMMANDS=$(e2e_winpath "$E2E_WORK/eboard.cmd")
    QUORVEL_EBOARD_LOG=$(e2e_winpath "$E2E_WORK/eboard.log")
    export QUORVEL_EBOARD_COMMANDS QUORVEL_EBOARD_LOG
    e2e_wine_start quorvel "$E2E_WORK/app/quorvel.exe"
}

e2e_web_wait_quorvel() {
    e2e_wait_for 60 "the \"$E2E_TITLE\" window" e2e_probe window "$E2E_TITLE"
    e2e_wait_log "$E2E_WORK/eboard.log" 'callback-after stable' 30 \
        "the library to deliver its starting position"
    e2e_wait_for 20 '"Play White" to be enabled' e2e_control_enabled "$E2E_TITLE" 1000
    local qx0 qy0 qx1 qy1
    read -r qx0 qy0 qx1 qy1 <<<"$(e2e_probe window "$E2E_TITLE")"
    [ "$qx1" -le "$WIN_X" ] || [ "$qy1" -le "$WIN_Y" ] ||
        e2e_fail "Quorvel's window ($qx0,$qy0)-($qx1,$qy1) overlaps the browser's"
}
