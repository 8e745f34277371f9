// Device values that need no real GPU: colour packing, projection, the
// calibration over a GPU double, and the surfaces' colour orders and
// stretches.
#include "sampling_gpu.h"

#include "platform/gl/recording_gpu.h"
#include "render/device.h"
#include "render/texel_offset_memory.h"
#include "render/render_system.h"
#include "render/surface.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(Device, PacksColoursInTheDisplayFormat) {
    C3dDevice dev;
    ASSERT_EQ(dev.CreateWithGpu(std::make_unique<platform::RecordingGpu>(8, 8), 0), kDevOk);
    EXPECT_EQ(dev.PackColor(0x12, 0x34, 0x56), 0x123456u);
    EXPECT_EQ(PackARGB(0x80, 1, 2, 3), 0x80010203u);
    // A 565 display drops the low bits of each channel.
    dev.m_shiftR = 11; dev.m_lossR = 3;
    dev.m_shiftG = 5; dev.m_lossG = 2;
    dev.m_shiftB = 0; dev.m_lossB = 3;
    EXPECT_EQ(dev.PackColor(255, 0, 255), 0xF81Fu);
}

TEST(Device, ProjectionMatrixAndItsRefusals) {
    float m[4][4];
    EXPECT_EQ(MakeProjectionMatrix(m, 1.0f, 1.0f, 10.0f, 10.005f), kDevErrInvalidArg);
    EXPECT_EQ(MakeProjectionMatrix(m, 0.001f, 1.0f, 10.0f, 1500.0f), kDevErrInvalidArg);
    ASSERT_EQ(MakeProjectionMatrix(m, 3.141592f / 2, 0.75f, 10.0f, 1500.0f), kDevOk);
    const float q = 1500.0f / 1490.0f;
    EXPECT_NEAR(m[0][0], 0.75f, 1e-5f);  // cot(45 degrees) = 1
    EXPECT_NEAR(m[1][1], 1.0f, 1e-5f);
    EXPECT_NEAR(m[2][2], q, 1e-5f);
    EXPECT_EQ(m[2][3], 1.0f);
    EXPECT_NEAR(m[3][2], -10.0f * q, 1e-4f);
    EXPECT_EQ(m[0][1], 0.0f);
    EXPECT_EQ(m[3][3], 0.0f);
}

TEST(Device, CalibrationNeedsACellAndKeepsOffsetsWithoutAWinner) {
    C3dDevice tiny;
    ASSERT_EQ(tiny.CreateWithGpu(std::make_unique<platform::RecordingGpu>(3, 3), 0), kDevOk);
    g_texelOffsetU = g_texelOffsetV = 0.25f;
    EXPECT_FALSE(tiny.CalibrateTexelOffset());
    EXPECT_EQ(g_texelOffsetU, 0.25f);

    // The recorder draws nothing, so no cell qualifies: the centre stays.
    C3dDevice blank;
    ASSERT_EQ(blank.CreateWithGpu(std::make_unique<platform::RecordingGpu>(1024, 256), 0), kDevOk);
    EXPECT_TRUE(blank.CalibrateTexelOffset());
    EXPECT_EQ(g_texelOffsetU, 0.5f);
    EXPECT_EQ(g_texelOffsetV, 0.5f);
}

TEST(Device, CalibrationMeasuresWhereTheGpuSamples) {
    // Pixels sampled a quarter pixel right of their centres and an eighth
    // above them: texel centres are met at offsets 0.5 - 0.25 and
    // 0.5 + 0.125, neither of them the starting 0.5.
    struct Case {
        float shiftX, shiftY, wantU, wantV;
    } cases[] = {{0.25f, -0.125f, 0.25f, 0.625f}, {0.0f, 0.0f, 0.5f, 0.5f}, {-0.375f, 0.5f, 0.875f, 0.0f}};
    for (const Case& c : cases) {
        C3dDevice dev;
        ASSERT_EQ(dev.CreateWithGpu(std::make_unique<SamplingGpu>(256, 64, c.shiftX, c.shiftY), 0), kDevOk);
        g_texelOffsetU = g_texelOffsetV = 0.1f;
        EXPECT_TRUE(dev.CalibrateTexelOffset());
        EXPECT_EQ(g_texelOffsetU, c.wantU) << "shift " << c.shiftX;
        EXPECT_EQ(g_texelOffsetV, c.wantV) << "shift " << c.shiftY;
    }
    g_texelOffsetU = g_texelOffsetV = 0.5f;
}

