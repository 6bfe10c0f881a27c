#include "board/BoardFinder.h"

#include "board/BoardRefine.h"
#include "common/Colour.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <cstdio>

namespace quorvel {

namespace {

// A run's pixels may differ from its first pixel by this much per channel (antialiasing
// and dithering leave flat squares a little uneven).
constexpr std::int32_t kRunTolerance = 8;
// Pixels between two squares that belong to neither (a blended boundary).
constexpr std::int32_t kMaxGap = 2;
// Runs of one chain differ in length by at most this (blended boundaries, odd sizes).
constexpr std::int32_t kLengthSlack = 2;
// Boards looked for per vote group (two boards of one theme and size are ambiguous).
constexpr std::int32_t kMaxBoardsPerGroup = 4;

// Textured squares (wood, marble) are looked for in an image of block means, where the
// grain is averaged away; a block is this many pixels square.
constexpr std::int32_t kBlock = 4;
// A textured square may drift from its run's mean by this much per channel (in block
// means), and the two square colours differ by more.
constexpr std::int32_t kTextureTolerance = 24;
// Textured squares smaller than this many blocks are not looked for (a board under 96 px;
// with pieces on it, one under about 176 px seldom shows runs of whole blocks).
constexpr std::int32_t kMinTexturedSquare = 3;
// Where a textured board's boundaries are measured: this many pixels either side of the
// place the block image gives.
constexpr std::int32_t kEdgeReach = kBlock + 2;

// How one search pass cuts lines into runs and matches colours.
struct Tuning {
    std::int32_t Tolerance = kRunTolerance;
    std::int32_t MinSquare = kMinFinderSquare;
    // Runs follow a drifting colour (the run's mean within Tolerance) instead of holding
    // to their first pixel.
    bool Textured = false;
};

struct Run {
    std::int32_t Start = 0;
    std::int32_t End = 0;
    std::uint32_t Colour = 0; // first pixel, 0x00BBGGRR
};

// Three or more neighbouring runs of equal length in alternating colours, along one line.
struct Chain {
    std::int32_t Line = 0;  // the row (or column) it lies on
    std::int32_t First = 0; // start of the first run
    std::int32_t Last = 0;  // end of the last run
    std::int32_t Count = 0; // runs
    double Pitch = 0;       // distance between run starts
    std::uint32_t Bright = 0, Dim = 0;
    std::size_t Boundaries = 0; // index of its Count + 1 boundaries
    bool Used = false;          // taken by a board already found
};

struct Group {
    std::uint32_t Bright = 0, Dim = 0;
    double Pitch = 0;
    std::vector<std::size_t> Chains;
};

struct Pixels {
    const std::uint8_t* Bits;
    std::ptrdiff_t Stride;
    std::int32_t Width, Height;

    std::uint32_t At(std::int32_t x, std::int32_t y) const noexcept {
        const std::uint8_t* p = Bits + static_cast<std::ptrdiff_t>(y) * Stride + x * 4;
        return std::uint32_t{p[2]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[0]} << 16);
    }
};

inline std::int32_t Brightness(Colour c) noexcept {
    return c.Red() + c.Green() + c.Blue();
}

// Runs of at least minLength pixels along a line of `count` pixels `step` bytes apart.
void LineRuns(const std::uint8_t* first, std::ptrdiff_t step, std::int32_t count,
              std::int32_t minLength, std::vector<Run>& runs) {
    runs.clear();
    auto at = [&](std::int32_t i) {
        const std::uint8_t* p = first + step * i;
        return std::uint32_t{p[2]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[0]} << 16);
    };
    std::int32_t i = 0;
    while (i < count) {
        const std::uint32_t ref = at(i);
        std::int32_t j = i + 1;
        while (j < count) {
            const std::uint32_t c = at(j);
            if (c != ref && !Near(c, ref, kRunTolerance))
                break;
            ++j;
        }
        if (j - i >= minLength)
            runs.push_back(Run{i, j, ref});
        i = j;
    }
}

