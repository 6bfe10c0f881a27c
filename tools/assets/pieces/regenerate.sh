#!/usr/bin/env bash
# Regenerates the practice board's piece images: takes the cburnett SVGs that the
# chessground npm package embeds in its CSS, keeps them as svg/*.svg, and renders each to
# a 256 x 256 RGBA PNG (the practice board scales them down to its square size).
# Needs npm and rsvg-convert (Debian: librsvg2-bin); run it only to change the set, the
# build uses the committed PNGs.
# Usage: tools/assets/pieces/regenerate.sh
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out=$here/cburnett
version=9.2.1
size=256

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && npm pack --silent "chessground@$version" >/dev/null && tar -xzf chessground-*.tgz)
css=$work/package/assets/chessground.cburnett.css
cp "$work/package/LICENSE" "$out/LICENSE.chessground"

mkdir -p "$out/svg"
declare -A letter=([pawn]=P [knight]=N [bishop]=B [rook]=R [queen]=Q [king]=K)
for role in pawn knight bishop rook queen king; do
    for colour in white black; do
        name=${colour:0:1}${letter[$role]}
        # The rule of this piece is one selector line and one background-image line.
        grep -A1 -F ".cg-wrap piece.$role.$colour {" "$css" | tail -n 1 |
            sed -e "s/.*base64,//" -e "s/').*//" | base64 -d >"$out/svg/$name.svg"
        rsvg-convert -w "$size" -h "$size" -f png -o "$out/$name.png" "$out/svg/$name.svg"
    done
done
ls -l "$out"
