// Filled and textured rectangles, free quads and thick lines: what reaches
// the late list, and the vertices the recording GPU is handed.
#include "recording_fixture.h"

#include "render/screen_prims.h"
#include "render/tex_mgr.h"
#include "render/texture.h"

#include <cmath>
#include <vector>

namespace {

using platform::BlendFactor;
using platform::PrimitiveType;
using platform::ScreenVertex;

// Holds a position alone; depth, colour and texture coordinates are compared by the tests
// themselves.
struct Xy {
    float x, y;
};

// With the default eps of 0 a corner must match exactly. A wrong vertex count returns before the
// loop indexes the vector, but only from this helper: the calling test carries on.
void ExpectCorners(const std::vector<ScreenVertex>& v, const Xy (&want)[4], float eps = 0) {
    ASSERT_EQ(v.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(v[i].x, want[i].x, eps) << "corner " << i;
        EXPECT_NEAR(v[i].y, want[i].y, eps) << "corner " << i;
    }
}

// The one draw of the frame, as the GPU received it.
const platform::RecordingGpu::Call* OnlyDraw(CRenderer* r, platform::RecordingGpu* gpu) {
    // EXPECT is used here because the ASSERT macros need a function returning void. Callers
    // therefore check the result for null before using it.
    EXPECT_TRUE(r->DrawScene());
    const auto draws = gpu->Draws();
    EXPECT_EQ(draws.size(), 1u);
    // The list is a local of pointers, so the result is the recorded call and not an element of
    // the list. With more than one draw the test fails, yet the first is still returned.
    return draws.empty() ? nullptr : draws[0];
}

// Alpha alone decides: white with alpha 0 is dropped, while black with alpha 1, the smallest that
// shows, is queued.
TEST_F(RecordingTest, RectanglesWithoutAlphaTakeNoQuad) {
    CTexture texture(4, 4, kPixelArgb8888);
    struct Case {
        uint32_t color;
        bool queued;
    } cases[] = {{0x00FFFFFF, false}, {0x00000000, false}, {0x01000000, true}, {0xFF204060, true}};
    for (const Case& c : cases) {
        // Each case starts from an empty pool and list, so a visible colour counts exactly two
        // quads: one filled, one textured.
        r->ClearRenderList();
        DrawFilledRect(1, 2, 3, 4, c.color);
        const CRenderQuad* textured = DrawTexturedRect(1, 2, 3, 4, c.color, &texture);
        EXPECT_EQ(textured != nullptr, c.queued) << std::hex << c.color;
        EXPECT_EQ(r->m_quadPool.InUse(), c.queued ? 2u : 0u) << std::hex << c.color;
        EXPECT_EQ(r->m_lateBlendList.size(), c.queued ? 2u : 0u) << std::hex << c.color;
    }
    // The last case leaves a quad pointing at the local texture; clearing drops it before the
    // texture is destroyed.
    r->ClearRenderList();
}

TEST_F(RecordingTest, FilledRectIsTheColourOverTheBlankTexture) {
    DrawFilledRect(10, 20, 30, 40, 0x80112233);
    ASSERT_EQ(r->m_lateBlendList.size(), 1u);
    EXPECT_EQ(r->m_lateBlendList[0].second->m_texture, &g_defaultTexture);

    const auto* d = OnlyDraw(r, gpu);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->type, PrimitiveType::TriangleStrip);
    EXPECT_TRUE(d->indices.empty());
    EXPECT_FALSE(d->state.depthTest);
    // Strip order is top left, top right, bottom left, bottom right. The last two arguments are a
    // size: 10 + 30 = 40 and 20 + 40 = 60.
    ExpectCorners(d->vertices, {{10, 20}, {40, 20}, {10, 60}, {40, 60}});
    for (const ScreenVertex& v : d->vertices) {
        EXPECT_EQ(v.z, 0.000001f);
        EXPECT_EQ(v.rhw, 0.999999f);
        EXPECT_EQ(v.diffuse, 0x80112233u);
        // All corners share one texture coordinate, so nothing varies across the rectangle but
        // what the diffuse colour gives.
        EXPECT_EQ(v.u, 0.0f);
        EXPECT_EQ(v.v, 0.0f);
    }
}

