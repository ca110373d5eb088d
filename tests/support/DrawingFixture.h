// A test fixture that runs the engine with a real (offscreen) window and GL context.
#pragma once

#include <gtest/gtest.h>

namespace palomir {

/// Like `EngineFixture`, with drawing on in a small window, so that a software frame is cheap.
/// Fails a test that logs an error it did not announce with `ExpectErrors`.
class DrawingFixture : public ::testing::Test {
protected:
    static constexpr int WIDTH = 96;
    static constexpr int HEIGHT = 64;

    void SetUp() override;
    void TearDown() override;

    /// Runs frames, each 1/60 s of real time on the manual clock.
    void StepFrames(int frames);
    void ExpectErrors(int count) { expectedErrors += count; }

private:
    int expectedErrors = 0;
};

} // namespace palomir