// Runs of a textured line: a pixel joins the run while it stays within `tolerance` of the
// run's mean on every channel; the run's colour is that mean.
void TexturedLineRuns(const std::uint8_t* first, std::ptrdiff_t step, std::int32_t count,
                      std::int32_t minLength, std::int32_t tolerance, std::vector<Run>& runs) {
    runs.clear();
    std::int32_t i = 0;
    while (i < count) {
        const std::uint8_t* p = first + step * i;
        std::int32_t sum0 = p[0], sum1 = p[1], sum2 = p[2];
        std::int32_t j = i + 1;
        for (const std::uint8_t* q = p + step; j < count; ++j, q += step) {
            // |pixel - mean| <= tolerance on each channel, times the run's length.
            const std::int32_t n = j - i;
            const auto reach = static_cast<std::uint32_t>(2 * tolerance * n);
            const std::int32_t shift = tolerance * n;
            if (static_cast<std::uint32_t>(q[0] * n - sum0 + shift) > reach ||
                static_cast<std::uint32_t>(q[1] * n - sum1 + shift) > reach ||
                static_cast<std::uint32_t>(q[2] * n - sum2 + shift) > reach)
                break;
            sum0 += q[0];
            sum1 += q[1];
            sum2 += q[2];
        }
        const std::int32_t sum[3] = {sum0, sum1, sum2};
        const std::int32_t n = j - i;
        if (n >= minLength) {
            const auto mean = [&](int k) {
                return static_cast<std::uint32_t>((sum[k] + n / 2) / n);
            };
            runs.push_back(Run{i, j, mean(2) | (mean(1) << 8) | (mean(0) << 16)});
        }
        i = j;
    }
}

void CutRuns(const Tuning& tuning, const std::uint8_t* first, std::ptrdiff_t step,
             std::int32_t count, std::vector<Run>& runs) {
    if (tuning.Textured)
        TexturedLineRuns(first, step, count, tuning.MinSquare, tuning.Tolerance, runs);
    else
        LineRuns(first, step, count, tuning.MinSquare, runs);
}

inline std::int32_t Length(const Run& r) noexcept {
    return r.End - r.Start;
}

// Two runs can be neighbouring squares: next to each other, of equal length, of different
// colours.
inline bool Neighbours(const Run& a, const Run& b, std::int32_t tolerance) noexcept {
    const std::int32_t gap = b.Start - a.End;
    return gap >= 0 && gap <= kMaxGap && std::abs(Length(a) - Length(b)) <= kLengthSlack &&
           !Near(a.Colour, b.Colour, tolerance);
}

// The chains of one line's runs; positions are shifted by `offset`.
void LineChains(const std::vector<Run>& runs, std::int32_t line, std::int32_t offset,
                std::int32_t tolerance, std::vector<Chain>& chains,
                std::vector<std::int32_t>& boundaries) {
    const std::size_t n = runs.size();
    std::size_t begin = 0;
    for (std::size_t i = 1; i <= n; ++i) {
        bool extend = false;
        if (i < n) {
            extend = Neighbours(runs[i - 1], runs[i], tolerance) &&
                     std::abs(Length(runs[i]) - Length(runs[begin])) <= kLengthSlack &&
                     (i - begin < 2 || Near(runs[i].Colour, runs[i - 2].Colour, 2 * tolerance));
        }
        if (extend)
            continue;
        if (i - begin >= 3) {
            Chain c;
            c.Line = line;
            c.First = runs[begin].Start + offset;
            c.Last = runs[i - 1].End + offset;
            c.Count = static_cast<std::int32_t>(i - begin);
            c.Pitch = static_cast<double>(runs[i - 1].Start - runs[begin].Start) / (c.Count - 1);
            std::uint32_t a = runs[begin].Colour;
            std::uint32_t b = runs[begin + 1].Colour;
            if (Brightness(a) < Brightness(b) || (Brightness(a) == Brightness(b) && a < b))
                std::swap(a, b);
            c.Bright = a;
            c.Dim = b;
            c.Boundaries = boundaries.size();
            for (std::size_t k = begin; k < i; ++k)
                boundaries.push_back(runs[k].Start + offset);
            boundaries.push_back(runs[i - 1].End + offset);
            chains.push_back(c);
        }
        begin = (i < n && Neighbours(runs[i - 1], runs[i], tolerance)) ? i - 1 : i;
    }
}

bool SameGroup(const Chain& c, std::uint32_t bright, std::uint32_t dim, double pitch,
               std::int32_t tolerance) noexcept {
    const double slack = std::max(1.5, pitch * 0.03);
    return std::fabs(c.Pitch - pitch) <= slack && Near(c.Bright, bright, 2 * tolerance) &&
           Near(c.Dim, dim, 2 * tolerance);
}

