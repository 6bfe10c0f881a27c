#include "board/SquareInput.h"
#include "eboard/MoveReplay.h"
#include "eboard/PromotionPicker.h"
#include "TestSupport.h"

#include <chrono>
#include <initializer_list>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace quorvel::test {
namespace {

using E = RecordedInput;

struct Action {
    int Kind; // SquareActionKind
    int Rank;
    int File;
    bool operator==(const Action& o) const {
        return Kind == o.Kind && Rank == o.Rank && File == o.File;
    }
};

std::ostream& operator<<(std::ostream& os, const Action& a) {
    return os << "{kind " << a.Kind << ", rank " << a.Rank << ", file " << a.File << "}";
}

class MoveReplayTest : public SharedStateTest {
  protected:
    void SetUp() override {
        SharedStateTest::SetUp();
        // An 800-pixel board at (0, 0) on a desktop where normalised units are pixels.
        SharedState.XMin = 0;
        SharedState.YMin = 0;
        SharedState.XMax = 800;
        SharedState.YMax = 800;
        SharedState.ScreenWidth = 65536;
        SharedState.ScreenHeight = 65536;
    }

    // Reads the recorded events back as square actions; squares off the board come back
    // with the numbers their pixels stand for.
    std::vector<Action> Actions() const { return ActionsOf(Sink.Events()); }
    static std::vector<Action> ActionsOf(const std::vector<E>& events) {
        std::vector<Action> out;
        size_t i = 0;
        auto fileOf = [](int x) { return x >= 50 ? (x - 50) / 100 + 1 : -((50 - x) / 100) + 1; };
        auto rankOf = [](int y) { return y <= 750 ? (750 - y) / 100 + 1 : -((y - 750) / 100) + 1; };
        while (i < events.size()) {
            const E move = events[i++];
            EXPECT_EQ(move.Type, E::Move);
            Action a{-1, rankOf(move.B), fileOf(move.A)};
            if (i < events.size() && events[i].Type == E::Down) {
                ++i;
                EXPECT_EQ(events[i++].Type, E::Pause);
                if (i < events.size() && events[i].Type == E::Up) {
                    ++i;
                    a.Kind = Click;
                } else {
                    a.Kind = PressOnly;
                }
            } else if (i < events.size() && events[i].Type == E::Up) {
                ++i;
                a.Kind = ReleaseOnly;
            }
            EXPECT_EQ(events[i].Type, E::Move); // park on the corner
            EXPECT_EQ(events[i].A, 0);
            EXPECT_EQ(events[i].B, 0);
            ++i;
            out.push_back(a);
        }
        return out;
    }

