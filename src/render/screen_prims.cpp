/*
 * Builds flat screen shapes as four-vertex triangle strips and queues them on the renderer's late
 * blended list. The public functions work out corners, texture coordinates and depth, and all of
 * them end in QueueQuad, which fills a pooled quad and hands it to g_renderer. That list is drawn
 * in queueing order without a depth test, so a shape covers those queued before it.
 */
#include "render/screen_prims.h"

#include "shell/math/math3d.h"
#include "render/projection.h"
#include "render/renderer.h"
#include "render/tex_mgr.h"

#include <cmath>

namespace {

// One strip corner: screen position in pixels and texture coordinates.
struct Corner {
    float x, y, u, v;
};

// What the four vertices of a quad share, apart from the colour: the depth values and the blend
// factors recorded in its header.
struct QuadLook {
    float z, rhw;
    RenderBlend srcBlend, destBlend;
};

// Rectangles lie in front of everything and keep the quad's default blend;
// free quads lie deeper and carry their own blend.
constexpr QuadLook kRectLook{0.000001f, 0.999999f, RenderBlend::Zero, RenderBlend::Zero};
constexpr QuadLook kQuadLook{0.8f, 1.0f, RenderBlend::One, RenderBlend::InvSrcColor};

// Pooled quads come back as their last user left them: every header field
// the draw reads is set here.
CRenderQuad* QueueQuad(const Corner (&corners)[4], const QuadLook& look, uint32_t color, CTexture* texture) {
    if (!g_renderer) return nullptr;
    CRenderQuad* quad = g_renderer->AllocRenderQuad();
    // The header points into the quad's own vertex array, so the quad needs no separate vertex
    // storage.
    quad->m_vertices = quad->m_quadVertices;
    quad->m_vertexCount = 4;
    quad->m_indices = nullptr;
    quad->m_indexCount = 0;
    quad->m_primType = RenderPrimitiveType::TriangleStrip;
    quad->m_presetKind = 0;
    quad->m_texture = texture;
    quad->m_srcBlend = look.srcBlend;
    quad->m_destBlend = look.destBlend;
    for (int i = 0; i < 4; ++i) {
        const Corner& c = corners[i];
        quad->m_quadVertices[i] = D3DTLVERTEX{c.x, c.y, look.z, look.rhw, color, D3DTLVERTEX{}.specular, c.u, c.v};
    }
    g_renderer->AddRenderPrim(quad, kRenderLate | kRenderBlended);
    return quad;
}

CRenderQuad* QueueRect(int x, int y, int width, int height, uint32_t color, CTexture* texture, float uvEnd) {
    // The lowest alpha step is 0x01000000: 0x00FFFFFF is skipped, while 0x01000000 is still
    // queued.
    if (color < 0x01000000u) return nullptr;  // fully transparent
    const float l = static_cast<float>(x), t = static_cast<float>(y);
    const float r = l + static_cast<float>(width), b = t + static_cast<float>(height);
    // Strip order is top-left, top-right, bottom-left, bottom-right. Swapping the last two would
    // fold the rectangle into crossed triangles.
    const Corner corners[4] = {{l, t, 0, 0}, {r, t, uvEnd, 0}, {l, b, 0, uvEnd}, {r, b, uvEnd, uvEnd}};
    return QueueQuad(corners, kRectLook, color, texture);
}

} // namespace

void DrawFilledRect(int x, int y, int width, int height, uint32_t color) {
    // With a uvEnd of 0, all four corners sample the same texture point, so the colour is uniform
    // over the area.
    QueueRect(x, y, width, height, color, &g_defaultTexture, 0.0f);
}

CRenderQuad* DrawTexturedRect(int x, int y, int width, int height, uint32_t color, CTexture* texture) {
    return QueueRect(x, y, width, height, color, texture ? texture : &g_defaultTexture, 1.0f);
}

CRenderQuad* DrawTexturedQuad(float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3,
                              CTexture* texture, uint32_t color) {
    const Corner corners[4] = {{x0, y0, 0, 0}, {x1, y1, 1, 0}, {x2, y2, 0, 1}, {x3, y3, 1, 1}};
    return QueueQuad(corners, kQuadLook, color, texture);
}

CRenderQuad* DrawTexturedCorners(const float (&corners)[4][2], const float (&uv)[4][2], CTexture* texture,
                                 uint32_t color, float depth) {
    Corner at[4];
    for (int i = 0; i < 4; ++i) at[i] = {corners[i][0], corners[i][1], uv[i][0], uv[i][1]};
    // The caller's depth is stored as rhw, and the z value is derived from it so that the two
    // agree.
    const QuadLook look{CalcZValue(depth), depth, RenderBlend::Zero, RenderBlend::Zero};
    return QueueQuad(at, look, color, texture ? texture : &g_defaultTexture);
}

void DrawLine(float x1, float y1, float x2, float y2, int halfWidth, CTexture* texture, uint32_t color) {
    const float dx = x2 - x1, dy = y2 - y1;
    const float length = FloatSqrt(dx * dx + dy * dy);
    // A zero length has no direction and would divide by zero below.
    if (length == 0.0f) return;
    // The direction's angle in 0..2 pi, then its normal a quarter turn on.
    float angle = std::acos(dx / length);
    // acos covers only 0 to pi, the half with dy >= 0; a negative dy mirrors the angle into the
    // other half.
    if (dy / length < 0.0f) angle = 6.283184f - angle;
    const float normal = angle + 1.570796f;
    // Both ends move by this offset to either side. For a line running right with halfWidth 2, the
    // angle is 0 and the offset about (0, 2), so the strip is 4 pixels thick.
    const float ox = FloatCos(normal) * static_cast<float>(halfWidth);
    const float oy = FloatSin(normal) * static_cast<float>(halfWidth);
    DrawTexturedQuad(x1 - ox, y1 - oy, x1 + ox, y1 + oy, x2 - ox, y2 - oy, x2 + ox, y2 + oy, texture, color);
}
