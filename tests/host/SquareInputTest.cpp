#include "board/SquareInput.h"
#include "TestSupport.h"

#include <vector>

namespace quorvel::test {
namespace {

using E = RecordedInput;

class SquareInputTest : public SharedStateTest {};

struct CentreCase {
    int Rank, File, X, Y;
};

TEST_F(SquareInputTest, SquareCentresOfTheExampleBoard) {
    UseExampleBoard();
    const CentreCase cases[] = {{2, 5, 1690, 1575}, {1, 1, 853, 1784}, {8, 8, 2318, 319}};
    for (const auto& c : cases) {
        const ScreenPoint p = SquareCentre(c.Rank, c.File);
        EXPECT_EQ(p.X, c.X) << c.Rank << "," << c.File;
        EXPECT_EQ(p.Y, c.Y) << c.Rank << "," << c.File;
    }
}

TEST_F(SquareInputTest, OffsetsMultiplyBeforeDividing) {
    UseExampleBoard();
    // (1675 * 4) / 8 = 837, not 209 * 4 = 836.
    EXPECT_EQ(SquareCentre(1, 5).X, 749 + 837 + 104);
}

TEST_F(SquareInputTest, NarrowBoardHasNoHalfSquare) {
    SharedState.XMin = 100;
    SharedState.XMax = 115; // W = 15: square 1, half square 0
    SharedState.YMin = 100;
    SharedState.YMax = 115;
    EXPECT_EQ(SquareCentre(1, 1).X, 100);
    EXPECT_EQ(SquareCentre(1, 1).Y, 115);
    EXPECT_EQ(SquareCentre(8, 8).X, 100 + (15 * 7) / 8);
}

TEST_F(SquareInputTest, OutOfRangeNumbersLieOutsideTheBoard) {
    UseExampleBoard();
    // File -1 is one and a half squares left of XMin; rank 0 half a square below YMax.
    EXPECT_EQ(SquareCentre(1, -1).X, 749 + (1675 * -2) / 8 + 104);
    EXPECT_EQ(SquareCentre(0, 1).Y, 1888 - 104 + 209);
}

TEST_F(SquareInputTest, PointerLandsOnTheComputedPixelOnEveryDesktopWidth) {
    const int widths[] = {1280, 1920, 3840, 5120, 7680};
    const int heights[] = {720, 1080, 2160, 1440, 4320};
    const int pixels[] = {0, 1, 853, 1690, 2318, 4687, 5000, 5119};
    for (int i = 0; i < 5; ++i) {
        for (int x : pixels) {
            EXPECT_EQ(Denormalise(NormaliseCoordinate(x, widths[i]), widths[i]), x)
                << "x " << x << " on " << widths[i];
            EXPECT_EQ(Denormalise(NormaliseCoordinate(x, heights[i]), heights[i]), x)
                << "y " << x << " on " << heights[i];
        }
    }
    // A truncated factor 65535 / 5120 = 12 would land x = 5000 at 4687.
    EXPECT_EQ(Denormalise(12 * 5000, 5120), 4687);
}

TEST_F(SquareInputTest, ClickSendsMoveDownPauseUpPark) {
    UseExampleBoard();
    SendSquareAction(2, 5, Click);
    const int dx = NormaliseCoordinate(1690, 3840), dy = NormaliseCoordinate(1575, 2160);
    const int px = NormaliseCoordinate(749, 3840), py = NormaliseCoordinate(213, 2160);
    const std::vector<E> expected = {{E::Move, dx, dy},
                                     {E::Down, dx, dy},
                                     {E::Pause, 10, 0},
                                     {E::Up, dx, dy},
                                     {E::Move, px, py}};
    EXPECT_EQ(Sink.Events(), expected);
}

TEST_F(SquareInputTest, DragHoldsTheButtonThroughTheParkMove) {
    UseExampleBoard(1920, 1080);
    SendSquareAction(2, 5, PressOnly);
    SendSquareAction(4, 5, ReleaseOnly);
    const ScreenPoint s = SquareCentre(2, 5), d = SquareCentre(4, 5);
    const int sx = NormaliseCoordinate(s.X, 1920), sy = NormaliseCoordinate(s.Y, 1080);
    const int dx = NormaliseCoordinate(d.X, 1920), dy = NormaliseCoordinate(d.Y, 1080);
    const int px = NormaliseCoordinate(749, 1920), py = NormaliseCoordinate(213, 1080);
    const std::vector<E> expected = {{E::Move, sx, sy}, {E::Down, sx, sy}, {E::Pause, 10, 0},
                                     {E::Move, px, py}, {E::Move, dx, dy}, {E::Up, dx, dy},
                                     {E::Move, px, py}};
    EXPECT_EQ(Sink.Events(), expected);
}

TEST_F(SquareInputTest, UnknownKindOnlyMovesAndParks) {
    UseExampleBoard();
    SendSquareAction(1, 1, 7);
    const auto events = Sink.Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].Type, E::Move);
    EXPECT_EQ(events[1].Type, E::Move);
}

TEST_F(SquareInputTest, SkipCountsSwallowWholeActions) {
    struct Case {
        int Skips;
        int Actions;
        size_t EventsExpected;
        int SkipsLeft;
    };
    // Two skips swallow one move (two actions); one skip swallows its source only.
    const Case cases[] = {{2, 2, 0, 0}, {2, 3, 5, 0}, {1, 2, 5, 0}, {0, 1, 5, 0}, {-3, 1, 5, -3}};
    for (const auto& c : cases) {
        Sink.Clear();
        UseExampleBoard();
        SharedState.PendingSkips = c.Skips;
        for (int i = 0; i < c.Actions; ++i)
            SendSquareAction(2, 5, Click);
        EXPECT_EQ(Sink.Events().size(), c.EventsExpected) << "skips " << c.Skips;
        EXPECT_EQ(SharedState.PendingSkips, c.SkipsLeft) << "skips " << c.Skips;
    }
}

TEST_F(SquareInputTest, NothingIsSentBeforeTheDesktopIsMeasured) {
    UseExampleBoard(0, 0);
    SendSquareAction(2, 5, Click);
    EXPECT_TRUE(Sink.Events().empty());
}

TEST_F(SquareInputTest, FileLetters) {
    const char16_t letters[] = u"abcdefgh";
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(FileLetterToIndex(letters[i]), i + 1);
    }
    for (char16_t c : {u'A', u'H', u'i', u'`', u'1', u' ', u'\0'}) {
        EXPECT_EQ(FileLetterToIndex(c), -1) << static_cast<int>(c);
    }
}

} // namespace
} // namespace quorvel::test
