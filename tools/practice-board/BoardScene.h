// BoardScene: what the practice board shows at one instant, and how it is drawn: square
// geometry for either orientation, the themes (square colours and the rgba tints that
// chess sites lay over a square for the last move and for a selected piece), piece
// images scaled to the square size, sliding pieces of a move animation, a dragged
// piece, and the promotion picker. Pure logic over BoardPixels, no platform code.
// Not thread-safe; the practice board uses it from its UI thread only.
#pragma once

#include "BoardPixels.h"

#include <array>
#include <map>
#include <string>
#include <vector>

namespace quorvel_tools {

struct Theme {
    const char* Name;
    Rgb Light, Dark;
    Tint LastMove; // laid over both squares of the last move
    Tint Selected; // laid over the square of a piece picked by a click
};

// green, brown, blue, gray; nullptr for another name.
const Theme* FindTheme(const std::string& name);
const Theme& DefaultTheme();
std::string ThemeNames(); // "green, brown, blue, gray"

// Which two squares a castling move lights up: the king's source and destination, or
// the king's and the rook's source squares.
enum class CastleHighlight { KingSquares, KingAndRook };

// The squares of the board laid out in a Size x Size window; squares are Size / 8 wide,
// a strip of Size % 8 pixels at the right and bottom stays outside the grid.
struct BoardGeometry {
    int Size = 640;
    bool Flip = false; // black at the bottom

    int Square() const { return Size / 8; }
    int SquareAt(int x, int y) const; // -1 off the grid
    PixelRect SquareRect(int index) const;
};

// The promotion picker: four squares in the destination's file, from the destination
// towards the middle of the board, offering queen, knight, rook and bishop in that order.
constexpr std::array<char, 4> kPickerKinds = {'Q', 'N', 'R', 'B'};
std::array<int, 4> PickerSquares(int destination);
// The piece kind ('Q', 'N', 'R', 'B') offered on `square`, or 0 when it is not a picker
// square of `destination`.
char PickerKindAt(int destination, int square);

// Progress of an animation (0 to 1) eased in and out, as sites' board libraries do.
double EaseInOutCubic(double t);

// The twelve piece images, each scaled once per size it is drawn at.
class PieceSprites {
  public:
    // `piece` is a FEN letter; returns false for any other letter or an empty image.
    bool SetMaster(char piece, Sprite image);
    bool Complete() const; // all twelve pieces have an image
    // The piece's image at size x size, or an empty sprite for an unknown letter.
    const Sprite& At(char piece, int size);

  private:
    std::array<Sprite, 12> Masters;
    std::map<int, std::array<Sprite, 12>> Scaled;
};

struct Slide {
    char Piece;
    int From;
    int To;
};

struct PlacedPiece {
    char Piece;
    int Square;
};

struct Scene {
    BoardGeometry Geometry;
    const Theme* Colours = &DefaultTheme();
    std::array<char, 64> Pieces{}; // a FEN letter or ' ', a8 first
    std::array<int, 2> Highlight = {-1, -1};
    int Selected = -1;
    // Move animation: slides run from their source to their destination as Progress
    // goes from 0 to 1 (the piece standing on a slide's destination is the one sliding
    // there, so it is not drawn in place); leaving pieces stay in place until the end.
    std::vector<Slide> Slides;
    std::vector<PlacedPiece> Leaving;
    double Progress = 1.0;
    // Drag: the piece of DragFrom is drawn centred on (DragX, DragY), its square shows a
    // faint ghost of it.
    int DragFrom = -1;
    int DragX = 0;
    int DragY = 0;
    // Promotion picker for the pawn that reached PickerSquare: the board is dimmed and the
    // four choices are drawn in the pawn's colour.
    int PickerSquare = -1;
    bool PickerWhite = true;
    // Coordinates in the board's edge squares, each in the other square colour: rank
    // numbers at the top left of the left column, file letters at the bottom right of the
    // bottom row. Labels holds glyph masks: files a to h, then ranks 1 to 8; none when
    // null.
    const std::array<Sprite, 16>* Labels = nullptr;
};

// Where a coordinate label of w x h pixels goes in its square.
PixelRect RankLabelRect(const BoardGeometry& g, int square, int w, int h);
PixelRect FileLabelRect(const BoardGeometry& g, int square, int w, int h);
// The glyph height that labels are drawn at for a square size.
int LabelHeight(int squareSize);

void RenderScene(CanvasView canvas, const Scene& scene, PieceSprites& sprites);

} // namespace quorvel_tools
