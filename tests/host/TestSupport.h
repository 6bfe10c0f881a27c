// Shared fixtures for the host tests: a clean SharedState and a recording input sink
// installed for the duration of one test.
#pragma once

#include "board/BoardWatch.h"
#include "eboard/PromotionPicker.h"
#include "platform/InputSink.h"
#include "platform/Platform.h"
#include "platform/headless/HeadlessWindowBackend.h"
#include "platform/headless/RecordingInputSink.h"
#include "state/ScreenSquares.h"
#include "state/SharedState.h"
#include "SquareNames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

namespace quorvel::test {

// `entries` appear in `journal` in this order (others may come between them).
inline ::testing::AssertionResult InOrder(const std::vector<std::string>& journal,
                                          const std::vector<std::string>& entries) {
    auto at = journal.begin();
    for (const std::string& e : entries) {
        at = std::find(at, journal.end(), e);
        if (at == journal.end())
            return ::testing::AssertionFailure() << "\"" << e << "\" missing or out of order";
        ++at;
    }
    return ::testing::AssertionSuccess();
}

// Installs a headless window backend for as long as it lives (a member declared before any
// dialog member), and puts back what was installed before.
class ScopedWindowBackend {
  public:
    ScopedWindowBackend() : Previous(InstalledPlatform()) {
        PlatformSeams seams = Previous;
        seams.Windows = &Windows;
        InstallPlatform(seams);
    }
    ~ScopedWindowBackend() { InstallPlatform(Previous); }
    ScopedWindowBackend(const ScopedWindowBackend&) = delete;
    ScopedWindowBackend& operator=(const ScopedWindowBackend&) = delete;

    HeadlessWindowBackend Windows;

  private:
    PlatformSeams Previous;
};

class SharedStateTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetSharedState();
        ResetBoardWatch();
        PlatformSeams seams;
        seams.Input = &Sink;
        InstallPlatform(seams);
    }
    void TearDown() override {
        // A picker click still due would use the seams and the state put away below; the
        // cancel waits for one under way.
        CancelPendingPromotion();
        UninstallPlatform();
        ResetSharedState();
        ResetBoardWatch();
    }
    // The board of the worked example on a desktop of the given size.
    void UseExampleBoard(int screenWidth = 3840, int screenHeight = 2160) {
        SharedState.XMin = 749;
        SharedState.XMax = 2424;
        SharedState.YMin = 213;
        SharedState.YMax = 1888;
        SharedState.ScreenWidth = screenWidth;
        SharedState.ScreenHeight = screenHeight;
    }
    RecordingInputSink Sink;
};

// Lit squares by name ("e2", "e4", ...).
inline ScreenSquares LitSquares(std::initializer_list<const char*> names) {
    ScreenSquares squares;
    for (const char* name : names)
        squares.Lit |= Sq(name).Bit();
    return squares;
}

// The lit squares the recogniser publishes beside a result of its form ("W:e2e4"): the two
// squares it names, the first as the rules' source; none for "-" or any other text.
inline ScreenSquares LitSquaresOfResult(const std::u16string& result) {
    const auto index = [&result](std::size_t at) {
        return Square::FromName(std::u16string_view(result).substr(at, 2))
            .value_or(Square())
            .Index();
    };
    ScreenSquares squares;
    if (result.size() != 6 || (result[0] != u'W' && result[0] != u'B') || result[1] != u':')
        return squares;
    const std::int32_t source = index(2);
    const std::int32_t destination = index(4);
    if (source < 0 || destination < 0 || source == destination)
        return squares;
    squares.Lit = ScreenSquares::Bit(source) | ScreenSquares::Bit(destination);
    squares.RulesSource = source;
    return squares;
}

// The pixel that Windows lands on for a normalised coordinate.
inline int Denormalise(int n, int extent) {
    long long v = static_cast<long long>(n) * extent;
    return static_cast<int>(v >= 0 ? v / 65536 : -((-v + 65535) / 65536));
}

} // namespace quorvel::test
