#include "platform/Jobs.h"

#include <atomic>
#include <chrono>
#include <exception>
#include <thread>

#include <tbb/blocked_range.h>
#include <tbb/info.h>
#include <tbb/parallel_for.h>
#include <tbb/task_arena.h>

namespace palomir {

// Jobs are enqueued, which guarantees that a worker takes them even while the main thread is
// busy; joining waits on the job's flag instead of running it on the main thread.
struct JobHandle::State {
    std::atomic<bool> done{false};
    std::exception_ptr error;

    void Wait() { done.wait(false, std::memory_order_acquire); }
};

namespace {

tbb::task_arena& Arena()
{
    static tbb::task_arena arena;
    return arena;
}

/// Jobs scheduled and not yet finished, for tests that let work settle.
std::atomic<int> inFlight{0};

} // namespace

JobHandle::JobHandle() = default;
JobHandle::JobHandle(std::shared_ptr<State> s) : state(std::move(s))
{}
JobHandle::JobHandle(JobHandle&&) noexcept = default;
JobHandle& JobHandle::operator=(JobHandle&& other) noexcept
{
    if (this != &other) {
        if (state != nullptr) {
            state->Wait();
        }
        state = std::move(other.state);
    }
    return *this;
}

JobHandle::~JobHandle()
{
    if (state != nullptr) {
        state->Wait();
    }
}

bool JobHandle::IsCompleted() const
{
    return state == nullptr || state->done.load(std::memory_order_acquire);
}

void JobHandle::Complete()
{
    if (state == nullptr) {
        return;
    }
    state->Wait();
    const std::exception_ptr error = state->error;
    state.reset();
    if (error) {
        std::rethrow_exception(error);
    }
}

JobHandle Jobs::Schedule(std::function<void()> job)
{
    auto state = std::make_shared<JobHandle::State>();
    inFlight.fetch_add(1, std::memory_order_relaxed);
    // The job keeps its own reference: the joiner may drop the state as soon as `done` is set.
    Arena().enqueue([s = state, job = std::move(job)] {
        try {
            job();
        } catch (...) {
            s->error = std::current_exception();
        }
        s->done.store(true, std::memory_order_release);
        s->done.notify_all();
        inFlight.fetch_sub(1, std::memory_order_release);
    });
    return JobHandle(std::move(state));
}

JobHandle Jobs::ScheduleParallel(int count, int batchSize, std::function<void(int, int)> job)
{
    return Schedule(
        [count, batchSize, job = std::move(job)] { RunParallel(count, batchSize, job); });
}

bool Jobs::WaitForInFlight(double seconds)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (inFlight.load(std::memory_order_acquire) > 0) {
        if (std::chrono::steady_clock::now() >= end) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void Jobs::RunParallel(int count, int batchSize, const std::function<void(int, int)>& job)
{
    if (count <= 0) {
        return;
    }
    const int grain = batchSize < 1 ? 1 : batchSize;
    tbb::parallel_for(tbb::blocked_range<int>(0, count, static_cast<size_t>(grain)),
                      [&job](const tbb::blocked_range<int>& r) { job(r.begin(), r.end()); });
}

int Jobs::WorkerCount()
{
    return tbb::info::default_concurrency();
}

} // namespace palomir
