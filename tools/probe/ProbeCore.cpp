/*
 * Turns a command line into one of three readings of a board picture and prints the answer as
 * plain text. ProbeMain runs it all: it parses the arguments into ProbeOptions, loads the
 * pictures, then hands them to the board search, the placement reading or the move reading. In the
 * move reading, a PlainLook is filled from the start picture first and then passed on to the read
 * of the image, so that order matters. One rectangle from the options, or else the whole image,
 * applies to both pictures. ReadProbeImage gives the same move reading to a caller as data instead
 * of text.
 */
#include "ProbeCore.h"
#include "common/Text.h"

#include "board/BoardFinder.h"
#include "eboard/LitReading.h"
#include "eboard/OpponentMove.h"
#include "eboard/PlacementMove.h"
#include "recognition/BoardAnalysis.h"
#include "recognition/LookedRead.h"
#include "recognition/PlainLookLearning.h"
#include "recognition/SquareOccupancy.h"
#include "recognition/PieceLooks.h"
#include "recognition/PlacementReading.h"

#include <charconv>
#include <cstdio>
#include <ostream>
#include <string_view>

namespace quorvel::probe {

namespace {

// Goes to the output for --help, and to the error stream after the message when the arguments are
// refused.
constexpr const char* kUsage =
    "usage: quorvel-probe IMAGE.png [--side 0|1] [--rect X,Y,W,H] [--colors 0xBBGGRR,0xBBGGRR]\n"
    "                     [--start START.png [--start-placement FEN]] [--verbose]\n"
    "       quorvel-probe --start START.png [--start-placement FEN] --read-position BOARD.png\n"
    "                     [--side 0|1] [--rect X,Y,W,H] [--colors A,B] [--position FEN]\n"
    "       quorvel-probe --find SCREEN.png [--verbose]\n"
    "Prints the move that the recogniser reads from a board screenshot: W: or B: and the\n"
    "source and destination squares, or - when it does not see exactly two highlighted\n"
    "squares.\n"
    "  --find            find the chess board in a screenshot of the whole screen instead;\n"
    "                    prints X,Y,W,H and its light and dark square colours\n"
    "                    (X,Y,W,H 0xBBGGRR,0xBBGGRR), or - when there is no board or two\n"
    "                    of the largest size\n"
    "  --side 0|1        0: white at the bottom (default); 1: black at the bottom\n"
    "  --rect X,Y,W,H    the board inside the image (default: the whole image)\n"
    "  --colors A,B      the two plain square colours, red in the low byte (default: sampled\n"
    "                    like the calibration, at the centres of the 4th and 5th squares of\n"
    "                    the 4th row)\n"
    "  --position FEN    the e-board's position before the move (the placement field of a\n"
    "                    FEN, white's pieces in capitals); also prints every lit square\n"
    "                    (lit ..., + where it shows a piece) and the move the program\n"
    "                    reads from them against it\n"
    "                    (road W:e2e4; road - when none fits; road two moves fit ...);\n"
    "                    the side is the user's\n"
    "  --start START.png a picture of the same board at the same place with no square\n"
    "                    lit (such as the starting position): the board's look is learned\n"
    "                    from it first, and the image is read as the program reads it\n"
    "  --start-placement FEN  the position START.png shows (default: the starting\n"
    "                    position); --verbose prints where the learning, which guesses\n"
    "                    the pieces as the program must, took a square otherwise\n"
    "  --read-position BOARD.png  learn the pieces from START.png, read BOARD.png's whole\n"
    "                    placement and print it as a FEN placement on the last line (? for\n"
    "                    a square it cannot judge); with --position also the move it shows\n"
    "                    (move e7e5 B:e7e5; move - and why when none)\n"
    "  --verbose         also print match/bright/dark counts of every square (with\n"
    "                    --find: every board seen)\n";

// Coordinates this far out cannot come from a screen and keep every sum inside 32 bits.
constexpr std::int64_t kMaxExtent = 1 << 24;

// The whole text has to be one decimal number. from_chars stops at the first character that does
// not fit, so "12px" leaves end short of last and fails, as do an empty text, a leading blank and
// a number too big for 64 bits. A minus sign is accepted, which lets a rectangle begin left of or
// above the image.
bool ParseInt(const std::string& text, std::int64_t& value) {
    const char* first = text.data();
    const char* last = first + text.size();
    if (first != last && *first == '+')
        return false;
    const auto [end, ec] = std::from_chars(first, last, value);
    return ec == std::errc() && end == last && first != last;
}

// Reads hex with or without the 0x in front. A bare "0x" keeps its prefix because of the size
// test, so parsing stops at the x and fails. The value is read into 64 bits and then held against
// the 32-bit limit; colour is written only on success.
bool ParseColour(std::string text, std::uint32_t& colour) {
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        text = text.substr(2);
    std::uint64_t value = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    const auto [end, ec] = std::from_chars(first, last, value, 16);
    if (ec != std::errc() || end != last || first == last || value > 0xFFFFFFFFu)
        return false;
    colour = static_cast<std::uint32_t>(value);
    return true;
}

// The 64 squares (a8 first, ' ' for empty) of a FEN placement; false for any other text.
bool PlacementOfFen(const std::string& fen, std::string& squares) {
    // Filled while reading, so after a false return it can hold part of a board. The option parser
    // therefore reads into a local string and copies it only on success.
    squares.clear();
    int ranks = 1;
    int inRank = 0;
    for (const char c : fen) {
        if (c == '/') {
            // A slash may only close a full rank: "ppp/" is refused here. ranks starts at 1
            // because eight ranks have seven slashes between them.
            if (inRank != 8)
                return false;
            ++ranks;
            inRank = 0;
        } else if (c >= '1' && c <= '8') {
            // A digit becomes that many blanks, so the text index stays the square index: "4P3"
            // gives four blanks, the pawn and three blanks, 4 + 1 + 3 = 8.
            squares.append(static_cast<std::size_t>(c - '0'), ' ');
            inRank += c - '0';
        } else if (std::string_view("KQRBNPkqrbnp").find(c) != std::string_view::npos) {
            squares += c;
            ++inRank;
        } else {
            // A complete FEN ends up here too, at the space after its placement field; only the
            // placement itself is accepted.
            return false;
        }
        // Stops at the first square too many, as in "44p", which would make nine.
        if (inRank > 8)
            return false;
    }
    // The last rank has no slash after it, so its length is checked here.
    return ranks == 8 && inRank == 8;
}

// The road's reading of the lit squares against the position, for the user's side.
void PrintRoad(const ScreenSquares& lit, const ProbeOptions& options, std::ostream& out) {
    // A piece shown on a lit square is marked with '+'.
    out << "lit";
    for (std::int32_t i = 0; i < 64; ++i)
        if (lit.IsLit(i))
            out << " " << Square::FromIndex(i).Name().data() << (lit.IsOccupied(i) ? "+" : "");
    out << "\n";
    // Only reached with --position given, so the placement has its 64 squares.
    const LitReading road =
        ReadLitSquares(lit, options.Side, EboardPosition::FromPlacement(options.Position));
    switch (road.Reading.Verdict) {
    case MoveVerdict::OpponentMove:
        out << "road " << road.Reading.Text.data() << "\n";
        break;
    // Both candidates are named: one is in Reading, the rival in Other.
    case MoveVerdict::Ambiguous:
        out << "road two moves fit: " << road.Reading.SourceName.data()
            << road.Reading.DestinationName.data() << " " << road.Other.SourceName.data()
            << road.Other.DestinationName.data() << "\n";
        break;
    case MoveVerdict::UsersOwnMove:
        out << "road - (the user's own move " << road.Reading.Text.data() << ")\n";
        break;
    case MoveVerdict::Disagrees:
        out << "road - (the position cannot hold " << road.Reading.SourceName.data()
            << road.Reading.DestinationName.data() << ")\n";
        break;
    // Every other verdict gives the bare dash without a reason.
    default:
        out << "road -\n";
        break;
    }
}

// Keeps empty parts, so that callers can count them: "1,,2" gives three parts, the middle one
// empty, and an empty text gives one empty part. ParseInt and ParseColour then refuse the empty
// ones.
std::vector<std::string> SplitCommas(const std::string& text) {
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    for (;;) {
        const auto comma = text.find(',', start);
        // Without a further comma the count is huge, and substr cuts it down to the rest of the
        // text.
        parts.push_back(text.substr(start, comma - start));
        if (comma == std::string::npos)
            return parts;
        start = comma + 1;
    }
}

// Pads to six digits, with red in the low byte, which is the form --colors reads. The longest
// result, 0x and eight digits, fits the buffer with its end mark.
std::string Hex(std::uint32_t colour) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "0x%06X", static_cast<unsigned>(colour));
    return buffer;
}

