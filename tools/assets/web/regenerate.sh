#!/usr/bin/env bash
# Regenerates the web board library that tools/e2e/web-board.html draws its board with:
# cm-chessboard's board and markers extension bundled with their SVG sprites into one
# classic script (bundle-entry.js says why), and the library's board and marker styles
# in one stylesheet. Needs npm; run it only to change the library version, the tests use
# the committed files.
# Usage: tools/assets/web/regenerate.sh
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
version=8.15.1
esbuild_version=0.28.2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && npm init -y >/dev/null &&
    npm install --silent --no-audit --no-fund "cm-chessboard@$version" "esbuild@$esbuild_version")
pkg=$work/node_modules/cm-chessboard
cp "$here/bundle-entry.js" "$work/entry.js"
{
    printf '/* cm-chessboard %s (MIT, see LICENSE.cm-chessboard), bundled by regenerate.sh */\n' "$version"
    (cd "$work" && node_modules/.bin/esbuild entry.js --bundle --format=iife \
        --global-name=CmChessboard --loader:.svg=text --target=es2020 --log-level=warning)
} >"$here/cm-chessboard.js"
{
    printf '/* cm-chessboard %s (MIT, see LICENSE.cm-chessboard): chessboard.css, markers.css */\n' "$version"
    cat "$pkg/assets/chessboard.css" "$pkg/assets/extensions/markers/markers.css"
} | grep -v 'sourceMappingURL' >"$here/cm-chessboard.css"
cp "$pkg/LICENSE" "$here/LICENSE.cm-chessboard"
ls -l "$here"
