#!/usr/bin/env bash
# Builds and runs every test: the host tests, the host tests again under AddressSanitizer
# and UndefinedBehaviorSanitizer, the concurrency tests under ThreadSanitizer, and the
# Windows tests (seams against the real API, the program, end to end) under Wine and Xvfb.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

tools/setup.sh

jobs=$(nproc)
configure() { # dir, extra cmake args...
    local dir=$1
    shift
    cmake -S . -B "$dir" -G Ninja "$@" >"$dir.configure.log" 2>&1 || {
        cat "$dir.configure.log"
        return 1
    }
}
mkdir -p build

echo "== host build and tests"
configure build/host -DCMAKE_BUILD_TYPE=Debug
cmake --build build/host -j"$jobs"
(cd build/host && ctest --output-on-failure)

echo "== host tests under AddressSanitizer and UndefinedBehaviorSanitizer"
configure build/asan -DCMAKE_BUILD_TYPE=Debug -DQUORVEL_SANITIZE=ON
cmake --build build/asan -j"$jobs"
(cd build/asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure)

echo "== concurrency tests under ThreadSanitizer"
configure build/tsan -DCMAKE_BUILD_TYPE=Debug -DQUORVEL_TSAN=ON
cmake --build build/tsan -j"$jobs" --target quorvel_host_tests
TSAN_OPTIONS=halt_on_error=1 build/tsan/tests/quorvel_host_tests --gtest_filter='*Concurrency*'

echo "== Windows build and tests under Wine"
configure build/win -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake"
cmake --build build/win -j"$jobs"
# One throwaway prefix for the whole run; each test cleans up what it writes.
QUORVEL_WINEPREFIX=$(mktemp -d /tmp/quorvel-wineprefix.XXXXXX)
export QUORVEL_WINEPREFIX
trap 'WINEPREFIX=$QUORVEL_WINEPREFIX wineserver -k >/dev/null 2>&1 || true; rm -rf "$QUORVEL_WINEPREFIX"' EXIT
(cd build/win && ctest --output-on-failure)
