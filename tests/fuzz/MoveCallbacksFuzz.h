// Fuzz target: the e-board library's move callbacks. The input sets the board rectangle,
// the virtual screen, the side, the options and the pending skips, then makes a series of
// white and black move callbacks with texts of any bytes and length (null included).
// Checked after every callback against the replay rules: the result is 0; DgtMoveText
// changes only for a replayed text of five or more characters and then reads c1 c2 - c4 c5;
// the moves replayed, and only they, are remembered as the user's; the skips are used up two per
// replay; the mouse input is whole square actions (a move to the square, its button
// events, a move that parks the pointer on the screen), none for a text whose squares are
// not a1 to h8 or on a rectangle that holds no usable board, and on a board of sane numbers
// each action is on the centre of its square, inside the board.
#pragma once

#include "board/BoardWatch.h"
#include "FuzzSupport.h"

#include "board/SquareInput.h"
#include "eboard/MoveReplay.h"
#include "platform/InputSink.h"
#include "state/SharedState.h"

#include <optional>
#include <utility>

namespace quorvel::fuzz {

namespace move_callbacks {

struct Event {
    enum Kind { Move, Down, Up, Pause } Type;
    int A;
    int B;
    bool operator==(const Event& o) const { return Type == o.Type && A == o.A && B == o.B; }
};

class Sink final : public InputSink {
  public:
    void MoveAbsolute(int dx, int dy) override { Events.push_back({Event::Move, dx, dy}); }
    void LeftDown(int dx, int dy) override { Events.push_back({Event::Down, dx, dy}); }
    void LeftUp(int dx, int dy) override { Events.push_back({Event::Up, dx, dy}); }
    void Pause(int milliseconds) override { Events.push_back({Event::Pause, milliseconds, 0}); }
    std::vector<Event> Events;
};

struct Board {
    std::int32_t XMin, YMin, XMax, YMax, ScreenLeft, ScreenTop, ScreenWidth, ScreenHeight;
    // Small enough that no formula can leave 32 bits, and a real board and screen.
    bool Sane() const {
        const auto small = [](std::int64_t v) { return v >= -(1 << 24) && v <= (1 << 24); };
        return small(XMin) && small(YMin) && small(XMax) && small(YMax) && small(ScreenLeft) &&
               small(ScreenTop) && XMax > XMin && YMax > YMin && ScreenWidth > 0 &&
               ScreenWidth <= (1 << 16) && ScreenHeight > 0 && ScreenHeight <= (1 << 16);
    }
    // A rectangle of eight squares of at least 8 px each way, wholly on a measured screen:
    // anything else is no board and is never clicked.
    bool Usable() const {
        return std::int64_t{XMax} - XMin >= 64 && std::int64_t{YMax} - YMin >= 64 &&
               ScreenWidth > 0 && ScreenHeight > 0 && XMin >= ScreenLeft && YMin >= ScreenTop &&
               std::int64_t{XMax} <= std::int64_t{ScreenLeft} + ScreenWidth &&
               std::int64_t{YMax} <= std::int64_t{ScreenTop} + ScreenHeight;
    }
    bool OnScreen(std::int64_t x, std::int64_t y) const {
        return x >= ScreenLeft && y >= ScreenTop && x < std::int64_t{ScreenLeft} + ScreenWidth &&
               y < std::int64_t{ScreenTop} + ScreenHeight;
    }
    // The centre of square (rank, file), rank 1 at the bottom and file 1 at the left.
    std::pair<std::int64_t, std::int64_t> Centre(int rank, int file) const {
        const std::int64_t w = std::int64_t{XMax} - XMin;
        const std::int64_t h = std::int64_t{YMax} - YMin;
        return {XMin + (w * (file - 1)) / 8 + (w / 8) / 2,
                YMax - (h / 8) / 2 - (h * (rank - 1)) / 8};
    }
};

// The pixel that Windows lands on for a normalised coordinate over a screen whose first
// pixel is `origin`.
inline std::int64_t Denormalise(std::int64_t n, std::int64_t origin, std::int64_t extent) {
    const std::int64_t v = n * extent;
    return origin + (v >= 0 ? v / 65536 : -((-v + 65535) / 65536));
}

// One square action as it reached the sink: the square's point, its button events, and
// where the pointer was parked.
struct Action {
    std::pair<std::int64_t, std::int64_t> Point;
    std::pair<std::int64_t, std::int64_t> Park;
    std::vector<Event::Kind> Buttons;
};

inline int FileIndex(unsigned char c) {
    return c >= 'a' && c <= 'h' ? c - 'a' + 1 : -1;
}
inline int RankValue(unsigned char c) {
    return c >= '0' && c <= '9' ? c - '0' : 0;
}
inline bool OnBoard(int rank, int file) {
    return rank >= 1 && rank <= 8 && file >= 1 && file <= 8;
}

} // namespace move_callbacks

inline int FuzzMoveCallbacks(const std::uint8_t* data, std::size_t size) {
    using namespace move_callbacks;
    ResetSharedState();
    ResetBoardWatch();
    Sink sink;
    PlatformSeams seams;
    seams.Input = &sink;
    ScopedSeams installed(seams);
    ByteReader in(data, size);

    Board board{};
    if (in.Bool()) { // any values at all, as a damaged preset could give
        board =
            Board{in.I32(), in.I32(), in.I32(), in.I32(), in.I32(), in.I32(), in.I32(), in.I32()};
    } else {
        board.XMin = in.Range(-4000, 4000);
        board.YMin = in.Range(-4000, 4000);
        board.XMax = board.XMin + in.Range(-100, 4000);
        board.YMax = board.YMin + in.Range(-100, 4000);
        board.ScreenLeft = in.Range(-4000, 0);
        board.ScreenTop = in.Range(-4000, 0);
        board.ScreenWidth = in.Range(-1, 8000);
        board.ScreenHeight = in.Range(-1, 8000);
    }
    SharedState.XMin = board.XMin;
    SharedState.YMin = board.YMin;
    SharedState.XMax = board.XMax;
    SharedState.YMax = board.YMax;
    SharedState.ScreenLeft = board.ScreenLeft;
    SharedState.ScreenTop = board.ScreenTop;
    SharedState.ScreenWidth = board.ScreenWidth;
    SharedState.ScreenHeight = board.ScreenHeight;

    for (int step = 0; step < 24 && !in.Empty(); ++step) {
        const std::uint8_t op = in.Byte();
        switch (op % 6) {
        case 0:
            SharedState.PlayerSide = in.Range(-1, 1);
            continue;
        case 1:
            SharedState.Analyze = in.Bool() ? in.I32() : 0;
            continue;
        case 2:
            SharedState.DragAndDrop = in.Bool() ? in.I32() : 0;
            continue;
        case 3:
            SharedState.PendingSkips = in.Range(-2, 3);
            continue;
        default:
            break;
        }
        const bool white = (op & 8) != 0;
        const bool null = (op & 0x30) == 0x30;
        const std::string bytes = in.Until('\n', 12);
        const ExactText text(bytes);
        const char* arg = null ? nullptr : text.Get();
        const std::size_t length = null ? 0 : std::strlen(arg);

        const std::int32_t side = SharedState.PlayerSide;
        const bool analyze = SharedState.Analyze != 0;
        const std::int32_t skipsBefore = SharedState.PendingSkips;
        const std::u16string shownBefore = SharedState.DgtMoveText.Get();
        const UserMove userBefore = UserMove::Unpack(SharedState.LastUserMove);
        sink.Events.clear();

        const int result = white ? WhiteMoveCallback(arg) : BlackMoveCallback(arg);
        FUZZ_CHECK(result == 0);

        // Which replay the table asks for, if any.
        std::optional<bool> turned;
        if (white && side == 0)
            turned = false;
        else if (white && side == 1 && analyze)
            turned = true;
        else if (!white && side == 0 && analyze)
            turned = false;
        else if (!white && side == 1)
            turned = true;
        const bool replayed = turned.has_value() && length >= 5;

        // DgtMoveText: the four characters of a replayed text, else untouched.
        if (replayed) {
            const auto c = [&](std::size_t i) {
                return static_cast<char16_t>(static_cast<unsigned char>(arg[i]));
            };
            FUZZ_CHECK(SharedState.DgtMoveText.Get() ==
                       (std::u16string{c(1), c(2), u'-', c(4), c(5)}));
        } else {
            FUZZ_CHECK(SharedState.DgtMoveText.Get() == shownBefore);
        }

        // Every move replayed is the user's (in "Analyze Mode" the user moves both sides'
        // pieces) and is remembered when its squares are squares.
        const UserMove userAfter = UserMove::Unpack(SharedState.LastUserMove);
        const bool users = turned.has_value();
        const auto square = [&](std::size_t f, std::size_t r) {
            const unsigned char file = static_cast<unsigned char>(arg[f]);
            const unsigned char rank = static_cast<unsigned char>(arg[r]);
            return file >= 'a' && file <= 'h' && rank >= '1' && rank <= '8';
        };
        const bool noted = users && length >= 6 && square(1, 2) && square(4, 5);
        FUZZ_CHECK(noted ? userAfter.Count != userBefore.Count
                         : userAfter.Count == userBefore.Count);
        if (noted) {
            FUZZ_CHECK(userAfter.Source == (arg[1] - 'a') + 8 * ('8' - arg[2]));
            FUZZ_CHECK(userAfter.Destination == (arg[4] - 'a') + 8 * ('8' - arg[5]));
        }

        // Skips are used up two per replayed text, whatever becomes of its input.
        std::int32_t skips = skipsBefore;
        int swallowed = 0;
        if (replayed)
            for (; swallowed < 2 && skips > 0; ++swallowed)
                --skips;
        FUZZ_CHECK(SharedState.PendingSkips == skips);

        // The mouse input as whole square actions: a move, the button events, a move.
        std::vector<Action> actions;
        bool whole = true;
        for (std::size_t at = 0; at < sink.Events.size() && whole;) {
            const auto point = [&](const Event& e) {
                return std::make_pair(Denormalise(e.A, board.ScreenLeft, board.ScreenWidth),
                                      Denormalise(e.B, board.ScreenTop, board.ScreenHeight));
            };
            Action action;
            whole = sink.Events[at].Type == Event::Move;
            action.Point = point(sink.Events[at++]);
            while (whole && at < sink.Events.size() && sink.Events[at].Type != Event::Move) {
                const Event& e = sink.Events[at++];
                action.Buttons.push_back(e.Type);
                if (e.Type == Event::Pause)
                    whole = e.A == 10;
                else
                    whole = point(e) == action.Point;
            }
            whole = whole && at < sink.Events.size();
            if (whole)
                action.Park = point(sink.Events[at++]);
            actions.push_back(action);
        }
        FUZZ_CHECK(whole);
        if (!whole)
            continue;
        using K = std::vector<Event::Kind>;
        const K click{Event::Down, Event::Pause, Event::Up};
        const K press{Event::Down, Event::Pause};
        const K release{Event::Up};
        for (const Action& a : actions)
            FUZZ_CHECK(a.Buttons == click || a.Buttons == press || a.Buttons == release);
        FUZZ_CHECK(replayed || actions.empty());
        if (!replayed)
            continue;
        FUZZ_CHECK(actions.size() <= static_cast<std::size_t>(2 - swallowed));

        // The two squares of the text, turned for a user who plays black.
        int rank[2] = {RankValue(static_cast<unsigned char>(arg[2])),
                       RankValue(static_cast<unsigned char>(arg[5]))};
        int file[2] = {FileIndex(static_cast<unsigned char>(arg[1])),
                       FileIndex(static_cast<unsigned char>(arg[4]))};
        if (*turned)
            for (int i = 0; i < 2; ++i) {
                rank[i] = 9 - rank[i];
                file[i] = 9 - file[i];
            }
        // No input for a square that is not a1 to h8: beside the board lie a site's buttons.
        if (!OnBoard(rank[0], file[0]) || !OnBoard(rank[1], file[1]))
            FUZZ_CHECK(actions.empty());
        if (!board.Sane())
            continue;
        for (const Action& a : actions) {
            FUZZ_CHECK(board.OnScreen(a.Point.first, a.Point.second));
            FUZZ_CHECK(board.OnScreen(a.Park.first, a.Park.second));
            FUZZ_CHECK(a.Point.first >= board.XMin && a.Point.first < board.XMax);
            FUZZ_CHECK(a.Point.second > board.YMin && a.Point.second <= board.YMax);
        }
        if (!OnBoard(rank[0], file[0]) || !OnBoard(rank[1], file[1]))
            continue;
        // The actions not swallowed, in order, each on its square's centre; all of them
        // when the board is usable and both centres are on the screen, none otherwise.
        const bool drag = SharedState.DragAndDrop != 0;
        const bool reachable = board.Usable() &&
                               board.OnScreen(board.Centre(rank[0], file[0]).first,
                                              board.Centre(rank[0], file[0]).second) &&
                               board.OnScreen(board.Centre(rank[1], file[1]).first,
                                              board.Centre(rank[1], file[1]).second);
        FUZZ_CHECK(actions.size() == (reachable ? static_cast<std::size_t>(2 - swallowed) : 0u));
        for (std::size_t i = 0; i < actions.size(); ++i) {
            const int which = swallowed + static_cast<int>(i);
            FUZZ_CHECK(actions[i].Point == board.Centre(rank[which], file[which]));
            FUZZ_CHECK(actions[i].Buttons == (drag ? (which == 0 ? press : release) : click));
        }
    }
    return 0;
}

} // namespace quorvel::fuzz
