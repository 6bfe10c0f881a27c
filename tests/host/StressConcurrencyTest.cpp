// Stress of the three contexts together, meant to run under ThreadSanitizer: the real
// dialog on the headless backend, the real capture worker thread over a fake screen, and a
// library thread firing move, position and scan callbacks at some 2,000 a second, while
// the test's UI thread fires the dialog's timers every 10 ms and clicks its buttons and
// boxes, calibrates, finds the board, selects, renames and saves presets.
//
// What must hold whatever the interleaving, besides no data race and no exception:
// - every mouse button event lands on the centre of a square of a board rectangle that
//   the UI thread really set (never between boards, never beside one);
// - no opponent move is handed to the library twice while the user has not moved, every
//   hand-over is bracketed by UseSAN on and off, and its text is a piece letter and a
//   square or a square alone;
// - the settings hold, afterwards, for every preset exactly what was last saved of it, and
//   a dialog started again reads them back;
// - in the scripted game, each of the opponent's moves is handed over once, with its own
//   text, and never while the screen still shows a move already handed over.
// Each test runs QUORVEL_STRESS_SECONDS seconds (default 2); tools/soak.sh runs 60.
#include "FenPlacement.h"
#include "DialogTestFixture.h"
#include "FakeEboardLibrary.h"

#include "eboard/MoveReplay.h"
#include "eboard/OpponentMove.h"
#include "eboard/PositionIntake.h"
#include "settings/Presets.h"

#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <iostream>
#include <map>
#include <mutex>
#include <random>
#include <set>

namespace quorvel::test {
namespace {

using Clock = std::chrono::steady_clock;

constexpr Colour kLight = 0xB5D9F0; // 0x00BBGGRR
constexpr Colour kDark = 0x6388B5;
constexpr Colour kTint = 0x69F7F7;
constexpr std::int32_t kBoardX = 100;
constexpr std::int32_t kBoardY = 50;
constexpr std::int32_t kSquare = 50;

double StressSeconds() {
    const char* text = std::getenv("QUORVEL_STRESS_SECONDS");
    const double seconds = text != nullptr ? std::atof(text) : 0.0;
    return seconds > 0 ? seconds : 2.0;
}

// ---------------------------------------------------------------------------------------
// Positions and moves.

// The library's text of a placement of 64 squares: '.' for an empty square.
std::string Report(std::string squares) {
    std::replace(squares.begin(), squares.end(), ' ', '.');
    return squares;
}

int SquareIndex(const std::string& name) {
    return Sq(name).Index();
}

// One step of a game: the e-board's position before the opponent's move, the move (its two
// squares, its library text) and the placement after it, which the screen shows.
struct Scene {
    std::string Before; // FEN placement
    std::string From, To;
    std::string Text; // what the library is to be given
    std::string After;
};

Scene MakeScene(const std::string& before, const std::string& from, const std::string& to,
                const std::string& text) {
    std::string after = FenSquares(before);
    after[static_cast<std::size_t>(SquareIndex(to))] =
        after[static_cast<std::size_t>(SquareIndex(from))];
    after[static_cast<std::size_t>(SquareIndex(from))] = ' ';
    return Scene{before, from, to, text, after};
}

// Black's replies in an opening, the user playing white.
std::vector<Scene> OpeningScenes() {
    return {
        MakeScene("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR", "e7", "e5", "e5"),
        MakeScene("rnbqkbnr/pppp1ppp/8/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R", "b8", "c6", "nc6"),
        MakeScene("r1bqkbnr/pppp1ppp/2n5/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R", "g8", "f6", "nf6"),
        MakeScene("r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/3P1N2/PPP2PPP/RNBQK2R", "f8", "c5", "bc5"),
    };
}

// How pieces are drawn: with the near-white and near-black pixels most sites' pieces have,
// or in muted shades only, as some themes draw them (then the recogniser cannot tell which
// of the two squares holds the piece).
enum class Pieces { Plain, Muted };

// Paints the board at (kBoardX, kBoardY), white at the bottom: the placement's pieces as
// light or dark blocks, the highlighted squares tinted.
void PaintBoard(ImageBuffer& screen, const std::string& placement,
                const std::vector<std::string>& highlighted, Pieces pieces = Pieces::Plain) {
    screen.FillRect(0, 0, screen.Width(), screen.Height(), 0x808080);
    const Colour whitePiece = pieces == Pieces::Plain ? 0xFAFAFA : 0xC8C8C8;
    const Colour blackPiece = pieces == Pieces::Plain ? 0x080808 : 0x383838;
    for (int row = 0; row < 8; ++row) {
        for (int col = 0; col < 8; ++col) {
            const std::int32_t x = kBoardX + col * kSquare;
            const std::int32_t y = kBoardY + row * kSquare;
            Colour colour = (row + col) % 2 == 0 ? kLight : kDark;
            for (const std::string& h : highlighted)
                if (SquareIndex(h) == row * 8 + col)
                    colour = kTint;
            screen.FillRect(x, y, kSquare, kSquare, colour);
            const char piece = placement[static_cast<std::size_t>(row * 8 + col)];
            if (piece != ' ')
                screen.FillRect(x + 17, y + 17, 16, 16,
                                piece >= 'A' && piece <= 'Z' ? whitePiece : blackPiece);
        }
    }
}

// ---------------------------------------------------------------------------------------
// The e-board library: its entry points, called by the dispatch on the UI thread, and its
// own thread, which calls back.

FakeEboardLibrary& Calls() {
    return FakeEboardLibrary::Current();
}

// Calls back as the library does, from a thread of its own, about `perSecond` times a
// second: the current position (stable board, scan) and moves of either colour, now and
// then a text the program must refuse. Scripted events posted by the test run in order
// between them.
class LibraryThread {
  public:
    enum MoveKinds { BothColours, BlackOnly, NoMoves };

