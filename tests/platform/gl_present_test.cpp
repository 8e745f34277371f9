// What a present puts in the window: the render target (kept top row first)
// the right way up, pixel for pixel; the target itself is left as it was.
#include "platform/gl/gpu.h"
#include "platform/window/window.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 64, kHeight = 48;  // not square: a swapped axis shows

// Quarters of four colours (0xAARRGGBB), top row first, with a one-pixel
// yellow line along the top edge and a cyan one along the left.
uint32_t Expected(int x, int y) {
    if (y == 0) return 0xFFFFFF00;
    if (x == 0) return 0xFF00FFFF;
    const bool right = x >= kWidth / 2, bottom = y >= kHeight / 2;
    if (!right && !bottom) return 0xFFFF0000;
    if (right && !bottom) return 0xFF00FF00;
    if (!right && bottom) return 0xFF0000FF;
    return 0xFFFFFFFF;
}

TEST(GlPresent, TheWindowShowsTheTargetTheRightWayUp) {
    std::string error;
    std::unique_ptr<platform::Backend> backend = platform::CreateSdlBackend(&error);
    ASSERT_TRUE(backend) << error;
    platform::WindowConfig config;
    config.width = kWidth;
    config.height = kHeight;
    config.openGL = true;
    config.vsync = false;
    std::unique_ptr<platform::Window> window = backend->CreateWindow(config, &error);
    ASSERT_TRUE(window) << error;
    std::unique_ptr<platform::Gpu> gpu = platform::CreateGlGpu(*window, &error);
    ASSERT_TRUE(gpu) << error;

    std::vector<uint32_t> picture(kWidth * kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) picture[size_t(y) * kWidth + x] = Expected(x, y);
    gpu->WritePixels(0, 0, kWidth, kHeight, picture.data(), kWidth, false);
    for (int frame = 0; frame < 2; ++frame) {  // the second present finds the first's state
        ASSERT_TRUE(gpu->Present());

        // The window's rows as GL gives them: the bottom row first.
        std::vector<uint32_t> shown(kWidth * kHeight);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glReadPixels(0, 0, kWidth, kHeight, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, shown.data());
        int wrong = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const uint32_t got = shown[size_t(kHeight - 1 - y) * kWidth + x] | 0xFF000000;
                if (got != Expected(x, y) && ++wrong <= 5)
                    ADD_FAILURE() << "frame " << frame << " window pixel (" << x << ", " << y << ") is " << std::hex
                                  << got << ", not " << Expected(x, y);
            }
        EXPECT_EQ(wrong, 0);

        std::vector<uint32_t> target(kWidth * kHeight);
        ASSERT_TRUE(gpu->ReadPixels(0, 0, kWidth, kHeight, target.data(), kWidth));
        EXPECT_EQ(target, picture) << "the target is unchanged by the present";
    }
}

} // namespace
