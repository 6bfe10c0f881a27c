#include "board/FinderLattice.h"

#include "board/BoardRefine.h"
#include "board/FinderEdges.h"
#include "common/Colour.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace quorvel::finder {

namespace {

// Boards looked for per vote group (two boards of one theme and size are ambiguous).
constexpr std::int32_t kMaxBoardsPerGroup = 4;
// A corner sample that does not lie on the image (no pixel reads as this: its top byte).
constexpr std::uint32_t kNoSample = 0xFF000000u;
// Where four textured squares meet, the two diagonals differ by at least this much
// (DistanceL1 of the corner samples), and by at least this share of the group's two
// colours' difference.
constexpr std::int32_t kLeastCornerContrast = 24;
constexpr std::int32_t kCornerContrastShare = 4;

struct Group {
    std::uint32_t Bright = 0, Dim = 0;
    double Pitch = 0;
    std::vector<std::size_t> Chains;
};

// The plain colour of a set of square samples: the consensus of the samples, then the most
// frequent exact colour among those that agree with it (so that a few blended pixels
// near it do not pull the answer off the true colour).
bool PlainColour(const std::vector<std::uint32_t>& samples, std::uint32_t& colour) {
    std::uint32_t consensus = 0;
    if (!detail::ConsensusColour(samples, consensus))
        return false;
    std::vector<std::uint32_t> sorted(samples);
    std::sort(sorted.begin(), sorted.end());
    std::size_t best = 0;
    for (std::size_t i = 0; i < sorted.size();) {
        std::size_t j = i;
        while (j < sorted.size() && sorted[j] == sorted[i])
            ++j;
        if (j - i > best && Near(sorted[i], consensus, kColourMatchTolerance)) {
            best = j - i;
            colour = sorted[i];
        }
        i = j;
    }
    return best > 0;
}

class Finder {
  public:
    // Searches `view` with `tuning`. A textured pass searches the block image of `full`
    // and measures the boards it sees on `full` itself.
    Finder(const ImageView& view, const Tuning& tuning, const ImageView& full)
        : Img{view.Bits, view.Stride, view.Width, view.Height},
          Tune(tuning), Full{full.Bits, full.Stride, full.Width, full.Height} {}

    // Adds the boards seen to `candidates`; chains inside a board already there (found by
    // the flat pass) are not looked at again.
    void Search(std::vector<Candidate>& candidates) {
        if (Img.Bits == nullptr || Img.Width < 8 * Tune.MinSquare ||
            Img.Height < 8 * Tune.MinSquare)
            return;
        Known = candidates;
        ScanRows();
        GroupChains();
        for (Group& g : Groups)
            SearchGroup(g);
        candidates.insert(candidates.end(), Candidates.begin(), Candidates.end());
    }

  private:
    void ScanRows() {
        std::vector<Run> runs;
        for (std::int32_t y = 0; y < Img.Height; ++y) {
            CutRuns(Tune, Img.Bits + static_cast<std::ptrdiff_t>(y) * Img.Stride, 4, Img.Width,
                    runs);
            if (runs.size() >= 3)
                LineChains(runs, y, 0, Tune.Tolerance, Rows, RowBoundaries);
        }
        if (Known.empty())
            return;
        constexpr std::int32_t scale = kBlock;
        const auto known = [&](const Chain& c) {
            for (const Candidate& k : Known)
                if (c.Line * scale >= k.Rect.Y - scale && c.Line * scale < k.Rect.Y + k.Rect.H &&
                    c.First * scale >= k.Rect.X - scale &&
                    c.Last * scale <= k.Rect.X + k.Rect.W + scale)
                    return true;
            return false;
        };
        for (Chain& c : Rows)
            c.Used = c.Used || known(c);
    }

    void GroupChains() {
        for (std::size_t i = 0; i < Rows.size(); ++i) {
            const Chain& c = Rows[i];
            if (c.Used)
                continue;
            Group* home = nullptr;
            for (Group& g : Groups) {
                if (SameGroup(c, g.Bright, g.Dim, g.Pitch, Tune.Tolerance)) {
                    home = &g;
                    break;
                }
            }
            if (home == nullptr) {
                Groups.push_back(Group{c.Bright, c.Dim, c.Pitch, {}});
                home = &Groups.back();
            }
            home->Chains.push_back(i);
        }
        // A textured group's colours are its chains' median ones: the first chain may lie
        // on a row of blocks that straddles two ranks and show a blend.
        if (Tune.Textured)
            for (Group& g : Groups)
                MedianColours(g);
    }