// The same X,Y,W,H order that --rect takes, so a printed rectangle can be given back as an
// argument.
std::string RectText(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
    return std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(w) + "," +
           std::to_string(h);
}

} // namespace

// Works in two stages: the loop checks each argument by itself, and the tests after it compare
// options with each other, so the order on the command line does not matter there. On false, error
// holds the message and options may be half filled. Repeating an option with a value replaces the
// earlier value, but a second image is an error.
bool ParseProbeArguments(const std::vector<std::string>& args, ProbeOptions& options,
                         std::string& error) {
    options = ProbeOptions{};
    bool sideGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        std::string value;
        bool hasValue = false;
        if (arg.rfind("--", 0) == 0) {
            // "--side=1" is cut at its first equals sign, so the value may contain more of them.
            // Only arguments starting with two dashes are cut; an image path with an equals sign
            // stays whole.
            const auto equals = arg.find('=');
            if (equals != std::string::npos) {
                value = arg.substr(equals + 1);
                arg = arg.substr(0, equals);
                hasValue = true;
            }
        }
        // Gives the value after the equals sign if there was one, otherwise the next argument,
        // moving i on so that the loop does not read it again. The next argument is taken whatever
        // it looks like, which is what lets "--rect -5,0,640,640" work.
        auto takeValue = [&]() {
            if (hasValue)
                return true;
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return false;
            }
            value = args[++i];
            return true;
        };
        if (arg == "--help" || arg == "-h") {
            // Does not end the parsing: a wrong argument after --help is still reported as an
            // error.
            options.Help = true;
        } else if (arg == "--verbose" || arg == "-v") {
            options.Verbose = true;
        } else if (arg == "--find") {
            options.Find = true;
        } else if (arg == "--side") {
            if (!takeValue())
                return false;
            if (value != "0" && value != "1") {
                error = "--side must be 0 or 1, not '" + value + "'";
                return false;
            }
            options.Side = value == "1" ? 1 : 0;
            // Side alone cannot show whether 0 was asked for or is just the default, and --find
            // has to refuse an explicit --side.
            sideGiven = true;
        } else if (arg == "--position") {
            if (!takeValue())
                return false;
            std::string squares;
            if (!PlacementOfFen(value, squares)) {
                error = "--position must be a FEN placement of 8 ranks, not '" + value + "'";
                return false;
            }
            options.Position = squares;
        } else if (arg == "--start") {
            if (!takeValue())
                return false;
            // An empty path would look to the later checks as if --start had not been given.
            if (value.empty()) {
                error = "--start needs a picture's path";
                return false;
            }
            options.StartPath = value;
        } else if (arg == "--start-placement") {
            if (!takeValue())
                return false;
            std::string squares;
            if (!PlacementOfFen(value, squares)) {
                error = "--start-placement must be a FEN placement of 8 ranks, not '" + value + "'";
                return false;
            }
            options.StartPlacement = squares;
        } else if (arg == "--rect") {
            if (!takeValue())
                return false;
            const auto parts = SplitCommas(value);
            std::int64_t v[4] = {};
            bool ok = parts.size() == 4;
            // ok is false from the start unless there are four parts, so parts is not indexed past
            // its end. Each number must lie strictly between -16777216 and 16777216, so a corner
            // plus a size stays below 2^25 and fits 32 bits.
            for (std::size_t k = 0; ok && k < 4; ++k)
                ok = ParseInt(parts[k], v[k]) && v[k] > -kMaxExtent && v[k] < kMaxExtent;
            if (!ok || v[2] < 0 || v[3] < 0) {
                error =
                    "--rect must be X,Y,W,H in pixels with W and H 0 or more, not '" + value + "'";
                return false;
            }
            options.HasRect = true;
            options.RectX = static_cast<std::int32_t>(v[0]);
            options.RectY = static_cast<std::int32_t>(v[1]);
            options.RectWidth = static_cast<std::int32_t>(v[2]);
            options.RectHeight = static_cast<std::int32_t>(v[3]);
        } else if (arg == "--colors" || arg == "--colours") {
            if (!takeValue())
                return false;
            const auto parts = SplitCommas(value);
            // The first colour may already be stored when the second one fails; HasColours is set
            // only once both are good.
            if (parts.size() != 2 || !ParseColour(parts[0], options.Colour1) ||
                !ParseColour(parts[1], options.Colour2)) {
                error = "--colors must be two hex colours 0xBBGGRR,0xBBGGRR, not '" + value + "'";
                return false;
            }
            options.HasColours = true;
        } else if (arg == "--read-position") {
            if (!takeValue())
                return false;
            if (value.empty()) {
                error = "--read-position needs a picture's path";
                return false;
            }
            // This option brings the image path with it, so a plain path before it is one image
            // too many. A plain path after it is refused by the last branch of this chain.
            if (!options.ImagePath.empty()) {
                error = "only one image, not '" + options.ImagePath + "' and '" + value + "'";
                return false;
            }
            options.ImagePath = value;
            options.ReadPosition = true;
        } else if (arg.rfind("-", 0) == 0 && arg.size() > 1) {
            // A lone "-" does not come here: the size test lets it through to be taken as the
            // image path.
            error = "unknown option '" + arg + "'";
            return false;
        } else if (options.ImagePath.empty() && !options.ReadPosition) {
            if (arg.empty()) {
                error = "the image path is empty";
                return false;
            }
            options.ImagePath = arg;
        } else {
            error = "only one image, not '" + options.ImagePath + "' and '" + arg + "'";
            return false;
        }
    }
    // Help is the one request that needs no picture.
    if (options.ImagePath.empty() && !options.Help) {
        error = "no image given";
        return false;
    }
    if (options.Find &&
        (options.HasRect || options.HasColours || sideGiven || !options.Position.empty() ||
         !options.StartPath.empty() || !options.StartPlacement.empty())) {
        error = "--find looks at the whole image and takes no --side, --rect, --colors, "
                "--position or --start";
        return false;
    }
    // ProbeMain loads a start picture only when a path is set, so this check is what guarantees
    // ReadPositionImage a loaded one.
    if (options.ReadPosition && (options.StartPath.empty() || options.Find)) {
        error = "--read-position needs --start (the picture the pieces are learned from)";
        return false;
    }
    if (!options.StartPlacement.empty() && options.StartPath.empty()) {
        error = "--start-placement needs --start";
        return false;
    }
    // From here on a start path always comes with a placement of 64 squares, which the learning of
    // the pieces and the check of the start picture rely on. The result can be ignored because the
    // text is a fixed, valid placement.
    if (!options.StartPath.empty() && options.StartPlacement.empty())
        PlacementOfFen("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR", options.StartPlacement);
    return true;
}

