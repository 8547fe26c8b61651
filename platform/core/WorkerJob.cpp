/*
 * Runs work through the installed executor, or on a thread from std::async when none is set, and
 * hands the outcome back through a shared future.
 */
#include "platform/core/WorkerJob.h"

#include <chrono>
#include <stdexcept>

namespace platform {
namespace {

WorkerJob::DExecutor& Executor() {
    static WorkerJob::DExecutor executor;
    return executor;
}

}  // namespace

WorkerJob WorkerJob::Schedule(Work work) {
    WorkerJob job;
    if (const DExecutor& executor = Executor())
        job.done_ = executor(std::move(work));
    else
        job.done_ = std::async(std::launch::async, std::move(work)).share();
    return job;
}

void WorkerJob::SetExecutor(DExecutor executor) {
    Executor() = std::move(executor);
}

bool WorkerJob::IsCompleted() const {
    return !done_.valid() || done_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

void WorkerJob::Complete() {
    if (!done_.valid()) return;
    if (!IsCompleted()) throw std::logic_error("WorkerJob: Complete before the job has completed");
    // The future is moved out before get(), so the job counts as completed even when get()
    // rethrows, and a second Complete returns at once.
    std::shared_future<void> done = std::move(done_);
    done_ = {};
    done.get();
}

}  // namespace platform