    void MedianColours(Group& g) const {
        std::vector<std::uint8_t> channel(g.Chains.size());
        std::uint32_t bright = 0;
        std::uint32_t dim = 0;
        for (const int shift : {0, 8, 16}) {
            for (const bool ofBright : {true, false}) {
                for (std::size_t k = 0; k < g.Chains.size(); ++k) {
                    const Chain& c = Rows[g.Chains[k]];
                    channel[k] =
                        static_cast<std::uint8_t>(((ofBright ? c.Bright : c.Dim) >> shift) & 0xFFu);
                }
                const auto middle =
                    channel.begin() + static_cast<std::ptrdiff_t>(channel.size() / 2);
                std::nth_element(channel.begin(), middle, channel.end());
                (ofBright ? bright : dim) |= std::uint32_t{*middle} << shift;
            }
        }
        g.Bright = bright;
        g.Dim = dim;
    }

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

    // The best 8 x 8 window of a lattice's cells (1: the group's bright colour, 2: its dim
    // one, 0: neither).
    struct Window {
        std::int32_t Column = 0, Row = 0;
        std::int32_t TopLeft = 1; // the colour of its top-left cell
        std::int32_t Match = 0;   // cells of the colour they should have
        std::int32_t Wrong = 0;   // cells of the other colour
        bool IsBoard = false;
    };

    // 1 when at least three of a cell's four corners show the group's bright colour, 2 for
    // its dim one, 0 otherwise.
    std::int32_t CellColour(const Group& g, std::int32_t x0, std::int32_t x1, std::int32_t y0,
                            std::int32_t y1) const {
        return CornerVerdict(x0, x1, y0, y1, 1, [&](std::int32_t x, std::int32_t y) {
            if (x < 0 || y < 0 || x >= Img.Width || y >= Img.Height)
                return 0;
            const std::uint32_t c = Img.At(x, y);
            if (Near(c, g.Bright, 2 * kRunTolerance))
                return 1;
            return Near(c, g.Dim, 2 * kRunTolerance) ? 2 : 0;
        });
    }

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
    std::vector<std::int32_t> TexturedCells(const Group& g, const Lattice& lattice) const {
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
            d[k] = static_cast<std::int32_t>((g.Bright >> (8 * k)) & 0xFFu) -
                   static_cast<std::int32_t>((g.Dim >> (8 * k)) & 0xFFu);
        // The contrast a meeting of squares must show at least: a good part of the group's
        // two colours' difference, and clearly more than grain.
        const std::int32_t least =
            std::max(kLeastCornerContrast, DistanceL1(g.Bright, g.Dim) / kCornerContrastShare);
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
                        NeighboursVerdict(g, lattice, cells, corners, k, d, least);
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
                cells[k] = FixedColourVerdict(g, corners[k]);
        return cells;
    }

