/*
 * Starts programs with posix_spawn and collects their exit status with waitpid, in the caller or
 * on a detached thread. OpenUrl joins the parts: an address that passes IsWebUrl goes to the
 * installed opener or, without one, to xdg-open through StartProcess and DetachProcess.
 */
#include "platform/core/process.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <thread>

extern char** environ;

namespace platform {

ProcessHandle StartProcess(const std::vector<std::string>& argv) {
    if (argv.empty() || argv[0].empty()) return {};
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    // These pointers lead into argv's own strings, which must stay unchanged until the spawn
    // returns.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    // An ignored signal stays ignored across exec; the client ignores
    // SIGPIPE, the programs it starts expect the default.
    posix_spawnattr_t attr;
    if (::posix_spawnattr_init(&attr) != 0) return {};
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    ::posix_spawnattr_setsigdefault(&attr, &defaults);
    ::posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF);
    pid_t pid = -1;
    int rc = argv[0].find('/') == std::string::npos
                 ? ::posix_spawnp(&pid, args[0], nullptr, &attr, args.data(), environ)
                 : ::posix_spawn(&pid, args[0], nullptr, &attr, args.data(), environ);
    ::posix_spawnattr_destroy(&attr);
    if (rc != 0) return {};
    return ProcessHandle{pid};
}

int WaitProcess(ProcessHandle handle) {
    if (!handle.Valid()) return -1;
    int status = 0;
    for (;;) {
        pid_t r = ::waitpid(handle.pid, &status, 0);
        if (r == handle.pid) break;
        if (r < 0 && errno == EINTR) continue;
        // A child can be reaped only once, so a second wait on its handle normally ends here.
        return -1;
    }
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    // A program killed by SIGKILL (9) gives 137.
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

void DetachProcess(ProcessHandle handle) {
    if (!handle.Valid()) return;
    // An ended child stays a zombie until someone waits for it. The thread does that, so the
    // caller must not wait on this handle as well.
    std::thread([handle] { WaitProcess(handle); }).detach();
}

bool IsWebUrl(const std::string& url) {
    auto startsWith = [&](const char* prefix) {
        size_t n = std::char_traits<char>::length(prefix);
        if (url.size() <= n) return false;
        for (size_t i = 0; i < n; ++i) {
            char c = url[i];
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            if (c != prefix[i]) return false;
        }
        return true;
    };
    if (!startsWith("http://") && !startsWith("https://")) return false;
    // As unsigned char, UTF-8 bytes from 0x80 up do not turn negative and count as control bytes.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    return true;
}

namespace {
std::mutex g_openerMutex;
std::function<bool(const std::string&)> g_opener;
} // namespace

void SetUrlOpener(std::function<bool(const std::string&)> opener) {
    std::lock_guard lock(g_openerMutex);
    g_opener = std::move(opener);
}

bool OpenUrl(const std::string& url) {
    if (!IsWebUrl(url)) return false;
    std::function<bool(const std::string&)> opener;
    {
        // Copied under the lock but called after it is released, so an opener may itself call
        // SetUrlOpener without a deadlock.
        std::lock_guard lock(g_openerMutex);
        opener = g_opener;
    }
    if (opener) return opener(url);
    ProcessHandle h = StartProcess({"xdg-open", url});
    if (!h.Valid()) return false;
    DetachProcess(h);
    return true;
}

} // namespace platform
