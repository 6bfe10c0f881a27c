// Fuzz targets of the image probe: its command line, and PNG files.
//
// FuzzProbeArguments: the input is a command line, arguments separated by zero bytes. A
// refused line gives a message; an accepted one holds an image path (or asks for help), a
// side of 0 or 1, a rectangle inside the bounds, and --find alone; it is then run on a small
// drawn board in memory (no file is opened), and the report ends with the result line.
//
// FuzzPng: the input's first byte picks the options, the rest is the file. A file that
// decodes gives an image of its size that the probe reads (the recogniser with sampled
// colours, and the board finder) with a result line at the end; the whole program on the
// same file returns 0, or 1 (2 with --find) when it cannot decode it. The file is written
// to the temporary folder (TMPDIR, else /tmp), one per process.
#pragma once

#include "FuzzSupport.h"

#include "ProbeCore.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace quorvel::fuzz {

namespace probe_fuzz {

// A 96-pixel board with a tinted pair and a light piece, drawn once.
inline const ImageBuffer& SmallBoard() {
    static const ImageBuffer board = [] {
        ImageBuffer image(100, 100);
        image.FillRect(0, 0, 100, 100, 0x202020);
        for (int row = 0; row < 8; ++row)
            for (int col = 0; col < 8; ++col)
                image.FillRect(2 + col * 12, 2 + row * 12, 12, 12,
                               (row + col) % 2 == 0 ? 0xB5D9F0 : 0x6388B5);
        image.FillRect(2 + 4 * 12, 2 + 6 * 12, 12, 12, 0x69F7F7);
        image.FillRect(2 + 4 * 12, 2 + 4 * 12, 12, 12, 0x69F7F7);
        image.FillRect(2 + 4 * 12 + 3, 2 + 4 * 12 + 3, 6, 6, 0xFFFFFF);
        return image;
    }();
    return board;
}

// The last line of a report, without its line end.
inline std::string LastLine(const std::string& report) {
    if (report.empty() || report.back() != '\n')
        return "<no line end>";
    const std::size_t start = report.rfind('\n', report.size() - 2);
    return report.substr(start == std::string::npos ? 0 : start + 1,
                         report.size() - (start == std::string::npos ? 0 : start + 1) - 1);
}

// A result line of the recogniser: "-" or W:/B: and two square names.
inline bool IsResultLine(const std::string& line) {
    if (line == "-")
        return true;
    const auto square = [&](std::size_t i) {
        return line[i] >= 'a' && line[i] <= 'h' && line[i + 1] >= '1' && line[i + 1] <= '8';
    };
    return line.size() == 6 && (line[0] == 'W' || line[0] == 'B') && line[1] == ':' && square(2) &&
           square(4);
}

inline const std::string& TemporaryPng() {
    static const std::string path = [] {
        const char* dir = std::getenv("TMPDIR");
        std::string p = (dir != nullptr && *dir != '\0') ? dir : "/tmp";
        p += "/quorvel-fuzz-" + std::to_string(static_cast<long>(::getpid())) + ".png";
        return p;
    }();
    return path;
}

} // namespace probe_fuzz

inline int FuzzProbeArguments(const std::uint8_t* data, std::size_t size) {
    using namespace probe_fuzz;
    ByteReader in(data, size);
    std::vector<std::string> args;
    while (!in.Empty() && args.size() < 12)
        args.push_back(in.Until('\0', 64));

    probe::ProbeOptions options;
    std::string error;
    const bool ok = probe::ParseProbeArguments(args, options, error);
    if (!ok) {
        FUZZ_CHECK(!error.empty());
        return 0;
    }
    FUZZ_CHECK(!options.ImagePath.empty() || options.Help);
    FUZZ_CHECK(options.Side == 0 || options.Side == 1);
    if (options.HasRect) {
        FUZZ_CHECK(options.RectX > -(1 << 24) && options.RectX < (1 << 24));
        FUZZ_CHECK(options.RectY > -(1 << 24) && options.RectY < (1 << 24));
        FUZZ_CHECK(options.RectWidth >= 0 && options.RectWidth < (1 << 24));
        FUZZ_CHECK(options.RectHeight >= 0 && options.RectHeight < (1 << 24));
    }
    FUZZ_CHECK(!options.Find || (!options.HasRect && !options.HasColours && options.Side == 0));
    if (options.Help)
        return 0;

    std::ostringstream report;
    if (options.Find) {
        probe::FindInImage(SmallBoard(), options, report);
        FUZZ_CHECK(LastLine(report.str()) != "<no line end>");
    } else {
        probe::ProbeImage(SmallBoard(), options, report);
        FUZZ_CHECK(IsResultLine(LastLine(report.str())));
    }
    return 0;
}

inline int FuzzPng(const std::uint8_t* data, std::size_t size) {
    using namespace probe_fuzz;
    ByteReader in(data, size);
    const std::uint8_t flags = in.Byte();
    const std::vector<std::uint8_t> file = in.Rest();
    const std::string& path = TemporaryPng();
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(file.data()),
                  static_cast<std::streamsize>(file.size()));
        FUZZ_CHECK(out.good());
    }

    ImageBuffer image;
    std::string error;
    const bool decoded = probe::LoadPngImage(path, image, error);
    FUZZ_CHECK(decoded ? error.empty() : !error.empty());
    if (decoded) {
        FUZZ_CHECK(image.Width() > 0 && image.Height() > 0);
        // Large pictures decode, but reading them would only slow the search down.
        if (std::int64_t{image.Width()} * image.Height() <= (1 << 20)) {
            probe::ProbeOptions options;
            options.ImagePath = path;
            options.Side = flags & 1;
            options.Verbose = (flags & 2) != 0;
            std::ostringstream report;
            probe::ProbeImage(image, options, report);
            FUZZ_CHECK(IsResultLine(LastLine(report.str())));
            if ((flags & 4) != 0) {
                std::ostringstream found;
                options.Side = 0;
                options.Find = true;
                probe::FindInImage(image, options, found);
                FUZZ_CHECK(LastLine(found.str()) != "<no line end>");
            }
        }
    }
    // Now and then the whole program on the file.
    if ((flags & 0x18) == 0x18 &&
        (!decoded || std::int64_t{image.Width()} * image.Height() <= (1 << 20))) {
        const bool find = (flags & 0x20) != 0;
        std::vector<std::string> args = {path};
        if (find)
            args.insert(args.begin(), "--find");
        std::ostringstream out;
        std::ostringstream err;
        const int code = probe::ProbeMain(args, out, err);
        FUZZ_CHECK(code == (decoded ? 0 : (find ? 2 : 1)));
        FUZZ_CHECK(decoded ? err.str().empty() : !err.str().empty());
    }
    return 0;
}

} // namespace quorvel::fuzz
