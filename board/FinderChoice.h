// The board finder's choice: of every board the passes saw, each board once (two sightings of
// one board, by two vote groups or by both passes, count once), then the largest, or no answer
// when two share the largest size.
//
// Pure logic; any thread.
#pragma once

#include "board/BoardFinder.h"

#include <cstdint>
#include <vector>

namespace quorvel::finder {

// One board a pass saw; `Textured` when found in the block image.
struct Candidate {
    FoundBoardRect Rect;
    std::int32_t Score = 0;
    bool Textured = false;
};

// One board seen by two vote groups (colours or square sizes near a group's limit) or by
// both passes counts once: of two overlapping boards the one of flat squares stays (its
// edges and colours are exact), then the better matched one.
BoardLocation Choose(std::vector<Candidate>& candidates);

} // namespace quorvel::finder
