// The capture worker's reading of the whole placement, on boards drawn by a web board
// library (tests/fixtures/placements) shown on the fake screen: the pieces are learned from
// the first capture that shows exactly the e-board's placement, never from one that does
// not, and each capture read in full carries its placement in its squares.
#include "FenPlacement.h"
#include "TestSupport.h"
#include "platform/headless/FakeScreen.h"
#include "recognition/CaptureWorker.h"

#include <gtest/gtest.h>

#ifndef QUORVEL_NO_PROBE
#include "ProbeCore.h"

#include <string>

namespace quorvel::test {
namespace {

const char* const kStart = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR";
const char* const kAfterE4 = "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR";
// chessground with the cburnett pieces, 400 pixels, seen from Black's side.
const char* const kStartImage = "start-cg-cburnett-eeeed2-400-1-black.png";
const char* const kE4Image = "passant-e4-1-cg-cburnett-eeeed2-400-1-black.png";

class ScreenPiecesTest : public SharedStateTest {
  protected:
    void SetUp() override {
        SharedStateTest::SetUp();
        Lock = std::make_shared<CCriticalSection>();
        SharedState.XMin = 100;
        SharedState.YMin = 50;
        SharedState.XMax = 500;
        SharedState.YMax = 450;
        SharedState.Color1 = 0xD2EEEE;
        SharedState.Color2 = 0x5696EE;
        SharedState.MoveAnalysisEnabled = true;
        SharedState.PlayerSide = 1;
    }
    void Show(const char* name) {
        ImageBuffer board;
        std::string error;
        ASSERT_TRUE(probe::LoadPngImage(
            std::string(QUORVEL_SOURCE_DIR) + "/tests/fixtures/placements/" + name, board, error))
            << error;
        ASSERT_EQ(board.Width(), 400);
        const ImagePixelReader reader(board.View());
        Screen.Paint([&](ImageBuffer& s) {
            for (int y = 0; y < board.Height(); ++y)
                for (int x = 0; x < board.Width(); ++x)
                    s.SetPixel(100 + x, 50 + y, reader.ReadPixel(x, y));
        });
    }
    void Eboard(const char* fen) {
        const std::string squares = FenSquares(fen);
        SharedState.BoardSquares.Change([&](SharedPosition::Squares& s) {
            for (std::size_t i = 0; i < 64; ++i)
                s[i] = squares[i];
        });
    }
    ScreenPlacement Published() {
        CSingleLock lock(*Lock);
        return SharedState.AnalysisResult.Read().Newest.Squares.Placement;
    }

    FakeScreen Screen;
    std::shared_ptr<CCriticalSection> Lock;
};

TEST_F(ScreenPiecesTest, LearnsFromTheStartAndReadsTheOpponentsMoveFromThePieces) {
    Eboard(kStart);
    Show(kStartImage);
    CaptureWorker worker(std::make_unique<CaptureParams>(MakeCaptureParams(Lock)), Screen);
    ASSERT_EQ(worker.RunPass(), CaptureWorker::Pass::Published);
    EXPECT_EQ(Published().Fen(), kStart);
    // The opponent's 1.e4 on the screen; the e-board does not have it yet.
    Show(kE4Image);
    ASSERT_EQ(worker.RunPass(), CaptureWorker::Pass::Published);
    EXPECT_EQ(Published().Fen(), kAfterE4);
}

TEST_F(ScreenPiecesTest, NothingIsLearnedWhileTheScreenShowsAnotherPosition) {
    // The e-board already has 1.e4 (two squares differ); the screen still shows the start.
    Eboard(kAfterE4);
    Show(kStartImage);
    CaptureWorker worker(std::make_unique<CaptureParams>(MakeCaptureParams(Lock)), Screen);
    ASSERT_EQ(worker.RunPass(), CaptureWorker::Pass::Published);
    EXPECT_FALSE(Published().IsRead());
    // The e-board is set up as the screen shows: now the pieces are learned, and read.
    Eboard(kStart);
    Show(kStartImage);
    ASSERT_EQ(worker.RunPass(), CaptureWorker::Pass::Published);
    EXPECT_EQ(Published().Fen(), kStart);
}

TEST_F(ScreenPiecesTest, WithoutAnEboardPositionNothingIsRead) {
    Show(kStartImage);
    CaptureWorker worker(std::make_unique<CaptureParams>(MakeCaptureParams(Lock)), Screen);
    ASSERT_EQ(worker.RunPass(), CaptureWorker::Pass::Published);
    EXPECT_EQ(Published().UnknownCount(), 64);
}

} // namespace
} // namespace quorvel::test

#endif