// Where the boundaries of a grid axis really lie: for each of the nine lines expected
// near start + k * pitch, the most voted position within a quarter square; a line through
// them (least squares, weighted by votes) gives both outer edges. False when fewer than
// three lines were seen.
bool FitEdges(const std::vector<std::int32_t>& votes, double start, double pitch, std::int32_t& low,
              std::int32_t& high) {
    const auto size = static_cast<std::int32_t>(votes.size());
    const auto reach = static_cast<std::int32_t>(std::max(2.0, pitch / 4));
    std::int32_t position[9];
    std::int32_t count[9];
    std::int32_t strongest = 0;
    for (std::int32_t k = 0; k <= 8; ++k) {
        const auto centre = static_cast<std::int32_t>(std::lround(start + k * pitch));
        position[k] = centre;
        count[k] = 0;
        for (std::int32_t x = std::max(0, centre - reach); x <= std::min(size - 1, centre + reach);
             ++x) {
            const std::int32_t v = votes[static_cast<std::size_t>(x)];
            // Nearest to the expected place on a tie.
            if (v > count[k] ||
                (v == count[k] && v > 0 && std::abs(x - centre) < std::abs(position[k] - centre))) {
                count[k] = v;
                position[k] = x;
            }
        }
        strongest = std::max(strongest, count[k]);
    }
    double sw = 0, sk = 0, sx = 0, skk = 0, skx = 0;
    std::int32_t lines = 0;
    for (std::int32_t k = 0; k <= 8; ++k) {
        if (count[k] < 2 || count[k] * 8 < strongest)
            continue;
        const double w = count[k];
        sw += w;
        sk += w * k;
        sx += w * position[k];
        skk += w * k * k;
        skx += w * k * position[k];
        ++lines;
    }
    if (lines < 3)
        return false;
    const double det = sw * skk - sk * sk;
    if (det <= 0)
        return false;
    const double slope = (sw * skx - sk * sx) / det;
    const double origin = (sx - slope * sk) / sw;
    low = static_cast<std::int32_t>(std::lround(origin));
    high = static_cast<std::int32_t>(std::lround(origin + 8 * slope));
    return true;
}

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

// The image of block means: each pixel the mean of a kBlock x kBlock block of the view.
// Summed two pixels at a time in the 16-bit lanes of a 64-bit word (blue and red in one
// word, green in the other), which keeps this pass as cheap as one read of the image.
ImageBuffer BlockMeans(const ImageView& view) {
    static_assert(kBlock == 4, "a block row is two 64-bit words");
    const std::int32_t w = view.Width / kBlock;
    const std::int32_t h = view.Height / kBlock;
    ImageBuffer blocks(w, h);
    constexpr std::uint64_t kLanes = 0x00FF00FF00FF00FFull;
    constexpr std::uint32_t kCount = kBlock * kBlock;
    for (std::int32_t by = 0; by < h; ++by) {
        const std::uint8_t* row =
            view.Bits + static_cast<std::ptrdiff_t>(by * kBlock) * view.Stride;
        std::uint8_t* out = blocks.Bits() + static_cast<std::ptrdiff_t>(by) * blocks.Stride();
        for (std::int32_t bx = 0; bx < w; ++bx, out += 4) {
            std::uint64_t blueRed = 0;
            std::uint64_t green = 0;
            for (std::int32_t dy = 0; dy < kBlock; ++dy) {
                const std::uint8_t* p = row + dy * view.Stride + bx * kBlock * 4;
                for (std::int32_t half = 0; half < 2; ++half) {
                    std::uint64_t word = 0;
                    std::memcpy(&word, p + 8 * half, sizeof word);
                    blueRed += word & kLanes;
                    green += (word >> 8) & kLanes;
                }
            }
            const auto lane = [](std::uint64_t v, int k) {
                return static_cast<std::uint32_t>((v >> (16 * k)) & 0xFFFFu);
            };
            out[0] = static_cast<std::uint8_t>((lane(blueRed, 0) + lane(blueRed, 2) + kCount / 2) /
                                               kCount);
            out[1] =
                static_cast<std::uint8_t>((lane(green, 0) + lane(green, 2) + kCount / 2) / kCount);
            out[2] = static_cast<std::uint8_t>((lane(blueRed, 1) + lane(blueRed, 3) + kCount / 2) /
                                               kCount);
        }
    }
    return blocks;
}

