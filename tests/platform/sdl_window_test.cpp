// Runs inside a private X server (see scripts/with-xvfb.sh).
#include "platform/window/window.h"

#include <gtest/gtest.h>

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
