/*
 * Draws a chess board scene and supplies what that takes: themes, the mapping between squares and
 * pixels, label places and scaled piece images. RenderScene paints from back to front: squares and
 * tints, labels, resting pieces, animated pieces, the dragged piece and last the promotion picker.
 * Each layer covers the ones before it, so their order is part of the result. Places come from
 * BoardGeometry, which applies the same turn of the board to drawing and to hit testing. Images
 * come from PieceSprites, which scales them on demand and keeps them between frames.
 */
#include "BoardScene.h"

#include "ChessPosition.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

namespace quorvel_tools {

namespace {

// Square colours and tints as the sites that made each look popular draw them. The
// green board lays a half-opaque yellow over a square (light and dark squares come out
// as #f7f769 and #bbcb2b); the brown and blue boards lay a yellow-green at 0.41 for the
// last move and a dark green at 0.5 for a selected piece.
const Theme kThemes[] = {
    {"green", {238, 238, 210}, {118, 150, 86}, {{255, 255, 0}, 0.5}, {{255, 255, 0}, 0.5}},
    {"brown", {240, 217, 181}, {181, 136, 99}, {{155, 199, 0}, 0.41}, {{20, 85, 30}, 0.5}},
    {"blue", {222, 227, 230}, {140, 162, 173}, {{155, 199, 0}, 0.41}, {{20, 85, 30}, 0.5}},
    {"gray", {220, 220, 220}, {130, 130, 130}, {{255, 196, 0}, 0.5}, {{40, 110, 220}, 0.4}},
};

// A letter's position here is its index both in the masters and in each cached size.
constexpr char kPieceOrder[] = "PNBRQKpnbrqk";

int PieceSlot(char piece) {
    // strchr also finds the terminating zero, so without this check a zero piece would get slot
    // 12, one past the last of the twelve.
    const char* at = piece ? std::strchr(kPieceOrder, piece) : nullptr;
    return at ? static_cast<int>(at - kPieceOrder) : -1;
}

// The dimming veil of the promotion picker and the shading of its choices.
constexpr Tint kPickerVeil{{250, 250, 250}, 0.7};
constexpr Rgb kChoiceCentre{176, 176, 176};
constexpr Rgb kChoiceRim{128, 128, 128};

// Top-left pixel of a piece on its way from one square to another.
void SlidePosition(const BoardGeometry& g, const Slide& s, double t, int& x, int& y) {
    const PixelRect a = g.SquareRect(s.From);
    const PixelRect b = g.SquareRect(s.To);
    // Plain linear interpolation; easing is the caller's part. From left edge 240 to 360, t = 0.25
    // gives 270.
    x = static_cast<int>(std::lround(a.Left + (b.Left - a.Left) * t));
    y = static_cast<int>(std::lround(a.Top + (b.Top - a.Top) * t));
}

} // namespace

// The name must match exactly, including case. The result points into the static table and stays
// valid; an unknown name gives null.
const Theme* FindTheme(const std::string& name) {
    for (const Theme& t : kThemes)
        if (name == t.Name)
            return &t;
    return nullptr;
}

const Theme& DefaultTheme() {
    return kThemes[0];
}

std::string ThemeNames() {
    std::string out;
    for (const Theme& t : kThemes)
        out += (out.empty() ? "" : ", ") + std::string(t.Name);
    return out;
}

int BoardGeometry::SquareAt(int x, int y) const {
    const int s = Square();
    if (x < 0 || y < 0 || s <= 0)
        return -1;
    // Negative coordinates had to be refused first: division rounds towards zero, so -5 / 60 would
    // count as column 0.
    const int col = x / s;
    const int row = y / s;
    if (col > 7 || row > 7)
        return -1;
    // With squares of 60 pixels, point (130, 70) is column 2, row 1: that is c7 normally and f2
    // with the board turned.
    return SquareIndex(Flip ? 7 - col : col, Flip ? row + 1 : 8 - row);
}

// The inverse of SquareAt: the top-left pixel of the rectangle maps back to the same square. Right
// and bottom are exclusive, so neighbours do not overlap.
PixelRect BoardGeometry::SquareRect(int index) const {
    const int s = Square();
    const int file = SquareFile(index);
    const int rank = SquareRank(index);
    const int col = Flip ? 7 - file : file;
    const int row = Flip ? rank - 1 : 8 - rank;
    return PixelRect{col * s, row * s, (col + 1) * s, (row + 1) * s};
}

std::array<int, 4> PickerSquares(int destination) {
    const int file = SquareFile(destination);
    const int rank = SquareRank(destination);
    // The choices run from the destination towards the middle: ranks 8, 7, 6, 5 or 1, 2, 3, 4. For
    // any valid rank all four stay on the board.
    const int towardsMiddle = rank >= 5 ? -1 : 1;
    std::array<int, 4> out{};
    for (int i = 0; i < 4; ++i)
        out[static_cast<std::size_t>(i)] = SquareIndex(file, rank + towardsMiddle * i);
    return out;
}

// Tells which choice a square stands for, or 0 if none. It walks the same squares and kinds in the
// same order as RenderScene draws them, so a click matches the picture.
char PickerKindAt(int destination, int square) {
    // A negative square is what SquareAt returns for a point off the board.
    if (destination < 0 || destination > 63 || square < 0)
        return 0;
    const std::array<int, 4> squares = PickerSquares(destination);
    for (std::size_t i = 0; i < squares.size(); ++i)
        if (squares[i] == square)
            return kPickerKinds[i];
    return 0;
}

// Starts and ends slowly, with the two halves meeting at 0.5: 0.25 gives 0.0625 and 0.75 gives
// 0.9375. Input outside 0 to 1 is held at the ends.
double EaseInOutCubic(double t) {
    t = std::clamp(t, 0.0, 1.0);
    return t < 0.5 ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3) / 2;
}

