// The practice board's scene: geometry, the promotion picker's layout, the drawn
// colours, and boards rendered with the real piece images as the move recogniser sees
// them.
#include "BoardScene.h"
#include "ChessPosition.h"
#include "PiecePng.h"
#include "recognition/BoardAnalysis.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

using namespace quorvel_tools;

namespace quorvel_tools {
// Failure messages show colours as r,g,b.
std::ostream& operator<<(std::ostream& os, Rgb c) {
    return os << int(c.R) << "," << int(c.G) << "," << int(c.B);
}
} // namespace quorvel_tools

namespace {

int Sq(const char* name) {
    return ParseSquare(name);
}

PieceSprites& RealPieces() {
    static PieceSprites sprites = [] {
        PieceSprites s;
        for (const char* p = kPieceLetters; *p; ++p) {
            std::ifstream in(std::string(QUORVEL_PIECE_DIR) + "/" + PieceFileName(*p),
                             std::ios::binary);
            const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                                   std::istreambuf_iterator<char>());
            Sprite image;
            std::string error;
            if (DecodePiecePng(bytes.data(), bytes.size(), image, error))
                s.SetMaster(*p, std::move(image));
        }
        return s;
    }();
    return sprites;
}

Scene SceneOf(const std::string& fen, int size, bool flip, const char* theme) {
    Scene s;
    s.Geometry = BoardGeometry{size, flip};
    s.Colours = FindTheme(theme);
    ChessPosition p;
    EXPECT_TRUE(p.SetPlacement(fen)) << fen;
    for (int i = 0; i < 64; ++i)
        s.Pieces[static_cast<std::size_t>(i)] = p.At(i);
    return s;
}

// The recogniser's pixel reader over a canvas: 0x00BBGGRR.
struct CanvasReader {
    const Canvas& C;
    std::uint32_t ReadPixel(std::int32_t x, std::int32_t y) const {
        const Rgb p = C.At(x, y);
        return std::uint32_t{p.R} | (std::uint32_t{p.G} << 8) | (std::uint32_t{p.B} << 16);
    }
};

std::uint32_t ColorRef(Rgb c) {
    return std::uint32_t{c.R} | (std::uint32_t{c.G} << 8) | (std::uint32_t{c.B} << 16);
}

std::string Recognise(const Canvas& c, const Theme& t, bool flip) {
    std::u16string result;
    quorvel::AnalyzeBoardImage(CanvasReader{c}, c.Width(), c.Height(), result, flip ? 1 : 0,
                               ColorRef(t.Light), ColorRef(t.Dark));
    return std::string(result.begin(), result.end());
}

Rgb CentreOf(const Canvas& c, const BoardGeometry& g, int square) {
    const PixelRect r = g.SquareRect(square);
    return c.At((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
}

} // namespace

TEST(BoardScene, GeometryMapsPixelsAndSquaresBothWays) {
    for (bool flip : {false, true}) {
        const BoardGeometry g{643, flip}; // 3 pixels outside the grid
        EXPECT_EQ(g.Square(), 80);
        for (int i = 0; i < 64; ++i) {
            const PixelRect r = g.SquareRect(i);
            EXPECT_EQ(r.Right - r.Left, 80);
            EXPECT_EQ(g.SquareAt(r.Left, r.Top), i);
            EXPECT_EQ(g.SquareAt(r.Right - 1, r.Bottom - 1), i);
        }
        EXPECT_EQ(g.SquareAt(640, 10), -1);
        EXPECT_EQ(g.SquareAt(10, 641), -1);
        EXPECT_EQ(g.SquareAt(-1, 10), -1);
        EXPECT_EQ(g.SquareAt(0, 0), flip ? Sq("h1") : Sq("a8"));
    }
}

TEST(BoardScene, PickerRunsFromTheDestinationTowardsTheMiddle) {
    struct Case {
        const char* Destination;
        std::array<const char*, 4> Squares; // queen, knight, rook, bishop
    };
    const Case cases[] = {
        {"e8", {"e8", "e7", "e6", "e5"}},
        {"a8", {"a8", "a7", "a6", "a5"}},
        {"d1", {"d1", "d2", "d3", "d4"}},
        {"h1", {"h1", "h2", "h3", "h4"}},
    };
    for (const Case& c : cases) {
        const std::array<int, 4> got = PickerSquares(Sq(c.Destination));
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(SquareName(got[i]), c.Squares[i]) << c.Destination;
            EXPECT_EQ(PickerKindAt(Sq(c.Destination), got[i]), kPickerKinds[i]);
        }
        // Beside the column, and the square after its end, offer nothing.
        const int d = Sq(c.Destination);
        EXPECT_EQ(PickerKindAt(d, SquareIndex((SquareFile(d) + 1) % 8, SquareRank(d))), 0);
        EXPECT_EQ(PickerKindAt(d, SquareIndex(SquareFile(d), SquareRank(d) == 8 ? 4 : 5)), 0);
    }
    EXPECT_EQ(std::string(kPickerKinds.data(), 4), "QNRB");
    EXPECT_EQ(PickerKindAt(-1, Sq("e8")), 0);
    EXPECT_EQ(PickerKindAt(Sq("e8"), -1), 0);
}

