// What a present puts in the window: the render target (kept top row first)
// the right way up, pixel for pixel; the target itself is left as it was.
// And what written pixels leave in the target: exactly the pixels given.
#include "gl_window_fixture.h"
#include "platform/gl/gpu.h"
#include "platform/window/window.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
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

class GlPresent : public GlWindowTest<kWidth, kHeight> {
protected:
    std::vector<uint32_t> Target() {
        std::vector<uint32_t> target(kWidth * kHeight);
        EXPECT_TRUE(gpu->ReadPixels(0, 0, kWidth, kHeight, target.data(), kWidth));
        for (uint32_t& p : target) p &= 0xFFFFFF;
        return target;
    }
};

TEST_F(GlPresent, TheWindowShowsTheTargetTheRightWayUp) {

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

// Blocks of random pixels (with whatever alpha byte) written at places in,
// across and outside the edges, growing and shrinking: each lands exactly,
// clipped, and nothing else changes. Skipped magenta leaves its pixel.
TEST_F(GlPresent, WrittenPixelsLandExactlyAndSkippedMagentaLeavesThePixel) {
    std::mt19937 random(7);
    std::vector<uint32_t> expected(kWidth * kHeight, 0);
    gpu->WritePixels(0, 0, kWidth, kHeight, expected.data(), kWidth, false);
    struct Block {
        int x, y, w, h;
        bool skipMagenta;
    };
    const Block blocks[] = {{0, 0, 1, 1, false},     {5, 3, 17, 9, false},   {-4, 40, 13, 20, false},
                            {50, -6, 30, 11, false}, {0, 0, kWidth, kHeight, false}, {31, 17, 3, 29, true},
                            {1, 1, 62, 46, true},    {60, 44, 9, 9, false}};
    for (const Block& b : blocks) {
        const int pitch = b.w + 3;  // rows further apart than the block is wide
        std::vector<uint32_t> pixels(static_cast<size_t>(pitch) * b.h);
        for (uint32_t& p : pixels) p = random() % 4 == 0 ? 0x00FF00FFu | (random() & 0xFF000000u) : random();
        gpu->WritePixels(b.x, b.y, b.w, b.h, pixels.data(), pitch, b.skipMagenta);
        for (int j = 0; j < b.h; ++j)
            for (int i = 0; i < b.w; ++i) {
                const int x = b.x + i, y = b.y + j;
                if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) continue;
                const uint32_t p = pixels[static_cast<size_t>(j) * pitch + i] & 0xFFFFFF;
                if (!(b.skipMagenta && p == 0xFF00FF)) expected[static_cast<size_t>(y) * kWidth + x] = p;
            }
        const std::vector<uint32_t> target = Target();
        int wrong = 0;
        for (int i = 0; i < kWidth * kHeight; ++i)
            if (target[i] != expected[i] && ++wrong <= 5)
                ADD_FAILURE() << "after the block at (" << b.x << ", " << b.y << ") pixel (" << i % kWidth << ", "
                              << i / kWidth << ") is " << std::hex << target[i] << ", not " << expected[i];
        ASSERT_EQ(wrong, 0);
    }
}

} // namespace