// With a width of 640, s is 80 and p is 3 * 80 + 40 = 280, so the pixels read are (280, 280) and
// (360, 280). These are neighbouring squares, the first light and the second dark whichever side
// is at the bottom: d5 and e5 for white, e4 and d4 for black. Only the width counts, as the board
// is taken to be square. Below 8 pixels s is 0 and both samples are the same pixel.
SampledColours SampleCalibrationColours(const RectPixelReader& reader, std::int32_t width) {
    const std::int32_t s = width / 8;
    const std::int32_t p = 3 * s + s / 2;
    return SampledColours{reader.ReadPixel(p, p), reader.ReadPixel(p + s, p), p, p + s, p};
}

namespace {

// The worker's first read: the look learned from the start picture, as from a first capture.
void LearnFromStart(const ImageBuffer& start, const ProbeOptions& options, std::int32_t x,
                    std::int32_t y, std::int32_t width, std::int32_t height, std::uint32_t colour1,
                    std::uint32_t colour2, PlainLook& look) {
    // What is read from the start picture is thrown away; the call is made for what it leaves in
    // look. The colours are the caller's, so they come from --colors or from the image, not from
    // the start picture.
    std::u16string result;
    ScreenSquares squares;
    ReadWithLook(RectPixelReader(start, x, y, width, height), width, height, options.Side, colour1,
                 colour2, true, look, result, squares);
}

// Where the learning, which guesses the pieces from the picture as the worker must, took a
// square of the start picture otherwise than its placement has it: a start picture of
// another position, or not at the same place, or a piece set the guess misreads.
void PrintStartPieces(const RectPixelReader& start, std::int32_t width, std::int32_t height,
                      const PlainLook& look, const ProbeOptions& options, std::ostream& out) {
    // One bit per square in screen order, top left first, matching the row * 8 + column used
    // below.
    const std::uint64_t placed = OnScreenOccupancy(options.StartPlacement, options.Side);
    std::string unlike;
    for (std::int32_t row = 0; row < 8; ++row)
        for (std::int32_t column = 0; column < 8; ++column) {
            const bool shown =
                ShowsPiece(start, width, height, column, row, look.Family[0], look.Family[1]);
            // Only disagreements are listed: "e4+" means a piece was seen where the placement has
            // none, "e4-" that the placement has one and none was seen.
            if (shown != ((placed >> (row * 8 + column) & 1u) != 0))
                unlike +=
                    " " + Narrow(GetSquareName(column, row, options.Side)) + (shown ? "+" : "-");
        }
    out << "start picture against its placement: "
        << (unlike.empty() ? std::string("as placed") : "unlike at" + unlike) << "\n";
}

} // namespace

