// Reading a whole placement with learned piece looks, and learning them, on a real board
// drawn by a web board library (tests/fixtures/placements), scaled to 400, 800 and 1600 px.
#include "platform/Image.h"
#include "recognition/PlacementReading.h"

#include <benchmark/benchmark.h>

#ifdef QUORVEL_BENCH_FIXTURES
#include "ProbeCore.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using namespace quorvel;

const char* const kStart = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR";

// Expands the digits of kStart into that many blanks and drops the slashes, so index 0 is the
// first square of the first rank listed: 16 pieces, four 8s giving 32 blanks, then 16 pieces fill
// all 64 entries. Nothing checks `i`, so a text describing more than 64 squares would write past
// the array.
std::array<char, 64> StartSquares() {
    std::array<char, 64> squares{};
    std::size_t i = 0;
    for (const char* c = kStart; *c != 0; ++c) {
        if (*c >= '1' && *c <= '8')
            for (int k = 0; k < *c - '0'; ++k)
                squares[i++] = ' ';
        else if (*c != '/')
            squares[i++] = *c;
    }
    return squares;
}

// The fixture, scaled to size x size by the nearest pixel.
ImageBuffer Load(const char* name, int size) {
    ImageBuffer image;
    std::string error;
    const std::string path = std::string(QUORVEL_SOURCE_DIR) + "/tests/fixtures/placements/" + name;
    // A fixture that can't be read ends the whole run, since no benchmark here could measure
    // anything without its picture.
    if (!probe::LoadPngImage(path, image, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        std::abort();
    }
    ImageBuffer scaled(size, size);
    const ImagePixelReader reader(image.View());
    // Integer division rounds down, and x stays below size, so the source column stays below the
    // picture's width: 900 px scaled to 400 takes column 399 * 900 / 400 = 897.
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            scaled.SetPixel(x, y,
                            reader.ReadPixel(x * image.Width() / size, y * image.Height() / size));
    return scaled;
}

const char* const kReference = "start-ce-chessnut-f0d9b5-441-2-black.png";
const char* const kBoard = "immortal-Qh4-46-ce-chessnut-f0d9b5-441-2-black.png";

void BM_LearnPieces(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    const ImageBuffer reference = Load(kReference, size);
    const std::array<char, 64> start = StartSquares();
    for (auto _ : state) {
        // Made anew in each iteration, so every pass learns from nothing rather than on top of the
        // previous one.
        PieceLooks looks;
        benchmark::DoNotOptimize(
            looks.Learn(ImagePixelReader(reference.View()), size, size, 1, start));
    }
}
BENCHMARK(BM_LearnPieces)->Arg(400)->Arg(800)->Arg(1600)->Unit(benchmark::kMillisecond);

void BM_ReadPlacement(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    const ImageBuffer reference = Load(kReference, size);
    const ImageBuffer board = Load(kBoard, size);
    PieceLooks looks;
    // Learned once before the loop, so only the reading is timed.
    looks.Learn(ImagePixelReader(reference.View()), size, size, 1, StartSquares());
    int unknown = 0;
    for (auto _ : state) {
        const ScreenPlacement read =
            ReadPlacement(ImagePixelReader(board.View()), size, size, 1, looks);
        // Overwritten, not summed: the counter reports the unknown squares of the last read,
        // whatever the number of iterations.
        unknown = read.UnknownCount();
        benchmark::DoNotOptimize(read);
    }
    state.counters["unknown"] = unknown;
}
BENCHMARK(BM_ReadPlacement)->Arg(400)->Arg(800)->Arg(1600)->Unit(benchmark::kMillisecond);

// The worst case: pieces of another set, so that no square holding one fits and each is
// judged again as a king on a check's glow.
void BM_ReadPlacementOfAnotherSet(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    const ImageBuffer reference = Load(kReference, size);
    const ImageBuffer board = Load("start-ce-merida-wood-360-2-white.png", size);
    PieceLooks looks;
    looks.Learn(ImagePixelReader(reference.View()), size, size, 1, StartSquares());
    int unknown = 0;
    for (auto _ : state) {
        // The side argument is 0 here because this picture is a white one; the looks were learned
        // with 1 from the black reference.
        const ScreenPlacement read =
            ReadPlacement(ImagePixelReader(board.View()), size, size, 0, looks);
        unknown = read.UnknownCount();
        benchmark::DoNotOptimize(read);
    }
    state.counters["unknown"] = unknown;
}
BENCHMARK(BM_ReadPlacementOfAnotherSet)->Arg(800)->Unit(benchmark::kMillisecond);

} // namespace

#endif

// Stands outside the fixture condition so that the program still has a main when no benchmark is
// built in.
BENCHMARK_MAIN();
