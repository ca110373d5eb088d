// Work on worker threads, joined from the main thread.
#pragma once

#include <functional>
#include <memory>

namespace palomir {

/// A scheduled job. The job works on its own copy of what it needs; the main thread polls
/// `IsCompleted` or joins with `Complete`. Move-only; destroying a handle joins its job, so no
/// job outlives the data its owner gave it.
class JobHandle {
public:
    JobHandle();
    JobHandle(JobHandle&&) noexcept;
    JobHandle& operator=(JobHandle&&) noexcept;
    ~JobHandle();

    /// A handle of a job that was scheduled and not yet joined.
    bool IsValid() const { return state != nullptr; }
    /// True once the job has finished; never waits. An empty handle counts as completed.
    bool IsCompleted() const;
    /// Waits for the job (helping with other work meanwhile), then empties the handle. An
    /// exception thrown by the job is rethrown here.
    void Complete();

    struct State;

private:
    explicit JobHandle(std::shared_ptr<State> state);
    std::shared_ptr<State> state;
    friend class Jobs;
};

/// Single and per-element jobs on the worker threads.
class Jobs {
public:
    /// Runs `job` on a worker thread.
    static JobHandle Schedule(std::function<void()> job);
    /// Runs `job(begin, end)` over [0, count) in batches of about `batchSize` on the workers.
    static JobHandle ScheduleParallel(int count, int batchSize,
                                      std::function<void(int begin, int end)> job);
    /// As `ScheduleParallel`, and waits for it.
    static void RunParallel(int count, int batchSize, const std::function<void(int, int)>& job);
    /// Worker threads available.
    static int WorkerCount();
    /// Tests: waits, up to `seconds` of real time, until every scheduled job has finished.
    /// False when some are still running.
    static bool WaitForInFlight(double seconds);
};

} // namespace palomir