// A measured offset is remembered for its display; a later start on the same
// display takes it without drawing, another display measures again.
TEST(Device, CalibrationRemembersTheOffsetPerDisplay) {
    struct Memory final : ITexelOffsetMemory {
        bool Recall(const std::string& display, int& candidate) override {
            if (display != stored || value < 0) return false;
            candidate = value;
            return true;
        }
        void Remember(const std::string& display, int candidate) override {
            stored = display;
            value = candidate;
            ++saves;
        }
        std::string stored;
        int value = -1, saves = 0;
    } memory;

    C3dDevice first;
    ASSERT_EQ(first.CreateWithGpu(std::make_unique<SamplingGpu>(256, 64, 0.25f, -0.125f), 0), kDevOk);
    first.SetTexelOffsetMemory(&memory);
    EXPECT_TRUE(first.CalibrateTexelOffset());
    EXPECT_EQ(memory.saves, 1);
    EXPECT_EQ(memory.stored, first.DisplayDescription());
    EXPECT_EQ(memory.value, 0xA040) << "u 0.25, v 0.625";

    // Same display: taken as remembered, although this GPU samples elsewhere.
    C3dDevice again;
    ASSERT_EQ(again.CreateWithGpu(std::make_unique<SamplingGpu>(256, 64, 0.0f, 0.0f), 0), kDevOk);
    again.SetTexelOffsetMemory(&memory);
    g_texelOffsetU = g_texelOffsetV = 0.1f;
    EXPECT_TRUE(again.CalibrateTexelOffset());
    EXPECT_EQ(g_texelOffsetU, 0.25f);
    EXPECT_EQ(g_texelOffsetV, 0.625f);
    EXPECT_EQ(memory.saves, 1) << "nothing measured, nothing saved";

    // Another size is another display: measured and remembered anew.
    C3dDevice other;
    ASSERT_EQ(other.CreateWithGpu(std::make_unique<SamplingGpu>(128, 64, 0.0f, 0.0f), 0), kDevOk);
    other.SetTexelOffsetMemory(&memory);
    EXPECT_TRUE(other.CalibrateTexelOffset());
    EXPECT_EQ(g_texelOffsetU, 0.5f);
    EXPECT_EQ(memory.saves, 2);
    EXPECT_EQ(memory.value, 0x8080);
    g_texelOffsetU = g_texelOffsetV = 0.5f;
}

TEST(Surface, ClearColourIsRedInTheLowByteAndSizesRoundToFour) {
    RenderSystem render;  // surfaces are written in its device's display format
    CSurface s(5, 3);
    EXPECT_EQ(s.m_width, 8);
    EXPECT_EQ(s.m_height, 4);
    s.ClearSurface(nullptr, 0x000000FF);
    const auto* px = reinterpret_cast<const uint32_t*>(s.Memory()->bits.data());
    EXPECT_EQ(px[0], 0x00FF0000u);
    SurfaceRect r{2, 1, 4, 2};
    s.ClearSurface(&r, 0x00FF0000);  // blue
    EXPECT_EQ(px[8 + 2], 0x000000FFu);
    EXPECT_EQ(px[8 + 4], 0x00FF0000u);
    SurfaceRect outside{-5, -5, 100, 100};
    s.ClearSurface(&outside, 0);  // clipped, not written past the surface
    EXPECT_EQ(px[31], 0u);
}

TEST(Surface, WallpaperStretchesAnyImageOverItself) {
    RenderSystem render;
    CSurfaceWallpaper wall(8, 4);
    const uint32_t image[4] = {1, 2, 3, 4};  // 2 x 2
    wall.Update(0, 0, 2, 2, image, false, 0);
    const auto* px = reinterpret_cast<const uint32_t*>(wall.Memory()->bits.data());
    // The 2 x 2 image is first held in a 4 x 4 surface (sizes round to 4),
    // and that surface is stretched over the 8 x 4 wallpaper.
    EXPECT_EQ(px[0], 1u);
    EXPECT_EQ(px[3], 2u);
    EXPECT_EQ(px[8], 3u);
}

TEST(Surface, SixteenBitDisplayKeepsPixelsUnderMagenta) {
    // On a 565 display magenta is the key: it never overwrites a pixel. On
    // the 32-bit display it is copied like any colour.
    RenderSystem render;
    C3dDevice& dev = render.Device();
    CSurface s(4, 4);
    s.ClearSurface(nullptr, 0x00FFFFFF);
    const uint32_t row[2] = {0xFFFF00FF, 0xFF0000FF};
    dev.m_displayBits = 16;
    dev.m_shiftR = 11; dev.m_lossR = 3;
    dev.m_shiftG = 5; dev.m_lossG = 2;
    dev.m_shiftB = 0; dev.m_lossB = 3;
    s.Update(0, 0, 2, 1, row, false, 0);
    const auto* px = reinterpret_cast<const uint32_t*>(s.Memory()->bits.data());
    const uint32_t white565 = 0xFFFF;
    EXPECT_EQ(px[0] & 0xFFFF, white565 & 0xFFFF);  // kept (cleared with 565 packing)
    EXPECT_EQ(px[1], 0x001Fu);                      // blue packed into 565
    dev.m_displayBits = 32;
    dev.m_shiftR = 16; dev.m_lossR = 0;
    dev.m_shiftG = 8; dev.m_lossG = 0;
    dev.m_shiftB = 0; dev.m_lossB = 0;
    s.Update(0, 0, 2, 1, row, false, 0);
    EXPECT_EQ(px[0], 0xFFFF00FFu);
}

} // namespace