    explicit LibraryThread(int perSecond) : PerSecond(perSecond) {}
    ~LibraryThread() { Finish(); }

    void Start() {
        Thread = std::thread([this] { Run(); });
    }
    void Finish() {
        Stop = true;
        if (Thread.joinable())
            Thread.join();
    }
    // Runs `event` on the library's thread; returns once it has run.
    void Do(std::function<void()> event) {
        std::unique_lock<std::mutex> lock(Mutex);
        Events.push_back(std::move(event));
        const std::uint64_t ticket = ++Posted;
        Ran.wait(lock, [&] { return Done >= ticket || Stop; });
    }

    std::atomic<const std::string*> Position{nullptr};
    std::atomic<int> Moves{BothColours};
    // Black's moves it reports; set before Start.
    std::vector<const char*> BlackMoves = {"Pe7-e5", "Nb8-c6", "Ng8-f6", "Bf8-c5",
                                           "Pd7-d5", "Ke8-g8", "Pa2-a1"};
    std::atomic<std::uint64_t> Callbacks{0};
    std::atomic<std::uint64_t> NonZero{0};

  private:
    void Run() {
        static const char* const kWhite[] = {"Pe2-e4", "Ng1-f3", "Bf1-c4", "Pd2-d3",
                                             "Ke1-g1", "Pe4xd5", "Qd1-h5", "Pa7-a8=Q"};
        // Texts the callbacks must refuse or replay without input.
        static const char* const kOdd[] = {"",
                                           "Pe2",
                                           "PE2-E4",
                                           "Pe9-e0",
                                           "\xff\xfe\xfd\xfc\xfb\xfa",
                                           "Pe2-e4 and a long tail of characters after the move"};
        std::mt19937 random(7);
        auto next = Clock::now();
        for (std::uint64_t n = 0; !Stop; ++n) {
            std::function<void()> event;
            {
                std::lock_guard<std::mutex> lock(Mutex);
                if (!Events.empty()) {
                    event = std::move(Events.front());
                    Events.pop_front();
                }
            }
            if (event) {
                event();
                std::lock_guard<std::mutex> lock(Mutex);
                ++Done;
                Ran.notify_all();
                continue;
            }
            const std::string* position = Position;
            int result = 0;
            const int kind = static_cast<int>(n % 4);
            if (kind == 0 && position != nullptr) {
                result = StableBoardCallback(position->c_str());
            } else if (kind == 1 && position != nullptr) {
                result = ScanCallback(position->c_str());
            } else if (Moves != NoMoves) {
                const bool odd = random() % 32 == 0;
                const bool white = Moves == BothColours && kind == 2;
                const char* text = odd ? kOdd[random() % std::size(kOdd)]
                                       : (white ? kWhite[random() % std::size(kWhite)]
                                                : BlackMoves[random() % BlackMoves.size()]);
                if (random() % 64 == 0)
                    text = nullptr;
                result = white ? WhiteMoveCallback(text) : BlackMoveCallback(text);
            }
            ++Callbacks;
            if (result != 0)
                ++NonZero;
            // Paced in batches: a sleep per callback would cost more than the callback.
            if (n % 8 == 7) {
                next += std::chrono::microseconds(8'000'000 / PerSecond);
                std::this_thread::sleep_until(next);
                if (Clock::now() - next > std::chrono::milliseconds(50))
                    next = Clock::now(); // fallen behind: do not burst to catch up
            }
        }
        std::lock_guard<std::mutex> lock(Mutex);
        Done = Posted;
        Ran.notify_all();
    }

