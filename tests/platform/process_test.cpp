#include "platform/core/fs.h"
#include "platform/core/process.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>

namespace {

TEST(Process, ArgumentsReachTheProgramLiterally) {
    std::string t = "/tmp/qv-proc-XXXXXX";
    std::string dir = mkdtemp(t.data());
    // Shell syntax in an argument is only a file name here.
    std::string odd = dir + "/a b;touch pwned $(id) `id`";
    platform::ProcessHandle h = platform::StartProcess({"touch", odd});
    ASSERT_TRUE(h.Valid());
    EXPECT_EQ(platform::WaitProcess(h), 0);
    EXPECT_TRUE(platform::FileExists(odd));
    EXPECT_FALSE(platform::PathExists(dir + "/pwned"));
    platform::RemoveTree(dir);
}

TEST(Process, ExitCodesAndFailures) {
    EXPECT_EQ(platform::WaitProcess(platform::StartProcess({"/bin/sh", "-c", "exit 7"})), 7);
    EXPECT_EQ(platform::WaitProcess(platform::StartProcess({"/bin/sh", "-c", "kill -TERM $$"})), 128 + 15);
    EXPECT_FALSE(platform::StartProcess({}).Valid());
    EXPECT_FALSE(platform::StartProcess({"/nonexistent/program"}).Valid());
    EXPECT_EQ(platform::WaitProcess({}), -1);
}

TEST(Process, StartedProgramsGetTheDefaultBrokenPipeSignal) {
    // The client ignores SIGPIPE (a display that is gone must reach the X
    // library's error handler); a program it starts must not inherit that.
    struct sigaction ignore{}, previous{};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, &previous);
    EXPECT_EQ(platform::WaitProcess(platform::StartProcess({"/bin/sh", "-c", "kill -PIPE $$; exit 0"})),
              128 + SIGPIPE);
    sigaction(SIGPIPE, &previous, nullptr);
}

TEST(Process, OnlyWebAddressesAreOpened) {
    struct Case {
        const char* url;
        bool web;
    } cases[] = {
        {"http://quorvane.example/", true},
        {"HTTPS://quorvane.example/page?a=1&b=2", true},
        {"https://", false},
        {"file:///etc/passwd", false},
        {"/usr/bin/xterm", false},
        {"javascript:alert(1)", false},
        {"ftp://host/", false},
        {"https://host/a b", false},
        {"https://host/\nsecond", false},
        {"--help", false},
        {"", false},
    };
    std::vector<std::string> opened;
    platform::SetUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    size_t expected = 0;
    for (const Case& c : cases) {
        EXPECT_EQ(platform::IsWebUrl(c.url), c.web) << c.url;
        EXPECT_EQ(platform::OpenUrl(c.url), c.web) << c.url;
        if (c.web) ++expected;
    }
    platform::SetUrlOpener(nullptr);
    EXPECT_EQ(opened.size(), expected);
}

} // namespace

#include "platform/core/termination.h"

#include <chrono>
#include <csignal>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

TEST(Termination, SignalsBecomeOneRequestEach) {
    platform::InstallTerminationHandler();
    EXPECT_FALSE(platform::TakeTerminationRequest());
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
        std::raise(sig);  // handled: the test keeps running
        EXPECT_TRUE(platform::TakeTerminationRequest()) << sig;
        EXPECT_FALSE(platform::TakeTerminationRequest()) << sig;
    }
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGHUP, SIG_DFL);
}

// A program with the watch: a request nobody takes ends it as the signal
// would have, a taken request leaves the ending to the program, and a
// program that does not end after taking it is ended too. Each case runs in
// a child process of its own.
TEST(Termination, TheWatchEndsAProgramHeldUpWhereItDoesNotLook) {
    using namespace std::chrono_literals;
    enum class Child { NeverTakes, TakesAndEnds, TakesAndHangs };
    const struct {
        Child child;
        bool killed;  // by SIGTERM, else ended with code 7
    } cases[] = {{Child::NeverTakes, true}, {Child::TakesAndEnds, false}, {Child::TakesAndHangs, true}};
    for (const auto& c : cases) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(ready[0]);
            platform::InstallTerminationHandler(platform::TerminationWatch{300ms, 600ms, 200ms});
            const char byte = 1;
            if (::write(ready[1], &byte, 1) != 1) ::_exit(2);
            for (int i = 0; i < 500; ++i) {  // five seconds at most
                if (c.child != Child::NeverTakes && platform::TakeTerminationRequest() && c.child == Child::TakesAndEnds)
                    ::_exit(7);
                std::this_thread::sleep_for(10ms);
            }
            ::_exit(3);
        }
        ::close(ready[1]);
        char byte = 0;
        ASSERT_EQ(::read(ready[0], &byte, 1), 1);
        ::close(ready[0]);
        const auto start = std::chrono::steady_clock::now();
        ::kill(pid, SIGTERM);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        const auto took = std::chrono::steady_clock::now() - start;
        EXPECT_LT(took, 2s) << int(c.child);
        if (c.killed) {
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << int(c.child) << " " << status;
            EXPECT_GE(took, 250ms) << int(c.child);
        } else {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 7) << status;
        }
    }
}

} // namespace
