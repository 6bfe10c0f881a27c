#!/usr/bin/env bash
# Fails when a C++ source of the project differs from what clang-format makes of it with the
# repository's .clang-format. Build folders, npm's node_modules and the test fixtures are
# not the project's sources. Fix a file with: clang-format -i FILE
# Usage: tools/check-format.sh [clang-format program]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

format=${1:-${CLANG_FORMAT:-clang-format}}
command -v "$format" >/dev/null 2>&1 || {
    echo "check-format: $format not found: install the Debian package clang-format" >&2
    exit 1
}

mapfile -t files < <(find . \( -path ./build -o -path ./out -o -path ./.git -o -name node_modules \
    -o -path ./tests/fixtures \) -prune -o -type f \
    \( -name '*.cpp' -o -name '*.h' -o -name '*.hpp' -o -name '*.cc' \) -print | sed 's|^\./||' | sort)
if [ ${#files[@]} -eq 0 ]; then
    echo "check-format: no C++ sources found under $root" >&2
    exit 1
fi

if out=$("$format" --dry-run --Werror "${files[@]}" 2>&1); then
    echo "format: ${#files[@]} files match .clang-format ($("$format" --version | sed 's/.*version /clang-format /'))"
    exit 0
fi
# clang-format reports each difference as FILE:LINE:COL: error: ...; name each file once
# and show the first few differences.
echo "format: these files differ from .clang-format (fix: clang-format -i FILE):" >&2
printf '%s\n' "$out" | sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error: .*/\1/p' | sort -u | sed 's/^/  /' >&2
echo "first differences:" >&2
printf '%s\n' "$out" | head -n 20 >&2
exit 1
