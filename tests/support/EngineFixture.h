// A test fixture that runs the engine's frame without a window, on a manual clock.
#pragma once

#include <gtest/gtest.h>

namespace palomir {

/// Starts the engine with drawing off and the clock in manual mode; clears every scene object
/// at the end. Fails a test that logs an error it did not announce with `ExpectErrors`.
class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Runs frames, each 1/60 s of real time on the manual clock.
    void StepFrames(int frames);
    /// Runs frames of 1/60 s until `seconds` have passed.
    void AdvanceSeconds(double seconds);
    void ExpectErrors(int count) { expectedErrors += count; }

private:
    int expectedErrors = 0;
};

} // namespace palomir
