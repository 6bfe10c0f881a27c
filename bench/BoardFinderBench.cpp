// One board search over a whole screen: drawn screens of 1920 x 1080 and 2560 x 1440 (a
// board with pieces among a site's furniture, and a blank screen), and, where the probe's
// PNG reader is built in, the project's screen fixtures: the time for one of each size
// and how many of them all the finder gets right (the board within one pixel and its
// colours exact, or no answer where there is none or two).
#include "board/BoardFinder.h"
#include "platform/Image.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#ifdef QUORVEL_BENCH_FIXTURES
#include "ManifestRows.h"
#include "ProbeCore.h"
#endif

namespace {

using namespace quorvel;

// Colours are written 0x00BBGGRR, the order the finder reports them in: kLight is red F0, green
// D9, blue B5.
constexpr std::uint32_t kLight = 0x00B5D9F0;
constexpr std::uint32_t kDark = 0x00638AB5;
constexpr std::uint32_t kPage = 0x00302E2C;

// A screen with a bar, a striped move list, buttons and a board of `size` px with pieces
// (two blobs over most squares' middles) and a highlighted move.
ImageBuffer MakeScreen(int width, int height, int size) {
    ImageBuffer image(width, height);
    image.FillRect(0, 0, width, height, kPage);
    image.FillRect(0, 0, width, 48, 0x00262421);
    for (int i = 0; i < 8; ++i)
        image.FillRect(20 + i * 90, 10, 84, 28, 0x003A3835);
    for (int i = 0; i < 30; ++i)
        image.FillRect(width - 420, 80 + i * 26, 380, 26, i % 2 == 0 ? 0x002B2926 : 0x00262421);
    // Without a board the bar, buttons and stripes remain, so the finder still has shapes to
    // reject.
    if (size <= 0)
        return image;
    // Centres the board in the space left of the move list: for 1920 x 1080 and size 800, x is
    // (1920 - 420 - 800) / 2 = 350 and y is 140.
    const int x = (width - 420 - size) / 2;
    const int y = (height - size) / 2;
    // The size should be a multiple of 8. With 804 the squares would still be 100 wide and the
    // drawn board 800, and the width check in BM_LocateBoard_Drawn would fail.
    const int s = size / 8;
    for (int row = 0; row < 8; ++row) {
        for (int col = 0; col < 8; ++col) {
            std::uint32_t colour = (row + col) % 2 == 0 ? kLight : kDark;
            // Column 4, rows 6 and 4 are e2 and e4 with White at the bottom; their colour is
            // neither of the board's two.
            if (col == 4 && (row == 4 || row == 6))
                colour = 0x0044C8CD;
            image.FillRect(x + col * s, y + row * s, s, s, colour);
            // The outer two rows on each side are full; between them the remainder picks a few
            // squares, in row 3 columns 1 and 6 (3 + 2 = 5, 3 + 12 = 15).
            if (row < 2 || row > 5 || (row + 2 * col) % 5 == 0) {
                // The blobs leave the corners bare. For s = 100 they cover 25 to 74 and 16 to 82
                // across, while the finder samples cells 12 pixels in from each edge.
                image.FillRect(x + col * s + s / 4, y + row * s + s / 8, s / 2, s - s / 4,
                               row < 4 ? 0x00202020 : 0x00F8F8F8);
                image.FillRect(x + col * s + s / 6, y + row * s + s / 2, s - s / 3, s / 4,
                               0x00101010);
            }
        }
    }
    return image;
}

void BM_LocateBoard_Drawn(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    const int size = static_cast<int>(state.range(2));
    const ImageBuffer image = MakeScreen(width, height, size);
    BoardLocation found;
    for (auto _ : state) {
        found = LocateBoard(image.View());
        // Keeps the compiler from dropping a search whose result is not otherwise used inside the
        // loop.
        benchmark::DoNotOptimize(found.X);
    }
    // Checks the last result outside the timed loop; a blank screen must give no board.
    if (found.Found != (size > 0) || (size > 0 && found.W != size))
        state.SkipWithError("the drawn board was not found where it is");
    // Items are pixels, so the rates of different screen sizes compare directly. iterations()
    // comes first to make the whole product 64-bit.
    state.SetItemsProcessed(state.iterations() * width * height);
}
BENCHMARK(BM_LocateBoard_Drawn)
    ->ArgNames({"width", "height", "board"})
    ->Args({1920, 1080, 0})
    ->Args({1920, 1080, 800})
    ->Args({2560, 1440, 0})
    ->Args({2560, 1440, 1000})
    ->Unit(benchmark::kMillisecond);

#ifdef QUORVEL_BENCH_FIXTURES

// One manifest row; the rectangle and colours stay zero unless Expected is "board".
struct ScreenFixture {
    std::string Image;
    std::string Expected;
    int X = 0, Y = 0, W = 0, H = 0;
    std::uint32_t Color1 = 0, Color2 = 0;
};

std::string ScreensDir() {
    return std::string(QUORVEL_SOURCE_DIR) + "/tests/fixtures/screens/";
}

std::vector<ScreenFixture> LoadScreens() {
    std::vector<ScreenFixture> fixtures;
    for (const std::vector<std::string>& cols :
         test::ReadManifestRows(ScreensDir() + "manifest.tsv")) {
        if (cols.size() < 9)
            continue;
        ScreenFixture f;
        f.Image = cols[0];
        f.Expected = cols[2];
        if (f.Expected == "board") {
            f.X = std::stoi(cols[3]);
            f.Y = std::stoi(cols[4]);
            f.W = std::stoi(cols[5]);
            f.H = std::stoi(cols[6]);
            f.Color1 = static_cast<std::uint32_t>(std::stoul(cols[7], nullptr, 16));
            f.Color2 = static_cast<std::uint32_t>(std::stoul(cols[8], nullptr, 16));
        }
        fixtures.push_back(f);
    }
    return fixtures;
}

bool Load(const std::string& name, ImageBuffer& image) {
    std::string error;
    return probe::LoadPngImage(ScreensDir() + name, image, error);
}

// Any word other than "board" and "ambiguous" means a screen with no board, where an ambiguous
// answer is wrong too. For an expected X of 350, 349 to 351 pass and 352 does not.
bool Right(const ScreenFixture& f, const BoardLocation& found) {
    if (f.Expected == "ambiguous")
        return !found.Found && found.Ambiguous;
    if (f.Expected != "board")
        return !found.Found && !found.Ambiguous;
    return found.Found && std::abs(found.X - f.X) <= 1 && std::abs(found.Y - f.Y) <= 1 &&
           std::abs(found.W - f.W) <= 1 && std::abs(found.H - f.H) <= 1 &&
           found.Color1 == f.Color1 && found.Color2 == f.Color2;
}

// One search of the first fixture of the given screen size that shows a board.
void BM_LocateBoard_Fixture(benchmark::State& state) {
    const std::string screen =
        std::to_string(state.range(0)) + "x" + std::to_string(state.range(1));
    for (const ScreenFixture& f : LoadScreens()) {
        // The size must stand between dashes in the file name, as in "-1920x1080-", so it cannot
        // match inside a longer number.
        if (f.Expected != "board" || f.Image.find("-" + screen + "-") == std::string::npos)
            continue;
        ImageBuffer image;
        // An unreadable image ends in the same error as a size without a fixture.
        if (!Load(f.Image, image))
            break;
        BoardLocation found;
        for (auto _ : state) {
            found = LocateBoard(image.View());
            benchmark::DoNotOptimize(found.X);
        }
        state.SetLabel(f.Image);
        if (!Right(f, found))
            state.SkipWithError("the fixture's board was not found where it is");
        // A benchmark may run its state loop only once per call, so the first match ends the
        // search.
        return;
    }
    state.SkipWithError("no screen fixture of that size (tests/fixtures/screens)");
}
BENCHMARK(BM_LocateBoard_Fixture)
    ->ArgNames({"width", "height"})
    ->Args({1920, 1080})
    ->Args({2560, 1440})
    ->Unit(benchmark::kMillisecond);

// One search of a screen with a site's board picture on it (metal at 640 px, the textured
// pass's sheen and its corner judging): the counter says whether it was found where it is.
void BM_LocateBoard_Picture(benchmark::State& state) {
    ImageBuffer picture;
    std::string error;
    if (!probe::LoadPngImage(
            std::string(QUORVEL_SOURCE_DIR) +
                "/tests/fixtures/pictures/start-metal-cg-pirouetti-320-2-black.png",
            picture, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    ImageBuffer image = MakeScreen(1920, 1080, 0);
    constexpr int kX = 431, kY = 205;
    const ImagePixelReader reader(picture.View());
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            image.SetPixel(kX + x, kY + y, reader.ReadPixel(x, y));
    BoardLocation found;
    for (auto _ : state) {
        found = LocateBoard(image.View());
        benchmark::DoNotOptimize(found.X);
    }
    state.counters["found"] = found.Found && std::abs(found.X - kX) <= 1 &&
                              std::abs(found.Y - kY) <= 1 &&
                              std::abs(found.W - picture.Width()) <= 1;
}
BENCHMARK(BM_LocateBoard_Picture)->Unit(benchmark::kMillisecond);

// Every fixture once per iteration; the counters say how many the finder gets right.
void BM_ScreenFixturesRight(benchmark::State& state) {
    const auto fixtures = LoadScreens();
    std::vector<ImageBuffer> images(fixtures.size());
    for (std::size_t i = 0; i < fixtures.size(); ++i) {
        // All images are decoded before the loop, which keeps PNG reading out of the measured
        // time; images[i] belongs to fixtures[i].
        if (!Load(fixtures[i].Image, images[i])) {
            state.SkipWithError(("cannot read " + fixtures[i].Image).c_str());
            return;
        }
    }
    int right = 0;
    int boardsRight = 0;
    int boards = 0;
    for (auto _ : state) {
        // Reset on each pass, so the counters describe one pass and not a sum.
        right = 0;
        boardsRight = 0;
        boards = 0;
        for (std::size_t i = 0; i < fixtures.size(); ++i) {
            const BoardLocation found = LocateBoard(images[i].View());
            const bool ok = Right(fixtures[i], found);
            right += ok ? 1 : 0;
            if (fixtures[i].Expected == "board") {
                ++boards;
                boardsRight += ok ? 1 : 0;
            }
        }
    }
    // "right" includes screens correctly left without an answer; "boards_within_1px" counts only
    // those that show a board.
    state.counters["fixtures"] = static_cast<double>(fixtures.size());
    state.counters["right"] = right;
    state.counters["boards"] = boards;
    state.counters["boards_within_1px"] = boardsRight;
}
BENCHMARK(BM_ScreenFixturesRight)->Iterations(1)->Unit(benchmark::kMillisecond);

#endif

} // namespace

BENCHMARK_MAIN();
