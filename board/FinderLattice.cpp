#include "board/FinderLattice.h"

#include "board/BoardRefine.h"
#include "board/FinderCells.h"
#include "board/FinderEdges.h"
#include "board/FinderWindow.h"
#include "common/Colour.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace quorvel::finder {

namespace {

// Boards looked for per vote group (two boards of one theme and size are ambiguous).
constexpr std::int32_t kMaxBoardsPerGroup = 4;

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
        const std::vector<std::int32_t> cells =
            Tune.Textured ? TexturedCells(Full, g.Bright, g.Dim, Tune.Tolerance, lattice)
                          : FlatCells(Img, g.Bright, g.Dim, lattice);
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
