#!/usr/bin/env bash
# Turns docs/guide.md into one HTML page with its pictures inside (data: URIs), for the
# release zip and the installer: Guide.html opens in any browser with nothing beside it.
# Usage: tools/docs/guide-html.sh VERSION >Guide.html   (needs cmark-gfm; tools/setup.sh installs it)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
version=${1:?usage: guide-html.sh VERSION}
guide=$root/docs/guide.md

cat <<HEAD
<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>Quorvel $version: user guide</title>
<style>
body { font-family: "Segoe UI", Arial, sans-serif; max-width: 52em; margin: 2em auto; padding: 0 1em; line-height: 1.5; color: #222; }
h1, h2, h3 { line-height: 1.2; }
img { max-width: 100%; border: 1px solid #ccc; }
code { background: #f3f3f3; padding: 0 0.2em; }
table { border-collapse: collapse; }
td, th { border: 1px solid #ccc; padding: 0.2em 0.5em; text-align: left; vertical-align: top; }
.version { color: #666; }
</style>
</head>
<body>
<p class="version">Quorvel $version</p>
HEAD
cmark-gfm --extension table --to html "$guide" | while IFS= read -r line; do
    # Pictures next to the guide (docs/images/...) go inside the page.
    while [[ $line =~ src=\"(images/[^\"]+\.png)\" ]]; do
        picture=${BASH_REMATCH[1]}
        [ -f "$root/docs/$picture" ] || { echo "guide-html: docs/$picture missing" >&2; exit 1; }
        data=$(base64 -w0 "$root/docs/$picture")
        line=${line//"src=\"$picture\""/"src=\"data:image/png;base64,$data\""}
    done
    printf '%s\n' "$line"
done
printf '</body>\n</html>\n'
