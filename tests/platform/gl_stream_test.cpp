// What the OpenGL device draws when it streams many small batches frame
// after frame, and batches and frames far larger than its usual ones: every
// draw shows its own vertices.
#include "gl_window_fixture.h"
#include "platform/gl/gpu.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

constexpr int kWidth = 64, kHeight = 48, kPixels = kWidth * kHeight;

// An opaque colour of its own for each draw of each frame (0xAARRGGBB).
uint32_t ColourOf(int frame, int draw) {
    const uint32_t n = static_cast<uint32_t>(frame * 7919 + draw) * 2654435761u;
    return 0xFF000000u | (n >> 8);
}

class GlStream : public GlWindowTest<kWidth, kHeight> {
protected:
    void SetUp() override {
        GlWindowTest::SetUp();
        // Untextured: the diffuse colour shows as it is.
        state.depthTest = false;
        state.depthWrite = false;
    }

    // Draw `draw` of a frame covers the one pixel draw % kPixels, as a
    // triangle strip or as an indexed list.
    void DrawPixel(int frame, int draw, const platform::DrawState& s) {
        const float x = static_cast<float>(draw % kPixels % kWidth), y = static_cast<float>(draw % kPixels / kWidth);
        const uint32_t c = ColourOf(frame, draw);
        const platform::ScreenVertex v[4] = {{x - 0.5f, y - 0.5f, 0, 1, c, 0xFF000000u, 0, 0},
                                             {x + 0.5f, y - 0.5f, 0, 1, c, 0xFF000000u, 0, 0},
                                             {x - 0.5f, y + 0.5f, 0, 1, c, 0xFF000000u, 0, 0},
                                             {x + 0.5f, y + 0.5f, 0, 1, c, 0xFF000000u, 0, 0}};
        static const uint16_t kList[6] = {0, 1, 2, 2, 1, 3};
        if (draw % 3 == 0)
            gpu->Draw(s, platform::PrimitiveType::TriangleList, v, 4, kList, 6);
        else
            gpu->Draw(s, platform::PrimitiveType::TriangleStrip, v, 4, nullptr, 0);
    }

    // Each pixel holds the colour of the last draw over it; the count of
    // pixels that do not (the first few named).
    int WrongPixels(int frame, int draws) {
        std::vector<uint32_t> target(kPixels);
        EXPECT_TRUE(gpu->ReadPixels(0, 0, kWidth, kHeight, target.data(), kWidth));
        int wrong = 0;
        for (int p = 0; p < kPixels && p < draws; ++p) {
            const int last = p + (draws - 1 - p) / kPixels * kPixels;
            const uint32_t want = ColourOf(frame, last) & 0xFFFFFF, got = target[p] & 0xFFFFFF;
            if (got != want && ++wrong <= 5)
                ADD_FAILURE() << "frame " << frame << " pixel " << p << " is " << std::hex << got << ", draw " << std::dec
                              << last << " wrote " << std::hex << want;
        }
        return wrong;
    }

    platform::DrawState state;
};

// Every draw a batch of its own (the states alternate), 1,500 a frame for 40
// frames.
TEST_F(GlStream, ManyFramesOfSmallBatchesEachShowTheirOwnVertices) {
    platform::DrawState other = state;
    other.alphaRef = 1;  // a different state, drawn the same
    for (int frame = 0; frame < 40; ++frame) {
        ASSERT_TRUE(gpu->BeginScene());
        gpu->Clear(true, 0xFF000000u, true, 1.0f);
        for (int draw = 0; draw < 1500; ++draw) DrawPixel(frame, draw, draw % 2 ? other : state);
        gpu->EndScene();
        ASSERT_EQ(WrongPixels(frame, 1500), 0);
        ASSERT_TRUE(gpu->Present());
    }
}

// One batch of 120,000 vertices (more than 16-bit indices reach), then
// frames of many large batches, then small frames again.
TEST_F(GlStream, LargeBatchesAndFramesShowTheirOwnVertices) {
    const int drawsPerFrame[] = {30000, 100, 9000, 9000, 200, 50000, 5, 3000};
    platform::DrawState other = state;
    other.alphaRef = 1;
    for (int frame = 0; frame < 8; ++frame) {
        const int draws = drawsPerFrame[frame];
        ASSERT_TRUE(gpu->BeginScene());
        gpu->Clear(true, 0xFF000000u, true, 1.0f);
        // Frame 0 is one batch; the others change state every 2,000 draws.
        for (int draw = 0; draw < draws; ++draw) DrawPixel(frame, draw, frame > 0 && draw / 2000 % 2 ? other : state);
        gpu->EndScene();
        ASSERT_EQ(WrongPixels(frame, draws), 0) << draws << " draws";
    }
}

} // namespace
