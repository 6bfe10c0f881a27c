// The probe with --start reads as the capture worker reads: on the site's board pictures
// (tests/fixtures/pictures), the worker is shown the start picture on a screen, then the
// position after an opponent's move; the probe is given the same two pictures. Both must
// publish the same result text, the same lit, unsure and occupied squares, on every board.
#include "TestSupport.h"
#include "platform/headless/FakeScreen.h"
#include "recognition/CaptureWorker.h"
#include "state/SharedState.h"

#include "ManifestRows.h"

#include <gtest/gtest.h>

#ifndef QUORVEL_NO_PROBE
#include "ProbeCore.h"

#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace quorvel::test {
namespace {

struct Pair {
    std::string Image, Start;
    int Side = 0;
};

std::string Dir() {
    return std::string(QUORVEL_SOURCE_DIR) + "/tests/fixtures/pictures/";
}

std::vector<Pair> LoadPairs() {
    std::vector<Pair> pairs;
    for (const std::vector<std::string>& cols : ReadManifestRows(Dir() + "manifest.tsv")) {
        if (cols.size() >= 3 && cols[0].rfind("start-", 0) != 0)
            pairs.push_back({cols[0], cols[1], std::stoi(cols[2])});
    }
    return pairs;
}

void Blit(ImageBuffer& screen, const ImageBuffer& picture, int x0, int y0) {
    const ImagePixelReader reader(picture.View());
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            screen.SetPixel(x0 + x, y0 + y, reader.ReadPixel(x, y));
}

class ProbeAsWorkerTest : public SharedStateTest {};

TEST_F(ProbeAsWorkerTest, ProbeWithAStartPictureGivesTheWorkersVerdicts) {
    const std::vector<Pair> pairs = LoadPairs();
    ASSERT_GE(pairs.size(), 100u);
    const int x0 = 37, y0 = 21; // the board off the screen's origin, as on a real screen
    int compared = 0, withLit = 0;
    for (const Pair& p : pairs) {
        ImageBuffer image, start;
        std::string error;
        ASSERT_TRUE(probe::LoadPngImage(Dir() + p.Image, image, error)) << error;
        ASSERT_TRUE(probe::LoadPngImage(Dir() + p.Start, start, error)) << error;
        const int w = image.Width(), h = image.Height();
        const probe::SampledColours sampled =
            probe::SampleCalibrationColours(probe::RectPixelReader(start, 0, 0, w, h), w);

        FakeScreen screen;
        screen.Paint([&](ImageBuffer& s) { Blit(s, start, x0, y0); });
        SharedState.XMin = x0;
        SharedState.YMin = y0;
        SharedState.XMax = x0 + w;
        SharedState.YMax = y0 + h;
        SharedState.Color1 = sampled.Colour1;
        SharedState.Color2 = sampled.Colour2;
        SharedState.PlayerSide = p.Side;
        SharedState.MoveAnalysisEnabled = true;
        CaptureWorker worker(std::make_unique<CaptureParams>(
                                 MakeCaptureParams(std::make_shared<CCriticalSection>())),
                             screen);
        ASSERT_EQ(worker.RunPass(), CaptureWorker::Pass::Published) << p.Start;
        screen.Paint([&](ImageBuffer& s) { Blit(s, image, x0, y0); });
        ASSERT_EQ(worker.RunPass(), CaptureWorker::Pass::Published) << p.Image;

        probe::ProbeOptions options;
        options.Side = p.Side;
        options.HasColours = true;
        options.Colour1 = sampled.Colour1;
        options.Colour2 = sampled.Colour2;
        const probe::ProbeReading probed = probe::ReadProbeImage(image, options, &start);
        const ScreenReading read = SharedState.AnalysisResult.Read().Newest;
        EXPECT_EQ(probed.Result, read.Text) << p.Image;
        EXPECT_EQ(probed.Squares.Lit, read.Squares.Lit) << p.Image;
        EXPECT_EQ(probed.Squares.Unsure, read.Squares.Unsure) << p.Image;
        EXPECT_EQ(probed.Squares.Occupied, read.Squares.Occupied) << p.Image;
        ++compared;
        withLit += read.Squares.Lit != 0;
    }
    EXPECT_GE(compared, 100);
    // Not a comparison of two empty readings: nearly every board shows its move lit.
    EXPECT_GE(withLit * 10, compared * 9);
}

} // namespace
} // namespace quorvel::test

#endif
