#pragma once
// A few threads for work that goes on beside start-up (file reads, the font
// configuration). They are made at the start, before anything else runs:
// making a thread waits while another thread is loading a shared library,
// and the OpenGL driver's loading takes long.
#include <functional>
#include <future>
#include <memory>
#include <type_traits>
#include <utility>

namespace platform {

// Makes the threads; the first RunInBackground does it when nobody did.
void StartBackgroundWork();

// Queues a job; the threads take the jobs in order. Jobs still queued when
// the program ends are run before it ends.
void QueueBackgroundJob(std::function<void()> job);

// Runs `task` on a background thread; the future has its result.
template <class F>
std::future<std::invoke_result_t<std::decay_t<F>>> RunInBackground(F&& task) {
    using Result = std::invoke_result_t<std::decay_t<F>>;
    auto packaged = std::make_shared<std::packaged_task<Result()>>(std::forward<F>(task));
    std::future<Result> result = packaged->get_future();
    QueueBackgroundJob([packaged] { (*packaged)(); });
    return result;
}

} // namespace platform