// Follows the same steps as ProbeImage, for callers that want the result and the squares
// themselves. start may be null, and then the look stays as constructed. It does not compare the
// sizes of the two pictures; ProbeMain does that before its own reading.
ProbeReading ReadProbeImage(const ImageBuffer& image, const ProbeOptions& options,
                            const ImageBuffer* start) {
    const std::int32_t x = options.HasRect ? options.RectX : 0;
    const std::int32_t y = options.HasRect ? options.RectY : 0;
    const std::int32_t width = options.HasRect ? options.RectWidth : image.Width();
    const std::int32_t height = options.HasRect ? options.RectHeight : image.Height();
    const RectPixelReader reader(image, x, y, width, height);
    std::uint32_t colour1 = options.Colour1;
    std::uint32_t colour2 = options.Colour2;
    if (!options.HasColours) {
        const SampledColours sampled = SampleCalibrationColours(reader, width);
        colour1 = sampled.Colour1;
        colour2 = sampled.Colour2;
    }
    PlainLook look;
    // Has to come before the read below, which is given the look filled here.
    if (start != nullptr)
        LearnFromStart(*start, options, x, y, width, height, colour1, colour2, look);
    ProbeReading reading;
    ReadWithLook(reader, width, height, options.Side, colour1, colour2, false, look, reading.Result,
                 reading.Squares);
    return reading;
}

