#include "recognition/CaptureWorker.h"

#include "platform/Platform.h"
#include "recognition/BoardAnalysis.h"
#include "recognition/DiagnosticTap.h"
#include "recognition/LookedRead.h"
#include "recognition/PlainLookLearning.h"

#include <algorithm>
#include <bitset>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>

namespace quorvel {

namespace {

// More squares than a move, a check and a selected piece light at once: the board read against
// its learned look is not the one learned.
constexpr int kLookedBoardOffSquares = 8;

// The distance between two edges; 0, which reads as no board, when it does not fit in 32
// bits (edges from a damaged preset).
std::int32_t Extent(std::int32_t from, std::int32_t to) {
    const std::int64_t extent = std::int64_t{to} - from;
    return extent > INT32_MAX || extent < INT32_MIN ? 0 : static_cast<std::int32_t>(extent);
}

CaptureWorker::Pace& ProgramPace() {
    static CaptureWorker::Pace pace;
    return pace;
}

} // namespace

void SetCaptureWorkerPace(const CaptureWorker::Pace& pace) {
    ProgramPace() = pace;
}

CaptureWorker::CaptureWorker(std::unique_ptr<CaptureParams> params, ScreenCapture& capture,
                             Pace pace)
    : Block(std::move(params)), Pacing(pace) {
    const ScreenRect screen = capture.VirtualScreen();
    Surface = capture.CreateSurface(screen.Width, screen.Height);
    if (!Pacing.FullEveryPass)
        for (auto& row : Rows)
            row = capture.CreateSurface(screen.Width, 1);
}

bool CaptureWorker::CentreRows(const Snapshot& s, std::uint64_t& fingerprint) {
    const std::int32_t width = Extent(s.XMin, s.XMax);
    const std::int32_t height = Extent(s.YMin, s.YMax);
    const SamplingGrid grid = ComputeSamplingGrid(width);
    std::uint64_t hash = 1469598103934665603ull; // FNV-1a
    for (std::int32_t r = 0; r < 8; ++r) {
        const std::int32_t y = SampleCentre(grid, width, r);
        if (Rows[r] == nullptr || y >= height || std::int64_t{s.YMin} + y > INT32_MAX)
            return false;
        if (!Rows[r]->CopyFromScreen(s.XMin, s.YMin + y, width, 1))
            return false;
        const ImageView row = Rows[r]->Pixels();
        const std::int32_t bytes = std::min(width, row.Width) * 4;
        for (std::int32_t i = 0; i < bytes; ++i) {
            hash ^= row.Bits[i];
            hash *= 1099511628211ull;
        }
    }
    fingerprint = hash;
    return true;
}

void CaptureWorker::Publish(const ScreenReading& reading, bool confirmed, bool firstFrame) {
    CaptureParams& p = *Block;
    // A confirmation of what was settled as a first frame only is settled again.
    const bool confirmedAnew =
        confirmed && (!LastSettledValid || LastSettled != reading || !LastSettledConfirmed);
    const bool first = !confirmed && firstFrame && p.SettlesFirstFrames;
    const bool settled = confirmedAnew || first;
    if (settled) {
        p.AnalysisResult->Publish(reading, reading, first);
        LastSettled = reading;
        LastSettledValid = true;
        LastSettledConfirmed = confirmed;
    } else {
        p.AnalysisResult->Publish(reading);
    }
    // With no lock held: the dialog takes its own when it wakes.
    if (settled && p.SettledNotice)
        p.SettledNotice();
}

CaptureWorker::Pass CaptureWorker::RunPass() {
    CaptureParams& p = *Block;
    // Idle passes forget what was settled: the board shown once a side is chosen again (a
    // new game, perhaps with the same first move) is settled afresh.
    if (!*p.MoveAnalysisEnabled) {
        HaveLast = false;
        LastSettledValid = false;
        return Pass::AnalysisOff;
    }
    // Taken as unsigned: only 0 and 1 pass.
    if (static_cast<std::uint32_t>(static_cast<std::int32_t>(*p.PlayerSide)) > 1u) {
        HaveLast = false;
        LastSettledValid = false;
        return Pass::NoSide;
    }

    Snapshot s;
    {
        CSingleLock lock(*p.StateLock);
        // The rectangle and the colours of one board, read under the guard they are written
        // under.
        const BoardPlacement board = ReadBoardPlacement(p);
        s.XMin = board.XMin;
        s.YMin = board.YMin;
        s.XMax = board.XMax;
        s.YMax = board.YMax;
        s.Side = *p.PlayerSide;
        s.Colour1 = board.Color1;
        s.Colour2 = board.Color2;
    }
    const std::int32_t width = Extent(s.XMin, s.XMax);
    const std::int32_t height = Extent(s.YMin, s.YMax);

    std::uint64_t fingerprint = 0;
    const bool rowsRead =
        !Pacing.FullEveryPass && width >= 8 && height > 0 && CentreRows(s, fingerprint);
    const SharedPosition::Squares eboard =
        p.EboardSquares != nullptr ? p.EboardSquares->Snapshot() : SharedPosition::Squares{};
    // A diagnostic window just opened wants the still board too, and so do pieces not yet
    // learned once the e-board reports another placement.
    if (rowsRead && HaveLast && !LookChanged && s == LastSnapshot &&
        fingerprint == LastFingerprint && !TheDiagnosticTap().WantsBoard() &&
        !Pieces.WantsRead(eboard)) {
        // The same picture twice: its result is confirmed, and so is what it showed of the
        // board (a cover that stays put still counts towards the board's being gone).
        NoteBoardSeen(Watched(s), LastPresence, WatchNow());
        Publish(Last, true);
        if (StillPasses < Pacing.StillPassesFirst)
            ++StillPasses;
        return Pass::Unchanged;
    }

    ScreenReading reading;
    ImageView view;
    if (width > 0 && height > 0) {
        // A failed copy leaves the surface holding an older picture: publish nothing rather
        // than a reading of the past.
        if (Surface == nullptr || !Surface->CopyFromScreen(s.XMin, s.YMin, width, height)) {
            HaveLast = false;
            return Pass::CaptureFailed;
        }
        view = Surface->Pixels();
        // Only the copied part; beyond it (a rectangle larger than the screen) reads white.
        view.Width = std::min(view.Width, width);
        view.Height = std::min(view.Height, height);
    }
    const ImagePixelReader reader(view);
    // Newly lit squares are a move's first frame only on a board that was there before: a
    // board coming out from under a window shows an old highlight anew.
    const bool boardBefore = !LastPresence.Known || LastPresence.Shown;
    const BoardPresence presence = ReadBoardPresence(view, width, height, s.Colour1, s.Colour2);
    bool lookChanged = false;
    if (width > 0 && height > 0) {
        // A look learned while a window lay over the board is the window's: learned again
        // once the board shows.
        const bool learnAnew =
            !HaveLook || !(s == LookSnapshot) || (!boardBefore && presence.Shown);
        // Another board or side: its pieces are learned again too.
        if (!HaveLook || !(s == LookSnapshot))
            Pieces.Reset();
        HaveLook = true;
        LookSnapshot = s;
        // A lit square learned as plain reads otherwise next time: the next pass reads in full.
        lookChanged = ReadWithLook(reader, width, height, s.Side, s.Colour1, s.Colour2, learnAnew,
                                   Look, reading.Text, reading.Squares);
    } else {
        ReadBoardImage(reader, width, height, s.Side, s.Colour1, s.Colour2, reading.Text,
                       reading.Squares, &Look);
    }
    if (width > 0 && height > 0)
        reading.Squares.Placement = Pieces.Read(reader, width, height, s.Side, eboard);
    LastPresence = presence;
    NoteBoardSeen(Watched(s), LastPresence, WatchNow());
    if (width > 0 && height > 0) {
        // A board gone from its place leaves most squares off their learned look.
        const auto off =
            static_cast<int>(std::bitset<64>(reading.Squares.Lit | reading.Squares.Unsure).count());
        NoteLookedBoard(Watched(s), Look.InUse() != nullptr, off <= kLookedBoardOffSquares);
    }
    // "What Quorvel sees": one relaxed read while its window is closed.
    DiagnosticTap& tap = TheDiagnosticTap();
    if (tap.IsOpen())
        tap.Offer(view, s.Side, s.Colour1, s.Colour2,
                  WorkerVerdicts{true, reading.Text, reading.Squares}, eboard);

    // Two reads in a row of the same board that settle the reading confirm it, whatever the
    // marker and the order say while a piece is still sliding.
    const bool confirmed = HaveLast && s == LastSnapshot && Settles(Last, reading);
    // The first capture of newly lit squares: the dispatch may hand the move over already.
    const bool firstFrame = HaveLast && s == LastSnapshot && boardBefore &&
                            reading.Squares.Lit != Last.Squares.Lit &&
                            reading.Squares.LitCount() >= 2;
    Publish(reading, confirmed, firstFrame);
    StillPasses = 0;
    HaveLast = rowsRead || Pacing.FullEveryPass;
    LookChanged = lookChanged;
    LastSnapshot = s;
    LastFingerprint = fingerprint;
    Last = reading;
    return Pass::Published;
}

bool CaptureWorker::UserToMove() const noexcept {
    return Block->Turn != nullptr && *Block->Turn == kTurnUser;
}

int CaptureWorker::PauseAfter(Pass pass) const noexcept {
    switch (pass) {
    case Pass::AnalysisOff:
        return Pacing.PauseAnalysisOff;
    case Pass::Unchanged:
        // A board the watch cannot see: looked at often enough to mark it gone, or back.
        if (LastPresence.Known && !LastPresence.Shown)
            return Pacing.PauseBoardUnseen;
        // The user's move shown on the screen ahead of the e-board may bring a reply soon.
        if (UserToMove() && StillPasses >= Pacing.StillPassesFirst)
            return Pacing.PauseUserToMove;
        return Pacing.PauseWhenStill;
    default:
        return Pacing.PauseAfterChange;
    }
}

namespace {

class CaptureWorkerThread final : public CaptureWorkerHandle {
  public:
    explicit CaptureWorkerThread(std::unique_ptr<CaptureParams> params)
        : Thread([this, block = std::move(params)]() mutable { Run(std::move(block)); }) {}
    ~CaptureWorkerThread() override {
        {
            std::lock_guard<std::mutex> guard(Mutex);
            StopRequested = true;
        }
        Wake.notify_all();
        if (Thread.joinable())
            Thread.join();
    }
    CaptureWorkerThread(const CaptureWorkerThread&) = delete;
    CaptureWorkerThread& operator=(const CaptureWorkerThread&) = delete;

