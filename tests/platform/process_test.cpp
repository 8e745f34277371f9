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

#include <csignal>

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

} // namespace
