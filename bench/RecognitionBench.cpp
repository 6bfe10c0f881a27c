// One recogniser pass over a board image held in memory, at three board sizes, with the
// inline DIB reader and with a reader that makes one virtual call per pixel; the whole
// read the capture worker makes (the rules' pass, borders and pieces), on a flat board and
// on a grained one against its plain look (with the look's refresh); and learning a look.
#include "platform/Image.h"
#include "recognition/BoardAnalysis.h"
#include "recognition/LookedRead.h"
#include "recognition/PlainLookLearning.h"

#ifdef QUORVEL_BENCH_FIXTURES
#include "ProbeCore.h"
#endif

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using namespace quorvel;

constexpr std::uint32_t kLight = 0x00B5D9F0;
constexpr std::uint32_t kDark = 0x00638AB5;
constexpr std::uint32_t kHighlight = 0x0044C8CD;

// A board with the e2-e4 squares highlighted and a "piece" of white and black pixels on e4.
ImageBuffer MakeBoard(int size) {
    ImageBuffer image(size, size);
    const int step = size / 8;
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 8; ++column)
            image.FillRect(column * step, row * step, step, step,
                           (row + column) % 2 == 0 ? kLight : kDark);
    image.FillRect(4 * step, 6 * step, step, step, kHighlight);
    image.FillRect(4 * step, 4 * step, step, step, kHighlight);
    image.FillRect(4 * step + step / 4, 4 * step + step / 4, step / 2, step / 2, 0x00FFFFFF);
    image.FillRect(4 * step + step / 3, 4 * step + step / 3, step / 6, step / 6, 0);
    return image;
}

class PixelSource {
  public:
    virtual ~PixelSource() = default;
    virtual std::uint32_t ReadPixel(std::int32_t x, std::int32_t y) const = 0;
};

class BufferPixelSource final : public PixelSource {
  public:
    explicit BufferPixelSource(const ImageView& view) : Reader(view) {}
    std::uint32_t ReadPixel(std::int32_t x, std::int32_t y) const override {
        return Reader.ReadPixel(x, y);
    }

  private:
    ImagePixelReader Reader;
};

// Goes through the base class for every pixel, as a reader behind an interface would.
struct VirtualReader {
    const PixelSource* Source;
    std::uint32_t ReadPixel(std::int32_t x, std::int32_t y) const {
        return Source->ReadPixel(x, y);
    }
};

void Run(benchmark::State& state, bool virtualReads) {
    const int size = static_cast<int>(state.range(0));
    const ImageBuffer image = MakeBoard(size);
    std::unique_ptr<PixelSource> source = std::make_unique<BufferPixelSource>(image.View());
    const PixelSource* base = source.get();
    benchmark::DoNotOptimize(base); // keep the call indirect
    std::u16string result;
    for (auto _ : state) {
        if (virtualReads)
            AnalyzeBoardImage(VirtualReader{base}, size, size, result, 0, kLight, kDark);
        else
            AnalyzeBoardImage(ImagePixelReader(image.View()), size, size, result, 0, kLight, kDark);
        benchmark::DoNotOptimize(result.data());
    }
    if (result != u"W:e2e4")
        state.SkipWithError("the board was not read as W:e2e4");
}

void BM_AnalyzeBoardImage_Inline(benchmark::State& state) {
    Run(state, false);
}
void BM_AnalyzeBoardImage_Virtual(benchmark::State& state) {
    Run(state, true);
}

// What the capture worker runs: the rules' pass, then every other square's border and the
// lit squares' middles.
void BM_ReadBoardImage(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    const ImageBuffer image = MakeBoard(size);
    std::u16string result;
    ScreenSquares squares;
    for (auto _ : state) {
        ReadBoardImage(ImagePixelReader(image.View()), size, size, 0, kLight, kDark, result,
                       squares);
        benchmark::DoNotOptimize(result.data());
        benchmark::DoNotOptimize(squares.Lit);
    }
    if (result != u"W:e2e4" || squares.LitCount() != 2)
        state.SkipWithError("the board was not read as e2-e4");
}

