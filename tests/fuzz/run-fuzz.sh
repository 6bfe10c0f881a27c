#!/usr/bin/env bash
# Runs one libFuzzer target of the fuzz configuration.
#   run-fuzz.sh short|long FUZZER NAME [WORKDIR]
# Both modes first run every kept crash input of the target (regressions/NAME) once, then
# search from the seeds (corpus/NAME):
#   short: a fresh corpus, QUORVEL_FUZZ_RUNS runs (default 20000) with a fixed seed, at
#          most QUORVEL_FUZZ_SECONDS (default 10) seconds; the ctest test of each target.
#   long:  the corpus kept in WORKDIR/corpus/NAME, QUORVEL_FUZZ_RUNS runs (default 10
#          million), or fewer when QUORVEL_FUZZ_SECONDS is set and runs out first;
#          tools/soak.sh runs it for every target.
# Prints one summary line: runs, seconds, edges covered (cov), features (ft), corpus size.
# A crash, a broken check, a leak or a slow input (over 10 s) fails the run; its input is
# kept as WORKDIR/crashes/NAME-* to be added to regressions/NAME once it is understood.
set -euo pipefail
[ $# -ge 3 ] || { echo "usage: $0 short|long FUZZER NAME [WORKDIR]" >&2; exit 2; }
mode=$1 fuzzer=$2 name=$3
here=$(cd "$(dirname "$0")" && pwd)
work=${4:-$(dirname "$fuzzer")/work}
seeds=$here/corpus/$name
regressions=$here/regressions/$name
mkdir -p "$work/crashes" "$work/logs"
log=$work/logs/$name.$mode.log

# The PNG target writes its file per input: into memory where the system offers it.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
    export TMPDIR=/dev/shm
fi
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
common=(-timeout=10 -rss_limit_mb=2048 -artifact_prefix="$work/crashes/$name-"
    -print_final_stats=1)

fail() {
    tail -n 40 "$log" >&2
    echo "fuzz $name: FAILED (log: $log; inputs kept: $work/crashes/$name-*)" >&2
    exit 1
}

: >"$log"
if [ -d "$regressions" ] && [ -n "$(ls -A "$regressions")" ]; then
    "$fuzzer" "${common[@]}" "$regressions"/* >>"$log" 2>&1 || fail
fi

case $mode in
short)
    corpus=$(mktemp -d)
    trap 'rm -rf "$corpus"' EXIT
    runs=${QUORVEL_FUZZ_RUNS:-20000}
    "$fuzzer" "${common[@]}" -seed=1 -runs="$runs" \
        -max_total_time="${QUORVEL_FUZZ_SECONDS:-10}" "$corpus" "$seeds" >>"$log" 2>&1 || fail
    ;;
long)
    corpus=$work/corpus/$name
    mkdir -p "$corpus"
    runs=${QUORVEL_FUZZ_RUNS:-10000000}
    limit=()
    [ -n "${QUORVEL_FUZZ_SECONDS:-}" ] && limit=(-max_total_time="$QUORVEL_FUZZ_SECONDS")
    "$fuzzer" "${common[@]}" -runs="$runs" "${limit[@]}" "$corpus" "$seeds" >>"$log" 2>&1 || fail
    ;;
*)
    echo "$0: the mode is short or long, not '$mode'" >&2
    exit 2
    ;;
esac

# "#20000 DONE cov: 412 ft: 1290 corp: 180/9876b ..." and "Done 20000 runs in 3 second(s)".
done_line=$(grep -E '^#[0-9]+[[:space:]]+DONE' "$log" | tail -n 1 || true)
runs_line=$(grep -E '^Done [0-9]+ runs in' "$log" | tail -n 1 || true)
field() { sed -nE "s/.* $1: ([^ ]+).*/\1/p" <<<"$done_line"; }
echo "fuzz $name ($mode): $(awk '{print $2}' <<<"$runs_line") runs in" \
    "$(awk '{print $5}' <<<"$runs_line") s, cov $(field cov), ft $(field ft)," \
    "corpus $(field corp), no crash"