  private:
    void Run(std::unique_ptr<CaptureParams> params) noexcept {
        try {
            CaptureWorker worker(std::move(params), Capture(), ProgramPace());
            std::unique_lock<std::mutex> guard(Mutex);
            while (!StopRequested) {
                guard.unlock();
                const CaptureWorker::Pass pass = worker.RunPass();
                guard.lock();
                Wake.wait_for(guard, std::chrono::milliseconds(worker.PauseAfter(pass)),
                              [this] { return StopRequested; });
            }
        } catch (...) {
            // The worker ends; the dialog goes on without screen moves.
        }
    }

    std::mutex Mutex;
    std::condition_variable Wake;
    bool StopRequested = false;
    std::thread Thread; // last: starts once everything above exists
};

CaptureWorkerStart& CurrentStart() {
    static CaptureWorkerStart start = RunCaptureWorker;
    return start;
}

} // namespace

std::unique_ptr<CaptureWorkerHandle> RunCaptureWorker(std::unique_ptr<CaptureParams> params) {
    return std::make_unique<CaptureWorkerThread>(std::move(params));
}

void SetCaptureWorkerStart(CaptureWorkerStart start) {
    CurrentStart() = start ? std::move(start) : CaptureWorkerStart(RunCaptureWorker);
}

std::unique_ptr<CaptureWorkerHandle> StartCaptureWorker(std::unique_ptr<CaptureParams> params) {
    return CurrentStart()(std::move(params));
}

} // namespace quorvel