TEST(BoardScene, ThemesAndEasing) {
    ASSERT_NE(FindTheme("green"), nullptr);
    EXPECT_EQ(FindTheme("green")->Light, (Rgb{238, 238, 210}));
    EXPECT_EQ(FindTheme("brown")->Dark, (Rgb{181, 136, 99}));
    EXPECT_EQ(FindTheme("blue")->Light, (Rgb{222, 227, 230}));
    EXPECT_NE(FindTheme("gray"), nullptr);
    EXPECT_EQ(FindTheme("purple"), nullptr);
    EXPECT_EQ(&DefaultTheme(), FindTheme("green"));
    EXPECT_EQ(ThemeNames(), "green, brown, blue, gray");
    EXPECT_DOUBLE_EQ(EaseInOutCubic(0), 0);
    EXPECT_DOUBLE_EQ(EaseInOutCubic(0.5), 0.5);
    EXPECT_DOUBLE_EQ(EaseInOutCubic(1), 1);
    EXPECT_DOUBLE_EQ(EaseInOutCubic(2), 1);
    EXPECT_LT(EaseInOutCubic(0.25), 0.25); // slow start
    EXPECT_GT(EaseInOutCubic(0.75), 0.75); // slow end
}

TEST(BoardScene, PieceSpritesNeedAllTwelveAndScaleOnDemand) {
    PieceSprites s;
    EXPECT_FALSE(s.Complete());
    EXPECT_FALSE(s.SetMaster('x', RealPieces().At('K', 64)));
    EXPECT_FALSE(s.SetMaster('K', Sprite{}));
    EXPECT_TRUE(RealPieces().Complete());
    EXPECT_EQ(RealPieces().At('q', 37).Width, 37);
    EXPECT_TRUE(RealPieces().At('x', 37).Empty());
    EXPECT_TRUE(RealPieces().At('q', 0).Empty());
}

// The last move's squares carry the theme's tint over their own colour; the other
// squares their plain colour; a selected piece's square its own tint.
TEST(BoardScene, HighlightIsATintOverEachSquareColour) {
    for (const char* name : {"green", "brown", "blue", "gray"}) {
        const Theme& t = *FindTheme(name);
        Scene s = SceneOf("8/8/8/8/8/8/8/8", 320, false, name);
        s.Highlight = {Sq("e2"), Sq("e3")}; // e2 is light, e3 dark
        s.Selected = Sq("a1");
        Canvas c(320, 320);
        RenderScene(c.View(), s, RealPieces());
        EXPECT_EQ(CentreOf(c, s.Geometry, Sq("e2")), Blend(t.Light, t.LastMove)) << name;
        EXPECT_EQ(CentreOf(c, s.Geometry, Sq("e3")), Blend(t.Dark, t.LastMove)) << name;
        EXPECT_EQ(CentreOf(c, s.Geometry, Sq("a1")), Blend(t.Dark, t.Selected)) << name;
        EXPECT_EQ(CentreOf(c, s.Geometry, Sq("d5")), t.Light) << name;
        EXPECT_EQ(CentreOf(c, s.Geometry, Sq("a8")), t.Light) << name;
        EXPECT_EQ(CentreOf(c, s.Geometry, Sq("h8")), t.Dark) << name;
        EXPECT_NE(Blend(t.Light, t.LastMove), Blend(t.Dark, t.LastMove)) << name;
    }
}

