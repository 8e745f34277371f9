// Runs inside a private X server (see scripts/with-xvfb.sh).
#include "platform/core/termination.h"
#include "platform/window/window.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

TEST(SdlBackend, OpensAGLWindowAndSwaps) {
    std::string error;
    auto backend = platform::CreateSdlBackend(&error);
    ASSERT_TRUE(backend) << error;
    platform::WindowConfig cfg;
    cfg.width = 320;
    cfg.height = 240;
    auto window = backend->CreateWindow(cfg, &error);
    ASSERT_TRUE(window) << error;
    EXPECT_TRUE(window->HasGLContext());
    EXPECT_EQ(window->Width(), 320);
    EXPECT_EQ(window->Height(), 240);
    window->SwapBuffers();
    ASSERT_TRUE(backend->SetClipboardText("clip"));
    EXPECT_EQ(backend->GetClipboardText(), "clip");
    platform::Event e;
    while (window->PollEvent(e)) {
    }
}

// A message box shows where the desktop shows none of its own (no X core
// fonts, no helper program, as on a plain X server): a window titled with
// the caption, the text in it, answered from the keyboard.

namespace {

// What a shell command prints, its last line break taken off.
std::string Output(const std::string& command) {
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {};
    std::string out;
    char buffer[256];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    pclose(pipe);
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
}

} // namespace

TEST(SdlBackend, AMessageBoxShowsItsTextAndTakesItsAnswer) {
    std::string error;
    auto backend = platform::CreateSdlBackend(&error);
    ASSERT_TRUE(backend) << error;
    // A person who gave up asks the program to end, which closes the box, so
    // that a lost key fails the test instead of holding it up.
    platform::InstallTerminationHandler();
    std::atomic<bool> answered{false};
    std::atomic<bool> gaveUp{false};
    std::string window, dark;
    std::thread person([&] {
        // A busy machine maps the box late and can lose a key sent before it
        // has the focus: look again and press again until it is answered.
        window = Output("timeout 60 xdotool search --sync --onlyvisible --name '^Cannot start$' | head -n 1");
        if (!window.empty()) {
            for (int look = 0; look < 20 && std::atoi(dark.c_str()) <= 100; ++look) {
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                // The text's dark pixels on the box's light ground.
                dark = Output("timeout 20 import -silent -window " + window +
                              " -depth 8 txt:- | awk -F'[(),]' 'NR > 1 && $2 + $3 + $4 < 200 { n++ } END { print n + 0 }'");
            }
            for (int press = 0; press < 60 && !answered; ++press) {
                Output("timeout 5 xdotool windowfocus --sync " + window + " key Escape");
                for (int wait = 0; wait < 10 && !answered; ++wait)
                    std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        }
        if (!answered) {
            gaveUp = true;
            std::raise(SIGTERM);
        }
    });
    testing::internal::CaptureStderr();
    const platform::MessageBoxResult answer =
        backend->ShowMessageBox(nullptr, "The client cannot start: the archive data.lmf is cut short.", "Cannot start",
                                platform::MessageBoxButtons::OkCancel, platform::MessageBoxIcon::Error);
    answered = true;
    testing::internal::GetCapturedStderr();
    person.join();
    platform::TakeTerminationRequest();
    ASSERT_FALSE(window.empty()) << "no window titled as the box";
    EXPECT_FALSE(gaveUp) << "the box took no key";
    EXPECT_GT(std::atoi(dark.c_str()), 100) << "the box shows no text";
    EXPECT_EQ(answer, platform::MessageBoxResult::Cancel);
}
