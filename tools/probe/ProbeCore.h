// The image probe's core: reads a board screenshot (PNG), samples the reference colours
// the way the calibration does unless they are given, and runs the recogniser on the
// board rectangle, printing its result text (and, verbosely, the per-square counts).
// With --find it reads a whole-screen screenshot instead and prints where the board
// finder sees the board and its two square colours.
// Single-threaded; everything is owned by the caller. Kept apart from main() so the
// host tests can drive it.
#pragma once

#include "platform/Image.h"
#include "state/ScreenSquares.h"

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace quorvel::probe {

struct ProbeOptions {
    std::string ImagePath; // UTF-8
    std::int32_t Side = 0;
    bool HasRect = false; // otherwise the whole image
    std::int32_t RectX = 0, RectY = 0, RectWidth = 0, RectHeight = 0;
    bool HasColours = false;                // otherwise sampled from the rectangle
    std::uint32_t Colour1 = 0, Colour2 = 0; // 0x00BBGGRR
    bool Verbose = false;
    bool Help = false;
    bool Find = false; // locate the board in a screenshot instead of reading a move
    // The e-board's position before the opponent's move (a FEN placement, ranks 8 to 1): the
    // program's own reading of the lit squares is printed too. Empty: the rules' alone.
    std::string Position;
    // A picture of the same board with no square lit (the start, say), from which the board's
    // look is learned as the capture worker learns it before it reads; empty: none, the
    // colours alone judge. Its placement (64 squares, a8 first, ' ' for empty) is
    // StartPlacement, the starting position unless given.
    std::string StartPath; // UTF-8
    std::string StartPlacement;
    // --read-position BOARD.png (the image): the pieces are learned from the start picture
    // and the image's whole placement is read, printed as a FEN placement ('?' for a square
    // it cannot judge) on the last line; with Position, the move derived from it before.
    bool ReadPosition = false;
};

// False, with a message, on any argument it cannot use.
bool ParseProbeArguments(const std::vector<std::string>& args, ProbeOptions& options,
                         std::string& error);

// Decodes a PNG file into DIB-layout pixels. False, with a message, when the file cannot
// be read or decoded.
bool LoadPngImage(const std::string& utf8Path, ImageBuffer& image, std::string& error);

// The pixels of a rectangle of an image; anything outside the rectangle or the image
// reads 0xFFFFFFFF, as a read outside a fresh capture of just that rectangle would.
class RectPixelReader {
  public:
    RectPixelReader(const ImageBuffer& image, std::int32_t x, std::int32_t y, std::int32_t width,
                    std::int32_t height) noexcept
        : Inner(image.View()), X(x), Y(y), Width(width), Height(height) {}
    std::uint32_t ReadPixel(std::int32_t x, std::int32_t y) const noexcept {
        if (x < 0 || y < 0 || x >= Width || y >= Height)
            return kInvalidPixel;
        return Inner.ReadPixel(X + x, Y + y);
    }

  private:
    ImagePixelReader Inner;
    std::int32_t X, Y, Width, Height;
};

// The calibration's colour samples: S = width / 8, P = 3S + S/2; the first colour at
// (P, P), the second at (P + S, P).
struct SampledColours {
    std::uint32_t Colour1, Colour2;
    std::int32_t X1, X2, Y;
};
SampledColours SampleCalibrationColours(const RectPixelReader& reader, std::int32_t width);

// What the probe reads from an image: the result text and the squares, as the worker reads
// them (with a start picture: the worker's first capture the start, its next the image).
struct ProbeReading {
    std::u16string Result;
    ScreenSquares Squares;
};
ProbeReading ReadProbeImage(const ImageBuffer& image, const ProbeOptions& options,
                            const ImageBuffer* start = nullptr);

// Runs the recogniser on an image already in memory and writes the report to out; with a
// start picture (same size as image, the same rectangle is read from it), the look is
// learned from it first.
void ProbeImage(const ImageBuffer& image, const ProbeOptions& options, std::ostream& out,
                const ImageBuffer* start = nullptr);

// --read-position: learns the pieces from `start` (its placement StartPlacement) and reads
// the image's placement, written to out as above.
void ReadPositionImage(const ImageBuffer& image, const ProbeOptions& options, std::ostream& out,
                       const ImageBuffer& start);

// --find: runs the board finder on an image in memory and writes the report to out; the
// last line is "X,Y,W,H 0xBBGGRR,0xBBGGRR" (light square colour first) or "-".
void FindInImage(const ImageBuffer& image, const ProbeOptions& options, std::ostream& out);

// The whole program: arguments without the program name. 0 on success, 1 when the image
// cannot be read, 2 on bad arguments. With --find: 0 whether or not a board is found, 2 on
// bad arguments or an image that cannot be read.
int ProbeMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace quorvel::probe
