#include "platform/core/termination.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <pthread.h>
#include <semaphore.h>
#include <signal.h>
#include <thread>
#include <unistd.h>

namespace platform {

namespace {
volatile std::sig_atomic_t g_requested = 0;
volatile std::sig_atomic_t g_signal = 0;  // the last request's signal
// The watch: woken by the handler (sem_post may be called from a handler).
sem_t g_wake;
std::atomic<bool> g_watching{false};
std::atomic<unsigned> g_taken{0};  // requests taken so far
std::atomic<bool> g_exiting{false};  // the program's exit handlers run

extern "C" void OnTerminationSignal(int sig) {
    g_requested = 1;
    g_signal = sig;
    if (g_watching.load(std::memory_order_relaxed)) {
        const int saved = errno;
        ::sem_post(&g_wake);
        errno = saved;
    }
}

void Say(const char* text) {
    const ssize_t written = ::write(STDERR_FILENO, text, std::strlen(text));
    (void)written;
}

// Ends the program as the signal would have without a handler.
[[noreturn]] void EndAsTheSignalWould(int sig, const char* why) {
    Say(why);
    if (sig != SIGTERM && sig != SIGINT && sig != SIGHUP) sig = SIGTERM;
    struct sigaction action{};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(sig, &action, nullptr);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, sig);
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
    ::kill(::getpid(), sig);
    ::_exit(128 + sig);
}

// Sleeps in short steps until `done` or `limit` has passed; whether `done`.
template <class Done>
bool WaitFor(std::chrono::milliseconds limit, Done done) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return done();
}

void Watch(TerminationWatch watch) {
    using std::chrono::milliseconds;
    for (;;) {
        while (::sem_wait(&g_wake) != 0 && errno == EINTR) {
        }
        const auto start = std::chrono::steady_clock::now();
        const unsigned takenBefore = g_taken.load();
        const bool taken = WaitFor(watch.untaken, [&] { return g_taken.load() != takenBefore || g_exiting; });
        if (g_exiting) return;
        if (!taken)
            EndAsTheSignalWould(g_signal, "quorvane: the request to end was not taken in time: ending now\n");
        // Taken: the program ends by itself, unless it is held up on the way.
        const auto since = std::chrono::duration_cast<milliseconds>(std::chrono::steady_clock::now() - start);
        WaitFor(std::max(watch.ended - since, watch.leastEnding), [] { return g_exiting.load(); });
        if (g_exiting) return;
        EndAsTheSignalWould(g_signal, "quorvane: the client did not end in time after the request: ending now\n");
    }
}

void StandDown() { g_exiting.store(true); }
} // namespace

void InstallTerminationHandler() {
    struct sigaction action{};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
}

void InstallTerminationHandler(TerminationWatch watch) {
    if (!g_watching.load()) {
        if (::sem_init(&g_wake, 0, 0) != 0) {
            std::perror("quorvane: the requests to end are not watched");
        } else {
            std::thread(Watch, watch).detach();
            g_watching.store(true);
            std::atexit(StandDown);
        }
    }
    InstallTerminationHandler();
    // A request that came before the watch began is watched too.
    if (g_requested && g_watching.load()) ::sem_post(&g_wake);
}

bool TakeTerminationRequest() {
    if (!g_requested) return false;
    g_requested = 0;
    g_taken.fetch_add(1);
    return true;
}

bool TerminationRequested() { return g_requested != 0; }

} // namespace platform