    std::u16string Shown() const { return SharedState.DgtMoveText.Get(); }
};

TEST_F(MoveReplayTest, WhichMovesAreReplayed) {
    struct Case {
        int Side;
        int Analyze;
        bool White;
        bool Replayed;
        bool Turned;
    };
    const Case cases[] = {
        {-1, 0, true, false, false},  {-1, 1, true, false, false}, {-1, 0, false, false, false},
        {-1, 1, false, false, false}, {0, 0, true, true, false},   {0, 0, false, false, false},
        {0, 1, true, true, false},    {0, 1, false, true, false},  {1, 0, true, false, false},
        {1, 0, false, true, true},    {1, 1, true, true, true},    {1, 1, false, true, true},
    };
    for (const auto& c : cases) {
        Sink.Clear();
        SharedState.DgtMoveText.Set(u"old");
        SharedState.PlayerSide = c.Side;
        SharedState.Analyze = c.Analyze;
        const char* text = "Pe2-e4";
        const int result = c.White ? WhiteMoveCallback(text) : BlackMoveCallback(text);
        EXPECT_EQ(result, 0);
        const std::string label = "side " + std::to_string(c.Side) + " analyze " +
                                  std::to_string(c.Analyze) + (c.White ? " white" : " black");
        if (!c.Replayed) {
            EXPECT_TRUE(Sink.Events().empty()) << label;
            EXPECT_EQ(Shown(), u"old") << label;
            continue;
        }
        EXPECT_EQ(Shown(), u"e2-e4") << label;
        const std::vector<Action> expected =
            c.Turned ? std::vector<Action>{{Click, 7, 4}, {Click, 5, 4}}
                     : std::vector<Action>{{Click, 2, 5}, {Click, 4, 5}};
        EXPECT_EQ(Actions(), expected) << label;
    }
}

TEST_F(MoveReplayTest, DragForABlackKnightTurned) {
    SharedState.PlayerSide = 1;
    SharedState.DragAndDrop = 1;
    BlackMoveCallback("ng8-f6");
    const std::vector<Action> expected = {{PressOnly, 1, 2}, {ReleaseOnly, 3, 3}};
    EXPECT_EQ(Actions(), expected);
    EXPECT_EQ(Shown(), u"g8-f6");
}

TEST_F(MoveReplayTest, OnlyPositionsOneTwoFourFiveAreRead) {
    SharedState.PlayerSide = 0;
    WhiteMoveCallback("xe2?e4 and anything after");
    const std::vector<Action> expected = {{Click, 2, 5}, {Click, 4, 5}};
    EXPECT_EQ(Actions(), expected);
    EXPECT_EQ(Shown(), u"e2-e4");
}

TEST_F(MoveReplayTest, ShortTextsAreRefused) {
    SharedState.PlayerSide = 0;
    SharedState.DgtMoveText.Set(u"kept");
    for (const char* text : {static_cast<const char*>(nullptr), "", "Pe2", "Pe2e"}) {
        EXPECT_EQ(WhiteMoveCallback(text), 0);
        EXPECT_EQ(Shown(), u"kept");
    }
    EXPECT_TRUE(Sink.Events().empty());
}

TEST_F(MoveReplayTest, FiveCharacterTextIsShownButClicksNothing) {
    // Its destination rank is the terminator: no square. A click where rank 0 would lie
    // falls beside the site's board, among its buttons.
    SharedState.PlayerSide = 0;
    EXPECT_EQ(WhiteMoveCallback("Pe2e4"), 0);
    EXPECT_EQ(Shown(), std::u16string(u"e2-4") + u'\0');
    EXPECT_TRUE(Sink.Events().empty());

    SharedState.PlayerSide = 1;
    BlackMoveCallback("Pe7e5");
    EXPECT_EQ(Shown(), std::u16string(u"e7-5") + u'\0');
    EXPECT_TRUE(Sink.Events().empty());
}

TEST_F(MoveReplayTest, CharactersOfTheWrongKindClickNothing) {
    struct Case {
        const char* Text;
        const char16_t* Shown;
    };
    const Case cases[] = {
        {"PE2-E4", u"E2-E4"}, // upper-case files are not files
        {"Pe2-E4", u"e2-E4"}, // the source alone is good
        {"Pi2-e4", u"i2-e4"}, {"Pe9-e4", u"e9-e4"}, {"Pe0-e4", u"e0-e4"},
        {"Pe2-e?", u"e2-e?"}, {"Pe2- 4", u"e2- 4"}, {"P`1-a1", u"`1-a1"},
    };
    for (int side : {0, 1}) {
        for (int drag : {0, 1}) {
            for (const Case& c : cases) {
                SharedState.PlayerSide = side;
                SharedState.DragAndDrop = drag;
                if (side == 0) {
                    EXPECT_EQ(WhiteMoveCallback(c.Text), 0);
                } else {
                    EXPECT_EQ(BlackMoveCallback(c.Text), 0);
                }
                EXPECT_EQ(Shown(), c.Shown) << c.Text << " side " << side;
                // Not even the source of a drag: a press without its release would leave
                // the button held.
                EXPECT_TRUE(Sink.Events().empty()) << c.Text << " side " << side;
            }
        }
    }
    // A good move afterwards is replayed as ever.
    SharedState.PlayerSide = 0;
    SharedState.DragAndDrop = 0;
    WhiteMoveCallback("Pe2-e4");
    EXPECT_EQ(Actions(), (std::vector<Action>{{Click, 2, 5}, {Click, 4, 5}}));
}

TEST_F(MoveReplayTest, AMoveThatClicksNothingIsStillTheSkippedFirstMove) {
    SharedState.PlayerSide = 0;
    SharedState.PendingSkips = 2;
    WhiteMoveCallback("PE2-E4");
    EXPECT_EQ(SharedState.PendingSkips, 0);
    EXPECT_EQ(Shown(), u"E2-E4");
    WhiteMoveCallback("Pd2-d4");
    EXPECT_EQ(Actions(), (std::vector<Action>{{Click, 2, 4}, {Click, 4, 4}}));
}

TEST_F(MoveReplayTest, BoardOffTheScreenClicksNothing) {
    // The preset's board lies where no monitor is any more.
    SharedState.XMin = 70000;
    SharedState.XMax = 70800;
    SharedState.PlayerSide = 0;
    SharedState.DragAndDrop = 1;
    WhiteMoveCallback("Pe2-e4");
    EXPECT_EQ(Shown(), u"e2-e4");
    EXPECT_TRUE(Sink.Events().empty());
}

TEST_F(MoveReplayTest, SkipFirstMoveStillShowsIt) {
    SharedState.PlayerSide = 0;
    SharedState.PendingSkips = 2;
    WhiteMoveCallback("Pe2-e4");
    EXPECT_TRUE(Sink.Events().empty());
    EXPECT_EQ(Shown(), u"e2-e4");
    WhiteMoveCallback("Pd2-d4");
    const std::vector<Action> expected = {{Click, 2, 4}, {Click, 4, 4}};
    EXPECT_EQ(Actions(), expected);
}

// Records the input like the fixture's sink, and once the move's first square is pressed has
// another thread (as the UI thread does for "Find", a preset or a board found again) put a
// second board in place before the move goes on.
class SinkThatMovesTheBoard : public RecordingInputSink {
  public:
    explicit SinkThatMovesTheBoard(BoardRect next) : Next(next) {}
    void Pause(int milliseconds) override {
        RecordingInputSink::Pause(milliseconds);
        if (Moved)
            return;
        Moved = true;
        std::thread ui([this] {
            WriteBoardRect([this] {
                SharedState.XMin = Next.XMin;
                SharedState.YMin = Next.YMin;
                SharedState.XMax = Next.XMax;
                SharedState.YMax = Next.YMax;
            });
        });
        ui.join();
    }

