// UserMove: the user's last move on the e-board as one packed 32-bit word, so that the move
// callbacks can publish it in one relaxed store (SharedState.LastUserMove) and any thread
// read it whole. A plain value.
#pragma once

#include "common/Square.h"

#include <cstdint>
#include <optional>

namespace quorvel {

// The user's last move made on the e-board (source and destination square, 0..63 in
// Square's numbering), with a count that changes with every move. One whole value.
struct UserMove {
    std::uint32_t Count = 0; // 0: no move yet
    std::int32_t Source = -1;
    std::int32_t Destination = -1;

    static std::uint32_t Pack(std::uint32_t count, std::int32_t source,
                              std::int32_t destination) noexcept {
        return ((count & 0xFFFFu) << 16) | ((static_cast<std::uint32_t>(source) & 0xFFu) << 8) |
               (static_cast<std::uint32_t>(destination) & 0xFFu);
    }
    static UserMove Unpack(std::uint32_t packed) noexcept {
        return UserMove{packed >> 16, static_cast<std::int32_t>((packed >> 8) & 0xFFu),
                        static_cast<std::int32_t>(packed & 0xFFu)};
    }
    // The move's two squares, source first; none before the first move.
    std::optional<SquarePair> Pair() const noexcept {
        const Square source = Square::FromIndex(Source);
        const Square destination = Square::FromIndex(Destination);
        if (Count == 0 || !source.IsValid() || !destination.IsValid())
            return std::nullopt;
        return SquarePair{source, destination};
    }
};

} // namespace quorvel
