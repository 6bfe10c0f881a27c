#!/usr/bin/env bash
# The long reliability runs, hours in all, one core at a time:
#   1. the concurrency stress tests under ThreadSanitizer for QUORVEL_STRESS_SECONDS seconds
#      each (default 60): the library thread firing callbacks, the capture worker, the tick
#      every 10 ms, buttons, boxes, calibration and presets (tests/host/StressConcurrencyTest);
#   2. every libFuzzer target for QUORVEL_FUZZ_RUNS runs (default 10 million) with
#      AddressSanitizer and UndefinedBehaviorSanitizer, from the corpus kept in
#      build/fuzz/tests/fuzz/work/corpus (it grows from run to run).
# Prints each run's figures (runs, seconds, edges covered, features, corpus), then the line
# and branch coverage each corpus reaches in the files its target is aimed at, and a summary.
# A crash's input is kept in build/fuzz/tests/fuzz/work/crashes for the regressions folder.
#
#   tools/soak.sh                 everything
#   tools/soak.sh stress          the stress tests only
#   tools/soak.sh fuzz [NAME...]  the fuzz targets only (all, or those named)
# QUORVEL_FUZZ_SECONDS caps each fuzz run (the slowest targets need hours for 10 million).
# Build folders: QUORVEL_SOAK_TSAN_DIR (default build/tsan), QUORVEL_SOAK_FUZZ_DIR (default
# build/fuzz).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

what=${1:-all}
[ $# -gt 0 ] && shift
case $what in all | stress | fuzz) ;; *)
    echo "usage: $0 [all | stress | fuzz [NAME...]]" >&2
    exit 2
    ;;
esac
tsan=${QUORVEL_SOAK_TSAN_DIR:-build/tsan}
fuzz=${QUORVEL_SOAK_FUZZ_DIR:-build/fuzz}
export QUORVEL_STRESS_SECONDS=${QUORVEL_STRESS_SECONDS:-60}
export QUORVEL_FUZZ_RUNS=${QUORVEL_FUZZ_RUNS:-10000000}
summary=()
failed=0
start=$SECONDS

tools/setup.sh >/dev/null
mkdir -p build

if [ "$what" = all ] || [ "$what" = stress ]; then
    echo "== stress: ${QUORVEL_STRESS_SECONDS} s per test under ThreadSanitizer ($tsan)"
    cmake -S . -B "$tsan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUORVEL_TSAN=ON >"$tsan.configure.log" 2>&1
    cmake --build "$tsan" -j1 --target quorvel_host_tests >"$tsan.build.log" 2>&1 ||
        { tail -n 40 "$tsan.build.log"; exit 1; }
    t0=$SECONDS
    if TSAN_OPTIONS=halt_on_error=1 "$tsan/tests/quorvel_host_tests" \
        --gtest_filter='StressConcurrency*' 2>&1 | tee "$tsan.stress.log"; then
        summary+=("stress: passed in $((SECONDS - t0)) s, no ThreadSanitizer report")
    else
        summary+=("stress: FAILED (log: $tsan.stress.log)")
        failed=1
    fi
fi

if [ "$what" = all ] || [ "$what" = fuzz ]; then
    echo "== fuzz: ${QUORVEL_FUZZ_RUNS} runs per target ($fuzz)"
    cmake -C tests/fuzz/FuzzCache.cmake -S . -B "$fuzz" -G Ninja >"$fuzz.configure.log" 2>&1 ||
        { cat "$fuzz.configure.log"; exit 1; }
    cmake --build "$fuzz" -j1 --target quorvel_fuzzers >"$fuzz.build.log" 2>&1 ||
        { tail -n 40 "$fuzz.build.log"; exit 1; }
    names=("$@")
    if [ ${#names[@]} -eq 0 ]; then
        for f in "$fuzz"/tests/fuzz/fuzz_*; do
            [ -x "$f" ] && names+=("${f##*/fuzz_}")
        done
    fi
    for name in "${names[@]}"; do
        t0=$SECONDS
        if line=$(tests/fuzz/run-fuzz.sh long "$fuzz/tests/fuzz/fuzz_$name" "$name" \
            "$fuzz/tests/fuzz/work"); then
            summary+=("$line ($((SECONDS - t0)) s with the regressions and start-up)")
        else
            summary+=("fuzz $name: FAILED (see $fuzz/tests/fuzz/work/logs/$name.long.log)")
            failed=1
        fi
        echo "${summary[-1]}"
    done
fi

# Line and branch coverage that each target's corpus reaches in the code it is aimed at:
# the corpus run once through an instrumented build (llvm-cov, Debian's llvm-14).
surface() { # target -> the files it is aimed at
    case $1 in
    move_callbacks) echo eboard/MoveReplay.cpp board/SquareInput.cpp ;;
    position_intake) echo eboard/PositionIntake.cpp ;;
    recognition) echo recognition/BoardAnalysis.cpp recognition/BoardAnalysis.h eboard/OpponentMove.cpp ;;
    reading) echo eboard/OpponentMove.cpp eboard/OpponentDispatch.cpp ;;
    registry) echo settings/RegistryStore.cpp settings/Presets.cpp recognition/CaptureWorker.cpp ;;
    probe_arguments) echo tools/probe/ProbeCore.cpp ;;
    png) echo tools/probe/PngImage.cpp tools/probe/ProbeCore.cpp ;;
    esac
}
if [ "$what" = all ] || [ "$what" = fuzz ]; then
    cov=$fuzz-coverage
    flags="-fsanitize=fuzzer-no-link -fprofile-instr-generate -fcoverage-mapping"
    echo "== coverage of the corpora ($cov)"
    if cmake -C tests/fuzz/FuzzCache.cmake -S . -B "$cov" -G Ninja -DCMAKE_C_FLAGS="$flags" \
        -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS=-fprofile-instr-generate \
        >"$cov.configure.log" 2>&1 &&
        cmake --build "$cov" -j1 --target quorvel_fuzzers >"$cov.build.log" 2>&1; then
        for name in "${names[@]}"; do
            raw=$cov/$name.profraw
            LLVM_PROFILE_FILE=$raw "$cov/tests/fuzz/fuzz_$name" -runs=0 \
                "$fuzz/tests/fuzz/work/corpus/$name" "tests/fuzz/corpus/$name" >/dev/null 2>&1 || true
            llvm-profdata-14 merge -sparse "$raw" -o "$cov/$name.profdata"
            files=()
            for f in $(surface "$name"); do files+=("$root/$f"); done
            # TOTAL: regions, missed, %, functions, missed, %, lines, missed, %, branches, missed, %
            total=$(llvm-cov-14 report "$cov/tests/fuzz/fuzz_$name" -instr-profile="$cov/$name.profdata" \
                "${files[@]}" | awk '/^TOTAL/ {print "lines " $10 " of " $8 ", branches " $13 " of " $11}')
            summary+=("coverage $name: $total ($(surface "$name"))")
            echo "${summary[-1]}"
        done
    else
        summary+=("coverage: the instrumented build failed (log: $cov.build.log)")
    fi
fi

echo
echo "== soak summary ($((SECONDS - start)) s)"
printf '%s\n' "${summary[@]}"
exit $failed