TEST_F(RecordingTest, TexturedRectSpansTheWholeTexture) {
    CTexture texture(4, 4, kPixelArgb8888);
    // The negative x must reach the GPU unclipped: the edges are -5 and -5 + 20 = 15, 7 and 7 + 10
    // = 17.
    CRenderQuad* given = DrawTexturedRect(-5, 7, 20, 10, 0xFFFFFFFF, &texture);
    CRenderQuad* blank = DrawTexturedRect(0, 0, 1, 1, 0xFF00FF00, nullptr);
    ASSERT_NE(given, nullptr);
    ASSERT_NE(blank, nullptr);
    EXPECT_EQ(given->m_texture, &texture);
    EXPECT_EQ(blank->m_texture, &g_defaultTexture);  // the colour alone shows
    EXPECT_EQ(given->m_srcBlend, BlendFactor::Zero);  // the quad's default
    EXPECT_EQ(given->m_destBlend, BlendFactor::Zero);

    ASSERT_TRUE(r->DrawScene());
    const auto draws = gpu->Draws();
    ASSERT_EQ(draws.size(), 2u);
    // Draws come in the order the rectangles were queued, so index 0 is the one with the given
    // texture.
    EXPECT_NE(draws[0]->state.texture[0], 0u);
    EXPECT_EQ(draws[1]->state.texture[0], 0u);  // the blank texture binds none
    ExpectCorners(draws[0]->vertices, {{-5, 7}, {15, 7}, {-5, 17}, {15, 17}});
    const float uv[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(draws[0]->vertices[i].u, uv[i][0]);
        EXPECT_EQ(draws[0]->vertices[i].v, uv[i][1]);
        EXPECT_EQ(draws[0]->vertices[i].z, 0.000001f);
        EXPECT_EQ(draws[1]->vertices[i].diffuse, 0xFF00FF00u);
    }
}

