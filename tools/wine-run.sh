#!/usr/bin/env bash
# Runs one Windows program under Wine, on a private Xvfb display unless one is given,
# with a throwaway Wine prefix unless QUORVEL_WINEPREFIX names a prepared one.
# Usage: tools/wine-run.sh program.exe [args...]; exits with the program's exit code.
set -uo pipefail

export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-"mscoree,mshtml="}

own_prefix=""
if [ -n "${QUORVEL_WINEPREFIX:-}" ]; then
    export WINEPREFIX=$QUORVEL_WINEPREFIX
else
    WINEPREFIX=$(mktemp -d /tmp/quorvel-wine.XXXXXX)
    export WINEPREFIX
    own_prefix=1
fi

xvfb_pid=""
if [ -z "${DISPLAY:-}" ]; then
    for n in $(seq 90 140); do
        [ -e "/tmp/.X${n}-lock" ] && continue
        Xvfb ":$n" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
        xvfb_pid=$!
        sleep 0.5
        if kill -0 "$xvfb_pid" 2>/dev/null; then
            export DISPLAY=":$n"
            break
        fi
        xvfb_pid=""
    done
    if [ -z "$xvfb_pid" ]; then
        echo "wine-run: no free X display" >&2
        exit 1
    fi
fi

cleanup() {
    wineserver -k >/dev/null 2>&1 || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    [ -n "$own_prefix" ] && rm -rf "$WINEPREFIX"
}
trap cleanup EXIT

if [ ! -f "$WINEPREFIX/system.reg" ]; then
    wineboot -i >/dev/null 2>&1
    wineserver -w
fi

wine "$@"
rc=$?
wineserver -w
exit $rc