    const int PerSecond;
    std::atomic<bool> Stop{false};
    std::thread Thread;
    std::mutex Mutex;
    std::condition_variable Ran;
    std::deque<std::function<void()>> Events;
    std::uint64_t Posted = 0;
    std::uint64_t Done = 0;
};

// ---------------------------------------------------------------------------------------
// The fixture: the dialog with the real worker, the fake library, and the bookkeeping the
// invariants need, done on the UI thread after every step.

struct Rect {
    std::int32_t XMin, YMin, XMax, YMax;
    bool operator<(const Rect& o) const {
        return std::tie(XMin, YMin, XMax, YMax) < std::tie(o.XMin, o.YMin, o.XMax, o.YMax);
    }
};

struct HandOver {
    std::string Text;
    std::string Pair; // the two squares, in order of their names
    std::uint32_t UserMoves;
};

class StressConcurrency : public DialogTest {
  protected:
    void SetUp() override {
        DialogTest::SetUp();
        // The journals would grow for minutes; nothing here reads them.
        Windows.Journal = nullptr;
        Store.Journal = nullptr;
        Hooks.Journal = nullptr;
        SetCaptureWorkerStart({}); // the real worker thread
        Calls().Reset();
        StorePreset(0, u"board", {kBoardX, kBoardY, kBoardX + 8 * kSquare, kBoardY + 8 * kSquare},
                    kLight, kDark);
        StorePreset(1, u"elsewhere", {700, 100, 1100, 500}, kLight, kDark);
        StorePreset(2, u"wrong colours", {kBoardX, kBoardY, kBoardX + 400, kBoardY + 400}, 0x123456,
                    0x654321);
        StorePreset(3, u"small", {1500, 700, 1580, 780}, kLight, kDark);
        // Preset 4 is never stored: it reads as the default.
    }
    void TearDown() override {
        Library.Finish();
        Dialog.reset(); // stops and joins the worker
        Calls().Reset();
        // Standard output is captured for the registry's status lines; what the test and
        // its failures wrote there is shown.
        std::string out = ::testing::internal::GetCapturedStdout();
        for (const char* line : {"Success writing to Registry.", "Error writing to Registry."})
            for (std::size_t at; (at = out.find(line)) != std::string::npos;)
                out.erase(at, std::strlen(line));
        std::cerr << out;
        ::testing::internal::CaptureStdout();
        DialogTest::TearDown();
    }

    void StorePreset(int index, const std::u16string& name, Rect r, Colour c1, Colour c2) {
        PutText(PresetValueName(index, "Name"), name);
        PutInt(PresetValueName(index, "XMin"), r.XMin);
        PutInt(PresetValueName(index, "XMax"), r.XMax);
        PutInt(PresetValueName(index, "YMin"), r.YMin);
        PutInt(PresetValueName(index, "YMax"), r.YMax);
        PutInt(PresetValueName(index, "Color1"), static_cast<std::int32_t>(c1));
        PutInt(PresetValueName(index, "Color2"), static_cast<std::int32_t>(c2));
    }

    void StartAll() {
        Start(&FakeEboardLibrary::ShowDialog, &FakeEboardLibrary::HideDialog,
              &FakeEboardLibrary::DisplayClockMessage);
        FakeEboardLibrary::InstallInSharedState();
        ExpectedPresets = ReadPresets(*Dialog);
        SavedNames = Store.StoredNames.size();
        Note();
        Library.Start();
        Started = Clock::now();
    }