bool PieceSprites::SetMaster(char piece, Sprite image) {
    const int slot = PieceSlot(piece);
    if (slot < 0 || image.Empty())
        return false;
    Masters[static_cast<std::size_t>(slot)] = std::move(image);
    // Scaled copies were made from the former masters, so they are dropped and made again on
    // demand. This also ends the life of references that At returned.
    Scaled.clear();
    return true;
}

bool PieceSprites::Complete() const {
    return std::none_of(Masters.begin(), Masters.end(), [](const Sprite& s) { return s.Empty(); });
}

// Returns the piece scaled to a square of the given size, making it on first use. The reference
// may die at a later call with a new size, which can empty the cache, so use it before calling
// again.
const Sprite& PieceSprites::At(char piece, int size) {
    // Stands in for an unknown piece or an unusable size; drawing it does nothing.
    static const Sprite none;
    const int slot = PieceSlot(piece);
    if (slot < 0 || size <= 0)
        return none;
    // A board is drawn at one or two sizes (squares, picker choices); a handful of
    // cached sizes keeps memory bounded whatever the caller does.
    if (Scaled.size() > 6 && Scaled.find(size) == Scaled.end())
        Scaled.clear();
    // A new size starts with empty slots, and only the piece asked for is scaled. A piece without
    // a master stays empty.
    Sprite& s = Scaled[size][static_cast<std::size_t>(slot)];
    if (s.Empty())
        s = ScaleSprite(Masters[static_cast<std::size_t>(slot)], size, size);
    return s;
}

PixelRect RankLabelRect(const BoardGeometry& g, int square, int w, int h) {
    const PixelRect r = g.SquareRect(square);
    // The margin grows with the square but is at least one pixel: 2 for a square of 60, 1 for a
    // square of 20.
    const int pad = std::max(1, g.Square() / 24);
    return PixelRect{r.Left + pad, r.Top + pad, r.Left + pad + w, r.Top + pad + h};
}

PixelRect FileLabelRect(const BoardGeometry& g, int square, int w, int h) {
    const PixelRect r = g.SquareRect(square);
    const int pad = std::max(1, g.Square() / 24);
    return PixelRect{r.Right - pad - w, r.Bottom - pad - h, r.Right - pad, r.Bottom - pad};
}

int LabelHeight(int squareSize) {
    // About 22 % of the square, with a floor of 6: a square of 60 gives 13, while one of 20 would
    // give 4 and gets 6.
    return std::max(6, squareSize * 11 / 50);
}

