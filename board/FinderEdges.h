// The board finder's edge fitting: where a found board's outer edges lie, to the pixel, from
// its nine square boundaries along each axis. A flat board's boundaries are the most voted
// positions near where its lattice puts them; a textured board's are where the colour steps
// most between neighbouring pixels, measured on the full image. Either way the edges come
// from one weighted line fitted through the boundaries; a textured board's two outer edges,
// where both are seen alike near the line, are taken as seen (a picture's freehand
// boundaries tilt the line, its edges against the page do not).
//
// Pure logic: nothing shared or kept between calls; any thread, on an image it alone reads.
#pragma once

#include "board/FinderRuns.h"

#include <cstdint>
#include <vector>

namespace quorvel::finder {

// Where the boundaries of a grid axis really lie: for each of the nine lines expected
// near start + k * pitch, the most voted position within a quarter square; a line through
// them (least squares, weighted by votes) gives both outer edges. False when fewer than
// three lines were seen.
bool FitEdges(const std::vector<std::int32_t>& votes, double start, double pitch, std::int32_t& low,
              std::int32_t& high);

// A textured board's edges, from the block image's (x0..y1, in blocks) to pixels of the
// full image: each of the nine boundaries of an axis where the colour steps most
// between neighbouring pixels, summed along the board, within kEdgeReach of where the
// blocks put it (to a fraction of a pixel where a boundary is blended), then the line
// through them, as for a flat board. False when an axis shows fewer than three
// boundaries. `bright` and `dim` are the board's two colours, `topLeftBright` whether its
// top-left square shows the bright one.
bool MeasureTexturedEdges(const Pixels& full, std::uint32_t bright, std::uint32_t dim,
                          bool topLeftBright, std::int32_t& x0, std::int32_t& x1, std::int32_t& y0,
                          std::int32_t& y1);

// The same measure from edges already in pixels of `full` (x0..y1 in and out): a flat board
// whose fitted edges make its squares plainly not square (a picture nearly flat, its runs
// cut short by the grain) is measured again by its steps.
bool MeasureSteppedEdges(const Pixels& full, std::uint32_t bright, std::uint32_t dim,
                         bool topLeftBright, std::int32_t& x0, std::int32_t& x1, std::int32_t& y0,
                         std::int32_t& y1);

} // namespace quorvel::finder