// Learns from the start picture if there is one, prints the tables for --verbose, then makes the
// actual read and prints its move. The road lines follow the move only when a position was given.
void ProbeImage(const ImageBuffer& image, const ProbeOptions& options, std::ostream& out,
                const ImageBuffer* start) {
    const std::int32_t x = options.HasRect ? options.RectX : 0;
    const std::int32_t y = options.HasRect ? options.RectY : 0;
    const std::int32_t width = options.HasRect ? options.RectWidth : image.Width();
    const std::int32_t height = options.HasRect ? options.RectHeight : image.Height();
    const RectPixelReader reader(image, x, y, width, height);

    std::uint32_t colour1 = options.Colour1;
    std::uint32_t colour2 = options.Colour2;
    // Kept outside the test below because the verbose text also names the two sampled points.
    const SampledColours sampled = SampleCalibrationColours(reader, width);
    if (!options.HasColours) {
        colour1 = sampled.Colour1;
        colour2 = sampled.Colour2;
    }

    // The worker's first capture is the start picture, its next the image.
    PlainLook look;
    if (start != nullptr)
        LearnFromStart(*start, options, x, y, width, height, colour1, colour2, look);
    // Fetched after the learning so that it reflects it. When it is null, the squares are sampled
    // without a look and the second table is left out.
    const PlainLook* inUse = look.InUse();

    // The tables come before the final read, which takes the look by reference and can change it;
    // they show the look as the start picture left it.
    if (options.Verbose) {
        const SamplingGrid grid = ComputeSamplingGrid(width);
        out << "image " << image.Width() << "x" << image.Height() << ", board " << x << "," << y
            << "," << width << "," << height << ", side " << options.Side << "\n";
        out << "colours " << Hex(colour1) << " " << Hex(colour2);
        if (!options.HasColours)
            out << " (sampled at " << sampled.X1 << "," << sampled.Y << " and " << sampled.X2 << ","
                << sampled.Y << ")";
        out << "\nsquare " << grid.SquareStep << ", centre offset " << grid.CentreOffset
            << ", sampling radius " << grid.Radius << ", sampling step " << grid.Step << "\n";
        out << "per square: match/bright/dark; * marks a candidate (fewer than 5 matches)\n";
        for (std::int32_t row = 0; row < 8; ++row) {
            for (std::int32_t column = 0; column < 8; ++column) {
                // Set to zero anew for each square, because SampleSquare hands both counts back
                // through these variables.
                std::int32_t bright = 0;
                std::int32_t dark = 0;
                const std::int32_t matches = SampleSquare(
                    reader, SampleCentre(grid, width, column), SampleCentre(grid, width, row),
                    grid.Radius, bright, dark, width, height, colour1, colour2, inUse);
                char cell[48];
                // The star follows the limit named in the heading: 4 matches get it, 5 do not. The
                // buffer has room for a two-letter square name and three numbers of any int value,
                // at most 40 characters. The temporary string behind c_str lives until the call is
                // over.
                std::snprintf(cell, sizeof cell, " %c%s %3d/%3d/%3d", matches < 5 ? '*' : ' ',
                              Narrow(GetSquareName(column, row, options.Side)).c_str(),
                              static_cast<int>(matches), static_cast<int>(bright),
                              static_cast<int>(dark));
                out << cell;
            }
            out << "\n";
        }
        if (inUse != nullptr) {
            out << "per square against the learned look: band move/points alike/points moved of "
                   "points, and L lit, . plain, ? unsure, - not learned\n";
            for (std::int32_t row = 0; row < 8; ++row) {
                for (std::int32_t column = 0; column < 8; ++column) {
                    const SquareShift shift = ShiftOf(reader, width, height, column, row, look);
                    // The dash catches every verdict other than the three named ones.
                    const char mark = shift.Verdict == ShiftVerdict::Lit      ? 'L'
                                      : shift.Verdict == ShiftVerdict::Plain  ? '.'
                                      : shift.Verdict == ShiftVerdict::Unsure ? '?'
                                                                              : '-';
                    char cell[64];
                    std::snprintf(cell, sizeof cell, " %c%s %3d/%3d/%3d/%3d", mark,
                                  Narrow(GetSquareName(column, row, options.Side)).c_str(),
                                  static_cast<int>(shift.Strength), static_cast<int>(shift.Alike),
                                  static_cast<int>(shift.Moved), static_cast<int>(shift.Points));
                    out << cell;
                }
                out << "\n";
            }
        }
    }

    // The look is judged on the start picture it was learned from, not on the image.
    if (options.Verbose && start != nullptr)
        PrintStartPieces(RectPixelReader(*start, x, y, width, height), width, height, look, options,
                         out);
    std::u16string result;
    ScreenSquares lit;
    ReadWithLook(reader, width, height, options.Side, colour1, colour2, false, look, result, lit);
    out << Narrow(result) << "\n";
    if (!options.Position.empty())
        PrintRoad(lit, options, out);
}

