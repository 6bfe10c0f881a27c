// The capture worker's reading of the screen's pieces: it learns the pieces from a capture
// that shows exactly the e-board's placement (the first one after a board is found, set or
// chosen, and any later one whose reading agrees with the e-board's), and reads the
// placement of every capture it reads in full (a still board costs nothing more).
//
// Threads: one ScreenPieces belongs to one thread (the capture worker, or a test). Pure
// logic over a pixel reader (see BoardAnalysis.h); nothing is kept in settings.
#pragma once

#include "recognition/PlacementReading.h"

#include <array>
#include <cstdint>

namespace quorvel {

class ScreenPieces {
  public:
    // Forgets the pieces: another board (a rectangle, side or colours changed).
    void Reset() noexcept {
        Looks.Reset();
        LearnedSide = -1;
        LastLearnedFrom = ScreenPlacement{};
        Tried = {};
    }
    const PieceLooks& Learned() const noexcept { return Looks; }

    // Whether a still picture is worth reading again: the pieces are not learned yet and the
    // e-board reports a placement not tried yet (set up as the screen shows, perhaps).
    bool WantsRead(const std::array<char, 64>& eboard) const noexcept {
        return Looks.KnownKinds() == 0 && Known(eboard) && eboard != Tried;
    }

    // The placement the capture shows, seen from `side`; `eboard` is the e-board's placement
    // (0 where it has not reported), which the pieces are learned from where the capture
    // shows just that.
    template <class Reader>
    ScreenPlacement Read(const Reader& reader, std::int32_t width, std::int32_t height,
                         std::int32_t side, const std::array<char, 64>& eboard) {
        if (side != LearnedSide || !Looks.Fits(width)) {
            Looks.Reset();
            LearnedSide = side;
        }
        const bool known = Known(eboard);
        const auto learned = [&] { return Looks.Fits(width) && Looks.KnownKinds() > 0; };
        // First: only a capture whose every square shows what the e-board has (no move
        // between them, nothing dragged) teaches the pieces.
        if (!learned() && known) {
            Tried = eboard;
            if (Looks.Learn(reader, width, height, side, eboard, 0) > 0)
                LastLearnedFrom = ScreenPlacement{};
        }
        if (!learned())
            return ScreenPlacement{};
        ScreenPlacement placement = ReadPlacement(reader, width, height, side, Looks);
        // Later: a new placement that agrees with the e-board's refreshes them, all but the
        // squares it could not judge.
        if (known && placement != LastLearnedFrom && placement.IsRead() &&
            placement.DiffersFrom(eboard) == 0) {
            std::uint64_t unknown = 0;
            for (std::size_t i = 0; i < 64; ++i)
                if (placement.Squares[i] == ScreenPlacement::kUnknown)
                    unknown |= std::uint64_t{1} << i;
            Looks.Learn(reader, width, height, side, eboard, 0, unknown);
            LastLearnedFrom = placement;
        }
        return placement;
    }

  private:
    static bool Known(const std::array<char, 64>& eboard) noexcept {
        for (const char c : eboard)
            if (c == 0)
                return false;
        return true;
    }

    PieceLooks Looks;
    std::int32_t LearnedSide = -1;
    ScreenPlacement LastLearnedFrom;
    std::array<char, 64> Tried{}; // the e-board's placement last learned from, or tried
};

} // namespace quorvel
