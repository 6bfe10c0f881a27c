// Colour: one screen colour as the platform stores it, a 0x00BBGGRR word (red in the low
// byte; the top byte is carried along but belongs to no channel), with its three channels and
// the distances the board code compares colours by:
//  - DistanceL1: the sum of the three channels' differences (0 .. 765);
//  - DistanceMax: the largest of them (0 .. 255);
//  - Near: every channel within a tolerance, that is DistanceMax <= tolerance;
// and MedianColour, the median of each channel over a few colours.
// A Colour turns into its word and back without a cast, so records that keep the word (the
// registry's values, the shared record, pictures' pixels) need no change to hold one. Pure values;
// any thread.
#pragma once

#include <algorithm>
#include <array>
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

// DistanceMax(a, b) <= tolerance, channel by channel, for a colour whose channels the caller
// has read already (the recogniser reads each sample's for its brightness counts too). Each
// -t <= d <= t is one unsigned comparison: the board code asks it of every pixel it samples.
inline bool Near(std::int32_t red, std::int32_t green, std::int32_t blue, Colour b,
                 std::int32_t tolerance) noexcept {
    const auto span = static_cast<std::uint32_t>(2 * tolerance);
    return tolerance >= 0 && static_cast<std::uint32_t>(red - b.Red() + tolerance) <= span &&
           static_cast<std::uint32_t>(green - b.Green() + tolerance) <= span &&
           static_cast<std::uint32_t>(blue - b.Blue() + tolerance) <= span;
}

inline bool Near(Colour a, Colour b, std::int32_t tolerance) noexcept {
    return Near(a.Red(), a.Green(), a.Blue(), b, tolerance);
}

// The most colours MedianColour takes; more are not read.
inline constexpr std::int32_t kMaxMedianColours = 96;

// The median of each channel of colours[0 .. n) (n clamped to 1 .. kMaxMedianColours; the
// upper one of the two middle values when n is even). The top byte of the result is 0.
inline Colour MedianColour(const std::uint32_t* colours, std::int32_t n) noexcept {
    n = std::clamp(n, 1, kMaxMedianColours);
    std::uint32_t median = 0;
    std::array<std::uint32_t, kMaxMedianColours> channel; // only [0, n) is read
    for (int shift = 0; shift < 24; shift += 8) {
        for (std::int32_t i = 0; i < n; ++i)
            channel[static_cast<std::size_t>(i)] = (colours[i] >> shift) & 0xFFu;
        std::nth_element(channel.begin(), channel.begin() + n / 2, channel.begin() + n);
        median |= channel[static_cast<std::size_t>(n / 2)] << shift;
    }
    return Colour(median);
}

} // namespace quorvel