// The board of MakeBoard with a grain over its squares (every pixel off by up to 40 per
// channel, as marble), and its starting look without the move.
ImageBuffer MakeGrainedBoard(int size, bool withMove) {
    ImageBuffer image = MakeBoard(size);
    const int step = size / 8;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const int row = y / step, column = x / step;
            if (row >= 8 || column >= 8)
                continue;
            const std::uint32_t base = (row + column) % 2 == 0 ? kLight : kDark;
            const bool lit = withMove && column == 4 && (row == 6 || row == 4);
            std::uint32_t out = 0;
            for (int s = 0; s < 24; s += 8) {
                std::uint32_t h = static_cast<std::uint32_t>((y * 4099 + x) * 3 + s);
                h ^= h >> 16;
                h *= 0x7FEB352Du;
                h ^= h >> 15;
                int c = static_cast<int>(((lit ? kHighlight : base) >> s) & 0xFFu) +
                        static_cast<int>(h % 81) - 40;
                out |= static_cast<std::uint32_t>(c < 0 ? 0 : (c > 255 ? 255 : c)) << s;
            }
            image.FillRect(x, y, 1, 1, out);
        }
    if (withMove) {
        image.FillRect(4 * step + step / 4, 4 * step + step / 4, step / 2, step / 2, 0x00FFFFFF);
        image.FillRect(4 * step + step / 3, 4 * step + step / 3, step / 6, step / 6, 0);
    }
    return image;
}

// What the capture worker runs on a textured board: the read against the plain look and
// the look's refresh after it.
void BM_ReadGrainedBoardWithLook(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    const ImageBuffer start = MakeGrainedBoard(size, false);
    const ImageBuffer image = MakeGrainedBoard(size, true);
    PlainLook look;
    LearnPlainLook(ImagePixelReader(start.View()), size, size, look);
    std::u16string result;
    ScreenSquares squares;
    for (auto _ : state) {
        ReadBoardImage(ImagePixelReader(image.View()), size, size, 0, kLight, kDark, result,
                       squares, &look);
        // e2 and e4 on screen (bit row * 8 + column).
        RefreshPlainLook(ImagePixelReader(image.View()), size, size,
                         std::uint64_t{1} << 52 | std::uint64_t{1} << 36, look);
        benchmark::DoNotOptimize(result.data());
        benchmark::DoNotOptimize(squares.Lit);
    }
    if (result != u"W:e2e4" || squares.LitCount() != 2)
        state.SkipWithError("the grained board was not read as e2-e4");
}

// Learning the look from one capture: once per board found, calibrated or chosen.
void BM_LearnPlainLook(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    const ImageBuffer start = MakeGrainedBoard(size, false);
    PlainLook look;
    for (auto _ : state) {
        LearnPlainLook(ImagePixelReader(start.View()), size, size, look);
        benchmark::DoNotOptimize(look.LearnedSquares());
    }
}

#ifdef QUORVEL_BENCH_FIXTURES
// A board picture the site draws, scaled to 800 px as a larger screen would show it.
ImageBuffer LoadScaled(const std::string& name, int size) {
    ImageBuffer picture;
    std::string error;
    if (!probe::LoadPngImage(std::string(QUORVEL_SOURCE_DIR) + "/tests/fixtures/pictures/" + name,
                             picture, error) ||
        picture.Width() <= 0)
        return ImageBuffer();
    ImageBuffer out(size, size);
    const ImagePixelReader reader(picture.View());
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            out.SetPixel(x, y,
                         reader.ReadPixel(x * picture.Width() / size, y * picture.Height() / size));
    return out;
}

constexpr int kPictureSide = 800;