    // The verdict the judged neighbours of cell k give it across their common sides (0: none,
    // or they disagree, or a sample that steps as wanted is no square of that colour). `d`: the
    // step from the group's dim colour to its bright one.
    std::int32_t NeighboursVerdict(const Group& g, const Lattice& lattice,
                                   const std::vector<std::int32_t>& cells,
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
                    return Near(v, g.Bright, 2 * Tune.Tolerance) ||
                           Near(v, g.Dim, 2 * Tune.Tolerance);
                };
                if (!square(mine) || !square(theirs))
                    continue;
                const std::uint32_t own = want == 1 ? g.Bright : g.Dim;
                const std::uint32_t other = want == 1 ? g.Dim : g.Bright;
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
    std::int32_t FixedColourVerdict(const Group& g,
                                    const std::array<std::uint32_t, 4>& samples) const {
        std::int32_t bright = 0;
        std::int32_t dim = 0;
        for (const std::uint32_t c : samples) {
            if (c == kNoSample)
                continue;
            const bool nearBright = Near(c, g.Bright, Tune.Tolerance);
            const bool nearDim = Near(c, g.Dim, Tune.Tolerance);
            if (nearBright && (!nearDim || DistanceL1(c, g.Bright) <= DistanceL1(c, g.Dim)))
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

    // The verdict of a cell's four corner samples, each `sample` pixels square and inset from
    // the cell's edges by an eighth of its size (at least `sample`): 1 when three or more
    // read bright, 2 when three or more read dim, 0 otherwise. `read(x, y)` reads the sample
    // whose top-left pixel is (x, y): 1 bright, 2 dim, 0 neither or off the image.
    template <class Read>
    static std::int32_t CornerVerdict(std::int32_t x0, std::int32_t x1, std::int32_t y0,
                                      std::int32_t y1, std::int32_t sample, const Read& read) {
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

    static Window BestWindow(const std::vector<std::int32_t>& cells, std::int32_t columns,
                             std::int32_t rows) {
        auto cell = [&](std::int32_t c, std::int32_t r) {
            return c < 0 || r < 0 || c >= columns || r >= rows
                       ? 0
                       : cells[static_cast<std::size_t>(r) * columns + c];
        };
        Window best;
        std::int32_t bestScore = -1000;
        for (std::int32_t r0 = 0; r0 + 8 <= rows; ++r0) {
            for (std::int32_t c0 = 0; c0 + 8 <= columns; ++c0) {
                for (std::int32_t topLeft = 1; topLeft <= 2; ++topLeft) {
                    std::int32_t match = 0;
                    std::int32_t wrong = 0;
                    for (std::int32_t r = 0; r < 8; ++r) {
                        for (std::int32_t c = 0; c < 8; ++c) {
                            const std::int32_t want = (r + c) % 2 == 0 ? topLeft : 3 - topLeft;
                            const std::int32_t seen = cell(c0 + c, r0 + r);
                            match += seen == want ? 1 : 0;
                            wrong += seen != 0 && seen != want ? 1 : 0;
                        }
                    }
                    const std::int32_t score = match - 4 * wrong;
                    if (score > bestScore) {
                        bestScore = score;
                        best.Column = c0;
                        best.Row = r0;
                        best.TopLeft = topLeft;
                        best.Match = match;
                        best.Wrong = wrong;
                    }
                }
            }
        }
        // The colour a cell of the window's pattern, continued beyond it, should have.
        auto want = [&](std::int32_t c, std::int32_t r) {
            return ((c - best.Column) + (r - best.Row) + 64) % 2 == 0 ? best.TopLeft
                                                                      : 3 - best.TopLeft;
        };
        // Every rank and file shows its colours too (seven columns of a pattern beside
        // something else are no board).
        std::int32_t weakestLine = 8;
        for (std::int32_t k = 0; k < 8; ++k) {
            std::int32_t inRow = 0;
            std::int32_t inColumn = 0;
            for (std::int32_t j = 0; j < 8; ++j) {
                const std::int32_t c = best.Column + j;
                const std::int32_t r = best.Row + k;
                inRow += cell(c, r) == want(c, r) ? 1 : 0;
                inColumn +=
                    cell(best.Column + k, best.Row + j) == want(best.Column + k, best.Row + j) ? 1
                                                                                               : 0;
            }
            weakestLine = std::min({weakestLine, inRow, inColumn});
        }
        // The pattern stops at the window: a ninth rank or file that goes on alternating
        // means a larger checkered area (a draughts board, a texture), not a chess board.
        auto continues = [&](std::int32_t c0, std::int32_t r0, std::int32_t dc, std::int32_t dr) {
            std::int32_t same = 0;
            for (std::int32_t k = 0; k < 8; ++k)
                same += cell(c0 + dc * k, r0 + dr * k) == want(c0 + dc * k, r0 + dr * k) ? 1 : 0;
            return same >= 6;
        };
        const bool bounded = !continues(best.Column - 1, best.Row, 0, 1) &&
                             !continues(best.Column + 8, best.Row, 0, 1) &&
                             !continues(best.Column, best.Row - 1, 1, 0) &&
                             !continues(best.Column, best.Row + 8, 1, 0);
        // Most squares show their colour at the corners, hardly any shows the other one.
        best.IsBoard = best.Match >= 40 && best.Wrong <= 3 && weakestLine >= 3 && bounded;
        return best;
    }

    // Adds to `votes` (one entry per image row and one more) the boundaries that column
    // scans at the given fractions of each lattice column in [from, to) see between rows
    // top and bottom, in chains of the group's colours and square size. Four scans per
    // column, clear of the middle where pieces stand.
    void VoteColumns(const Group& g, const Lattice& lattice, std::int32_t from, std::int32_t to,
                     std::int32_t top, std::int32_t bottom, std::vector<std::int32_t>& votes) {
        static constexpr double kScanAt[4] = {0.1, 0.3, 0.7, 0.9};
        for (std::int32_t column = from; column < to; ++column) {
            for (double f : kScanAt) {
                const auto x = static_cast<std::int32_t>(lattice.X(column) + f * lattice.Square);
                if (x < 0 || x >= Img.Width)
                    continue;
                ColumnChains.clear();
                ColumnBoundaries.clear();
                CutRuns(Tune,
                        Img.Bits + static_cast<std::ptrdiff_t>(top) * Img.Stride +
                            static_cast<std::ptrdiff_t>(x) * 4,
                        Img.Stride, bottom - top, ScanRuns);
                LineChains(ScanRuns, x, top, Tune.Tolerance, ColumnChains, ColumnBoundaries);
                for (const Chain& c : ColumnChains) {
                    if (!SameGroup(c, g.Bright, g.Dim, lattice.Square, Tune.Tolerance))
                        continue;
                    for (std::int32_t k = 0; k <= c.Count; ++k)
                        ++votes[static_cast<std::size_t>(ColumnBoundaries[c.Boundaries + k])];
                }
            }
        }
    }

    void SearchGroup(const Group& g) {
        for (std::int32_t round = 0; round < kMaxBoardsPerGroup; ++round) {
            if (!SearchOnce(g))
                return;
        }
    }

    // Looks for one board among the group's chains not used yet, and marks the chains it
    // looked at as used. False when there was nothing left to look at.
    bool SearchOnce(const Group& g) {
        std::int64_t runs = 0;
        std::int64_t lines = 0;
        std::int64_t steps = 0;
        double pitchSum = 0;
        std::int32_t xLow = Img.Width, xHigh = 0, yLow = Img.Height, yHigh = 0;
        for (std::size_t i : g.Chains) {
            const Chain& c = Rows[i];
            if (c.Used)
                continue;
            runs += c.Count;
            ++lines;
            steps += c.Count - 1;
            pitchSum += c.Pitch * (c.Count - 1);
            xLow = std::min(xLow, c.First);
            xHigh = std::max(xHigh, c.Last);
            yLow = std::min(yLow, c.Line);
            yHigh = std::max(yHigh, c.Line + 1);
        }
        // A board shows at least a few rows of three squares free of pieces; in blocks,
        // at least eight such rows (fewer, on a page, are spread out and cost a search of
        // a lattice the size of the screen).
        if (runs < 12 || (Tune.Textured && lines < 8))
            return false;
        Lattice lattice;
        lattice.Square = pitchSum / static_cast<double>(steps);
        if (lattice.Square < Tune.MinSquare)
            return false;

        // The horizontal grid: anchored at the boundary most rows show.
        std::vector<std::int32_t> columnVotes(static_cast<std::size_t>(Img.Width) + 1, 0);
        for (std::size_t i : g.Chains) {
            const Chain& c = Rows[i];
            if (!c.Used)
                for (std::int32_t k = 0; k <= c.Count; ++k)
                    ++columnVotes[static_cast<std::size_t>(RowBoundaries[c.Boundaries + k])];
        }
        lattice.AnchorX = static_cast<std::int32_t>(
            std::max_element(columnVotes.begin(), columnVotes.end()) - columnVotes.begin());
        // The grid's columns across the chains, with a square to spare on each side.
        lattice.FirstColumn =
            static_cast<std::int32_t>(std::floor((xLow - lattice.AnchorX) / lattice.Square)) - 1;
        lattice.Columns =
            static_cast<std::int32_t>(std::ceil((xHigh - lattice.AnchorX) / lattice.Square)) + 1 -
            lattice.FirstColumn;

        // The vertical grid, from column scans inside the grid's columns.
        const auto spare = static_cast<std::int32_t>(lattice.Square);
        const std::int32_t scanTop = std::max(0, yLow - spare);
        const std::int32_t scanBottom = std::min(Img.Height, yHigh + spare);
        std::vector<std::int32_t> rowVotes(static_cast<std::size_t>(Img.Height) + 1, 0);
        VoteColumns(g, lattice, 0, lattice.Columns, scanTop, scanBottom, rowVotes);
        const auto anchorRow = std::max_element(rowVotes.begin(), rowVotes.end());
        if (*anchorRow == 0)
            return false;
        lattice.AnchorY = static_cast<std::int32_t>(anchorRow - rowVotes.begin());
        lattice.FirstRow =
            static_cast<std::int32_t>(std::floor((scanTop - lattice.AnchorY) / lattice.Square)) - 1;
        lattice.Rows =
            static_cast<std::int32_t>(std::ceil((scanBottom - lattice.AnchorY) / lattice.Square)) +
            1 - lattice.FirstRow;
        if (lattice.Columns < 8 || lattice.Rows < 8)
            return false;

        // The cells and the best 8 x 8 window of alternating colours.
        std::vector<std::int32_t> cells;
        if (Tune.Textured) {
            cells = TexturedCells(g, lattice);
        } else {
            cells.resize(static_cast<std::size_t>(lattice.Columns) * lattice.Rows);
            for (std::int32_t r = 0; r < lattice.Rows; ++r)
                for (std::int32_t c = 0; c < lattice.Columns; ++c)
                    cells[static_cast<std::size_t>(r) * lattice.Columns + c] =
                        CellColour(g, lattice.EdgeX(c), lattice.EdgeX(c + 1), lattice.EdgeY(r),
                                   lattice.EdgeY(r + 1));
        }
        const Window window = BestWindow(cells, lattice.Columns, lattice.Rows);

        // Whatever the window is, its chains are spent: the next round looks elsewhere.
        const std::int32_t left = lattice.EdgeX(window.Column);
        const std::int32_t right = lattice.EdgeX(window.Column + 8);
        const std::int32_t top = lattice.EdgeY(window.Row);
        const std::int32_t bottom = lattice.EdgeY(window.Row + 8);
        auto inside = [&](const Chain& c) {
            return c.Line >= top && c.Line < bottom && c.First < right && c.Last > left;
        };
        std::vector<std::int32_t> xVotes(columnVotes.size(), 0);
        std::int32_t spent = 0;
        for (std::size_t i : g.Chains) {
            Chain& c = Rows[i];
            if (!inside(c))
                continue;
            for (std::int32_t k = 0; k <= c.Count; ++k)
                ++xVotes[static_cast<std::size_t>(RowBoundaries[c.Boundaries + k])];
            if (!c.Used) {
                c.Used = true;
                ++spent;
            }
        }
        if (!window.IsBoard)
            return spent > 0;

        // Exact edges from the boundaries seen inside the window.
        std::vector<std::int32_t> yVotes(rowVotes.size(), 0);
        VoteColumns(g, lattice, window.Column, window.Column + 8, scanTop, scanBottom, yVotes);
        std::int32_t x0 = 0, x1 = 0, y0 = 0, y1 = 0;
        if (!FitEdges(xVotes, lattice.X(window.Column), lattice.Square, x0, x1) ||
            !FitEdges(yVotes, lattice.Y(window.Row), lattice.Square, y0, y1))
            return true;
        if (Tune.Textured &&
            !MeasureTexturedEdges(Full, g.Bright, g.Dim, window.TopLeft == 1, x0, x1, y0, y1))
            return true;
        // A board's squares are square: flat edges that make them plainly not (the runs of a
        // nearly flat picture cut short by its grain) are measured again by the colour's steps.
        if (!Tune.Textured && std::abs((x1 - x0) - (y1 - y0)) > 1) {
            std::int32_t sx0 = x0, sx1 = x1, sy0 = y0, sy1 = y1;
            if (MeasureSteppedEdges(Full, g.Bright, g.Dim, window.TopLeft == 1, sx0, sx1, sy0,
                                    sy1) &&
                std::abs((sx1 - sx0) - (sy1 - sy0)) < std::abs((x1 - x0) - (y1 - y0))) {
                x0 = sx0;
                x1 = sx1;
                y0 = sy0;
                y1 = sy1;
            }
        }
        if (x1 - x0 < 8 * kMinFinderSquare || y1 - y0 < 8 * kMinFinderSquare ||
            std::abs((x1 - x0) - (y1 - y0)) > std::max(2, (x1 - x0) / 16))
            return true;
        FoundBoardRect rect;
        rect.X = x0;
        rect.Y = y0;
        rect.W = x1 - x0;
        rect.H = y1 - y0;

        // The plain colours: what most squares of each colour show near their corners.
        std::vector<std::uint32_t> light;
        std::vector<std::uint32_t> dark;
        detail::SampleSquareCorners(
            ImagePixelReader(ImageView{Full.Bits, Full.Width, Full.Height, Full.Stride}),
            Full.Width, Full.Height, rect.X, rect.X + rect.W, rect.Y, rect.Y + rect.H, light, dark);
        if (!PlainColour(light, rect.Color1) || !PlainColour(dark, rect.Color2))
            return true;
        Candidates.push_back(Candidate{rect, window.Match - 4 * window.Wrong, Tune.Textured});
        return true;
    }

    Pixels Img;
    Tuning Tune;
    Pixels Full;
    std::vector<Candidate> Known;
    std::vector<Chain> Rows; // chains of the row scan, in row order
    std::vector<std::int32_t> RowBoundaries;
    // Scratch of the column scans.
    std::vector<Run> ScanRuns;
    std::vector<Chain> ColumnChains;
    std::vector<std::int32_t> ColumnBoundaries;
    std::vector<Group> Groups;
    std::vector<Candidate> Candidates;
};

} // namespace

void SearchPass(const ImageView& view, const Tuning& tuning, const ImageView& full,
                std::vector<Candidate>& candidates) {
    Finder(view, tuning, full).Search(candidates);
}

} // namespace quorvel::finder
