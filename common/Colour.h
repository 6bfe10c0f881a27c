// Colour: one screen colour as the platform stores it, a 0x00BBGGRR word (red in the low
// byte; the top byte is carried along but belongs to no channel), with its three channels and
// the distances the board code compares colours by:
//  - DistanceL1: the sum of the three channels' differences (0 .. 765);
//  - DistanceMax: the largest of them (0 .. 255);
//  - Near: every channel within a tolerance, that is DistanceMax <= tolerance.
// A Colour turns into its word and back without a cast, so records that keep the word (the
// registry's values, the shared record, pictures' pixels) need no change to hold one. Pure values;
// any thread.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <type_traits>

namespace quorvel {

class Colour {
  public:
    constexpr Colour() noexcept = default;
    constexpr Colour(std::uint32_t word) noexcept : Word(word) {}
    // From a holder that reads as the word (a field of the shared record).
    template <class Holder,
              std::enable_if_t<std::is_class_v<Holder> && !std::is_same_v<Holder, Colour> &&
                                   std::is_convertible_v<const Holder&, std::uint32_t>,
                               int> = 0>
    Colour(const Holder& holder) noexcept : Word(static_cast<std::uint32_t>(holder)) {}
    static constexpr Colour FromChannels(std::int32_t red, std::int32_t green,
                                         std::int32_t blue) noexcept {
        return Colour((static_cast<std::uint32_t>(red) & 0xFFu) |
                      ((static_cast<std::uint32_t>(green) & 0xFFu) << 8) |
                      ((static_cast<std::uint32_t>(blue) & 0xFFu) << 16));
    }

    constexpr operator std::uint32_t() const noexcept { return Word; }

    constexpr std::int32_t Red() const noexcept { return static_cast<std::int32_t>(Word & 0xFFu); }
    constexpr std::int32_t Green() const noexcept {
        return static_cast<std::int32_t>((Word >> 8) & 0xFFu);
    }
    constexpr std::int32_t Blue() const noexcept {
        return static_cast<std::int32_t>((Word >> 16) & 0xFFu);
    }
    // The word without its top byte.
    constexpr std::uint32_t Bgr() const noexcept { return Word & 0xFFFFFFu; }

  private:
    std::uint32_t Word = 0;
};

inline std::int32_t DistanceL1(Colour a, Colour b) noexcept {
    return std::abs(a.Red() - b.Red()) + std::abs(a.Green() - b.Green()) +
           std::abs(a.Blue() - b.Blue());
}

inline std::int32_t DistanceMax(Colour a, Colour b) noexcept {
    return std::max({std::abs(a.Red() - b.Red()), std::abs(a.Green() - b.Green()),
                     std::abs(a.Blue() - b.Blue())});
}

// DistanceMax(a, b) <= tolerance, channel by channel: the board finder asks it of every pixel.
inline bool Near(Colour a, Colour b, std::int32_t tolerance) noexcept {
    return std::abs(a.Red() - b.Red()) <= tolerance &&
           std::abs(a.Green() - b.Green()) <= tolerance &&
           std::abs(a.Blue() - b.Blue()) <= tolerance;
}

} // namespace quorvel
