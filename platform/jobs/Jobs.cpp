#include "platform/Jobs.h"

#include <atomic>
#include <exception>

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
    // The job keeps its own reference: the joiner may drop the state as soon as `done` is set.
    Arena().enqueue([s = state, job = std::move(job)] {
        try {
            job();
        } catch (...) {
            s->error = std::current_exception();
        }
        s->done.store(true, std::memory_order_release);
        s->done.notify_all();
    });
    return JobHandle(std::move(state));
}

JobHandle Jobs::ScheduleParallel(int count, int batchSize, std::function<void(int, int)> job)
{
    return Schedule(
        [count, batchSize, job = std::move(job)] { RunParallel(count, batchSize, job); });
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
