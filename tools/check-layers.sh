#!/usr/bin/env bash
# Checks the layering of the code folders from their #include lines:
#  - no two folders include each other, directly or through a longer cycle;
#  - the logic folders include neither <windows.h> (nor another Windows SDK header) nor
#    any header of platform/win32.
# platform/win32 and platform/headless count as folders of their own, apart from platform.
# A quoted include is resolved as the compiler does: beside the including file first, then
# from the repository root. Fails listing every offending edge with where it comes from.
# Usage: tools/check-layers.sh [--graph]   (--graph also prints every edge between folders)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

show_graph=0
case ${1:-} in
--graph) show_graph=1 ;;
"") ;;
*)
    echo "usage: tools/check-layers.sh [--graph]" >&2
    exit 2
    ;;
esac

folders="app eboard state ui board recognition settings framework common platform platform/win32 platform/headless"
logic="app eboard state ui board recognition settings framework common"

existing=()
for f in app eboard state ui board recognition settings framework common platform; do
    [ -d "$f" ] && existing+=("$f")
done
mapfile -t files < <(find "${existing[@]}" -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.hpp' \) | sort)
if [ ${#files[@]} -eq 0 ]; then
    echo "check-layers: no sources found under $root" >&2
    exit 1
fi

awk -v folders="$folders" -v logic="$logic" -v show_graph="$show_graph" '
function folder_of(path,    p, n) {
    n = split(path, p, "/")
    if (n > 2 && p[1] == "platform" && (p[2] == "win32" || p[2] == "headless"))
        return "platform/" p[2]
    if (n > 1 && (p[1] in known))
        return p[1]
    return ""
}
# Collapses "." and ".." parts of a relative path.
function normalize(path,    p, n, i, out, k, r) {
    n = split(path, p, "/")
    k = 0
    for (i = 1; i <= n; i++) {
        if (p[i] == "" || p[i] == ".") continue
        if (p[i] == ".." && k > 0 && out[k] != "..") { k--; continue }
        out[++k] = p[i]
    }
    r = ""
    for (i = 1; i <= k; i++) r = r (i > 1 ? "/" : "") out[i]
    return r
}
function exists(path,    line, rc) {
    rc = (getline line < path)
    if (rc >= 0) close(path)
    return rc >= 0
}
function dirname(path) {
    if (path !~ /\//) return "."
    sub(/\/[^\/]*$/, "", path)
    return path
}
function note(key, site) {
    count[key]++
    if (count[key] <= 3) sites[key] = sites[key] (count[key] > 1 ? ", " : "") site
}
BEGIN {
    nf = split(folders, fl, " ")
    for (i = 1; i <= nf; i++) known[fl[i]] = 1
    split(logic, lg, " ")
    for (i in lg) is_logic[lg[i]] = 1
    bad = 0
}
FNR == 1 { from = folder_of(FILENAME) }
/^[ \t]*#[ \t]*include[ \t]*</ {
    if (!(from in is_logic)) next
    line = $0
    sub(/^[^<]*</, "", line)
    sub(/>.*$/, "", line)
    if (tolower(line) ~ /^(windows|windef|winbase|winuser|wingdi|winreg|winnt|winerror|objbase|ole2|oleauto|oaidl|olectl|shellapi|shlwapi|shlobj|commctrl|commdlg|mmsystem|tchar|unknwn|wtypes|combaseapi|processthreadsapi|synchapi)\.h$/) {
        windows[++nwin] = FILENAME ":" FNR ": <" line ">"
    }
    next
}
/^[ \t]*#[ \t]*include[ \t]*"/ {
    inc = $0
    sub(/^[^"]*"/, "", inc)
    sub(/".*$/, "", inc)
    beside = normalize(dirname(FILENAME) "/" inc)
    target = exists(beside) ? beside : normalize(inc)
    to = folder_of(target)
    if (from == "" || to == "" || to == from) next
    site = FILENAME ":" FNR
    if ((from in is_logic) && to == "platform/win32")
        windows[++nwin] = site ": \"" inc "\" (platform/win32)"
    key = from SUBSEP to
    if (!(key in edge)) { edge[key] = 1; order[++ne] = key }
    note(key, site)
}
END {
    # Reachability over the few folders (transitive closure).
    for (k in edge) { split(k, ab, SUBSEP); reach[ab[1], ab[2]] = 1 }
    for (m = 1; m <= nf; m++)
        for (i = 1; i <= nf; i++)
            if ((fl[i], fl[m]) in reach)
                for (j = 1; j <= nf; j++)
                    if ((fl[m], fl[j]) in reach) reach[fl[i], fl[j]] = 1
    if (show_graph) {
        print "layers: edges between folders (folder -> folder it includes):"
        for (e = 1; e <= ne; e++) {
            split(order[e], ab, SUBSEP)
            printf "  %-18s -> %-18s %s%s\n", ab[1], ab[2], sites[order[e]], (count[order[e]] > 3 ? ", ..." : "")
        }
    }
    ncyc = 0
    for (e = 1; e <= ne; e++) {
        split(order[e], ab, SUBSEP)
        if ((ab[2], ab[1]) in reach) cyc[++ncyc] = order[e]
    }
    if (ncyc > 0) {
        print "layers: these folders include each other (each edge lies on a cycle):" > "/dev/stderr"
        for (c = 1; c <= ncyc; c++) {
            split(cyc[c], ab, SUBSEP)
            n = count[cyc[c]]
            printf "  %s -> %s   (%d include%s: %s%s)\n", ab[1], ab[2], n, (n > 1 ? "s" : ""),
                sites[cyc[c]], (n > 3 ? ", ..." : "") > "/dev/stderr"
        }
        bad = 1
    }
    if (nwin > 0) {
        print "layers: logic folders include Windows headers or platform/win32:" > "/dev/stderr"
        for (w = 1; w <= nwin; w++) print "  " windows[w] > "/dev/stderr"
        bad = 1
    }
    if (bad) exit 1
    printf "layers: %d edges between folders, no cycle, no Windows header in the logic folders\n", ne
}
' "${files[@]}"