// Colours must point to a theme, since it is used unchecked; Labels may be null, which leaves the
// labels out.
void RenderScene(CanvasView canvas, const Scene& scene, PieceSprites& sprites) {
    const BoardGeometry& g = scene.Geometry;
    const Theme& theme = *scene.Colours;
    const int s = g.Square();
    // The strip outside the grid, when the size is not a multiple of 8.
    FillRect(canvas, PixelRect{0, 0, canvas.Width, canvas.Height}, theme.Dark);

    // During the animation the arriving piece already stands on its target square in Pieces. It is
    // hidden there, or it would show twice.
    std::array<bool, 64> hidden{};
    for (const Slide& slide : scene.Slides)
        if (slide.To >= 0 && slide.To < 64 && scene.Progress < 1.0)
            hidden[static_cast<std::size_t>(slide.To)] = true;

    for (int i = 0; i < 64; ++i) {
        const PixelRect r = g.SquareRect(i);
        const bool light = (SquareFile(i) + SquareRank(i)) % 2 == 0; // a1 is dark
        FillRect(canvas, r, light ? theme.Light : theme.Dark);
        // A selected square gets only the selection tint, even if it also belongs to the last
        // move.
        if (i == scene.Selected)
            TintRect(canvas, r, theme.Selected);
        else if (i == scene.Highlight[0] || i == scene.Highlight[1])
            TintRect(canvas, r, theme.LastMove);
    }
    if (scene.Labels) {
        for (int k = 0; k < 8; ++k) {
            // The left column and the bottom row as shown, whichever way the board is turned.
            const int left = g.SquareAt(0, k * s);
            const int bottom = g.SquareAt(k * s, 7 * s);
            // Files take entries 0 to 7 and ranks 8 to 15, so rank 1 is entry 8.
            const Sprite& rank =
                (*scene.Labels)[static_cast<std::size_t>(8 + SquareRank(left) - 1)];
            const Sprite& file = (*scene.Labels)[static_cast<std::size_t>(SquareFile(bottom))];
            const PixelRect rr = RankLabelRect(g, left, rank.Width, rank.Height);
            const PixelRect fr = FileLabelRect(g, bottom, file.Width, file.Height);
            // Labels take the colour of the opposite kind of square, so that they stand out from
            // their own.
            auto other = [&theme](int square) {
                return (SquareFile(square) + SquareRank(square)) % 2 == 0 ? theme.Dark
                                                                          : theme.Light;
            };
            DrawMask(canvas, rank, rr.Left, rr.Top, other(left));
            DrawMask(canvas, file, fr.Left, fr.Top, other(bottom));
        }
    }
    for (int i = 0; i < 64; ++i) {
        const char p = scene.Pieces[static_cast<std::size_t>(i)];
        if (p == ' ' || p == 0 || hidden[static_cast<std::size_t>(i)])
            continue;
        const PixelRect r = g.SquareRect(i);
        // While a piece is dragged, a faint copy marks the square it came from.
        DrawSprite(canvas, sprites.At(p, s), r.Left, r.Top, i == scene.DragFrom ? 0.3 : 1.0);
    }
    if (scene.Progress < 1.0) {
        // Leaving pieces stay at full strength until the animation ends and are drawn before the
        // slides, so an arriving piece passes over them.
        for (const PlacedPiece& p : scene.Leaving) {
            const PixelRect r = g.SquareRect(p.Square);
            DrawSprite(canvas, sprites.At(p.Piece, s), r.Left, r.Top);
        }
        // Eased once for the frame, so pieces that move together, as in castling, keep in step.
        const double t = EaseInOutCubic(scene.Progress);
        for (const Slide& slide : scene.Slides) {
            int x = 0;
            int y = 0;
            SlidePosition(g, slide, t, x, y);
            DrawSprite(canvas, sprites.At(slide.Piece, s), x, y);
        }
    }
    if (scene.DragFrom >= 0) {
        const char p = scene.Pieces[static_cast<std::size_t>(scene.DragFrom)];
        // Centres the piece on the drag point.
        if (p != ' ' && p != 0)
            DrawSprite(canvas, sprites.At(p, s), scene.DragX - s / 2, scene.DragY - s / 2);
    }
    if (scene.PickerSquare >= 0 && scene.PickerSquare < 64) {
        // The veil covers the whole canvas, so everything drawn up to here fades and only the
        // choices stand out.
        TintRect(canvas, PixelRect{0, 0, canvas.Width, canvas.Height}, kPickerVeil);
        // For a square of 60 this is 48, which leaves a margin of 6 on each side of the piece.
        const int inner = s * 4 / 5; // the choices are drawn at 80 % of a square
        const std::array<int, 4> squares = PickerSquares(scene.PickerSquare);
        for (std::size_t i = 0; i < squares.size(); ++i) {
            const PixelRect r = g.SquareRect(squares[i]);
            DrawShadedDisc(canvas, r.Left + s / 2.0, r.Top + s / 2.0, s / 2.0, kChoiceCentre,
                           kChoiceRim);
            const char kind = kPickerKinds[i];
            // The letter's case selects the side, so for Black it is lowered. The cast is needed
            // because tolower is undefined for negative values other than EOF.
            const char piece =
                scene.PickerWhite
                    ? kind
                    : static_cast<char>(std::tolower(static_cast<unsigned char>(kind)));
            DrawSprite(canvas, sprites.At(piece, inner), r.Left + (s - inner) / 2,
                       r.Top + (s - inner) / 2);
        }
    }
}

} // namespace quorvel_tools