// Boards drawn with the real pieces, the last move lit up, read by the move recogniser
// with the theme's two square colours: exactly the two squares are found, the
// destination told from the source by its piece.
TEST(BoardScene, RecogniserReadsTheDrawnMove) {
    struct Case {
        const char* Fen;
        const char* From;
        const char* To;
        const char* Expected;
    };
    const Case cases[] = {
        {"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR", "e2", "e4", "W:e2e4"},
        {"rnbqkbnr/pp1ppppp/8/2p5/4P3/8/PPPP1PPP/RNBQKBNR", "c7", "c5", "B:c7c5"},
        {"rnb1kbnr/ppp1pppp/8/3q4/8/8/PPPP1PPP/RNBQKBNR", "d8", "d5", "B:d8d5"},
        {"r1bqkbnr/pppppppp/2n5/8/8/5N2/PPPPPPPP/RNBQKB1R", "g1", "f3", "W:g1f3"},
    };
    for (const char* theme : {"green", "brown", "blue", "gray"}) {
        for (int size : {320, 640, 800}) {
            for (bool flip : {false, true}) {
                for (const Case& k : cases) {
                    Scene s = SceneOf(k.Fen, size, flip, theme);
                    s.Highlight = {Sq(k.From), Sq(k.To)};
                    Canvas c(size, size);
                    RenderScene(c.View(), s, RealPieces());
                    EXPECT_EQ(Recognise(c, *FindTheme(theme), flip), k.Expected)
                        << theme << " " << size << (flip ? " flipped " : " ") << k.From << k.To;
                }
            }
        }
    }
}

TEST(BoardScene, PlainBoardAndOpenPickerShowNoMove) {
    Scene s = SceneOf("4k3/4P3/8/8/8/8/8/4K3", 640, false, "brown");
    Canvas c(640, 640);
    RenderScene(c.View(), s, RealPieces());
    EXPECT_EQ(Recognise(c, *FindTheme("brown"), false), "-");
    // The picker veils the board: no square keeps its colour.
    s.Pieces[static_cast<std::size_t>(Sq("e7"))] = ' ';
    s.Pieces[static_cast<std::size_t>(Sq("e8"))] = 'P';
    s.Highlight = {Sq("e7"), Sq("e8")};
    s.PickerSquare = Sq("e8");
    RenderScene(c.View(), s, RealPieces());
    EXPECT_EQ(Recognise(c, *FindTheme("brown"), false), "-");
    // Its four choices sit on shaded discs, in the pawn's colour: white pixels inside.
    for (int square : PickerSquares(Sq("e8"))) {
        const PixelRect r = s.Geometry.SquareRect(square);
        int white = 0;
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x)
                white += c.At(x, y) == Rgb{255, 255, 255};
        EXPECT_GT(white, 200) << SquareName(square);
    }
    // A square off the picker is the veiled colour of the board.
    EXPECT_EQ(CentreOf(c, s.Geometry, Sq("a5")),
              Blend(FindTheme("brown")->Dark, Tint{{250, 250, 250}, 0.7}));
}

TEST(BoardScene, AnimationDrawsSlidingPiecesBetweenTheirSquares) {
    // After e2e4: the pawn halfway, the e4 square not yet showing it.
    Scene s = SceneOf("8/8/8/8/4P3/8/8/8", 640, false, "green");
    s.Slides = {{'P', Sq("e2"), Sq("e4")}};
    s.Progress = 0.5;
    Canvas c(640, 640);
    RenderScene(c.View(), s, RealPieces());
    const Theme& t = *FindTheme("green");
    auto pieceIn = [&](int left, int top) {
        int n = 0;
        for (int y = top; y < top + 80; ++y)
            for (int x = left; x < left + 80; ++x) {
                const Rgb p = c.At(x, y);
                n += p == Rgb{255, 255, 255} || p == Rgb{0, 0, 0};
            }
        return n;
    };
    const PixelRect e4 = s.Geometry.SquareRect(Sq("e4"));
    const PixelRect e3 = s.Geometry.SquareRect(Sq("e3"));
    EXPECT_EQ(pieceIn(e4.Left, e4.Top), 0);
    EXPECT_GT(pieceIn(e3.Left, e3.Top), 500); // halfway is the middle of e3
    EXPECT_EQ(CentreOf(c, s.Geometry, Sq("e5")), t.Dark);
    // At the end the piece stands on its square.
    s.Progress = 1.0;
    RenderScene(c.View(), s, RealPieces());
    EXPECT_GT(pieceIn(e4.Left, e4.Top), 500);
    EXPECT_EQ(pieceIn(e3.Left, e3.Top), 0);
}

