/*
 * Turns one board image and the verdicts on its 64 squares into an annotated picture, and that
 * into PNG bytes. ReadBoardSquares samples the image into a DiagnosticReading; TakeWorkerVerdicts
 * may then overwrite its verdicts, and needs the square positions set by the first call.
 * DrawDiagnosticPicture takes its geometry from LayoutDiagnostic and its text from
 * DiagnosticLines, then paints layer over layer, so the order of its steps decides what stays
 * visible. Squares are kept in on-screen order but the masks and the placement in the e-board's,
 * so the same side must be passed throughout.
 */
#include "recognition/DiagnosticPicture.h"

#include "common/Square.h"
#include "common/Text.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

// The font (stb_easy_font) and the PNG encoder (stb_image_write) of Debian's libstb-dev,
// compiled into this file only.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_easy_font.h>
#include <stb_image_write.h>

namespace quorvel {

namespace {

constexpr std::int32_t kMinBoardSide = 64;
constexpr std::int32_t kTextScale = 2; // the font's pixels are drawn 2 x 2
// Works out to 13 * 2 / 2 + 8 = 21 rows per line, which leaves room for the 14-row swatches.
constexpr std::int32_t kLineHeight = 13 * kTextScale / 2 + 8;
constexpr std::int32_t kPanelPadding = 6;
constexpr std::int32_t kSwatch = 14;
constexpr std::int32_t kMinPictureWidth = 360;
constexpr std::int32_t kPieceLabel = 14; // the plate under a square's piece letter

// The squares of a placement mask, a8 first: "e4 d5".
std::string SquaresText(std::uint64_t squares) {
    std::string text;
    for (std::int32_t i = 0; i < 64; ++i) {
        if ((squares >> i & 1u) == 0)
            continue;
        if (!text.empty())
            text += ' ';
        text += Square::FromIndex(i).Name().data();
    }
    return text;
}

// Draws text with the built-in font; its pixels are kTextScale x kTextScale blocks.
void DrawText(ImageBuffer& picture, std::int32_t x, std::int32_t y, const std::string& text,
              std::uint32_t colour) {
    // About 270 quads per 100 characters; each quad is 4 vertices of 16 bytes.
    std::vector<char> buffer(text.size() * 4 * 16 * 16 + 64);
    // The font's functions take a non-const char pointer, hence the copy.
    std::string copy = text;
    // Stored in each vertex by the font code but not read back here; the blocks are filled with
    // the colour argument.
    unsigned char rgba[4] = {0, 0, 0, 255};
    const int quads =
        stb_easy_font_print(0, 0, &copy[0], rgba, buffer.data(), static_cast<int>(buffer.size()));
    for (int q = 0; q < quads; ++q) {
        // A quad takes 4 * 16 = 64 bytes, and a vertex starts with x and y as floats. Vertices 0
        // and 2 are diagonal, so these two give the whole rectangle. memcpy reads the floats out
        // of a char buffer without breaking the aliasing rules.
        const char* v = buffer.data() + static_cast<std::size_t>(q) * 4 * 16;
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        std::memcpy(&x0, v, sizeof x0);
        std::memcpy(&y0, v + 4, sizeof y0);
        std::memcpy(&x1, v + 2 * 16, sizeof x1); // the opposite corner
        std::memcpy(&y1, v + 2 * 16 + 4, sizeof y1);
        const auto left = static_cast<std::int32_t>(std::min(x0, x1));
        const auto top = static_cast<std::int32_t>(std::min(y0, y1));
        const auto width = static_cast<std::int32_t>(std::max(x0, x1) - std::min(x0, x1));
        const auto height = static_cast<std::int32_t>(std::max(y0, y1) - std::min(y0, y1));
        // Position and size are scaled alike, so blocks stay adjacent: with x = 6, a quad from (3,
        // 2) to (4, 7) starts at column 12 and is 2 wide and 10 high.
        picture.FillRect(x + left * kTextScale, y + top * kTextScale, width * kTextScale,
                         height * kTextScale, colour);
    }
}

// Draws inwards from the rectangle; x1 and y1 are exclusive, so the last column painted is x1 - 1.
// The four bars overlap at the corners.
void Frame(ImageBuffer& picture, std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
           std::int32_t thickness, std::uint32_t colour) {
    picture.FillRect(x0, y0, x1 - x0, thickness, colour);
    picture.FillRect(x0, y1 - thickness, x1 - x0, thickness, colour);
    picture.FillRect(x0, y0, thickness, y1 - y0, colour);
    picture.FillRect(x1 - thickness, y0, thickness, y1 - y0, colour);
}

// Write callback for the PNG encoder; context is the vector EncodePng passes in. It appends, so
// the bytes join up in order however many calls deliver them.
void AppendPng(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

} // namespace

std::string WebColourText(std::uint32_t colour) {
    // Screen colours are kept blue-green-red; sites and colour pickers write red first.
    char text[16];
    // The lowest byte is red: 0x0000A5FF gives "#FFA500". The top byte is ignored.
    std::snprintf(text, sizeof text, "#%02X%02X%02X", static_cast<unsigned>(colour & 0xFFu),
                  static_cast<unsigned>((colour >> 8) & 0xFFu),
                  static_cast<unsigned>((colour >> 16) & 0xFFu));
    return text;
}

// Samples the 64 squares itself, then lets AnalyzeBoardImage make its own pass for the text.
// Placement and Differing keep their defaults, so no pieces are shown until the caller fills them
// in.
DiagnosticReading ReadBoardSquares(const ImageView& board, std::int32_t side, std::uint32_t colour1,
                                   std::uint32_t colour2) {
    DiagnosticReading reading;
    // The grid comes from the width alone, and the same step and offset serve rows and columns.
    reading.Grid = ComputeSamplingGrid(board.Width);
    const ImagePixelReader reader(board);
    const SamplingGrid& grid = reading.Grid;
    for (std::int32_t row = 0; row < 8; ++row) {
        for (std::int32_t column = 0; column < 8; ++column) {
            SquareVerdict& square = reading.Squares[static_cast<std::size_t>(row * 8 + column)];
            square.Column = column;
            square.Row = row;
            square.MatchCount = SampleSquare(reader, grid.CentreOffset + column * grid.SquareStep,
                                             grid.CentreOffset + row * grid.SquareStep, grid.Radius,
                                             square.BrightCount, square.DarkCount, board.Width,
                                             board.Height, colour1, colour2);
            // Four matching samples make a square lit, five make it plain.
            square.Lit = square.MatchCount < 5;
            if (square.Lit) {
                if (!reading.LitNames.empty())
                    reading.LitNames += u' ';
                reading.LitNames += GetSquareName(column, row, side);
            }
        }
    }
    AnalyzeBoardImage(reader, board.Width, board.Height, reading.Reading, side, colour1, colour2);
    return reading;
}

// Replaces the text and the lit and unsure flags but leaves Grid and the sample counts, so
// MatchCount may disagree with Lit afterwards. Column and Row must already be set: in a default
// reading they are all 0 and every square would look up the same cell.
void TakeWorkerVerdicts(DiagnosticReading& reading, std::int32_t side, const std::u16string& text,
                        const ScreenSquares& squares) {
    reading.Reading = text;
    reading.LitNames.clear();
    std::u16string unsure;
    for (SquareVerdict& square : reading.Squares) {
        // The worker's masks are in placement order, so the on-screen cell is first turned into a
        // placement index for this side.
        const std::int32_t index = FromScreen(square.Column, square.Row, side).Index();
        square.Lit = squares.IsLit(index);
        square.Unsure = (squares.Unsure & ScreenSquares::Bit(index)) != 0;
        if (square.Lit) {
            if (!reading.LitNames.empty())
                reading.LitNames += u' ';
            reading.LitNames += GetSquareName(square.Column, square.Row, side);
        } else if (square.Unsure) {
            // Unsure names collect separately, each with a leading blank, so they follow all the
            // lit ones: "e2 e4" and " d5?" join to "e2 e4 d5?". A square flagged both ways is
            // named only as lit.
            unsure += u' ';
            unsure += GetSquareName(square.Column, square.Row, side);
            unsure += u'?';
        }
    }
    // With no lit name in front, the first blank would lead the text, so it is dropped.
    if (reading.LitNames.empty() && !unsure.empty())
        unsure.erase(0, 1);
    reading.LitNames += unsure;
}

std::int32_t DiagnosticLayout::ToPictureX(std::int32_t v) const noexcept {
    // The product is formed in 64 bits so it cannot overflow, and the division rounds down: column
    // 50 of 400 on a board drawn 300 wide gives 37. A layout that was never filled in yields 0
    // instead of dividing by zero.
    return SourceWidth > 0 ? static_cast<std::int32_t>(std::int64_t{v} * BoardWidth / SourceWidth)
                           : 0;
}

std::int32_t DiagnosticLayout::ToPictureY(std::int32_t v) const noexcept {
    return SourceHeight > 0
               ? static_cast<std::int32_t>(std::int64_t{v} * BoardHeight / SourceHeight)
               : 0;
}

// Keeps the proportions and also enlarges small boards: 800 x 600 with a limit of 400 becomes 400
// x 300. Source sizes below 1 count as 1, so the divisions here and in the drawing loop have no
// zero divisor.
DiagnosticLayout LayoutDiagnostic(std::int32_t boardWidth, std::int32_t boardHeight,
                                  std::int32_t maxBoardSide) {
    DiagnosticLayout layout;
    const std::int32_t side = std::max(maxBoardSide, kMinBoardSide);
    layout.SourceWidth = std::max(boardWidth, 1);
    layout.SourceHeight = std::max(boardHeight, 1);
    const std::int32_t longer = std::max(layout.SourceWidth, layout.SourceHeight);
    layout.BoardWidth = std::max<std::int32_t>(
        1, static_cast<std::int32_t>(std::int64_t{layout.SourceWidth} * side / longer));
    // A very flat board would round down to nothing: 1000 x 1 at side 64 gives 0 rows, raised to
    // 1.
    layout.BoardHeight = std::max<std::int32_t>(
        1, static_cast<std::int32_t>(std::int64_t{layout.SourceHeight} * side / longer));
    layout.PanelTop = layout.BoardHeight;
    return layout;
}

// The colours must stay the first line, because DrawDiagnosticPicture puts the swatches beside it.
// There are four lines, or five when the pieces have been read, so callers should use the size of
// the result.
std::vector<std::string> DiagnosticLines(const DiagnosticReading& reading,
                                         const DiagnosticFigures& figures) {
    std::vector<std::string> lines;
    lines.push_back("Colours: " + WebColourText(figures.Colour1) + "  " +
                    WebColourText(figures.Colour2) +
                    (figures.Side == 0 ? "   (white at the bottom)" : "   (black at the bottom)"));
    lines.push_back("Reading: " + Narrow(reading.Reading));
    lines.push_back("Lit squares: " +
                    (reading.LitNames.empty() ? std::string("none") : Narrow(reading.LitNames)));
    if (reading.Placement.IsRead())
        lines.push_back("Pieces: " + (reading.Differing == 0
                                          ? std::string("as on the e-board")
                                          : "differ at " + SquaresText(reading.Differing)));
    lines.push_back(figures.Dispatch.empty() ? std::string(kNoVerdictYet)
                                             : Narrow(figures.Dispatch));
    return lines;
}

ImageBuffer DrawDiagnosticPicture(const ImageView& board, const DiagnosticReading& reading,
                                  const DiagnosticFigures& figures, std::int32_t maxBoardSide) {
    const DiagnosticLayout layout = LayoutDiagnostic(board.Width, board.Height, maxBoardSide);
    const std::vector<std::string> lines = DiagnosticLines(reading, figures);
    // Wide enough for the longest line and, on the first, the two swatches after it.
    std::int32_t textWidth = 0;
    // Measured in font pixels, then scaled as DrawText scales them.
    for (const std::string& line : lines) {
        std::string copy = line;
        textWidth = std::max(textWidth, stb_easy_font_width(&copy[0]) * kTextScale);
    }
    // The extra 12 + 28 + 16 = 56 columns keep the text at least 12 columns clear of the first
    // swatch.
    const std::int32_t width = std::max(
        {layout.BoardWidth, kMinPictureWidth, textWidth + 2 * kPanelPadding + 2 * kSwatch + 16});
    const std::int32_t height =
        layout.PanelTop + kPanelPadding * 2 + static_cast<std::int32_t>(lines.size()) * kLineHeight;
    ImageBuffer picture(width, height);
    // Clears everything first: a board narrower than the picture leaves a strip at its right that
    // nothing else paints.
    picture.FillRect(0, 0, width, height, kPanelColour);

    // The board, nearest pixel.
    const ImagePixelReader reader(board);
    for (std::int32_t y = 0; y < layout.BoardHeight; ++y) {
        // Since y stays below BoardHeight, the result stays below SourceHeight: row 299 of 300
        // reads row 598 of 600.
        const auto sy =
            static_cast<std::int32_t>(std::int64_t{y} * layout.SourceHeight / layout.BoardHeight);
        for (std::int32_t x = 0; x < layout.BoardWidth; ++x) {
            const auto sx =
                static_cast<std::int32_t>(std::int64_t{x} * layout.SourceWidth / layout.BoardWidth);
            const std::uint32_t pixel = reader.ReadPixel(sx, sy);
            // Pixels the reader reports as invalid are drawn black.
            picture.SetPixel(x, y, pixel == kInvalidPixel ? 0u : pixel);
        }
    }

    // The verdicts, then the grid over them: lines at every SquareStep of the board.
    const SamplingGrid& grid = reading.Grid;
    for (const SquareVerdict& square : reading.Squares) {
        const std::int32_t x0 = layout.ToPictureX(square.Column * grid.SquareStep);
        const std::int32_t y0 = layout.ToPictureY(square.Row * grid.SquareStep);
        // Right and bottom edges are scaled from the next square's start, not by adding a scaled
        // step, so neighbours share an edge and rounding does not add up. With a step of 50 and
        // 400 scaled to 300, columns 1 and 2 start at 37 and 75.
        const std::int32_t x1 = layout.ToPictureX((square.Column + 1) * grid.SquareStep);
        const std::int32_t y1 = layout.ToPictureY((square.Row + 1) * grid.SquareStep);
        if (square.Lit || square.Unsure) {
            // Starting one pixel in leaves x0 and y0 to the grid line drawn later, which would
            // otherwise cut into the frame. Lit wins when both flags are set.
            Frame(picture, x0 + 1, y0 + 1, x1, y1, 3, square.Lit ? kLitColour : kUnsureColour);
        } else {
            const std::int32_t cx =
                layout.ToPictureX(grid.CentreOffset + square.Column * grid.SquareStep);
            const std::int32_t cy =
                layout.ToPictureY(grid.CentreOffset + square.Row * grid.SquareStep);
            picture.FillRect(cx - 2, cy - 2, 5, 5, kPlainColour);
        }
    }
    // The pieces read: a letter on a small white plate in each square's top left corner.
    if (reading.Placement.IsRead()) {
        for (const SquareVerdict& square : reading.Squares) {
            // figures.Side has to be the side the board was read with, or the letters land on the
            // wrong squares.
            const std::int32_t index = FromScreen(square.Column, square.Row, figures.Side).Index();
            const char piece = reading.Placement.Squares[static_cast<std::size_t>(index)];
            if (piece == ScreenPlacement::kEmpty)
                continue;
            // Two pixels in, so the grid lines miss the plate; it covers part of a frame's corner.
            const std::int32_t x0 = layout.ToPictureX(square.Column * grid.SquareStep) + 2;
            const std::int32_t y0 = layout.ToPictureY(square.Row * grid.SquareStep) + 2;
            const bool differs = (reading.Differing >> index & 1u) != 0;
            picture.FillRect(x0, y0, kPieceLabel, kPieceLabel + 4,
                             differs ? kDiffersColour : kPanelColour);
            DrawText(picture, x0 + 2, y0 + 2, std::string(1, piece), kTextColour);
        }
    }
    // Nine lines bound eight squares. The last may scale to exactly BoardWidth or BoardHeight, one
    // past the board, so it is pulled back onto the last column or row.
    for (std::int32_t k = 0; k <= 8; ++k) {
        const std::int32_t x =
            std::min(layout.ToPictureX(k * grid.SquareStep), layout.BoardWidth - 1);
        const std::int32_t y =
            std::min(layout.ToPictureY(k * grid.SquareStep), layout.BoardHeight - 1);
        picture.FillRect(x, 0, 1, layout.ToPictureY(8 * grid.SquareStep), kGridColour);
        picture.FillRect(0, y, layout.ToPictureX(8 * grid.SquareStep), 1, kGridColour);
    }

    // The figures; the first line starts with the two colours as swatches.
    std::int32_t y = layout.PanelTop + kPanelPadding;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        DrawText(picture, kPanelPadding, y + 2, lines[i], kTextColour);
        if (i == 0) {
            // Swatches are placed from the right edge: in a picture 360 wide they cover columns
            // 322 to 335 and 340 to 353.
            const std::int32_t right = width - kPanelPadding;
            picture.FillRect(right - 2 * kSwatch - 4, y, kSwatch, kSwatch, figures.Colour1);
            picture.FillRect(right - kSwatch, y, kSwatch, kSwatch, figures.Colour2);
        }
        y += kLineHeight;
    }
    return picture;
}

std::vector<std::uint8_t> EncodePng(const ImageBuffer& picture) {
    // The cast comes first so the whole product is computed as size_t.
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(picture.Width()) * picture.Height() * 3);
    const ImagePixelReader reader(picture.View());
    std::size_t at = 0;
    for (std::int32_t y = 0; y < picture.Height(); ++y) {
        for (std::int32_t x = 0; x < picture.Width(); ++x) {
            const std::uint32_t colour = reader.ReadPixel(x, y); // 0x00BBGGRR
            // PNG wants red first, which is the lowest byte here: 0x0000A5FF is written as FF, A5,
            // 00.
            rgb[at++] = static_cast<std::uint8_t>(colour & 0xFFu);
            rgb[at++] = static_cast<std::uint8_t>((colour >> 8) & 0xFFu);
            rgb[at++] = static_cast<std::uint8_t>((colour >> 16) & 0xFFu);
        }
    }
    std::vector<std::uint8_t> png;
    if (picture.Width() <= 0 || picture.Height() <= 0)
        return png;
    // Rows are packed without padding, so the stride is width * 3. On failure, bytes already
    // appended are dropped, so the caller gets either a whole file or nothing.
    if (!stbi_write_png_to_func(&AppendPng, &png, picture.Width(), picture.Height(), 3, rgb.data(),
                                picture.Width() * 3))
        png.clear();
    return png;
}

} // namespace quorvel
