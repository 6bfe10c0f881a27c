#include "board/SquareInput.h"
#include "eboard/MoveReplay.h"
#include "TestSupport.h"

#include <string>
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
    std::vector<Action> Actions() const {
        std::vector<Action> out;
        const auto events = Sink.Events();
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

TEST_F(MoveReplayTest, FiveCharacterTextHasDestinationRankZero) {
    SharedState.PlayerSide = 0;
    WhiteMoveCallback("Pe2e4");
    EXPECT_EQ(Shown(), std::u16string(u"e2-4") + u'\0');
    const std::vector<Action> plain = {{Click, 2, 5}, {Click, 0, -1}};
    EXPECT_EQ(Actions(), plain);

    Sink.Clear();
    SharedState.PlayerSide = 1;
    BlackMoveCallback("Pe7e5");
    const std::vector<Action> turned = {{Click, 2, 4}, {Click, 9, 10}};
    EXPECT_EQ(Actions(), turned);
}

TEST_F(MoveReplayTest, UpperCaseFilesAreNotFiles) {
    SharedState.PlayerSide = 0;
    WhiteMoveCallback("PE2-E4");
    const std::vector<Action> expected = {{Click, 2, -1}, {Click, 4, -1}};
    EXPECT_EQ(Actions(), expected);
    EXPECT_EQ(Shown(), u"E2-E4");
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

} // namespace
} // namespace quorvel::test