TEST_F(RecordingTest, FreeQuadKeepsItsCornerOrderAndCarriesItsBlend) {
    CTexture texture(4, 4, kPixelArgb8888);
    // The eight coordinates are x, y pairs in strip order. All of them differ, so a swapped corner
    // or axis cannot go unnoticed.
    CRenderQuad* quad = DrawTexturedQuad(5, 1, 50, 8, 2, 30, 61, 44, &texture, 0xC0FFEEDD);
    ASSERT_NE(quad, nullptr);
    EXPECT_EQ(quad->m_texture, &texture);
    // One with InvSrcColor gives source + destination * (1 - source), which brightens without
    // passing full intensity; the rectangles above keep the quad's default instead.
    EXPECT_EQ(quad->m_srcBlend, BlendFactor::One);
    EXPECT_EQ(quad->m_destBlend, BlendFactor::InvSrcColor);
    ASSERT_EQ(r->m_lateBlendList.size(), 1u);

    const auto* d = OnlyDraw(r, gpu);
    ASSERT_NE(d, nullptr);
    ExpectCorners(d->vertices, {{5, 1}, {50, 8}, {2, 30}, {61, 44}});
    const float uv[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    for (int i = 0; i < 4; ++i) {
        // Free quads lie at depth 0.8 with rhw 1, unlike the rectangles at 0.000001.
        EXPECT_EQ(d->vertices[i].z, 0.8f);
        EXPECT_EQ(d->vertices[i].rhw, 1.0f);
        EXPECT_EQ(d->vertices[i].diffuse, 0xC0FFEEDDu);
        EXPECT_EQ(d->vertices[i].u, uv[i][0]);
        EXPECT_EQ(d->vertices[i].v, uv[i][1]);
    }
}

TEST_F(RecordingTest, LineCornersLieHalfTheWidthEitherSide) {
    struct Case {
        const char* what;
        float x1, y1, x2, y2;
        // Measured from the centre line to one edge, so the drawn line is twice as wide.
        int halfWidth;
        // Start point first, then end point, each as plus and minus the offset halfWidth * (dy,
        // -dx) / length. For "3-4-5", dx = 3, dy = 4 and length 5 give (4, -3): the start (1, 1)
        // yields (5, -2) and (-3, 4), the end (4, 5) yields (8, 2) and (0, 8).
        Xy corners[4];
    } cases[] = {
        {"right", 0, 0, 10, 0, 2, {{0, -2}, {0, 2}, {10, -2}, {10, 2}}},
        {"down", 0, 0, 0, 10, 3, {{3, 0}, {-3, 0}, {3, 10}, {-3, 10}}},
        {"left", 10, 5, 0, 5, 1, {{10, 6}, {10, 4}, {0, 6}, {0, 4}}},
        {"up", 4, 10, 4, 0, 1, {{3, 10}, {5, 10}, {3, 0}, {5, 0}}},
        {"up-left diagonal", 0, 0, -10, -10, 1,
         {{-0.7071068f, 0.7071068f}, {0.7071068f, -0.7071068f}, {-10.7071068f, -9.2928932f},
          {-9.2928932f, -10.7071068f}}},
        {"3-4-5", 1, 1, 4, 5, 5, {{5, -2}, {-3, 4}, {8, 2}, {0, 8}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both the queue and the GPU log are emptied, or OnlyDraw would count the draws of earlier
        // cases.
        r->ClearRenderList();
        gpu->ClearLog();
        DrawLine(c.x1, c.y1, c.x2, c.y2, c.halfWidth, nullptr, 0xFFFFFFFF);
        const auto* d = OnlyDraw(r, gpu);
        ASSERT_NE(d, nullptr);
        // The diagonal's offsets are irrational, so a small rounding error is allowed.
        ExpectCorners(d->vertices, c.corners, 1e-4f);
        EXPECT_EQ(d->vertices[0].z, 0.8f);
    }
}

TEST_F(RecordingTest, LineFromAPointToItselfQueuesNothing) {
    // A line of length zero has no direction to take a perpendicular from. The pool is checked as
    // well as the list, since a quad taken but never queued would show only there.
    DrawLine(7, 7, 7, 7, 4, nullptr, 0xFFFFFFFF);
    EXPECT_EQ(r->m_quadPool.InUse(), 0u);
    EXPECT_TRUE(r->m_lateBlendList.empty());
}

// Pooled quads come back as their last user left them: a quad last used
// with indices, another vertex array and a preset is made a plain strip.
TEST_F(RecordingTest, ReusedQuadsAreMadeWhole) {
    D3DTLVERTEX elsewhere[3];
    uint16_t indices[3] = {0, 1, 2};
    // Every field set below differs from what a plain rectangle needs, so any that the next user
    // fails to reset shows up.
    CRenderQuad* first = r->AllocRenderQuad();
    first->m_vertices = elsewhere;
    first->m_vertexCount = 3;
    first->m_indices = indices;
    first->m_indexCount = 3;
    first->m_primType = PrimitiveType::TriangleList;
    first->m_presetKind = 7;
    first->m_srcBlend = BlendFactor::DestColor;
    // Written through the quad's own array, because m_vertices now points elsewhere.
    for (auto& v : first->m_quadVertices) v.specular = 0x12345678;
    // Hands the quad back to the pool with its altered fields.
    r->ClearRenderList();

    DrawFilledRect(0, 0, 8, 8, 0xFF000000);
    ASSERT_EQ(r->m_lateBlendList.size(), 1u);
    const CRenderPrim* again = r->m_lateBlendList[0].second;
    // The rest proves something only if the pool returned the very same quad.
    ASSERT_EQ(again, first);
    EXPECT_EQ(again->m_presetKind, 0);
    EXPECT_EQ(again->m_srcBlend, BlendFactor::Zero);

    const auto* d = OnlyDraw(r, gpu);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->type, PrimitiveType::TriangleStrip);
    EXPECT_TRUE(d->indices.empty());
    // The source must be the quad's own array again, not the three vertices set earlier.
    EXPECT_EQ(d->vertexSource, first->m_quadVertices);
    ExpectCorners(d->vertices, {{0, 0}, {8, 0}, {0, 8}, {8, 8}});
    for (const ScreenVertex& v : d->vertices) EXPECT_EQ(v.specular, 0xFF000000u);
}

} // namespace
