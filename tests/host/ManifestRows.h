// The fixture manifests' one format (tests/fixtures/*/manifest.tsv, written by
// tools/fixtures/render.mjs): tab-separated rows after a header row, blank lines and lines
// starting with '#' skipped; list cells comma-separated. Pure; any thread.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace quorvel::test {

// Text split at each `separator` (an empty text gives no parts).
inline std::vector<std::string> SplitCells(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::stringstream ss(text);
    for (std::string part; std::getline(ss, part, separator);)
        parts.push_back(part);
    return parts;
}

// Every data row of the manifest at `path`, each its cells; none when it cannot be read.
inline std::vector<std::vector<std::string>> ReadManifestRows(const std::string& path) {
    std::vector<std::vector<std::string>> rows;
    std::ifstream in(path);
    std::string line;
    bool header = true;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        if (header) {
            header = false;
            continue;
        }
        rows.push_back(SplitCells(line, '\t'));
    }
    return rows;
}

} // namespace quorvel::test
