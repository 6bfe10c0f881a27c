/*
 * Merges the chosen parts of a placement into the shared record in one guarded write, then passes
 * the merged result to the watch and the caller.
 */
#include "board/PlaceBoard.h"

#include "board/BoardWatch.h"
#include "state/SharedState.h"

namespace quorvel {

BoardPlacement PlaceBoard(const BoardPlacement& placement, PlacementParts parts,
                          WatchNews news) noexcept {
    BoardPlacement written;
    WriteBoardRect([&] {
        SharedStateRecord& s = SharedState;
        // Rect (3) passes this test and the next, as 3 & 1 = 1 and 3 & 2 = 2.
        if (Includes(parts, PlacementParts::TopLeft)) {
            s.XMin = placement.XMin;
            s.YMin = placement.YMin;
        }
        if (Includes(parts, PlacementParts::BottomRight)) {
            s.XMax = placement.XMax;
            s.YMax = placement.YMax;
        }
        if (Includes(parts, PlacementParts::Colours)) {
            s.Color1 = placement.Color1;
            s.Color2 = placement.Color2;
        }
        // Read back under the guard, so parts not set carry the record's values, not the
        // argument's.
        written = BoardPlacement{s.XMin, s.YMin, s.XMax, s.YMax, s.Color1, s.Color2};
    });
    switch (news) {
    case WatchNews::Nothing:
        break;
    case WatchNews::SetByUser:
        BoardSetByUser();
        break;
    case WatchNews::SetAndSeen:
        // Old verdicts go first, so the new finding is not dropped with them.
        BoardSetByUser();
        BoardFoundAt(written);
        break;
    case WatchNews::SeenAgain:
        BoardFoundAt(written);
        break;
    }
    return written;
}

} // namespace quorvel
