// PlaceBoard: the parts a write sets, read back whole, and what the board watch learns.
#include "board/BoardWatch.h"
#include "board/PlaceBoard.h"
#include "state/SharedState.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

namespace quorvel::test {
namespace {

class PlaceBoardTest : public SharedStateTest {};

const BoardPlacement kOld{100, 200, 900, 1000, 0x00EEEED2u, 0x00769656u};
const BoardPlacement kNew{10, 20, 650, 660, 0x00F0D9B5u, 0x00B58863u};

TEST_F(PlaceBoardTest, WritesThePartsGivenAndKeepsTheOthers) {
    struct Case {
        PlacementParts Parts;
        BoardPlacement Expected;
    };
    const Case cases[] = {
        {PlacementParts::TopLeft, {10, 20, 900, 1000, 0x00EEEED2u, 0x00769656u}},
        {PlacementParts::BottomRight, {100, 200, 650, 660, 0x00EEEED2u, 0x00769656u}},
        {PlacementParts::Rect, {10, 20, 650, 660, 0x00EEEED2u, 0x00769656u}},
        {PlacementParts::Colours, {100, 200, 900, 1000, 0x00F0D9B5u, 0x00B58863u}},
        {PlacementParts::All, kNew},
    };
    for (const Case& c : cases) {
        PlaceBoard(kOld, PlacementParts::All, WatchNews::Nothing);
        const BoardPlacement written = PlaceBoard(kNew, c.Parts, WatchNews::Nothing);
        EXPECT_EQ(written, c.Expected) << static_cast<int>(c.Parts);
        EXPECT_EQ(ReadBoardPlacement(), c.Expected) << static_cast<int>(c.Parts);
        EXPECT_EQ(SharedState.XMin, c.Expected.XMin);
        EXPECT_EQ(SharedState.Color2, std::uint32_t{c.Expected.Color2});
    }
}

TEST_F(PlaceBoardTest, TheWatchLearnsWhatTheChangeMeans) {
    struct Case {
        WatchNews News;
        bool KeptMoveStays; // the user's own setting drops a move kept for the old board
        bool TrustedThere;  // the board counts as seen at the new placement
    };
    const Case cases[] = {
        {WatchNews::Nothing, true, false},
        {WatchNews::SetByUser, false, false},
        {WatchNews::SetAndSeen, false, true},
        {WatchNews::SeenAgain, true, true},
    };
    const WatchClock::time_point start{};
    BoardPresence gone;
    gone.Known = true;
    for (const Case& c : cases) {
        ResetBoardWatch();
        PlaceBoard(kOld, PlacementParts::All, WatchNews::Nothing);
        BoardFoundAt(kOld);
        KeepMove(KeptMove{"Pe2-e4", false, true, start});
        const BoardPlacement written = PlaceBoard(kNew, PlacementParts::All, c.News);
        EXPECT_EQ(TakeKeptMove().has_value(), c.KeptMoveStays) << static_cast<int>(c.News);
        // A trusted board that the worker reads nowhere for a second is lost; one the watch
        // has no verdict on is not.
        NoteBoardSeen(written, gone, start);
        NoteBoardSeen(written, gone, start + kBoardGoneAfter);
        EXPECT_EQ(BoardLost(), c.TrustedThere) << static_cast<int>(c.News);
    }
}

} // namespace
} // namespace quorvel::test