    // One step of the UI thread, then what the invariants keep track of.
    template <class Action> void Step(Action&& action) {
        action();
        Note();
    }
    void Note() {
        const SharedStateRecord& s = SharedState;
        // The UI thread is the only writer of the rectangle: read here it is whole.
        Held.insert(Rect{s.XMin, s.YMin, s.XMax, s.YMax});
        // Presets written since the last step: what the dialog holds of them now is what
        // the settings must hold.
        for (; SavedNames < Store.StoredNames.size(); ++SavedNames) {
            const std::u16string& name = Store.StoredNames[SavedNames];
            if (name.rfind(u"Preset", 0) == 0 && name.size() > 7 && name[6] >= u'0' &&
                name[6] <= u'4') {
                const int index = name[6] - u'0';
                if (index < static_cast<int>(Dialog->Presets.size()))
                    ExpectedPresets[static_cast<std::size_t>(index)] =
                        Dialog->Presets[static_cast<std::size_t>(index)];
            }
        }
        // A hand-over: what the dispatch remembers of it.
        if (Calls().MoveCount() > Noted) {
            Noted = Calls().MoveCount();
            HandOver h;
            const std::vector<std::string> moves = Calls().Moves();
            h.Text = moves.empty() ? "" : moves.back();
            if (Dialog->Dispatch.HandedOver) {
                const SquarePair p = Dialog->Dispatch.HandedOver->Shown;
                std::string a = p.First.Name().data();
                std::string b = p.Second.Name().data();
                h.Pair = std::min(a, b) + std::max(a, b);
            }
            h.UserMoves = Dialog->Dispatch.HandedOver ? Dialog->Dispatch.HandedOver->UserMoves : 0;
            HandOvers.push_back(h);
        }
    }
    void FireTimers() {
        std::vector<std::uintptr_t> ids;
        for (const auto& timer : Window->Timers)
            ids.push_back(timer.first);
        for (std::uintptr_t id : ids)
            Step([&] { Window->FireTimer(id); });
        Step([&] { Window->DeliverPosted(); });
    }
    // Runs `each` between timer rounds every 10 ms until `seconds` have passed.
    template <class Each> void EveryTenMilliseconds(double seconds, Each&& each) {
        const auto end = Clock::now() + std::chrono::duration<double>(seconds);
        auto next = Clock::now();
        while (Clock::now() < end) {
            FireTimers();
            each();
            next += std::chrono::milliseconds(10);
            std::this_thread::sleep_until(next);
            if (Clock::now() > next + std::chrono::milliseconds(100))
                next = Clock::now();
        }
    }
    void Paint(const Scene& scene, const std::vector<std::string>& highlighted,
               Pieces pieces = Pieces::Plain) {
        Screen.Paint([&](ImageBuffer& s) { PaintBoard(s, scene.After, highlighted, pieces); });
    }
    void Paint(const std::string& placement, const std::vector<std::string>& highlighted,
               Pieces pieces = Pieces::Plain) {
        Screen.Paint([&](ImageBuffer& s) { PaintBoard(s, placement, highlighted, pieces); });
    }

