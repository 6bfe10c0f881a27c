#include "board/FinderCells.h"

#include "common/Colour.h"

#include <algorithm>
#include <array>

namespace quorvel::finder {

namespace {

// A corner sample that does not lie on the image (no pixel reads as this: its top byte).
constexpr std::uint32_t kNoSample = 0xFF000000u;
// Where four textured squares meet, the two diagonals differ by at least this much
// (DistanceL1 of the corner samples), and by at least this share of the group's two
// colours' difference.
constexpr std::int32_t kLeastCornerContrast = 24;
constexpr std::int32_t kCornerContrastShare = 4;

// The verdict of a cell's four corner samples, each `sample` pixels square and inset from
// the cell's edges by an eighth of its size (at least `sample`): 1 when three or more
// read bright, 2 when three or more read dim, 0 otherwise. `read(x, y)` reads the sample
// whose top-left pixel is (x, y): 1 bright, 2 dim, 0 neither or off the image.
template <class Read>
std::int32_t CornerVerdict(std::int32_t x0, std::int32_t x1, std::int32_t y0, std::int32_t y1,
                           std::int32_t sample, const Read& read) {
    const std::int32_t size = std::min(x1 - x0, y1 - y0);
    const std::int32_t inset = std::max(sample, size / 8);
    const std::int32_t xs[2] = {x0 + inset, x1 - sample - inset};
    const std::int32_t ys[2] = {y0 + inset, y1 - sample - inset};
    std::int32_t bright = 0;
    std::int32_t dim = 0;
    for (std::int32_t y : ys) {
        for (std::int32_t x : xs) {
            const std::int32_t seen = read(x, y);
            bright += seen == 1 ? 1 : 0;
            dim += seen == 2 ? 1 : 0;
        }
    }
    if (bright >= 3)
        return 1;
    if (dim >= 3)
        return 2;
    return 0;
}

// 1 when at least three of a cell's four corners show the group's bright colour, 2 for
// its dim one, 0 otherwise.
std::int32_t CellColour(const Pixels& img, std::uint32_t bright, std::uint32_t dim, std::int32_t x0,
                        std::int32_t x1, std::int32_t y0, std::int32_t y1) {
    return CornerVerdict(x0, x1, y0, y1, 1, [&](std::int32_t x, std::int32_t y) {
        if (x < 0 || y < 0 || x >= img.Width || y >= img.Height)
            return 0;
        const std::uint32_t c = img.At(x, y);
        if (Near(c, bright, 2 * kRunTolerance))
            return 1;
        return Near(c, dim, 2 * kRunTolerance) ? 2 : 0;
    });
}

// One textured lattice's reading: the full image its samples come from, the group's two
// colours and the pass's tolerance, held while its cells are judged.
class TexturedReader {
  public:
    TexturedReader(const Pixels& full, std::uint32_t bright, std::uint32_t dim,
                   std::int32_t tolerance)
        : Full(full), Bright(bright), Dim(dim), Tolerance(tolerance) {}

