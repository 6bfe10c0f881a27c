#!/usr/bin/env bash
# Installs every Debian package the builds, the tests and the run command need, then checks
# that every program and file they call is really there. Idempotent: when all packages are
# present it installs nothing; otherwise it refreshes the package lists and installs.
set -euo pipefail

packages=(
    g++ cmake ninja-build pkg-config
    libgtest-dev libgmock-dev libbenchmark-dev
    g++-mingw-w64-x86-64-posix mingw-w64-tools binutils-mingw-w64-x86-64
    libwine-dev wine wine64
    xvfb xdotool x11-utils
    libpng-dev libstb-dev imagemagick
    clang-format
    chromium
    clang libclang-rt-14-dev llvm-14
    nsis zip cmark-gfm
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -gt 0 ]; then
    echo "setup: installing ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    sudo_cmd=""
    [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
    $sudo_cmd apt-get update -q
    $sudo_cmd apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# Every program that the build and the test, run and soak scripts call by name, with the
# Debian package that installs it (checked with dpkg -S). A package can be installed while
# the program the scripts look for is not (mingw-w64-tools names widl
# x86_64-w64-mingw32-widl, never widl), so the programs themselves are checked.
programs=(
    g++:g++ gcc:gcc cmake:cmake ctest:cmake ninja:ninja-build
    x86_64-w64-mingw32-g++-posix:g++-mingw-w64-x86-64-posix
    x86_64-w64-mingw32-gcc-posix:gcc-mingw-w64-x86-64-posix
    x86_64-w64-mingw32-windres:binutils-mingw-w64-x86-64
    x86_64-w64-mingw32-widl:mingw-w64-tools
    wine:wine wineboot:wine wineserver:wine
    Xvfb:xvfb xdotool:xdotool xprop:x11-utils import:imagemagick convert:imagemagick
    clang-format:clang-format chromium:chromium clang:clang clang++:clang
    llvm-cov-14:llvm-14 llvm-profdata-14:llvm-14
    awk:mawk iconv:libc-bin od:coreutils
    makensis:nsis zip:zip cmark-gfm:cmark-gfm sha256sum:coreutils base64:coreutils perl:perl-base
)
# Files the build reads from fixed places (a pattern where a version is in the path).
files=(
    /usr/lib/wine/wine64:wine64
    /usr/src/googletest/CMakeLists.txt:googletest
    /usr/include/gtest/gtest.h:libgtest-dev
    /usr/include/gmock/gmock.h:libgmock-dev
    /usr/include/benchmark/benchmark.h:libbenchmark-dev
    /usr/include/stb/stb_image.h:libstb-dev
    /usr/include/wine/wine/windows/oaidl.idl:libwine-dev
    /usr/lib/x86_64-linux-gnu/wine/x86_64-windows/stdole2.tlb:libwine
    '/usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a:libclang-rt-14-dev'
    # The installer is a 64-bit program (Wine here is 64-bit only): NSIS's amd64 stubs.
    /usr/share/nsis/Stubs/lzma_solid-amd64-unicode:nsis
    /usr/share/nsis/Plugins/amd64-unicode/nsDialogs.dll:nsis
)

absent=()
for entry in "${programs[@]}"; do
    name=${entry%%:*} package=${entry#*:}
    if ! command -v "$name" >/dev/null 2>&1; then
        echo "setup: program $name not found: install the Debian package $package" >&2
        absent+=("$package")
    fi
done
for entry in "${files[@]}"; do
    file=${entry%%:*} package=${entry#*:}
    if ! compgen -G "$file" >/dev/null; then
        echo "setup: $file not found: install the Debian package $package" >&2
        absent+=("$package")
    fi
done
if [ ${#absent[@]} -gt 0 ]; then
    mapfile -t absent < <(printf '%s\n' "${absent[@]}" | sort -u)
    echo "setup: some programs or files are missing (see above); install them: apt-get install ${absent[*]}" >&2
    exit 1
fi