    // The checks every test ends with.
    void CheckClicksLandOnBoards() {
        const std::int32_t width = SharedState.ScreenWidth;
        const std::int32_t height = SharedState.ScreenHeight;
        ASSERT_GT(width, 0);
        // Every square centre of every rectangle held.
        std::set<std::pair<std::int64_t, std::int64_t>> centres;
        for (const Rect& r : Held) {
            const std::int64_t w = std::int64_t{r.XMax} - r.XMin;
            const std::int64_t h = std::int64_t{r.YMax} - r.YMin;
            for (int rank = 1; rank <= 8; ++rank)
                for (int file = 1; file <= 8; ++file)
                    centres.insert({r.XMin + (w * (file - 1)) / 8 + (w / 8) / 2,
                                    r.YMax - (h / 8) / 2 - (h * (rank - 1)) / 8});
        }
        int buttons = 0;
        int stray = 0;
        for (const RecordedInput& e : Sink.Events()) {
            if (e.Type != RecordedInput::Down && e.Type != RecordedInput::Up)
                continue;
            ++buttons;
            const std::pair<std::int64_t, std::int64_t> at{Denormalise(e.A, width),
                                                           Denormalise(e.B, height)};
            if (centres.count(at) == 0 && ++stray <= 5)
                ADD_FAILURE() << "a button event at (" << at.first << ", " << at.second
                              << ") is on no square of any board rectangle set";
        }
        EXPECT_EQ(stray, 0) << "of " << buttons << " button events";
        EXPECT_GT(buttons, 0) << "no move was replayed: the test drove nothing";
        std::cout << "[ stress   ] " << buttons << " button events on " << Held.size()
                  << " board rectangles, " << stray << " off the boards\n";
    }
    void CheckHandOvers() {
        std::set<std::pair<std::string, std::uint32_t>> seen;
        for (const HandOver& h : HandOvers) {
            EXPECT_TRUE(seen.insert({h.Pair, h.UserMoves}).second)
                << h.Text << " (" << h.Pair << ") handed over twice while the user made no move";
        }
        // UseSAN on, one move, UseSAN off, in that order; move texts of the library's form.
        const std::vector<std::string> calls = Calls().HandOverNames();
        for (std::size_t i = 0; i < calls.size(); ++i) {
            const std::string& c = calls[i];
            if (c.rfind("White ", 0) != 0 && c.rfind("Black ", 0) != 0)
                continue;
            EXPECT_TRUE(i >= 1 && calls[i - 1] == "UseSAN 1") << c;
            EXPECT_TRUE(i + 1 < calls.size() && calls[i + 1] == "UseSAN 0") << c;
            const std::string move = c.substr(6);
            const bool square = move.size() >= 2 && move[move.size() - 2] >= 'a' &&
                                move[move.size() - 2] <= 'h' && move.back() >= '1' &&
                                move.back() <= '8';
            const bool form =
                move.size() == 2 ||
                (move.size() == 3 && std::string("BKNQRbknqr").find(move[0]) != std::string::npos);
            EXPECT_TRUE(square && form) << "library given \"" << move << "\"";
        }
        std::cout << "[ stress   ] " << HandOvers.size() << " moves handed over\n";
    }
    // Closes the dialog, then reads the settings as a new start would.
    void CheckPresetsKept() {
        Step([&] { Window->Close(); });
        for (std::size_t i = 0; i < ExpectedPresets.size(); ++i) {
            // A name saved empty reads back as the default, as a missing one does.
            if (ExpectedPresets[i].Name.empty())
                ExpectedPresets[i].Name = DefaultPresetName(static_cast<int>(i));
        }
        CWnd owner(reinterpret_cast<WindowHandle>(0x5150));
        const std::vector<BoardInfo> stored = ReadPresets(owner);
        ASSERT_EQ(stored.size(), ExpectedPresets.size());
        for (std::size_t i = 0; i < stored.size(); ++i) {
            const BoardInfo& a = stored[i];
            const BoardInfo& b = ExpectedPresets[i];
            EXPECT_TRUE(a.Name == b.Name && a.XMin == b.XMin && a.XMax == b.XMax &&
                        a.YMin == b.YMin && a.YMax == b.YMax && a.Color1 == b.Color1 &&
                        a.Color2 == b.Color2 && a.SkipFirstDGT == b.SkipFirstDGT &&
                        a.Analyze == b.Analyze && a.DragAndDrop == b.DragAndDrop &&
                        a.ClickPromotionPicker == b.ClickPromotionPicker)
                << "preset " << i << " is not what was last saved of it";
            EXPECT_FALSE(a.Name.empty());
            EXPECT_LE(a.Name.size(), 254u);
        }
        EXPECT_EQ(Store.OpenKeys(), 0u);
        for (const RecordedMessageBox& box : Windows.MessageBoxes)
            EXPECT_NE(box.Text, u"error") << "the settings key could not be opened";
        // A second start reads them back.
        Dialog.reset();
        Library.Position = nullptr;
        Start(&FakeEboardLibrary::ShowDialog, &FakeEboardLibrary::HideDialog,
              &FakeEboardLibrary::DisplayClockMessage);
        ASSERT_EQ(Dialog->Presets.size(), stored.size());
        for (std::size_t i = 0; i < stored.size(); ++i)
            EXPECT_EQ(Dialog->Presets[i].Name, stored[i].Name);
    }
    // The library's rate over its whole run (stopped just before).
    void ReportRate() {
        const double seconds = std::chrono::duration<double>(Clock::now() - Started).count();
        std::cout << "[ stress   ] " << Library.Callbacks << " library callbacks in " << seconds
                  << " s (" << static_cast<long long>(Library.Callbacks / seconds)
                  << " a second)\n";
        EXPECT_EQ(Library.NonZero, 0u) << "a callback returned other than 0";
    }