    // A textured lattice's cells, each judged against its neighbours rather than against
    // the group's two colours: a picture's sheen or grain moves both square colours across
    // the board (a light square's corner in a dark corner of the picture can be darker than
    // the dark squares' median), but where four squares meet, the two on one diagonal still
    // look alike: each differs from its two neighbours across a boundary more than twice as
    // much as the two of a diagonal differ from each other. Each inner
    // corner of the lattice where that holds tells which diagonal is the brighter one (along
    // the step from the group's dim colour to its bright one); a cell takes the verdict its
    // corners give, 1 bright or 2 dim, and 0 when they give none or disagree. Corners where
    // a piece, the page or a blended boundary sits in one of the four give no verdict.
    std::vector<std::int32_t> Cells(const Lattice& lattice) const {
        const auto columns = static_cast<std::size_t>(lattice.Columns);
        const auto rows = static_cast<std::size_t>(lattice.Rows);
        // Each cell's four corner samples (top-left, top-right, bottom-left, bottom-right),
        // in pixels of the full image; kNoSample off the image.
        std::vector<std::array<std::uint32_t, 4>> corners(columns * rows);
        for (std::int32_t r = 0; r < lattice.Rows; ++r)
            for (std::int32_t c = 0; c < lattice.Columns; ++c)
                corners[static_cast<std::size_t>(r) * columns + c] =
                    CornerSamples(lattice.EdgeX(c) * kBlock, lattice.EdgeX(c + 1) * kBlock,
                                  lattice.EdgeY(r) * kBlock, lattice.EdgeY(r + 1) * kBlock);
        std::int32_t d[3];
        for (int k = 0; k < 3; ++k)
            d[k] = static_cast<std::int32_t>((Bright >> (8 * k)) & 0xFFu) -
                   static_cast<std::int32_t>((Dim >> (8 * k)) & 0xFFu);
        // The contrast a meeting of squares must show at least: a good part of the group's
        // two colours' difference, and clearly more than grain.
        const std::int32_t least =
            std::max(kLeastCornerContrast, DistanceL1(Bright, Dim) / kCornerContrastShare);
        std::vector<std::int32_t> bright(columns * rows, 0);
        std::vector<std::int32_t> dim(columns * rows, 0);
        for (std::int32_t j = 1; j < lattice.Rows; ++j) {
            for (std::int32_t i = 1; i < lattice.Columns; ++i) {
                const std::size_t tl = static_cast<std::size_t>(j - 1) * columns + (i - 1);
                const std::size_t tr = tl + 1;
                const std::size_t bl = tl + columns;
                const std::size_t br = bl + 1;
                const std::uint32_t a = corners[tl][3], b = corners[tr][2];
                const std::uint32_t c = corners[bl][1], e = corners[br][0];
                if (a == kNoSample || b == kNoSample || c == kNoSample || e == kNoSample)
                    continue;
                const std::int32_t across = std::min(
                    {DistanceL1(a, b), DistanceL1(a, c), DistanceL1(e, b), DistanceL1(e, c)});
                const std::int32_t along = std::max(DistanceL1(a, e), DistanceL1(b, c));
                if (across < least || across <= 2 * along)
                    continue;
                // Which diagonal lies further along the step from dim to bright.
                std::int32_t lead = 0;
                for (int k = 0; k < 3; ++k) {
                    const auto ch = [k](std::uint32_t v) {
                        return static_cast<std::int32_t>((v >> (8 * k)) & 0xFFu);
                    };
                    lead += (ch(a) + ch(e) - ch(b) - ch(c)) * d[k];
                }
                if (lead == 0)
                    continue;
                std::vector<std::int32_t>& first = lead > 0 ? bright : dim;
                std::vector<std::int32_t>& second = lead > 0 ? dim : bright;
                ++first[tl];
                ++first[br];
                ++second[tr];
                ++second[bl];
            }
        }
        std::vector<std::int32_t> cells(columns * rows, 0);
        std::vector<bool> judged(columns * rows, false);
        for (std::size_t k = 0; k < cells.size(); ++k) {
            judged[k] = bright[k] > 0 || dim[k] > 0;
            if (judged[k])
                cells[k] = dim[k] == 0 ? 1 : (bright[k] == 0 ? 2 : 0);
        }
        // A cell no meeting judged (a rank along the board's edge, whose inner corners the
        // pieces cover, while its outer ones meet the page) is judged against a judged
        // neighbour across their common side instead: the two pairs of corner samples there,
        // each side's close to the other's, must show the step the neighbour's colour wants
        // (one pair at least, none the other way), and the cell's samples there lie nearer the
        // group's colour it is judged to have. Spread along the rank from cell to cell.
        for (bool changed = true; changed;) {
            changed = false;
            for (std::int32_t r = 0; r < lattice.Rows; ++r) {
                for (std::int32_t col = 0; col < lattice.Columns; ++col) {
                    const std::size_t k = static_cast<std::size_t>(r) * columns + col;
                    if (judged[k])
                        continue;
                    const std::int32_t verdict =
                        NeighboursVerdict(lattice, cells, corners, k, d, least);
                    if (verdict != 0) {
                        cells[k] = verdict;
                        judged[k] = true;
                        changed = true;
                    }
                }
            }
        }
        for (std::size_t k = 0; k < cells.size(); ++k)
            if (!judged[k])
                cells[k] = FixedColourVerdict(corners[k]);
        return cells;
    }

