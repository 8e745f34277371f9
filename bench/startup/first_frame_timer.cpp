// bench_startup_timer RUNS TEXT COMMAND [ARGS...]
// Starts COMMAND RUNS times and measures, each time, the wall time from just
// before the start to the first line on its stderr that holds TEXT; then
// ends the program (SIGTERM, SIGKILL after 10 s). Prints each time and the
// median in milliseconds; exits 1 when a run ends or waits 60 s without the
// line.
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Waits up to `ms` for `pid` to end.
bool Reaped(pid_t pid, int ms) {
    for (int waited = 0; waited <= ms; waited += 10) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) return true;
        usleep(10000);
    }
    return false;
}

void End(pid_t pid) {
    kill(pid, SIGTERM);
    if (!Reaped(pid, 10000)) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
}

// One run: the milliseconds to the line, or nothing.
std::optional<double> TimeOnce(char** command, const std::string& text) {
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    const Clock::time_point start = Clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, command[0], &actions, nullptr, command, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (spawned != 0) {
        close(pipeFds[0]);
        std::fprintf(stderr, "cannot start %s: %s\n", command[0], std::strerror(spawned));
        return std::nullopt;
    }
    std::string seen;
    std::optional<double> result;
    while (!result && MsSince(start) < 60000) {
        pollfd p{pipeFds[0], POLLIN, 0};
        if (poll(&p, 1, 100) <= 0) continue;
        char chunk[4096];
        const ssize_t n = read(pipeFds[0], chunk, sizeof chunk);
        if (n <= 0) break;  // it ended
        seen.append(chunk, size_t(n));
        if (seen.find(text) != std::string::npos) result = MsSince(start);
    }
    close(pipeFds[0]);
    End(pid);
    if (!result) std::fprintf(stderr, "no \"%s\" from %s; its stderr:\n%s\n", text.c_str(), command[0], seen.c_str());
    return result;
}

} // namespace

int main(int argc, char** argv) {
    const int runs = argc > 3 ? std::atoi(argv[1]) : 0;
    if (runs < 1) {
        std::fprintf(stderr, "usage: %s RUNS TEXT COMMAND [ARGS...]\n", argv[0]);
        return 2;
    }
    const std::string text = argv[2];
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto ms = TimeOnce(argv + 3, text);
        if (!ms) return 1;
        times.push_back(*ms);
        std::printf("run %d: %.1f ms\n", i + 1, *ms);
    }
    std::sort(times.begin(), times.end());
    const size_t n = times.size();
    const double median = n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
    std::printf("median: %.1f ms\n", median);
    return 0;
}