TEST(BoardScene, CapturedPieceStaysUntilTheSlideArrives) {
    // exd5: the black pawn is still shown on d5 while the white pawn slides in.
    Scene s = SceneOf("8/8/8/3P4/8/8/8/8", 640, false, "green");
    s.Slides = {{'P', Sq("e4"), Sq("d5")}};
    s.Leaving = {{'p', Sq("d5")}};
    s.Progress = 0.0;
    Canvas c(640, 640);
    RenderScene(c.View(), s, RealPieces());
    const PixelRect d5 = s.Geometry.SquareRect(Sq("d5"));
    int black = 0;
    for (int y = d5.Top; y < d5.Bottom; ++y)
        for (int x = d5.Left; x < d5.Right; ++x)
            black += c.At(x, y) == Rgb{0, 0, 0};
    EXPECT_GT(black, 500);
}

TEST(BoardScene, DraggedPieceFollowsThePointerAndLeavesAGhost) {
    Scene s = SceneOf("8/8/8/8/8/8/8/4K3", 640, false, "green");
    s.DragFrom = Sq("e1");
    s.DragX = 100;
    s.DragY = 100;
    Canvas c(640, 640);
    RenderScene(c.View(), s, RealPieces());
    int whiteNearPointer = 0;
    for (int y = 60; y < 140; ++y)
        for (int x = 60; x < 140; ++x)
            whiteNearPointer += c.At(x, y) == Rgb{255, 255, 255};
    EXPECT_GT(whiteNearPointer, 300);
    // The ghost on e1 is faint: no pure black outline left there.
    const PixelRect e1 = s.Geometry.SquareRect(Sq("e1"));
    int black = 0;
    int changed = 0;
    for (int y = e1.Top; y < e1.Bottom; ++y)
        for (int x = e1.Left; x < e1.Right; ++x) {
            black += c.At(x, y) == Rgb{0, 0, 0};
            changed += !(c.At(x, y) == FindTheme("green")->Light);
        }
    EXPECT_EQ(black, 0);
    EXPECT_GT(changed, 500);
}

// Coordinates: rank numbers at the top left of the left column, file letters at the
// bottom right of the bottom row, each in the other square colour; turned with the board.
TEST(BoardScene, CoordinatesSitInTheEdgeSquaresInTheOtherColour) {
    std::array<Sprite, 16> labels;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        // Label i is a solid block i + 3 pixels wide, so each one can be told apart.
        const int w = static_cast<int>(i) + 3;
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * 10 * 4, 255);
        labels[i] = SpriteFromRgba(rgba.data(), w, 10);
    }
    for (bool flip : {false, true}) {
        Scene s = SceneOf("8/8/8/8/8/8/8/8", 640, flip, "blue");
        s.Labels = &labels;
        Canvas c(640, 640);
        RenderScene(c.View(), s, RealPieces());
        const Theme& t = *FindTheme("blue");
        auto inkWidth = [&](const PixelRect& r, Rgb ink) {
            int n = 0;
            for (int x = r.Left; x < r.Right; ++x)
                n += c.At(x, r.Top + 5) == ink;
            return n;
        };
        // Left column: the rank label, as wide as its index says.
        for (int row = 0; row < 8; ++row) {
            const int square = s.Geometry.SquareAt(0, row * 80);
            const bool light = (SquareFile(square) + SquareRank(square)) % 2 == 0;
            const PixelRect r = s.Geometry.SquareRect(square);
            EXPECT_EQ(inkWidth(PixelRect{r.Left, r.Top, r.Left + 40, r.Top + 40},
                               light ? t.Dark : t.Light),
                      8 + SquareRank(square) - 1 + 3)
                << SquareName(square) << (flip ? " flipped" : "");
        }
        // Bottom row: the file label at the bottom right.
        for (int col = 0; col < 8; ++col) {
            const int square = s.Geometry.SquareAt(col * 80, 7 * 80);
            const bool light = (SquareFile(square) + SquareRank(square)) % 2 == 0;
            const PixelRect r = s.Geometry.SquareRect(square);
            const PixelRect label = FileLabelRect(s.Geometry, square, 1, 10);
            EXPECT_EQ(inkWidth(PixelRect{r.Left + 40, label.Top, r.Right, label.Bottom},
                               light ? t.Dark : t.Light),
                      SquareFile(square) + 3)
                << SquareName(square) << (flip ? " flipped" : "");
        }
        EXPECT_EQ(s.Geometry.SquareAt(0, 7 * 80), flip ? Sq("h8") : Sq("a1"));
        // A square inside the board has none.
        EXPECT_EQ(CentreOf(c, s.Geometry, Sq("d4")), t.Dark);
    }
}
