// DiagnosticPicture: "What Quorvel sees", the picture a user can look at and attach to a
// report when a site's theme is not read. From one capture of the board rectangle it
// makes: the board scaled to fit, the recogniser's 8 x 8 grid over it, each square's
// verdict (plain: a small green mark at its centre; lit: a red frame; one the worker could
// not tell lit or plain: an orange frame), the worker's own when it gave them, and, once the
// pieces are learned, the piece read on it (its letter in the top left corner, "?" where it
// cannot judge); below the board the two reference colours, the recogniser's reading, the lit
// squares, the squares where the pieces differ from the e-board's and what the dispatch
// made of the reading. Texts are drawn with a small built-in font, so the
// picture, figures included, is the same on every machine and can be saved as it is.
//
// Pure logic: no platform call, nothing shared; any thread may call these with data that
// thread alone holds. The board image is borrowed for the call only.
#pragma once

#include "platform/Image.h"
#include "recognition/BoardAnalysis.h"
#include "state/ScreenSquares.h"
#include "state/ScreenPlacement.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace quorvel {

// One square of a pass as the recogniser judged it.
struct SquareVerdict {
    std::int32_t Column = 0; // on-screen, 0 at the left
    std::int32_t Row = 0;    // on-screen, 0 at the top
    bool Lit = false;        // fewer than 5 samples matched a reference colour, or the worker's
    bool Unsure = false;     // the worker could not tell it lit or plain with margin
    std::int32_t MatchCount = 0;
    std::int32_t BrightCount = 0;
    std::int32_t DarkCount = 0;
};

struct DiagnosticReading {
    std::array<SquareVerdict, 64> Squares{}; // row by row from the top, left to right
    std::u16string Reading;                  // the recogniser's text: "W:e2e4" or "-"
    std::u16string LitNames;                 // the lit squares' names, blank-separated
    SamplingGrid Grid{};                     // of the board's width, as the recogniser uses it
    // The pieces read from the same capture (e-board order, a8 = 0), and the squares where
    // they differ from the e-board's (bit = placement index); nothing drawn while not read.
    ScreenPlacement Placement;
    std::uint64_t Differing = 0;
};

// Runs the recogniser's sampling on every square of the board image (the same samples and
// the same rule as AnalyzeBoardImage, whose reading it reports too) and keeps each
// square's verdict.
DiagnosticReading ReadBoardSquares(const ImageView& board, std::int32_t side, std::uint32_t colour1,
                                   std::uint32_t colour2);

// Puts the worker's own verdicts in place of the reading's: its result text, its lit squares
// and the squares it could not tell (named with a '?' after the lit ones), so the window
// shows what the program hands over from, on a picture board too. `squares` are in the
// e-board placement's order; side as for the reading.
void TakeWorkerVerdicts(DiagnosticReading& reading, std::int32_t side, const std::u16string& text,
                        const ScreenSquares& squares);

struct DiagnosticFigures {
    std::uint32_t Colour1 = 0; // 0x00BBGGRR
    std::uint32_t Colour2 = 0;
    std::int32_t Side = 0;
    std::u16string Dispatch; // "Handed to the e-board: Nf6", "Your own move: ...", ...
};

// Where the board and its grid lie in the picture.
struct DiagnosticLayout {
    std::int32_t BoardWidth = 0; // the scaled board, at (0, 0) of the picture
    std::int32_t BoardHeight = 0;
    std::int32_t PanelTop = 0; // first row of the figures below the board
    // The picture's x (or y) of the board image's column (or row) v.
    std::int32_t ToPictureX(std::int32_t v) const noexcept;
    std::int32_t ToPictureY(std::int32_t v) const noexcept;
    std::int32_t SourceWidth = 0;
    std::int32_t SourceHeight = 0;
};

// The board scaled so that its longer side is maxBoardSide (at least 64) pixels.
DiagnosticLayout LayoutDiagnostic(std::int32_t boardWidth, std::int32_t boardHeight,
                                  std::int32_t maxBoardSide);

// Colours of the marks (0x00BBGGRR).
inline constexpr std::uint32_t kGridColour = 0x00FFFF00;   // cyan
inline constexpr std::uint32_t kLitColour = 0x000000FF;    // red
inline constexpr std::uint32_t kUnsureColour = 0x0000A5FF; // orange
inline constexpr std::uint32_t kPlainColour = 0x0000C000;  // green
inline constexpr std::uint32_t kPanelColour = 0x00FFFFFF;
inline constexpr std::uint32_t kTextColour = 0x00000000;
inline constexpr std::uint32_t kDiffersColour = 0x0000FFFF; // yellow: the e-board has another

// The whole picture: the board with grid and verdicts, then the figures.
ImageBuffer DrawDiagnosticPicture(const ImageView& board, const DiagnosticReading& reading,
                                  const DiagnosticFigures& figures, std::int32_t maxBoardSide);

// A colour as sites and colour pickers write it: "#RRGGBB" (colour is 0x00BBGGRR).
std::string WebColourText(std::uint32_t colour);

// The last line of the figures before the dispatch has judged any reading.
inline constexpr char kNoVerdictYet[] = "Nothing handed to the e-board yet";

// The figures as text lines, as the picture shows them.
std::vector<std::string> DiagnosticLines(const DiagnosticReading& reading,
                                         const DiagnosticFigures& figures);

// PNG file bytes of a picture (8-bit RGB); empty when it cannot be encoded.
std::vector<std::uint8_t> EncodePng(const ImageBuffer& picture);

} // namespace quorvel