// Learns the pieces from the start picture with its placement known, then names the pieces in the
// image by those looks. No square colours are passed on, so neither --colors nor sampling plays a
// part here. A position adds one line with the move, or the reason why there is none.
void ReadPositionImage(const ImageBuffer& image, const ProbeOptions& options, std::ostream& out,
                       const ImageBuffer& start) {
    const std::int32_t x = options.HasRect ? options.RectX : 0;
    const std::int32_t y = options.HasRect ? options.RectY : 0;
    const std::int32_t width = options.HasRect ? options.RectWidth : image.Width();
    const std::int32_t height = options.HasRect ? options.RectHeight : image.Height();
    // Squares run from a8 as in the parsed placement. A shorter text would leave the rest as zero
    // characters, not as blanks.
    std::array<char, 64> known{};
    for (std::size_t i = 0; i < 64 && i < options.StartPlacement.size(); ++i)
        known[i] = options.StartPlacement[i];
    PieceLooks looks;
    const std::int32_t learned = looks.Learn(RectPixelReader(start, x, y, width, height), width,
                                             height, options.Side, known);
    // Needs the looks already filled by the learning above.
    const ScreenPlacement placement = ReadPlacement(RectPixelReader(image, x, y, width, height),
                                                    width, height, options.Side, looks);
    out << "learned " << learned << " pieces, " << looks.KnownKinds() << " kinds; "
        << placement.UnknownCount() << " squares unknown\n";
    if (!options.Position.empty()) {
        const PlacementReading reading = ReadPlacementAgainst(
            placement, options.Side, EboardPosition::FromPlacement(options.Position));
        switch (reading.Verdict) {
        case PlacementVerdict::OpponentMove:
            out << "move " << reading.Move.SourceName.data() << reading.Move.DestinationName.data()
                << " " << reading.Move.Text.data() << "\n";
            break;
        case PlacementVerdict::Agrees:
            out << "move - (the position itself)\n";
            break;
        case PlacementVerdict::NewGame:
            out << "move - (the starting position)\n";
            break;
        case PlacementVerdict::Differs:
            out << "move - (differs at " << DifferingSquaresText(reading.Differing).data() << ")\n";
            break;
        // What is left is reported as a reading with too few squares to decide.
        default:
            out << "move - (too few squares read)\n";
            break;
        }
    }
    // Printed last in every case, as the usage text promises, so a script can take the final line.
    out << placement.Fen() << "\n";
}