// The worker's whole read of a picture board against its learned look (or, on a board whose
// band reads flat, its colours and pattern), refresh included: the board after `moved`
// (seen from `side`), learned from `start`, must read as `move` with two squares lit.
void BM_ReadPictureBoard(benchmark::State& state, const char* start, const char* moved,
                         std::int32_t side, const char* move) {
    const ImageBuffer first = LoadScaled(start, kPictureSide);
    const ImageBuffer image = LoadScaled(moved, kPictureSide);
    if (first.Width() == 0 || image.Width() == 0) {
        state.SkipWithError("picture fixtures not found");
        return;
    }
    const ImagePixelReader startReader(first.View());
    const ImagePixelReader reader(image.View());
    const std::uint32_t light = startReader.ReadPixel(350, 350);
    const std::uint32_t dark = startReader.ReadPixel(450, 350);
    PlainLook look;
    std::u16string result;
    ScreenSquares squares;
    ReadWithLook(startReader, kPictureSide, kPictureSide, side, light, dark, true, look, result,
                 squares);
    for (auto _ : state) {
        ReadWithLook(reader, kPictureSide, kPictureSide, side, light, dark, false, look, result,
                     squares);
        benchmark::DoNotOptimize(result.data());
        benchmark::DoNotOptimize(squares.Lit);
    }
    // The squares are what the dispatch reads; the rules' text guesses the colour too.
    const std::u16string want(move, move + 4);
    if (result.size() != 6 || result.substr(2) != want || squares.LitCount() != 2)
        state.SkipWithError(("the picture board was not read as " + std::string(move) + " but " +
                             std::string(result.begin(), result.end()) + ", " +
                             std::to_string(squares.LitCount()) + " lit")
                                .c_str());
}

// Learning the look of that picture board from its start: once per board found, calibrated
// or chosen. `textured`: whether the look is learned pixel by pixel (else the families and a
// flat-banded board's pattern).
void BM_LearnPictureLook(benchmark::State& state, const char* start, bool textured) {
    const ImageBuffer first = LoadScaled(start, kPictureSide);
    if (first.Width() == 0) {
        state.SkipWithError("picture fixtures not found");
        return;
    }
    PlainLook look;
    for (auto _ : state) {
        LearnPlainLook(ImagePixelReader(first.View()), kPictureSide, kPictureSide, look);
        benchmark::DoNotOptimize(look.LearnedSquares());
    }
    if (textured && (look.InUse() == nullptr || look.LearnedSquares() != ~std::uint64_t{0}))
        state.SkipWithError("the picture board's look was not learned whole");
    if (!textured && look.InUse() != nullptr)
        state.SkipWithError("the picture board's band did not read flat");
}

// Metal, with its sheen (black at the bottom, the move h1-d1 lit); newspaper drawn at device
// pixel ratio 2, whose hatch the band's points fall between (black at the bottom, h4-h5).
BENCHMARK_CAPTURE(BM_ReadPictureBoard, metal, "start-metal-cm-own-344-1_25-black.png",
                  "opera-Rd1-83-metal-cm-own-344-1_25-black.png", 1, "h1d1");
BENCHMARK_CAPTURE(BM_ReadPictureBoard, newspaper, "start-newspaper-cm-own-384-2-black.png",
                  "immortal-h5-87-newspaper-cm-own-384-2-black.png", 1, "h4h5");
BENCHMARK_CAPTURE(BM_LearnPictureLook, metal, "start-metal-cm-own-344-1_25-black.png", true);
BENCHMARK_CAPTURE(BM_LearnPictureLook, newspaper, "start-newspaper-cm-own-384-2-black.png", false);
#endif

BENCHMARK(BM_AnalyzeBoardImage_Inline)->Arg(400)->Arg(800)->Arg(1600);
BENCHMARK(BM_ReadBoardImage)->Arg(400)->Arg(800)->Arg(1600);
BENCHMARK(BM_ReadGrainedBoardWithLook)->Arg(400)->Arg(800)->Arg(1600);
BENCHMARK(BM_LearnPlainLook)->Arg(800);
BENCHMARK(BM_AnalyzeBoardImage_Virtual)->Arg(400)->Arg(800)->Arg(1600);

} // namespace

BENCHMARK_MAIN();
