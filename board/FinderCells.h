// The board finder's reading of a lattice's cells: which of a vote group's two colours each
// cell of a lattice of squares shows, read at its corners, where pieces leave a square's
// colour seen. A flat cell reads its corner pixels against the group's two colours; a
// textured cell is judged against its neighbours where four squares meet (the two of a
// diagonal alike, unlike the other two), then a cell no meeting judged against a judged
// neighbour across their common side, and last against the group's colours.
//
// Pure logic: nothing shared or kept between calls; any thread, on an image it alone reads.
#pragma once

#include "board/FinderRuns.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace quorvel::finder {

// A lattice of squares of one size, anchored at a measured boundary in each axis; cell
// (0, 0) is the one whose top-left corner is FirstColumn, FirstRow squares from it.
struct Lattice {
    double Square = 0;
    std::int32_t AnchorX = 0, AnchorY = 0;
    std::int32_t FirstColumn = 0, FirstRow = 0;
    std::int32_t Columns = 0, Rows = 0;

    double X(std::int32_t column) const { return AnchorX + (FirstColumn + column) * Square; }
    double Y(std::int32_t row) const { return AnchorY + (FirstRow + row) * Square; }
    std::int32_t EdgeX(std::int32_t column) const {
        return static_cast<std::int32_t>(std::lround(X(column)));
    }
    std::int32_t EdgeY(std::int32_t row) const {
        return static_cast<std::int32_t>(std::lround(Y(row)));
    }
};

// A flat lattice's cells on `img`, row by row: 1 when at least three of a cell's four
// corners show `bright`, 2 for `dim`, 0 otherwise.
std::vector<std::int32_t> FlatCells(const Pixels& img, std::uint32_t bright, std::uint32_t dim,
                                    const Lattice& lattice);

// A textured lattice's cells (the lattice in blocks, the samples read on `full`), row by
// row: 1 bright, 2 dim, 0 when no judgement holds. `tolerance` is the pass's colour
// tolerance, `bright` and `dim` the group's two colours.
std::vector<std::int32_t> TexturedCells(const Pixels& full, std::uint32_t bright, std::uint32_t dim,
                                        std::int32_t tolerance, const Lattice& lattice);

} // namespace quorvel::finder
