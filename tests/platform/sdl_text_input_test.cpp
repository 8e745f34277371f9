// Runs inside a private X server (see scripts/with-xvfb.sh): keys typed on
// the X keyboard (xdotool, as a person's keyboard without an input method)
// arrive as key events and as typed text, from the window's first moment.
#include "platform/core/clock.h"
#include "platform/core/process.h"
#include "platform/window/window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

bool Xdotool(std::vector<std::string> args) {
    args.insert(args.begin(), "xdotool");
    return platform::WaitProcess(platform::StartProcess(args)) == 0;
}

TEST(SdlTextInput, TypedKeysComeAsKeysAndText) {
    std::string error;
    auto backend = platform::CreateSdlBackend(&error);
    ASSERT_TRUE(backend) << error;
    platform::WindowConfig config;
    config.width = 320;
    config.height = 240;
    auto window = backend->CreateWindow(config, &error);
    ASSERT_TRUE(window) << error;
    EXPECT_TRUE(window->IsTextInputActive());
    platform::Event e;
    for (int i = 0; i < 500 && !window->HasFocus(); ++i) {
        while (window->PollEvent(e)) {
        }
        platform::SleepMs(10);
    }
    ASSERT_TRUE(window->HasFocus());

    ASSERT_TRUE(Xdotool({"type", "--delay", "20", "tarn 7"}));
    std::string text;
    int keyDowns = 0;
    for (int i = 0; i < 500 && text.size() < 6; ++i) {
        while (window->PollEvent(e)) {
            if (e.type == platform::EventType::TextInput) text += e.text;
            if (e.type == platform::EventType::KeyDown) ++keyDowns;
        }
        platform::SleepMs(10);
    }
    EXPECT_EQ(text, "tarn 7");
    EXPECT_GE(keyDowns, 6);
}

} // namespace
