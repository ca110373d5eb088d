/*
 * Runs each test against an engine with a 96 by 64 window, no sound, a manual clock and a fixed
 * random seed, so time moves only through StepFrames.
 */
#include "tests/support/DrawingFixture.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Time.h"

namespace palomir {

namespace {
constexpr double FRAME_SECONDS = 1.0 / 60.0;
constexpr int64_t TEST_EPOCH_MILLIS = 1'800'000'000'000;
} // namespace

void DrawingFixture::SetUp()
{
    Clock::SetManual(true, TEST_EPOCH_MILLIS);
    Clock::SetTimeScale(1.0f);
    Random::Global().Seed(1);
    EngineOptions options;
    options.sound = false;
    options.width = WIDTH;
    options.height = HEIGHT;
    options.targetFrameRate = 0;
    std::string error;
    ASSERT_TRUE(Engine::Init(options, &error)) << error;
    Log::ResetCounts();
}

void DrawingFixture::TearDown()
{
    Engine::Shutdown();
    Clock::SetManual(false);
    // The count is read after Shutdown, so errors logged on the way down are included, and an
    // announced error that never comes fails the test too.
    EXPECT_EQ(Log::ErrorCount(), expectedErrors) << "errors were logged";
}

void DrawingFixture::StepFrames(int frames)
{
    for (int i = 0; i < frames; ++i) {
        Clock::Advance(FRAME_SECONDS);
        Engine::Step();
    }
}

} // namespace palomir