// The last line is the answer, a rectangle with two colours or a dash; the list of boards and the
// note about a tie come before it.
void FindInImage(const ImageBuffer& image, const ProbeOptions& options, std::ostream& out) {
    const BoardLocation found = LocateBoard(image.View());
    if (options.Verbose) {
        out << "image " << image.Width() << "x" << image.Height() << ", " << found.Boards.size()
            << (found.Boards.size() == 1 ? " board" : " boards") << " seen, largest first\n";
        for (const FoundBoardRect& b : found.Boards)
            out << "  " << RectText(b.X, b.Y, b.W, b.H) << " " << Hex(b.Color1) << ","
                << Hex(b.Color2) << "\n";
    }
    // The size test guards the two lookups below. The tie is reported without --verbose too, and
    // the final line still depends on Found alone.
    if (found.Ambiguous && found.Boards.size() >= 2) {
        const FoundBoardRect& a = found.Boards[0];
        const FoundBoardRect& b = found.Boards[1];
        out << "ambiguous: two boards of the largest size, at " << RectText(a.X, a.Y, a.W, a.H)
            << " and " << RectText(b.X, b.Y, b.W, b.H) << "\n";
    }
    if (!found.Found) {
        out << "-\n";
        return;
    }
    // Both halves are written as --rect and --colors read them, so the result can be used for a
    // move reading of the same screenshot.
    out << RectText(found.X, found.Y, found.W, found.H) << " " << Hex(found.Color1) << ","
        << Hex(found.Color2) << "\n";
}

// Returns 0 when a reading was made, even if it printed only a dash. 1 means a picture could not
// be loaded, 2 means wrong arguments, pictures of different sizes or, with --find, a picture that
// could not be loaded.
int ProbeMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    ProbeOptions options;
    std::string error;
    if (!ParseProbeArguments(args, options, error)) {
        err << "quorvel-probe: " << error << "\n" << kUsage;
        return 2;
    }
    if (options.Help) {
        out << kUsage;
        return 0;
    }
    ImageBuffer image;
    if (!LoadPngImage(options.ImagePath, image, error)) {
        err << "quorvel-probe: " << error << "\n";
        // A search tells a picture it could not load apart by 2, where the other readings give 1.
        return options.Find ? 2 : 1;
    }
    if (options.Find) {
        FindInImage(image, options, out);
        return 0;
    }
    ImageBuffer start;
    if (!options.StartPath.empty()) {
        if (!LoadPngImage(options.StartPath, start, error)) {
            err << "quorvel-probe: " << error << "\n";
            return 1;
        }
        // The same rectangle is laid over both pictures, so with different sizes the learned
        // squares would not be the ones read. Equal size is all that is checked; the board's place
        // within it is left to the user.
        if (start.Width() != image.Width() || start.Height() != image.Height()) {
            err << "quorvel-probe: the start picture is " << start.Width() << "x" << start.Height()
                << ", the image " << image.Width() << "x" << image.Height()
                << ": they must show the board at the same place\n";
            return 2;
        }
    }
    if (options.ReadPosition) {
        ReadPositionImage(image, options, out, start);
        return 0;
    }
    // Without --start the buffer was not loaded, so null is passed to skip the learning.
    ProbeImage(image, options, out, options.StartPath.empty() ? nullptr : &start);
    return 0;
}

} // namespace quorvel::probe
