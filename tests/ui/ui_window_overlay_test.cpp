// Sprite overlays: quad corners placed by the layer, mirrored only at angle 0.
#include <gtest/gtest.h>

#include <vector>

#include "files/formats/act_records.h"
#include "files/formats/spr_res.h"
#include "shell/math/math3d.h"
#include "render/reader_textures.h"
#include "render/render_prim.h"
#include "render/renderer.h"
#include "render/texture.h"
#include "ui/window/ui_window.h"

// Draws one overlay per row and compares the corners as offsets from the centre, which is window
// position plus offset plus half a pixel: 100 + 10 + 0.5 and 50 + 20 + 0.5.
TEST(UIWindowOverlayTest, CornersMirroredAtAngleZeroOnly) {
    BuildTrigTables();
    CRenderer renderer;
    CRenderer* saved = g_renderer;
    g_renderer = &renderer;
    CSprImage image;  // true colour, stored at half width
    image.m_width = 10;
    image.m_height = 6;
    image.m_isHalfW = 1;
    image.m_texture = new CTexture(64, 32, 0);
    image.m_textureMaker = &TexMgrReaderTextures();  // hands the texture back when the image goes
    CActLayer layer;
    layer.x = -5;
    layer.y = -3;
    layer.imageKind = CSprRes::kTrueColourImage;
    UIWindow w;
    w.Move(100, 50);
    // Left -10, top -6, right 28, bottom 4 around (110.5, 70.5).
    struct Case {
        float angle;
        bool mirrored;
        float corners[4][2];
    };
    // The right edge is (-5 + 2 * 10 - 1) * 2 = 28, with the stored half width doubled first, and
    // the bottom is (-3 + 6 - 1) * 2 = 4. At 90.7 the corners make an exact quarter turn, x, y to
    // -y, x, so (-10, -6) lands on (6, -10): neither the fraction nor the mirror flag has an
    // effect.
    const Case cases[] = {
        {0, false, {{-10, -6}, {28, -6}, {-10, 4}, {28, 4}}},
        {0, true, {{28, -6}, {-10, -6}, {28, 4}, {-10, 4}}},
        {90.7f, true, {{6, -10}, {6, 28}, {-4, -10}, {-4, 28}}},
    };
    for (const Case& c : cases) {
        layer.flags = c.mirrored ? 1 : 0;
        w.DrawSpriteOverlay(10, 20, &image, &layer, 2.0f, c.angle, 0x80FFFFFF, nullptr);
        ASSERT_EQ(w.m_overlayQuads.size(), 1u);
        const CRenderQuad& quad = *w.m_overlayQuads[0];
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(quad.m_quadVertices[i].x, 110.5f + c.corners[i][0], 1e-3) << c.angle << " corner " << i;
            EXPECT_NEAR(quad.m_quadVertices[i].y, 70.5f + c.corners[i][1], 1e-3) << c.angle << " corner " << i;
            EXPECT_EQ(quad.m_quadVertices[i].diffuse, 0x80FFFFFFu);
        }
        // Texture coordinates use the stored size, not the doubled width, and stay with their
        // vertex when the corners are mirrored.
        EXPECT_FLOAT_EQ(quad.m_quadVertices[3].tu, 10.0f / 64);
        EXPECT_FLOAT_EQ(quad.m_quadVertices[3].tv, 6.0f / 32);
        EXPECT_FLOAT_EQ(quad.m_quadVertices[0].tu, 0);
        EXPECT_EQ(quad.m_texture, image.m_texture);
        w.FlushOverlayQuads();
        EXPECT_TRUE(w.m_overlayQuads.empty());
    }
    // The renderer is a local, so the global must not keep pointing at it.
    g_renderer = saved;
}