  private:
    // The verdict the judged neighbours of cell k give it across their common sides (0: none,
    // or they disagree, or a sample that steps as wanted is no square of that colour). `d`: the
    // step from the group's dim colour to its bright one.
    std::int32_t NeighboursVerdict(const Lattice& lattice, const std::vector<std::int32_t>& cells,
                                   const std::vector<std::array<std::uint32_t, 4>>& corners,
                                   std::size_t k, const std::int32_t (&d)[3],
                                   std::int32_t least) const {
        const auto columns = static_cast<std::size_t>(lattice.Columns);
        const auto col = static_cast<std::int32_t>(k % columns);
        const auto row = static_cast<std::int32_t>(k / columns);
        // Per side: the neighbour's offset and the two pairs (this cell's corner, the
        // neighbour's corner) that face each other across it.
        struct Side {
            std::int32_t Dc, Dr;
            int Mine[2], Theirs[2];
        };
        static constexpr Side kSides[4] = {{1, 0, {1, 3}, {0, 2}},
                                           {-1, 0, {0, 2}, {1, 3}},
                                           {0, 1, {2, 3}, {0, 1}},
                                           {0, -1, {0, 1}, {2, 3}}};
        std::int32_t verdict = 0;
        std::int32_t agree = 0;
        for (const Side& side : kSides) {
            const std::int32_t c = col + side.Dc;
            const std::int32_t r = row + side.Dr;
            if (c < 0 || r < 0 || c >= lattice.Columns || r >= lattice.Rows)
                continue;
            const std::size_t n = static_cast<std::size_t>(r) * columns + c;
            if (cells[n] == 0)
                continue;
            const std::int32_t want = 3 - cells[n];
            if (verdict != 0 && verdict != want)
                return 0;
            verdict = want;
            for (int pair = 0; pair < 2; ++pair) {
                const std::uint32_t mine = corners[k][static_cast<std::size_t>(side.Mine[pair])];
                const std::uint32_t theirs =
                    corners[n][static_cast<std::size_t>(side.Theirs[pair])];
                if (mine == kNoSample || theirs == kNoSample || DistanceL1(mine, theirs) < least)
                    continue;
                std::int32_t lead = 0;
                for (int ch = 0; ch < 3; ++ch)
                    lead += (static_cast<std::int32_t>((mine >> (8 * ch)) & 0xFFu) -
                             static_cast<std::int32_t>((theirs >> (8 * ch)) & 0xFFu)) *
                            d[ch];
                // A sample of neither square colour, even loosely, is a piece or the page
                // beside the board: that pair tells nothing.
                const auto square = [&](std::uint32_t v) {
                    return Near(v, Bright, 2 * Tolerance) || Near(v, Dim, 2 * Tolerance);
                };
                if (!square(mine) || !square(theirs))
                    continue;
                const std::uint32_t own = want == 1 ? Bright : Dim;
                const std::uint32_t other = want == 1 ? Dim : Bright;
                if ((lead > 0) != (want == 1) || DistanceL1(mine, own) >= DistanceL1(mine, other))
                    return 0;
                ++agree;
            }
        }
        return agree > 0 ? verdict : 0;
    }