// One board a pass saw; `Textured` when found in the block image.
struct Candidate {
    FoundBoardRect Rect;
    std::int32_t Score = 0;
    bool Textured = false;
};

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
        if (Tune.Textured)
            return TexturedCellColour(g, x0 * kBlock, x1 * kBlock, y0 * kBlock, y1 * kBlock);
        const std::int32_t size = std::min(x1 - x0, y1 - y0);
        const std::int32_t inset = std::max(1, size / 8);
        const std::int32_t xs[2] = {x0 + inset, x1 - 1 - inset};
        const std::int32_t ys[2] = {y0 + inset, y1 - 1 - inset};
        std::int32_t bright = 0;
        std::int32_t dim = 0;
        for (std::int32_t y : ys) {
            for (std::int32_t x : xs) {
                if (x < 0 || y < 0 || x >= Img.Width || y >= Img.Height)
                    continue;
                const std::uint32_t c = Img.At(x, y);
                if (Near(c, g.Bright, 2 * kRunTolerance))
                    ++bright;
                else if (Near(c, g.Dim, 2 * kRunTolerance))
                    ++dim;
            }
        }
        if (bright >= 3)
            return 1;
        if (dim >= 3)
            return 2;
        return 0;
    }

    // The same for a textured cell (x0..y1 in pixels of the full image, where corners lie
    // as close to the edges as on a flat board; the blocks are coarser than a small
    // square's margin around its piece): the mean of 2 x 2 pixels at each corner, the
    // nearer of the group's two colours when near enough.
    std::int32_t TexturedCellColour(const Group& g, std::int32_t x0, std::int32_t x1,
                                    std::int32_t y0, std::int32_t y1) const {
        const std::int32_t size = std::min(x1 - x0, y1 - y0);
        const std::int32_t inset = std::max(2, size / 8);
        const std::int32_t xs[2] = {x0 + inset, x1 - 2 - inset};
        const std::int32_t ys[2] = {y0 + inset, y1 - 2 - inset};
        std::int32_t bright = 0;
        std::int32_t dim = 0;
        for (std::int32_t y : ys) {
            for (std::int32_t x : xs) {
                if (x < 0 || y < 0 || x + 1 >= Full.Width || y + 1 >= Full.Height)
                    continue;
                std::uint32_t c = 0;
                for (int shift = 0; shift < 24; shift += 8) {
                    const std::uint32_t sum = ((Full.At(x, y) >> shift) & 0xFFu) +
                                              ((Full.At(x + 1, y) >> shift) & 0xFFu) +
                                              ((Full.At(x, y + 1) >> shift) & 0xFFu) +
                                              ((Full.At(x + 1, y + 1) >> shift) & 0xFFu);
                    c |= ((sum + 2) / 4) << shift;
                }
                const bool nearBright = Near(c, g.Bright, Tune.Tolerance);
                const bool nearDim = Near(c, g.Dim, Tune.Tolerance);
                if (nearBright && (!nearDim || DistanceL1(c, g.Bright) <= DistanceL1(c, g.Dim)))
                    ++bright;
                else if (nearDim)
                    ++dim;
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
        std::vector<std::int32_t> cells(static_cast<std::size_t>(lattice.Columns) * lattice.Rows);
        for (std::int32_t r = 0; r < lattice.Rows; ++r)
            for (std::int32_t c = 0; c < lattice.Columns; ++c)
                cells[static_cast<std::size_t>(r) * lattice.Columns + c] =
                    CellColour(g, lattice.EdgeX(c), lattice.EdgeX(c + 1), lattice.EdgeY(r),
                               lattice.EdgeY(r + 1));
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
        if (Tune.Textured && !MeasureTexturedEdges(g, window, x0, x1, y0, y1))
            return true;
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

    // A textured board's edges, from the block image's (x0..y1, in blocks) to pixels of the
    // full image: each of the nine boundaries of an axis where the colour steps most
    // between neighbouring pixels, summed along the board, within kEdgeReach of where the
    // blocks put it (to a fraction of a pixel where a boundary is blended), then the line
    // through them, as for a flat board. False when an axis shows fewer than three
    // boundaries.
    bool MeasureTexturedEdges(const Group& g, const Window& window, std::int32_t& x0,
                              std::int32_t& x1, std::int32_t& y0, std::int32_t& y1) const {
        const std::int32_t left = x0 * kBlock, right = x1 * kBlock;
        const std::int32_t top = y0 * kBlock, bottom = y1 * kBlock;
        const double xPitch = (right - left) / 8.0;
        const double yPitch = (bottom - top) / 8.0;
        // The step from the dim colour to the bright one; a step is measured along it,
        // with the sign the square beyond the boundary should give it, so that the squares
        // of a rank (or file) add up while the edges of pieces (a dark or light shape on
        // squares of both colours) cancel out.
        std::int32_t d[3];
        for (int k = 0; k < 3; ++k)
            d[k] = static_cast<std::int32_t>((g.Bright >> (8 * k)) & 0xFFu) -
                   static_cast<std::int32_t>((g.Dim >> (8 * k)) & 0xFFu);
        const auto along = [&d](std::uint32_t before, std::uint32_t after) {
            std::int32_t sum = 0;
            for (int k = 0; k < 3; ++k)
                sum += (static_cast<std::int32_t>((after >> (8 * k)) & 0xFFu) -
                        static_cast<std::int32_t>((before >> (8 * k)) & 0xFFu)) *
                       d[k];
            return sum;
        };
        const bool topLeftBright = window.TopLeft == 1;
        // +1 where square (column, row) is bright; rows and columns beyond the board go on
        // alternating.
        const auto sign = [topLeftBright](std::int32_t column, std::int32_t row) {
            return ((column + row) % 2 == 0) == topLeftBright ? 1 : -1;
        };
        // Lines along the board, every other one, in the middle of each square's span (clear
        // of the boundaries the other way, which the block image places only roughly).
        const auto across = [&](std::int32_t x, std::int32_t column) {
            std::int64_t sum = 0;
            for (std::int32_t row = 0; row < 8; ++row) {
                const auto from = static_cast<std::int32_t>(top + row * yPitch) + kEdgeReach;
                const auto to = static_cast<std::int32_t>(top + (row + 1) * yPitch) - kEdgeReach;
                std::int64_t part = 0;
                for (std::int32_t y = std::max(0, from); y < std::min(Full.Height, to); y += 2)
                    part += along(Full.At(x - 1, y), Full.At(x, y));
                sum += sign(column, row) * part;
            }
            return sum;
        };
        const auto down = [&](std::int32_t y, std::int32_t row) {
            std::int64_t sum = 0;
            for (std::int32_t column = 0; column < 8; ++column) {
                const auto from = static_cast<std::int32_t>(left + column * xPitch) + kEdgeReach;
                const auto to =
                    static_cast<std::int32_t>(left + (column + 1) * xPitch) - kEdgeReach;
                std::int64_t part = 0;
                for (std::int32_t x = std::max(0, from); x < std::min(Full.Width, to); x += 2)
                    part += along(Full.At(x, y - 1), Full.At(x, y));
                sum += sign(column, row) * part;
            }
            return sum;
        };
        return FitSteps(across, left, right, Full.Width, x0, x1) &&
               FitSteps(down, top, bottom, Full.Height, y0, y1);
    }

    // `step(p, k)`: how strongly the colour changes from p - 1 to p as boundary k would.
    template <class StepAt>
    static bool FitSteps(const StepAt& step, std::int32_t from, std::int32_t to, std::int32_t size,
                         std::int32_t& low, std::int32_t& high) {
        const double pitch = (to - from) / 8.0;
        double position[9];
        double strength[9];
        double strongest = 0;
        for (std::int32_t k = 0; k <= 8; ++k) {
            const auto centre = static_cast<std::int32_t>(std::lround(from + k * pitch));
            const std::int32_t first = std::max(1, centre - kEdgeReach);
            const std::int32_t last = std::min(size - 1, centre + kEdgeReach);
            strength[k] = 0;
            if (first > last)
                continue;
            std::int64_t values[2 * kEdgeReach + 1];
            std::int32_t peak = first;
            for (std::int32_t p = first; p <= last; ++p) {
                values[p - first] = std::max<std::int64_t>(0, step(p, k));
                if (values[p - first] > values[peak - first])
                    peak = p;
            }
            // The centroid of the peak and its neighbours.
            double sum = 0;
            double moment = 0;
            for (std::int32_t p = std::max(first, peak - 1); p <= std::min(last, peak + 1); ++p) {
                const auto v = static_cast<double>(values[p - first]);
                sum += v;
                moment += v * p;
            }
            if (sum <= 0)
                continue;
            position[k] = moment / sum;
            strength[k] = static_cast<double>(values[peak - first]);
            strongest = std::max(strongest, strength[k]);
        }
        double sw = 0, sk = 0, sx = 0, skk = 0, skx = 0;
        std::int32_t lines = 0;
        for (std::int32_t k = 0; k <= 8; ++k) {
            if (strength[k] <= 0 || strength[k] * 4 < strongest)
                continue;
            const double w = strength[k];
            sw += w;
            sk += w * k;
            sx += w * position[k];
            skk += w * k * k;
            skx += w * k * position[k];
            ++lines;
        }
        const double det = sw * skk - sk * sk;
        if (lines < 3 || det <= 0)
            return false;
        const double slope = (sw * skx - sk * sx) / det;
        const double origin = (sx - slope * sk) / sw;
        low = static_cast<std::int32_t>(std::lround(origin));
        high = static_cast<std::int32_t>(std::lround(origin + 8 * slope));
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

// One board seen by two vote groups (colours or square sizes near a group's limit) or by
// both passes counts once: of two overlapping boards the one of flat squares stays (its
// edges and colours are exact), then the better matched one.
BoardLocation Choose(std::vector<Candidate>& candidates) {
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        if (a.Textured != b.Textured)
            return !a.Textured;
        return a.Score != b.Score ? a.Score > b.Score : a.Rect.W > b.Rect.W;
    });
    std::vector<Candidate> kept;
    for (const Candidate& c : candidates) {
        bool overlaps = false;
        for (const Candidate& k : kept) {
            const std::int32_t w =
                std::min(c.Rect.X + c.Rect.W, k.Rect.X + k.Rect.W) - std::max(c.Rect.X, k.Rect.X);
            const std::int32_t h =
                std::min(c.Rect.Y + c.Rect.H, k.Rect.Y + k.Rect.H) - std::max(c.Rect.Y, k.Rect.Y);
            if (w > 0 && h > 0) {
                overlaps = true;
                break;
            }
        }
        if (!overlaps)
            kept.push_back(c);
    }
    std::sort(kept.begin(), kept.end(), [](const Candidate& a, const Candidate& b) {
        const std::int32_t sa = std::max(a.Rect.W, a.Rect.H);
        const std::int32_t sb = std::max(b.Rect.W, b.Rect.H);
        if (sa != sb)
            return sa > sb;
        return a.Rect.Y != b.Rect.Y ? a.Rect.Y < b.Rect.Y : a.Rect.X < b.Rect.X;
    });
    BoardLocation result;
    for (const Candidate& k : kept)
        result.Boards.push_back(k.Rect);
    if (kept.empty())
        return result;
    const std::int32_t largest = std::max(kept[0].Rect.W, kept[0].Rect.H);
    const std::int32_t slack = std::max(kSameBoardSizeSlack, largest / 64);
    if (kept.size() > 1 && largest - std::max(kept[1].Rect.W, kept[1].Rect.H) <= slack) {
        result.Ambiguous = true;
        return result;
    }
    const FoundBoardRect& b = kept[0].Rect;
    result.Found = true;
    result.X = b.X;
    result.Y = b.Y;
    result.W = b.W;
    result.H = b.H;
    result.Color1 = b.Color1;
    result.Color2 = b.Color2;
    return result;
}

} // namespace

BoardLocation LocateBoard(const ImageView& image) {
    std::vector<Candidate> candidates;
    if (image.Bits == nullptr)
        return BoardLocation{};
    Finder(image, Tuning{}, image).Search(candidates);
    const ImageBuffer blocks = BlockMeans(image);
    Finder(blocks.View(), Tuning{kTextureTolerance, kMinTexturedSquare, true}, image)
        .Search(candidates);
    return Choose(candidates);
}

} // namespace quorvel
