#!/usr/bin/env bash
# Prints the project version, the one written in CMakeLists.txt's project() line.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
version=$(sed -n 's/^project(Quorvel VERSION \([0-9][0-9.]*\) .*/\1/p' "$root/CMakeLists.txt")
[ -n "$version" ] || { echo "version: no 'project(Quorvel VERSION x.y.z ...)' in CMakeLists.txt" >&2; exit 1; }
echo "$version"
