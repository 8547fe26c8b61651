#pragma once

#include <functional>
#include <future>
#include <memory>

namespace platform {

// Work on a worker thread that touches no engine object. The main thread polls
// IsCompleted once a frame and calls Complete only after it answers true, so it never
// waits on the work. A job that was never scheduled counts as completed.
class WorkerJob {
public:
    using Work = std::function<void()>;
    // Starts the work and gives the future that is ready when it is done.
    using DExecutor = std::function<std::shared_future<void>(Work)>;

    WorkerJob() = default;

    static WorkerJob Schedule(Work work);
    // Runs every job from now on; none puts back a thread per job. Tests use it to decide
    // when a job ends.
    static void SetExecutor(DExecutor executor);

    bool IsCompleted() const;
    // Ends the job on the main thread: rethrows what the work threw.
    void Complete();

private:
    std::shared_future<void> done_;
};

}  // namespace platform
