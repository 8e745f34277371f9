/*
 * Runs queued jobs on a fixed set of threads, started on first use and joined when the static
 * Workers object is destroyed. Jobs are taken in queue order but may overlap and finish in another
 * order. The queue and the stop flag are guarded by m_lock.
 */
#include "platform/core/background_work.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

namespace {

// Enough for start-up's jobs to run side by side: the font configuration and
// the font files.
constexpr int kThreads = 4;

class Workers {
public:
    ~Workers() {
        {
            std::lock_guard<std::mutex> hold(m_lock);
            m_stopping = true;
        }
        m_wake.notify_all();
        for (std::thread& t : m_threads) t.join();
    }

    void Start() {
        std::lock_guard<std::mutex> hold(m_lock);
        // Makes repeated calls harmless, so Queue can call Start every time.
        if (!m_threads.empty()) return;
        for (int i = 0; i < kThreads; ++i) m_threads.emplace_back([this] { Work(); });
    }

    void Queue(std::function<void()> job) {
        Start();
        {
            std::lock_guard<std::mutex> hold(m_lock);
            m_jobs.push_back(std::move(job));
        }
        m_wake.notify_one();
    }

private:
    void Work() {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock<std::mutex> hold(m_lock);
                m_wake.wait(hold, [this] { return m_stopping || !m_jobs.empty(); });
                // Jobs still queued at shutdown are run before the threads leave.
                if (m_jobs.empty()) return;  // stopping, nothing left
                job = std::move(m_jobs.front());
                m_jobs.pop_front();
            }
            // Runs without the lock, so other threads can take jobs meanwhile. An exception
            // leaving the job would end the program.
            job();
        }
    }

    std::mutex m_lock;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_jobs;
    std::vector<std::thread> m_threads;
    bool m_stopping = false;
};

Workers& TheWorkers() {
    static Workers workers;
    return workers;
}

} // namespace

void StartBackgroundWork() { TheWorkers().Start(); }

void QueueBackgroundJob(std::function<void()> job) { TheWorkers().Queue(std::move(job)); }

} // namespace platform