  private:
    BoardRect Next;
    bool Moved = false;
};

TEST_F(MoveReplayTest, OneMoveTakesOneBoardThoughTheRectangleChangesBetweenItsSquares) {
    // The second board lies well apart from the first: any square or park taken from it
    // reads back as a square far off the first board, or a park off its corner.
    const BoardRect second{2000, 1200, 2800, 2000};
    for (int drag : {0, 1}) {
        SharedState.XMin = 0;
        SharedState.YMin = 0;
        SharedState.XMax = 800;
        SharedState.YMax = 800;
        SinkThatMovesTheBoard sink(second);
        PlatformSeams seams;
        seams.Input = &sink;
        InstallPlatform(seams);
        SharedState.PlayerSide = 0;
        SharedState.DragAndDrop = drag;
        WhiteMoveCallback("Pe2-e4");
        // The rectangle did change while the move was under way.
        const BoardRect now = ReadBoardRect();
        EXPECT_EQ(now.XMin, second.XMin);
        EXPECT_EQ(now.YMax, second.YMax);
        const std::vector<Action> expected =
            drag != 0 ? std::vector<Action>{{PressOnly, 2, 5}, {ReleaseOnly, 4, 5}}
                      : std::vector<Action>{{Click, 2, 5}, {Click, 4, 5}};
        EXPECT_EQ(ActionsOf(sink.Events()), expected) << "drag " << drag;
    }
    // The next move is made on the board now in place.
    Sink.Clear();
    PlatformSeams seams;
    seams.Input = &Sink;
    InstallPlatform(seams);
    SharedState.DragAndDrop = 0;
    WhiteMoveCallback("Pd2-d4");
    const auto events = Sink.Events();
    ASSERT_EQ(events.size(), 10u);
    EXPECT_EQ(events[0], (E{E::Move, 2000 + 350, 1200 + 650})); // d2 on the second board
    EXPECT_EQ(events[4], (E{E::Move, 2000, 1200}));             // its corner
    EXPECT_EQ(events[5], (E{E::Move, 2000 + 350, 1200 + 450})); // d4
}

// Promotions: the move, then the site's picker. The picker's worker runs on its own
// thread; each test waits for it to have nothing pending before it looks.
class PromotionReplayTest : public MoveReplayTest {
  protected:
    void SetUp() override {
        MoveReplayTest::SetUp();
        SharedState.ClickPromotionPicker = 1;
        SetPromotionTiming(std::chrono::milliseconds(0), std::chrono::milliseconds(10000));
    }
    void TearDown() override {
        CancelPendingPromotion();
        SetPromotionTiming(kPickerSettle, kPromotionPieceWait);
        MoveReplayTest::TearDown();
    }
    // The e-board's placement: empty squares but for the pieces given ("e7", 'P').
    static void Place(std::initializer_list<std::pair<const char*, char>> pieces) {
        SharedState.BoardSquares.Change([&](SharedPosition::Squares& squares) {
            squares.fill(' ');
            for (const auto& [square, piece] : pieces)
                squares[static_cast<std::size_t>(Sq(square).Index())] = piece;
        });
    }
    std::vector<Action> ActionsWhenIdle() {
        EXPECT_TRUE(WaitForPromotionIdle(std::chrono::seconds(10)));
        return Actions();
    }
};

TEST_F(PromotionReplayTest, ThePieceTheTextNamesIsClickedOnThePicker) {
    struct Case {
        int Side;
        bool White;
        const char* Text;
        std::pair<const char*, char> Pawn;
        std::vector<Action> Expected;
    };
    // Queen on the destination, then knight, rook, bishop towards the middle; for the
    // user who plays black the board is turned, so the picker hangs down from the top too.
    const std::vector<Case> cases = {
        {0, true, "Pe7-e8=Q", {"e7", 'P'}, {{Click, 7, 5}, {Click, 8, 5}, {Click, 8, 5}}},
        {0, true, "Pe7-e8=N", {"e7", 'P'}, {{Click, 7, 5}, {Click, 8, 5}, {Click, 7, 5}}},
        {0, true, "Pa7-a8r", {"a7", 'P'}, {{Click, 7, 1}, {Click, 8, 1}, {Click, 6, 1}}},
        {0, true, "Ph7-h8B", {"h7", 'P'}, {{Click, 7, 8}, {Click, 8, 8}, {Click, 5, 8}}},
        {0, true, "Pg7xh8=n", {"g7", 'P'}, {{Click, 7, 7}, {Click, 8, 8}, {Click, 7, 8}}},
        {1, false, "Pe2-e1=Q", {"e2", 'p'}, {{Click, 7, 4}, {Click, 8, 4}, {Click, 8, 4}}},
        {1, false, "Pe2-e1=N", {"e2", 'p'}, {{Click, 7, 4}, {Click, 8, 4}, {Click, 7, 4}}},
        {1, false, "Pb2xa1=B", {"b2", 'p'}, {{Click, 7, 7}, {Click, 8, 8}, {Click, 5, 8}}},
    };
    for (const Case& c : cases) {
        Sink.Clear();
        Place({c.Pawn, {"e1", 'K'}, {"e8", 'k'}});
        SharedState.PlayerSide = c.Side;
        EXPECT_EQ(c.White ? WhiteMoveCallback(c.Text) : BlackMoveCallback(c.Text), 0);
        EXPECT_EQ(ActionsWhenIdle(), c.Expected) << c.Text;
    }
}

TEST_F(PromotionReplayTest, ThePickerIsClickedOnTheBoardTheMoveWasClickedOn) {
    // Another board is put in place while the move is under way; the picker opens on the
    // board the move went to, so it is clicked there too, however long it takes to open.
    SinkThatMovesTheBoard sink(BoardRect{2000, 1200, 2800, 2000});
    PlatformSeams seams;
    seams.Input = &sink;
    InstallPlatform(seams);
    Place({{"e7", 'P'}, {"e1", 'K'}, {"e8", 'k'}});
    SharedState.PlayerSide = 0;
    WhiteMoveCallback("Pe7-e8=N");
    EXPECT_TRUE(WaitForPromotionIdle(std::chrono::seconds(10)));
    EXPECT_EQ(ReadBoardRect().XMin, 2000);
    EXPECT_EQ(ActionsOf(sink.Events()),
              (std::vector<Action>{{Click, 7, 5}, {Click, 8, 5}, {Click, 7, 5}}));
}

// The options that change how a promotion is replayed: the picker is still clicked.
struct PromotionOptionCase {
    const char* Name;
    std::pair<const char*, char> Pawn;
    std::int32_t Analyze;
    std::int32_t DragAndDrop;
    bool White;
    const char* Text;
    std::vector<Action> Expected;
};

class PromotionOptionTest : public PromotionReplayTest,
                            public ::testing::WithParamInterface<PromotionOptionCase> {};

TEST_P(PromotionOptionTest, ThePickerIsClicked) {
    const PromotionOptionCase& c = GetParam();
    Place({c.Pawn});
    SharedState.PlayerSide = 0;
    SharedState.Analyze = c.Analyze;
    SharedState.DragAndDrop = c.DragAndDrop;
    if (c.White)
        WhiteMoveCallback(c.Text);
    else
        BlackMoveCallback(c.Text);
    EXPECT_EQ(ActionsWhenIdle(), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Options, PromotionOptionTest,
    ::testing::Values(
        PromotionOptionCase{"OpponentsPromotionInAnalyzeModeOpensThePickerAtTheBottom",
                            {"d2", 'p'},
                            1,
                            0,
                            false,
                            "Pd2-d1=R",
                            {{Click, 2, 4}, {Click, 1, 4}, {Click, 3, 4}}},
        PromotionOptionCase{"DragReplayEndsWithAClickOnThePicker",
                            {"c7", 'P'},
                            0,
                            1,
                            true,
                            "Pc7-c8=N",
                            {{PressOnly, 7, 3}, {ReleaseOnly, 8, 3}, {Click, 7, 3}}}),
    [](const auto& p) { return std::string(p.param.Name); });

TEST_F(PromotionReplayTest, WithoutAPieceInTheTextThePositionNamesIt) {
    Place({{"e7", 'P'}});
    SharedState.PlayerSide = 0;
    WhiteMoveCallback("Pe7-e8");
    // The position has not taken the move in yet: the worker waits for it.
    EXPECT_FALSE(WaitForPromotionIdle(std::chrono::milliseconds(100)));
    EXPECT_EQ(Sink.Events().size(), 10u); // the move's two actions, nothing more
    // The pawn put down first, then the knight in its place; a black piece on the square
    // is never taken for white's choice.
    Place({{"e8", 'P'}});
    EXPECT_FALSE(WaitForPromotionIdle(std::chrono::milliseconds(60)));
    Place({{"e8", 'n'}});
    EXPECT_FALSE(WaitForPromotionIdle(std::chrono::milliseconds(60)));
    Place({{"e8", 'N'}});
    EXPECT_EQ(ActionsWhenIdle(),
              (std::vector<Action>{{Click, 7, 5}, {Click, 8, 5}, {Click, 7, 5}}));
}

TEST_F(PromotionReplayTest, ThePositionMayAlreadyHaveTakenTheMoveIn) {
    // The library updated the position before it reported the move: the pawn stands on
    // the last rank already, and is then exchanged for a bishop.
    Place({{"f1", 'p'}});
    SharedState.PlayerSide = 1;
    BlackMoveCallback("Pf2-f1");
    EXPECT_FALSE(WaitForPromotionIdle(std::chrono::milliseconds(60)));
    Place({{"f1", 'b'}});
    EXPECT_EQ(ActionsWhenIdle(),
              (std::vector<Action>{{Click, 7, 3}, {Click, 8, 3}, {Click, 5, 3}}));
}

TEST_F(PromotionReplayTest, WithoutAnyWordOfThePieceTheQueenIsTaken) {
    SetPromotionTiming(std::chrono::milliseconds(0), std::chrono::milliseconds(50));
    Place({{"b7", 'P'}});
    SharedState.PlayerSide = 0;
    WhiteMoveCallback("Pb7-b8");
    EXPECT_EQ(ActionsWhenIdle(),
              (std::vector<Action>{{Click, 7, 2}, {Click, 8, 2}, {Click, 8, 2}}));
}

TEST_F(PromotionReplayTest, TheNextMoveClicksAWaitingPickerFirst) {
    Place({{"e7", 'P'}});
    SharedState.PlayerSide = 0;
    SharedState.Analyze = 1;
    WhiteMoveCallback("Pe7-e8");
    // The opponent answers before the e-board showed the piece: the site's picker must be
    // answered first, or the click on g8 would close it.
    BlackMoveCallback("Kg8-h8");
    EXPECT_TRUE(WaitForPromotionIdle(std::chrono::milliseconds(0)));
    EXPECT_EQ(Actions(),
              (std::vector<Action>{
                  {Click, 7, 5}, {Click, 8, 5}, {Click, 8, 5}, {Click, 8, 7}, {Click, 8, 8}}));
}

TEST_F(PromotionReplayTest, NoPickerClickWhereNoneIsDue) {
    struct Case {
        const char* Name;
        int Option;
        bool White;
        const char* Text;
        std::pair<const char*, char> Piece;
        int Skips;
    };
    const Case cases[] = {
        {"option off", 0, true, "Pe7-e8=Q", {"e7", 'P'}, 0},
        {"a rook to the last rank", 1, true, "Re7-e8", {"e7", 'R'}, 0},
        {"a pawn to the seventh rank", 1, true, "Pe6-e7", {"e6", 'P'}, 0},
        {"white's pawn reported as black's move", 1, false, "Pe7-e8", {"e7", 'P'}, 0},
        {"a piece named on a move that is no promotion", 1, true, "Pe6-e7=Q", {"e6", 'P'}, 0},
        {"the move swallowed by the skip", 1, true, "Pe7-e8=Q", {"e7", 'P'}, 2},
        {"black's pawn reported as white's move", 1, true, "Pe2-e1=Q", {"e2", 'p'}, 0},
    };
    SharedState.Analyze = 1;
    for (const Case& c : cases) {
        Sink.Clear();
        Place({c.Piece});
        SharedState.PlayerSide = c.White ? 0 : 1;
        SharedState.ClickPromotionPicker = c.Option;
        SharedState.PendingSkips = c.Skips;
        if (c.White) {
            WhiteMoveCallback(c.Text);
        } else {
            BlackMoveCallback(c.Text);
        }
        EXPECT_TRUE(WaitForPromotionIdle(std::chrono::milliseconds(0))) << c.Name;
        EXPECT_EQ(Actions().size(), c.Skips > 0 ? 0u : 2u) << c.Name;
    }
}

TEST_F(PromotionReplayTest, AnUnknownPositionLeavesItToTheText) {
    // No position has come yet (every square 0): only a piece named in the text tells.
    SharedState.PlayerSide = 0;
    WhiteMoveCallback("Pe7-e8");
    EXPECT_TRUE(WaitForPromotionIdle(std::chrono::milliseconds(0)));
    EXPECT_EQ(Actions().size(), 2u);
    Sink.Clear();
    WhiteMoveCallback("Pe7-e8=B");
    EXPECT_EQ(ActionsWhenIdle(),
              (std::vector<Action>{{Click, 7, 5}, {Click, 8, 5}, {Click, 5, 5}}));
}

TEST_F(PromotionReplayTest, StopBeforeThePieceIsKnownClicksNoPicker) {
    Place({{"e7", 'P'}});
    SharedState.PlayerSide = 0;
    WhiteMoveCallback("Pe7-e8");
    SharedState.PlayerSide = -1;
    Place({{"e8", 'Q'}});
    EXPECT_TRUE(WaitForPromotionIdle(std::chrono::seconds(10)));
    EXPECT_EQ(Actions().size(), 2u);
}

TEST_F(PromotionReplayTest, ThePickerWaitsForTheSiteToOpenIt) {
    // Long enough that a busy machine cannot stall this thread past it.
    SetPromotionTiming(std::chrono::milliseconds(1000), std::chrono::milliseconds(10000));
    Place({{"e7", 'P'}});
    SharedState.PlayerSide = 0;
    WhiteMoveCallback("Pe7-e8=Q");
    EXPECT_FALSE(WaitForPromotionIdle(std::chrono::milliseconds(20)));
    EXPECT_EQ(ActionsWhenIdle().size(), 3u);
}

} // namespace
} // namespace quorvel::test
