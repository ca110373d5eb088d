/*
 * Runs each test against an engine without drawing or sound, on a manual clock and a fixed random
 * seed, then compares the logged errors with the announced ones.
 */
#include "tests/support/EngineFixture.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Routine.h"
#include "platform/Scene.h"
#include "platform/Time.h"

namespace palomir {

namespace {
constexpr double FRAME_SECONDS = 1.0 / 60.0;
constexpr int64_t TEST_EPOCH_MILLIS = 1'800'000'000'000; // a fixed calendar day in 2027
} // namespace

void EngineFixture::SetUp()
{
    Clock::SetManual(true, TEST_EPOCH_MILLIS);
    Clock::SetTimeScale(1.0f);
    Random::Global().Seed(1);
    EngineOptions options;
    options.drawing = false;
    options.sound = false;
    options.targetFrameRate = 0;
    std::string error;
    ASSERT_TRUE(Engine::Init(options, &error)) << error;
    Log::ResetCounts();
}

void EngineFixture::TearDown()
{
    Engine::Shutdown();
    Clock::SetManual(false);
    EXPECT_EQ(Log::ErrorCount(), expectedErrors) << "errors were logged";
}

void EngineFixture::StepFrames(int frames)
{
    for (int i = 0; i < frames; ++i) {
        Clock::Advance(FRAME_SECONDS);
        Engine::Step();
    }
}

void EngineFixture::AdvanceSeconds(double seconds)
{
    const double end = Clock::RealTime() + seconds;
    // Sixty steps of 1/60 s may add up to slightly less than 1 s, and the tolerance stops that
    // rounding from costing an extra frame. A part frame is rounded up: 0.02 s takes two frames.
    while (Clock::RealTime() < end - 1e-9) {
        StepFrames(1);
    }
}

} // namespace palomir