    LibraryThread Library{2000};
    Clock::time_point Started;
    std::set<Rect> Held;
    std::vector<BoardInfo> ExpectedPresets;
    std::size_t SavedNames = 0;
    std::size_t Noted = 0;
    std::vector<HandOver> HandOvers;
};

// ---------------------------------------------------------------------------------------

TEST_F(StressConcurrency, DialogWorkerAndLibraryUnderLoad) {
    const std::vector<Scene> scenes = OpeningScenes();
    std::vector<std::string> positions;
    for (const Scene& s : scenes)
        positions.push_back(s.Before);
    std::size_t scene = 0;
    Paint(scenes[0], {scenes[0].From, scenes[0].To});
    Library.Position = &positions[0];
    StartAll();

    std::mt19937 random(11);
    const auto chance = [&](int n) {
        return static_cast<int>(random() % static_cast<unsigned>(n)) == 0;
    };
    const std::u16string names[] = {u"lichess", u"site B", u"", std::u16string(300, u'x'),
                                    u"\u00e9checs"};
    int calibrating = 0; // steps of a calibration still to come
    const double seconds = StressSeconds();
    // Rounds of 300 ms: mostly playing (board preset, white, analysis on), else anything.
    int round = 0;
    auto roundEnd = Clock::now();
    bool playing = true;
    EveryTenMilliseconds(seconds, [&] {
        if (Clock::now() >= roundEnd) {
            roundEnd = Clock::now() + std::chrono::milliseconds(300);
            playing = ++round % 3 != 0;
            if (playing && calibrating == 0) {
                Step([&] { Window->SelectItem(IDC_PRESET, 0); });
                if (SharedState.PlayerSide != 0) {
                    Step([&] { Window->Click(IDC_STOP); });
                    Step([&] { Window->Click(IDC_PLAY_WHITE); });
                }
                if (Window->CheckOf(IDC_MOVE_ANALYSIS) == 0)
                    Step([&] { Window->Click(IDC_MOVE_ANALYSIS); });
            }
            // The game goes on: the next scene on the screen and on the e-board.
            scene = (scene + 1) % scenes.size();
            Paint(scenes[scene], {scenes[scene].From, scenes[scene].To});
            Library.Position = &positions[scene];
        }
        if (calibrating > 0) {
            // Set, corner, tick, corner, tick: the ticks come from the timer rounds.
            const bool nearBoard = random() % 4 != 0;
            const auto corner = [&](std::int32_t x, std::int32_t y) {
                const std::int32_t jitter = static_cast<std::int32_t>(random() % 9) - 4;
                return nearBoard ? std::make_pair(x + jitter, y - jitter)
                                 : std::make_pair(static_cast<std::int32_t>(random() % 1900),
                                                  static_cast<std::int32_t>(random() % 1060));
            };
            if (calibrating == 3) {
                const auto c = corner(kBoardX, kBoardY);
                Step([&] { Hooks.Fire(0, WmLButtonDown, c.first, c.second); });
            } else if (calibrating == 1) {
                const auto c = corner(kBoardX + 400, kBoardY + 400);
                Step([&] { Hooks.Fire(0, WmLButtonDown, c.first, c.second); });
            }
            --calibrating;
            return;
        }
        const int actions = playing ? 1 : 3;
        for (int i = 0; i < actions; ++i) {
            switch (random() % (playing ? 6 : 14)) {
            case 0:
                Step([&] { Window->Click(IDC_ANALYZE_MODE); });
                break;
            case 1:
                Step([&] { Window->Click(IDC_DRAG_AND_DROP); });
                break;
            case 2:
                Step([&] { Window->Click(IDC_SKIP_FIRST); });
                break;
            case 3:
                if (chance(3))
                    Step([&] { Window->Click(IDC_MOVE_ANALYSIS); });
                break;
            case 4:
                Step([&] { Window->Click(IDC_PROMOTION_PICKER); });
                break;
            case 5:
                if (chance(4))
                    Step([&] { Window->Click(IDC_PLUGIN); });
                break;
            case 6:
                Step([&] { Window->Click(random() % 2 == 0 ? IDC_PLAY_WHITE : IDC_PLAY_BLACK); });
                break;
            case 7:
                Step([&] { Window->Click(IDC_STOP); });
                break;
            case 8:
            case 9:
                Step([&] { Window->SelectItem(IDC_PRESET, static_cast<int>(random() % 5)); });
                break;
            case 10:
                if (chance(2))
                    Step([&] { Window->Type(IDC_PRESET, names[random() % std::size(names)]); });
                Step([&] { Window->Click(IDC_SAVE); });
                break;
            case 11:
                if (Step([&] { Window->Click(IDC_SET); }),
                    SharedState.CalibrationState == CalibrationStep::WaitingForTopLeft)
                    calibrating = 3;
                break;
            case 12:
                if (chance(10))
                    Step([&] { Window->Click(IDC_FIND); });
                break;
            default:
                Step([&] { Window->Click(IDC_MOVE_ANALYSIS); });
                break;
            }
        }
    });
    // A calibration still waiting for a corner is finished, so the dialog can close.
    if (SharedState.CalibrationState == CalibrationStep::WaitingForTopLeft)
        Step([&] { Hooks.Fire(0, WmLButtonDown, kBoardX, kBoardY); });
    FireTimers();
    if (SharedState.CalibrationState == CalibrationStep::WaitingForBottomRight)
        Step([&] { Hooks.Fire(0, WmLButtonDown, kBoardX + 400, kBoardY + 400); });
    FireTimers();

    // After all that the road still works for a user who calibrates afresh (the presets may
    // point anywhere by now): the board's corners clicked, white, "Move Analysis" on,
    // "Analyze Mode" off (with it, black's moves the library reports are the user's own and
    // may be the very reply on the screen), and a reply other than the last one handed over
    // is handed over.
    FireTimers();
    Step([&] { Window->Click(IDC_SET); });
    ASSERT_EQ(SharedState.CalibrationState, CalibrationStep::WaitingForTopLeft);
    Step([&] { Hooks.Fire(0, WmLButtonDown, kBoardX, kBoardY); });
    FireTimers();
    Step([&] { Hooks.Fire(0, WmLButtonDown, kBoardX + 8 * kSquare, kBoardY + 8 * kSquare); });
    FireTimers();
    ASSERT_EQ(SharedState.CalibrationState, CalibrationStep::Idle);
    if (SharedState.PlayerSide != 0) {
        Step([&] { Window->Click(IDC_STOP); });
        Step([&] { Window->Click(IDC_PLAY_WHITE); });
    }
    ASSERT_EQ(SharedState.PlayerSide, 0);
    if (Window->CheckOf(IDC_ANALYZE_MODE) != 0)
        Step([&] { Window->Click(IDC_ANALYZE_MODE); });
    if (Window->CheckOf(IDC_MOVE_ANALYSIS) == 0)
        Step([&] { Window->Click(IDC_MOVE_ANALYSIS); });
    do
        scene = (scene + 1) % scenes.size();
    while (!HandOvers.empty() && HandOvers.back().Text == "Black " + scenes[scene].Text);
    Paint(scenes[scene], {scenes[scene].From, scenes[scene].To});
    Library.Position = &positions[scene];
    const std::size_t before = HandOvers.size();
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    while (HandOvers.size() == before && Clock::now() < deadline)
        EveryTenMilliseconds(0.1, [] {});
    EXPECT_GT(HandOvers.size(), before)
        << "after the stress the reply " << scenes[scene].Text << " is not handed over";
    Library.Finish();
    ReportRate();

    CheckClicksLandOnBoards();
    CheckHandOvers();
    CheckPresetsKept();
}

// A game as it goes on the screen and the e-board, the user playing white and both knights
// going out and back: the opponent's move appears on the screen; once handed over, the user
// repeats it on the e-board and plays a reply; the e-board's position arrives while the
// screen still shows the opponent's move (a site's animation), then the screen shows the
// user's move. The library thread meanwhile reports the position and black's moves; the UI
// thread toggles the options, "Move Analysis" included, and saves the preset.
TEST_F(StressConcurrency, ScriptedGameHandsEachMoveOverOnce) {
    // The cycle returns to the start: Nf3 Nf6 Ng1 Ng8. Each entry: the user's move (white,
    // its text and squares) and the position after it, then black's reply.
    struct Cycle {
        const char* UserText;
        const char* UserFrom;
        const char* UserTo;
        Scene Reply;
    };
    const std::string start = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR";
    const std::string afterNf3 = "rnbqkbnr/pppppppp/8/8/8/5N2/PPPPPPPP/RNBQKB1R";
    const std::string afterNf6Ng1 = "rnbqkb1r/pppppppp/5n2/8/8/8/PPPPPPPP/RNBQKBNR";
    const std::vector<Cycle> cycles = {
        {"Ng1-f3", "g1", "f3", MakeScene(afterNf3, "g8", "f6", "nf6")},
        {"Nf3-g1", "f3", "g1", MakeScene(afterNf6Ng1, "f6", "g8", "ng8")},
    };
    std::string position = FenSquares(start);
    // The position texts handed to the library thread; a deque never moves them.
    std::deque<std::string> texts;
    // The library's thread reads those texts: it ends before they go, also when an assertion
    // below ends the test early.
    struct FinishFirst {
        LibraryThread& Thread;
        ~FinishFirst() { Thread.Finish(); }
    } finishFirst{Library};
    // Black's moves only, on squares the game never uses: in "Analyze Mode" they are the
    // user's, which the game's readings must not depend on.
    Library.Moves = LibraryThread::BlackOnly;
    Library.BlackMoves = {"Pa7-a6", "Pa6-a7", "Ph7-h5", "Ph5-h7", "Ra8-a7", "Ra7-a8"};
    texts.push_back(Report(position));
    Library.Position = &texts.back();
    Paint(position, {});
    StartAll();
    Step([&] { Window->SelectItem(IDC_PRESET, 0); });
    Step([&] { StableBoardCallback(texts.back().c_str()); });
    FireTimers();
    Step([&] { Window->Click(IDC_PLAY_WHITE); });
    Step([&] { Window->Click(IDC_MOVE_ANALYSIS); });
    ASSERT_EQ(SharedState.PlayerSide, 0);

    std::mt19937 random(5);
    const auto noise = [&] {
        switch (random() % 12) {
        case 0:
            Step([&] { Window->Click(IDC_ANALYZE_MODE); });
            break;
        case 1:
            Step([&] { Window->Click(IDC_DRAG_AND_DROP); });
            break;
        case 2:
            Step([&] { Window->Click(IDC_PROMOTION_PICKER); });
            break;
        case 3:
            Step([&] { Window->Click(IDC_PLUGIN); });
            break;
        case 4:
            Step([&] { Window->Click(IDC_SAVE); });
            break;
        default:
            break;
        }
    };
    // Ticks for `count` rounds of 10 ms, with noise; returns how many moves were handed over.
    const auto ticks = [&](int count) {
        const std::size_t before = Calls().MoveCount();
        const auto end = Clock::now() + std::chrono::milliseconds(10 * count);
        EveryTenMilliseconds(std::chrono::duration<double>(end - Clock::now()).count(), noise);
        return static_cast<int>(Calls().MoveCount() - before);
    };
    const auto setPosition = [&](const std::string& placement) {
        texts.push_back(Report(placement));
        const std::string* text = &texts.back();
        Library.Do([text] { StableBoardCallback(text->c_str()); });
        Library.Position = text;
    };

    const double seconds = StressSeconds();
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    // "Move Analysis" off for a tick and on again, then ticks until the worker, which
    // pauses 500 ms while analysis is off, reads the screen again. Returns the moves
    // handed over meanwhile.
    const auto toggleAnalysis = [&] {
        Step([&] { Window->Click(IDC_MOVE_ANALYSIS); });
        int handed = ticks(1);
        Step([&] { Window->Click(IDC_MOVE_ANALYSIS); });
        // The worker's own copies: a replayed move copies the board too.
        const int copies = Screen.RowCopies;
        const auto deadline = Clock::now() + std::chrono::seconds(10);
        while (Screen.RowCopies == copies && Clock::now() < deadline)
            handed += ticks(1);
        return handed + ticks(2);
    };
    int moves = 0;
    std::string lastReply = "(none)";
    for (std::size_t n = 0; Clock::now() < end || n < 2 * cycles.size(); ++n) {
        const Cycle& c = cycles[n % cycles.size()];
        // Every other round of the two cycles in muted pieces: the knight's return then
        // reads exactly as its way out did.
        const Pieces pieces = (n / cycles.size()) % 2 == 0 ? Pieces::Plain : Pieces::Muted;
        // The user's move on the e-board and the position after it arrive while the screen
        // still shows the last reply, as during a site's animation.
        Library.Do([&c] { WhiteMoveCallback(c.UserText); });
        setPosition(FenSquares(c.Reply.Before));
        position = FenSquares(c.Reply.Before);
        const int early = random() % 2 == 0 ? toggleAnalysis() : 0;
        EXPECT_EQ(early + ticks(8), 0) << "a move handed over while the screen still shows "
                                       << lastReply << ", handed over before the user's move";
        // Then the screen shows the user's move.
        Paint(position, {c.UserFrom, c.UserTo}, pieces);
        int during = ticks(5);
        // Until the dispatch has read the user's move off the screen (a loaded machine may
        // take longer than those ticks): only then is the knight's return on the squares it
        // came from a new event rather than the last reply still shown.
        const auto seen = Clock::now() + std::chrono::seconds(10);
        while (Dialog->Dispatch.HandedOver && !Dialog->Dispatch.HandedOver->OtherPairShown &&
               Clock::now() < seen)
            during += ticks(1);
        EXPECT_EQ(during, 0) << "a move handed over while the screen shows the user's own";

        // The opponent's reply on the screen: handed over once, with its own text.
        Paint(c.Reply, {c.Reply.From, c.Reply.To}, pieces);
        const auto deadline = Clock::now() + std::chrono::seconds(20);
        int got = 0;
        while (got == 0 && Clock::now() < deadline)
            got += ticks(1);
        ASSERT_EQ(got, 1) << "the reply " << c.Reply.Text << " was not handed over (round " << n
                          << ", pieces " << (pieces == Pieces::Plain ? "plain" : "muted")
                          << ", the box holds " << Narrow(Dialog->AnalysisText) << ", status "
                          << Narrow(Dialog->StatusText) << ")";
        ++moves;
        EXPECT_EQ(HandOvers.back().Text, "Black " + c.Reply.Text);
        EXPECT_EQ(ticks(5), 0) << c.Reply.Text << " handed over twice";

        // The user repeats it on the e-board; the screen still shows it.
        const std::string repeated = "N" + c.Reply.From + "-" + c.Reply.To;
        Library.Do([repeated] { BlackMoveCallback(repeated.c_str()); });
        setPosition(c.Reply.After);
        position = c.Reply.After;
        const int again = random() % 2 == 0 ? toggleAnalysis() : 0;
        EXPECT_EQ(again + ticks(5), 0)
            << c.Reply.Text << " handed over again once repeated on the e-board";
        lastReply = c.Reply.Text;
    }
    Library.Finish();
    ReportRate();
    std::cout << "[ stress   ] " << moves << " replies handed over, one each\n";
    EXPECT_GE(moves, 2);
    CheckHandOvers();
    CheckClicksLandOnBoards();
    CheckPresetsKept();
}

} // namespace
} // namespace quorvel::test
