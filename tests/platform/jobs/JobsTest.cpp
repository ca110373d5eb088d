/*
 * Runs small jobs on worker threads and joins them through their handles, by Complete or by
 * letting the handle go. Results are read only after the join, which lets a job write to plain
 * local variables.
 */
#include "platform/Jobs.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

namespace palomir {
namespace {

TEST(Jobs, AJobRunsOffTheMainThreadAndIsJoined)
{
    // Holds the job open until the test lets it go, so the check that it is not yet completed does
    // not depend on timing.
    std::atomic<bool> release{false};
    std::thread::id ranOn;
    JobHandle handle = Jobs::Schedule([&] {
        ranOn = std::this_thread::get_id();
        while (!release.load()) {
            std::this_thread::yield();
        }
    });
    EXPECT_TRUE(handle.IsValid());
    EXPECT_FALSE(handle.IsCompleted());
    release = true;
    handle.Complete();
    EXPECT_FALSE(handle.IsValid());
    EXPECT_TRUE(handle.IsCompleted());
    EXPECT_NE(ranOn, std::this_thread::get_id());
}

TEST(Jobs, PerElementJobsCoverEveryIndexOnce)
{
    // 1000 is not a multiple of 64: fifteen batches cover 960, and the last 40 indices need a
    // shorter one. Counting hits shows gaps and overlaps alike.
    std::vector<std::atomic<int>> hits(1000);
    JobHandle handle = Jobs::ScheduleParallel(1000, 64, [&](int begin, int end) {
        for (int i = begin; i < end; ++i) {
            hits[i]++;
        }
    });
    handle.Complete();
    for (const auto& h : hits) {
        ASSERT_EQ(h.load(), 1);
    }
}

TEST(Jobs, AnErrorInAJobReachesTheJoiner)
{
    JobHandle handle = Jobs::Schedule([] { throw std::runtime_error("broken"); });
    EXPECT_THROW(handle.Complete(), std::runtime_error);
}

TEST(Jobs, DroppingAHandleWaitsForItsJob)
{
    std::atomic<bool> finished{false};
    {
        JobHandle handle = Jobs::Schedule([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            finished = true;
        });
    }
    EXPECT_TRUE(finished.load());
}

} // namespace
} // namespace palomir
