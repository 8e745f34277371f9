// The real SDL window's presents: the vsync setting reaches the driver, and
// presents are paced to the display's rate when the driver does not wait.
#include "platform/core/clock.h"
#include "platform/window/window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

struct Opened {
    std::unique_ptr<platform::Backend> backend;
    std::unique_ptr<platform::Window> window;
};

Opened Open(bool vsync) {
    Opened o;
    std::string error;
    o.backend = platform::CreateSdlBackend(&error);
    EXPECT_TRUE(o.backend) << error;
    if (!o.backend) return o;
    platform::WindowConfig cfg;
    cfg.width = 64;
    cfg.height = 64;
    cfg.vsync = vsync;
    o.window = o.backend->CreateWindow(cfg, &error);
    EXPECT_TRUE(o.window) << error;
    return o;
}

TEST(SdlPresent, VsyncIsOnByDefaultAndTheSettingTurnsItOff) {
    EXPECT_TRUE(platform::WindowConfig{}.vsync);
    {
        Opened on = Open(true);
        ASSERT_TRUE(on.window);
        EXPECT_NE(SDL_GL_GetSwapInterval(), 0);
    }
    Opened off = Open(false);
    ASSERT_TRUE(off.window);
    EXPECT_EQ(SDL_GL_GetSwapInterval(), 0);
}

// The offscreen driver swaps at once and knows no refresh rate: without the
// pacing an idle loop would present as fast as the processor allows.
TEST(SdlPresent, PresentsNoFasterThanTheRefreshRate) {
    for (bool vsync : {false, true}) {
        Opened o = Open(vsync);
        ASSERT_TRUE(o.window);
        const int frames = 31;
        const uint64_t start = platform::NowUs();
        for (int i = 0; i < frames; ++i) o.window->SwapBuffers();
        const uint64_t elapsed = platform::NowUs() - start;
        // 60 Hz when the rate is unknown: 30 intervals of 1/60 s at least.
        EXPECT_GE(elapsed, 30u * 16667u) << "vsync " << vsync;
    }
}

} // namespace
