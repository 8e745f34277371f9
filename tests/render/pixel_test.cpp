// Draws known primitives through the device and the renderer and checks the
// read-back pixels against values computed here, at pixel centres.
#include "gl_fixture.h"

#include "render/texture.h"

#include <algorithm>
#include <cmath>

namespace {

int Channel(uint32_t c, int shift) { return static_cast<int>((c >> shift) & 255); }

void ExpectColor(uint32_t got, int r, int g, int b, int tolerance, const char* what) {
    EXPECT_NEAR(Channel(got, 16), r, tolerance) << what << " red, pixel " << std::hex << got;
    EXPECT_NEAR(Channel(got, 8), g, tolerance) << what << " green, pixel " << std::hex << got;
    EXPECT_NEAR(Channel(got, 0), b, tolerance) << what << " blue, pixel " << std::hex << got;
}

CRenderQuad* Quad(CRenderer* r, float x, float y, float w, float h, uint32_t diffuse, float z = 0.5f, float rhw = 1.0f,
                  CTexture* tex = nullptr) {
    CRenderQuad* q = r->AllocRenderQuad();
    q->SetScreenQuad(x, y, w, h, diffuse, 0, 0, 1, 1);
    for (auto& v : q->m_quadVertices) {
        v.z = z;
        v.rhw = rhw;
        v.specular = 0xFF000000;
    }
    q->m_texture = tex;
    return q;
}

using PixelTest = GlDeviceTest;

TEST_F(PixelTest, FlatColourCoversExactlyItsPixels) {
    m_renderer->Clear(true);
    m_renderer->AddRenderPrim(Quad(m_renderer, 8, 8, 4, 4, 0xFF336699), 0);
    ASSERT_TRUE(m_renderer->DrawScene());
    const auto px = ReadBack();
    for (int y = 6; y < 14; ++y)
        for (int x = 6; x < 14; ++x) {
            const bool inside = x >= 8 && x < 12 && y >= 8 && y < 12;
            EXPECT_EQ(At(px, x, y), inside ? 0x336699u : 0u) << "pixel " << x << "," << y;
        }
}

TEST_F(PixelTest, CalibrationFindsTexelCentres) {
    EXPECT_FLOAT_EQ(g_texelOffsetU, 0.5f);
    EXPECT_FLOAT_EQ(g_texelOffsetV, 0.5f);
}

} // namespace
