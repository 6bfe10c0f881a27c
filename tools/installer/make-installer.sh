#!/usr/bin/env bash
# Builds Quorvel's installer with NSIS (Debian's nsis; tools/setup.sh installs it).
# Usage: tools/installer/make-installer.sh STAGE OUTFILE [VERSION]
#   STAGE    folder with quorvel.exe, quorvel-probe.exe, Guide.html, LICENSE.txt and
#            THIRD-PARTY-NOTICES.txt (tools/package.sh makes it)
#   OUTFILE  the installer to write
#   VERSION  default: the project version of CMakeLists.txt
# The same inputs give the same bytes (no file times inside; see quorvel.nsi).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
[ $# -ge 2 ] || { echo "usage: $0 STAGE OUTFILE [VERSION]" >&2; exit 2; }
stage=$(cd "$1" && pwd)
out=$2
version=${3:-$("$root/tools/version.sh")}
for f in quorvel.exe quorvel-probe.exe Guide.html LICENSE.txt THIRD-PARTY-NOTICES.txt; do
    [ -f "$stage/$f" ] || { echo "make-installer: $stage/$f missing" >&2; exit 1; }
done
mkdir -p "$(dirname "$out")"
out=$(cd "$(dirname "$out")" && pwd)/$(basename "$out")
# The Welcome and Finish pages' picture, made from the program's icon above a board (ImageMagick;
# the same inputs give the same bytes).
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
convert \( xc:'#F0D9B5' xc:'#B58863' +append \) \( xc:'#B58863' xc:'#F0D9B5' +append \) -append \
    -write mpr:pair +delete -size 8x8 tile:mpr:pair -filter point -resize 112x112 "$work/board.png"
convert -size 164x314 xc:'#27313F' \( "$root/res/quorvel.ico[0]" -filter point -resize 96x96 \) \
    -gravity north -geometry +0+44 -composite "$work/board.png" -gravity north -geometry +0+168 \
    -composite -type TrueColor "BMP3:$work/picture.bmp"
# makensis reads Windows-style paths as given; on Linux '/' paths work for File and icons.
makensis -V2 -NOCD -INPUTCHARSET UTF8 \
    "-DVERSION=$version" "-DSTAGE=$stage" "-DOUTFILE=$out" "-DICON=$root/res/quorvel.ico" \
    "-DPICTURE=$work/picture.bmp" \
    "$root/tools/installer/quorvel.nsi"
