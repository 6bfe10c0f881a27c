// The main dialog's side of the board's placement: the one write from the dialog and the one
// mirror of SharedState's placement into the dialog's boxes.
#include "ui/PellwickDlg.h"

namespace quorvel {

BoardPlacement CPellwickDlg::SetBoardPlacement(const BoardPlacement& placement,
                                               PlacementParts parts, WatchNews news) {
    const BoardPlacement written = PlaceBoard(placement, parts, news);
    ShowPlacement(written, parts);
    return written;
}

void CPellwickDlg::ShowPlacement(const BoardPlacement& placement, PlacementParts parts) {
    if (Includes(parts, PlacementParts::TopLeft)) {
        DlgXMin = placement.XMin;
        DlgYMin = placement.YMin;
    }
    if (Includes(parts, PlacementParts::BottomRight)) {
        DlgXMax = placement.XMax;
        DlgYMax = placement.YMax;
    }
    if (Includes(parts, PlacementParts::Colours)) {
        DlgColor1 = placement.Color1;
        DlgColor2 = placement.Color2;
    }
}

} // namespace quorvel
