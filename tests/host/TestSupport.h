// Shared fixtures for the host tests: a clean SharedState and a recording input sink
// installed for the duration of one test.
#pragma once

#include "platform/InputSink.h"
#include "platform/headless/RecordingInputSink.h"
#include "state/SharedState.h"

#include <gtest/gtest.h>

namespace quorvel::test {

class SharedStateTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetSharedState();
        SetInputSink(&Sink);
    }
    void TearDown() override {
        SetInputSink(nullptr);
        ResetSharedState();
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

// The pixel that Windows lands on for a normalised coordinate.
inline int Denormalise(int n, int extent) {
    long long v = static_cast<long long>(n) * extent;
    return static_cast<int>(v >= 0 ? v / 65536 : -((-v + 65535) / 65536));
}

} // namespace quorvel::test
