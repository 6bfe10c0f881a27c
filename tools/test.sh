#!/usr/bin/env bash
# Builds and runs every test: the source checks (format, layering of the folders), the host
# tests, the host tests again under AddressSanitizer and UndefinedBehaviorSanitizer, the
# concurrency tests under ThreadSanitizer, a short run of every fuzzer, and the Windows tests
# (seams against the real API, the program, end to end, the installer's round trip) under
# Wine and Xvfb, and that the shipped executables are reproducible. Warnings are errors in
# every build.
# Stops at the first stage that fails; build output goes to build/<dir>.build.log and is
# shown when a build fails.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

jobs=$(nproc)
run_start=$SECONDS
stage_count=$(grep -c '^stage "' "$root/tools/test.sh")
stage_no=0
stage_title=""
stage_start=$SECONDS
stage() { # title
    [ "$stage_no" -gt 0 ] && echo "   ($((SECONDS - stage_start)) s)"
    stage_no=$((stage_no + 1))
    stage_title=$1
    stage_start=$SECONDS
    echo
    echo "== [$stage_no/$stage_count] $1"
}
wineprefix=""
finish() {
    local rc=$?
    if [ -n "$wineprefix" ]; then
        WINEPREFIX=$wineprefix wineserver -k >/dev/null 2>&1 || true
        rm -rf "$wineprefix"
    fi
    if [ "$rc" -ne 0 ] && [ -n "$stage_title" ]; then
        echo >&2
        echo "== FAILED in stage [$stage_no/$stage_count] $stage_title (after $((SECONDS - run_start)) s)" >&2
    fi
}
trap finish EXIT
configure() { # dir, extra cmake args...
    local dir=$1
    shift
    cmake -S . -B "$dir" -G Ninja "$@" >"$dir.configure.log" 2>&1 || {
        cat "$dir.configure.log"
        echo "test: configuring $dir failed (log: $dir.configure.log)" >&2
        return 1
    }
}
build() { # dir, extra build args...
    local dir=$1
    shift
    if ! cmake --build "$dir" -j"$jobs" "$@" >"$dir.build.log" 2>&1; then
        # Ninja names the failed step with FAILED:; show from there, or the end.
        if grep -q '^FAILED:' "$dir.build.log"; then
            sed -n '/^FAILED:/,$p' "$dir.build.log"
        else
            tail -n 60 "$dir.build.log"
        fi
        echo "test: building $dir failed (log: $dir.build.log)" >&2
        return 1
    fi
    echo "built $dir"
}

stage "setup: Debian packages and the programs the build calls"
tools/setup.sh
echo "setup complete"

stage "source checks: clang-format, folder layering"
tools/check-format.sh
tools/check-layers.sh

mkdir -p build

stage "host build and tests"
configure build/host -DCMAKE_BUILD_TYPE=Debug
build build/host
(cd build/host && ctest --output-on-failure)

stage "host tests under AddressSanitizer and UndefinedBehaviorSanitizer"
configure build/asan -DCMAKE_BUILD_TYPE=Debug -DQUORVEL_SANITIZE=ON
build build/asan
(cd build/asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure)

stage "concurrency tests under ThreadSanitizer"
configure build/tsan -DCMAKE_BUILD_TYPE=Debug -DQUORVEL_TSAN=ON
build build/tsan --target quorvel_host_tests
TSAN_OPTIONS=halt_on_error=1 build/tsan/tests/quorvel_host_tests --gtest_filter='*Concurrency*'

stage "fuzzing: a short run of every libFuzzer target (clang, ASan and UBSan)"
configure build/fuzz -C tests/fuzz/FuzzCache.cmake
build build/fuzz --target quorvel_fuzzers
(cd build/fuzz && ctest -L fuzz -j2 --output-on-failure)

stage "Windows build (mingw-w64)"
configure build/win -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake"
build build/win

stage "release: reproducible executables (quorvel.exe and quorvel-probe.exe linked twice, byte-identical)"
tools/package.sh --check-links build/win

stage "Windows tests and end-to-end tests under Wine and Xvfb"
# One throwaway prefix for the whole run; each test cleans up what it writes.
wineprefix=$(mktemp -d /tmp/quorvel-wineprefix.XXXXXX)
export QUORVEL_WINEPREFIX=$wineprefix
(cd build/win && ctest --output-on-failure)

echo "   ($((SECONDS - stage_start)) s)"
echo
echo "== all $stage_count stages passed in $((SECONDS - run_start)) s"
