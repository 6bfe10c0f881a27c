#!/usr/bin/env bash
# Builds the release into build/dist/ from the current commit:
#   Quorvel-<version>-win64.zip   quorvel.exe, quorvel-probe.exe, Guide.html, LICENSE.txt,
#                                 THIRD-PARTY-NOTICES.txt, in a folder Quorvel-<version>-win64
#   Quorvel-<version>-setup.exe   the per-user installer (NSIS, tools/installer/)
#   SHA256SUMS                    of both
# The version is the project version of CMakeLists.txt. Reproducible: the executables carry
# no link time and no build path, the zip's entries have the commit's time
# (SOURCE_DATE_EPOCH, default: the commit time of HEAD) in a fixed order, the installer
# holds no file times; two runs from one commit give the same bytes.
#
# Usage:
#   tools/package.sh                 the three artefacts (a fresh build in build/package/)
#   tools/package.sh --verify        the long check: packages twice, in two build folders,
#                                    and compares every artefact and executable byte by byte
#   tools/package.sh --check-links DIR
#                                    the test command's check: links quorvel.exe and
#                                    quorvel-probe.exe of the Windows build DIR again and
#                                    compares them with the first link
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
jobs=$(nproc)

log() { echo "package: $*"; }
fail() { echo "package: $*" >&2; exit 1; }

# The Windows executables that ship, as paths inside a Windows build folder.
shipped_exes=(res/quorvel.exe tools/probe/quorvel-probe.exe)

check_links() { # build dir
    local dir=$1 exe saved=()
    [ -f "$dir/build.ninja" ] || fail "$dir is not a configured build folder"
    cmake --build "$dir" -j"$jobs" --target quorvel quorvel-probe >/dev/null
    local keep
    keep=$(mktemp -d /tmp/quorvel-links.XXXXXX)
    for exe in "${shipped_exes[@]}"; do
        cp "$dir/$exe" "$keep/$(basename "$exe")"
        rm "$dir/$exe"
    done
    sleep 1 # a link a second later: a time stamp in the file would differ
    cmake --build "$dir" -j"$jobs" --target quorvel quorvel-probe >/dev/null
    local bad=0
    for exe in "${shipped_exes[@]}"; do
        if cmp -s "$dir/$exe" "$keep/$(basename "$exe")"; then
            echo "reproducible: $exe ($(stat -c %s "$dir/$exe") bytes, sha256 $(sha256sum "$dir/$exe" | cut -c1-16)...)"
        else
            echo "NOT reproducible: $exe differs between two links" >&2
            cmp "$dir/$exe" "$keep/$(basename "$exe")" | head -n 3 >&2 || true
            bad=1
        fi
    done
    rm -rf "$keep"
    return "$bad"
}

# package OUT BUILD: a fresh Windows build in BUILD, the artefacts into OUT.
package() {
    local out=$1 build=$2
    local version epoch name stage
    version=$(tools/version.sh)
    epoch=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct)}
    export SOURCE_DATE_EPOCH=$epoch
    name=Quorvel-$version-win64

    log "version $version, commit $(git rev-parse --short HEAD), SOURCE_DATE_EPOCH=$epoch"
    if [ -n "$(git status --porcelain --untracked-files=no)" ]; then
        log "warning: the tree has changes that are not committed; the artefacts are not those of commit $(git rev-parse --short HEAD)"
    fi

    rm -rf "$build"
    mkdir -p "$build"
    cmake -S . -B "$build/win" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" >"$build/configure.log" 2>&1 ||
        { cat "$build/configure.log"; fail "configuring the Windows build failed"; }
    log "building quorvel.exe and quorvel-probe.exe"
    cmake --build "$build/win" -j"$jobs" --target quorvel quorvel-probe >"$build/build.log" 2>&1 ||
        { tail -n 40 "$build/build.log"; fail "the Windows build failed (log: $build/build.log)"; }

    stage=$build/stage/$name
    mkdir -p "$stage"
    cp "$build/win/res/quorvel.exe" "$build/win/tools/probe/quorvel-probe.exe" "$stage/"
    tools/docs/guide-html.sh "$version" >"$stage/Guide.html"
    # Text files with Windows line ends, for Notepad.
    sed 's/$/\r/' LICENSE >"$stage/LICENSE.txt"
    sed 's/$/\r/' docs/THIRD-PARTY-NOTICES.txt >"$stage/THIRD-PARTY-NOTICES.txt"
    chmod 0644 "$stage"/*
    chmod 0755 "$stage"
    touch -d "@$epoch" "$stage"/* "$stage"

    mkdir -p "$out"
    rm -f "$out/$name.zip" "$out/Quorvel-$version-setup.exe" "$out/SHA256SUMS"
    log "zip"
    (
        cd "$build/stage"
        # -X: no extra fields (owner, extra times); -D: no folder entries; fixed order.
        TZ=UTC zip -X -D -9 -q "$out/$name.zip" \
            "$name/quorvel.exe" "$name/quorvel-probe.exe" "$name/Guide.html" \
            "$name/LICENSE.txt" "$name/THIRD-PARTY-NOTICES.txt"
    )
    log "installer"
    tools/installer/make-installer.sh "$stage" "$out/Quorvel-$version-setup.exe" "$version"
    (cd "$out" && sha256sum "$name.zip" "Quorvel-$version-setup.exe" >SHA256SUMS)
    log "artefacts in $out:"
    (cd "$out" && for f in "$name.zip" "Quorvel-$version-setup.exe"; do
        printf '  %-32s %9s bytes  sha256 %s\n' "$f" "$(stat -c %s "$f")" "$(sha256sum "$f" | cut -d' ' -f1)"
    done)
}

case "${1:-}" in
--check-links)
    [ $# -eq 2 ] || fail "usage: $0 --check-links BUILD_DIR"
    check_links "$2"
    ;;
--verify)
    tools/setup.sh >/dev/null
    package "$root/build/dist" "$root/build/package/a"
    package "$root/build/package/second" "$root/build/package/b"
    bad=0
    for f in "$root"/build/dist/*; do
        other=$root/build/package/second/$(basename "$f")
        if cmp -s "$f" "$other"; then
            echo "same: $(basename "$f")"
        else
            echo "DIFFERENT: $(basename "$f")" >&2
            bad=1
        fi
    done
    for exe in "${shipped_exes[@]}"; do
        if cmp -s "$root/build/package/a/win/$exe" "$root/build/package/b/win/$exe"; then
            echo "same: $(basename "$exe")"
        else
            echo "DIFFERENT: $(basename "$exe")" >&2
            bad=1
        fi
    done
    [ "$bad" -eq 0 ] || fail "two runs differ"
    log "two runs (build folders build/package/a and build/package/b) gave the same bytes"
    ;;
"")
    tools/setup.sh >/dev/null
    package "$root/build/dist" "$root/build/package/a"
    ;;
*)
    sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//'
    exit 2
    ;;
esac