    // A cell no meeting of four squares judged (a rank of pieces along the board's edge):
    // 1 when three or more of its corner samples lie near the group's bright colour (and
    // nearer it than the dim one), 2 for the dim one, 0 otherwise.
    std::int32_t FixedColourVerdict(const std::array<std::uint32_t, 4>& samples) const {
        std::int32_t bright = 0;
        std::int32_t dim = 0;
        for (const std::uint32_t c : samples) {
            if (c == kNoSample)
                continue;
            const bool nearBright = Near(c, Bright, Tolerance);
            const bool nearDim = Near(c, Dim, Tolerance);
            if (nearBright && (!nearDim || DistanceL1(c, Bright) <= DistanceL1(c, Dim)))
                ++bright;
            else if (nearDim)
                ++dim;
        }
        return bright >= 3 ? 1 : (dim >= 3 ? 2 : 0);
    }

    // A cell's four corner samples (x0..y1 in pixels of the full image, where corners lie
    // as close to the edges as on a flat board; the blocks are coarser than a small
    // square's margin around its piece): the mean of a few pixels square at each, inset as
    // CornerVerdict insets them; kNoSample where one does not lie wholly on the image.
    std::array<std::uint32_t, 4> CornerSamples(std::int32_t x0, std::int32_t x1, std::int32_t y0,
                                               std::int32_t y1) const {
        const std::int32_t size = std::min(x1 - x0, y1 - y0);
        const std::int32_t sample = std::clamp(size / 16, 2, 4);
        const std::int32_t inset = std::max(sample, size / 8);
        const std::int32_t xs[2] = {x0 + inset, x1 - sample - inset};
        const std::int32_t ys[2] = {y0 + inset, y1 - sample - inset};
        std::array<std::uint32_t, 4> out{};
        for (int k = 0; k < 4; ++k) {
            const std::int32_t x = xs[k % 2];
            const std::int32_t y = ys[k / 2];
            if (x < 0 || y < 0 || x + sample > Full.Width || y + sample > Full.Height) {
                out[static_cast<std::size_t>(k)] = kNoSample;
                continue;
            }
            std::uint32_t sum[3] = {0, 0, 0};
            for (std::int32_t dy = 0; dy < sample; ++dy)
                for (std::int32_t dx = 0; dx < sample; ++dx) {
                    const std::uint32_t p = Full.At(x + dx, y + dy);
                    for (int ch = 0; ch < 3; ++ch)
                        sum[ch] += (p >> (8 * ch)) & 0xFFu;
                }
            const auto n = static_cast<std::uint32_t>(sample * sample);
            std::uint32_t c = 0;
            for (int ch = 0; ch < 3; ++ch)
                c |= ((sum[ch] + n / 2) / n) << (8 * ch);
            out[static_cast<std::size_t>(k)] = c;
        }
        return out;
    }

    const Pixels& Full;
    std::uint32_t Bright, Dim;
    std::int32_t Tolerance;
};

} // namespace

std::vector<std::int32_t> FlatCells(const Pixels& img, std::uint32_t bright, std::uint32_t dim,
                                    const Lattice& lattice) {
    std::vector<std::int32_t> cells(static_cast<std::size_t>(lattice.Columns) * lattice.Rows);
    for (std::int32_t r = 0; r < lattice.Rows; ++r)
        for (std::int32_t c = 0; c < lattice.Columns; ++c)
            cells[static_cast<std::size_t>(r) * lattice.Columns + c] =
                CellColour(img, bright, dim, lattice.EdgeX(c), lattice.EdgeX(c + 1),
                           lattice.EdgeY(r), lattice.EdgeY(r + 1));
    return cells;
}

std::vector<std::int32_t> TexturedCells(const Pixels& full, std::uint32_t bright, std::uint32_t dim,
                                        std::int32_t tolerance, const Lattice& lattice) {
    return TexturedReader(full, bright, dim, tolerance).Cells(lattice);
}

} // namespace quorvel::finder
