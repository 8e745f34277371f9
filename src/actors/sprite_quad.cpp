/*
 * Turns a SpriteQuad into a textured four-vertex strip and queues it with the renderer.
 * DrawSpriteQuad first finds the texture, either the image's own or one made from its palette, and
 * gives up before taking a pooled primitive if there is none. It then turns the corners, shifts
 * them and writes a depth for each edge. The mirrored form only changes the rotation and the shift
 * and goes through the same path.
 */
#include "actors/sprite_quad.h"

#include <algorithm>

#include "files/formats/spr_res.h"
#include "shell/math/math3d.h"
#include "render/projection.h"
#include "render/renderer.h"
#include "render/sprite_atlas_image.h"
#include "render/texture.h"

namespace {

// The image's texture and its texture rectangle; null when it has none.
CTexture* ImageTexture(CRenderer& renderer, const SpriteQuad& quad, const uint32_t* palette, SpriteUV& uv)
{
    const CSprImage& image = *quad.image;
    if (image.m_texture) {
        const CTexture& t = *image.m_texture;
        // A texture may be larger than the image in it, so only the used part is mapped: an image
        // 24 wide in a texture 32 wide ends at u = 0.75. A zero size falls back to 1 to avoid
        // dividing by zero.
        uv = {0, 0, t.m_width ? float(t.m_imageWidth) / float(t.m_width) : 1.0f,
              t.m_height ? float(t.m_imageHeight) / float(t.m_height) : 1.0f};
        return image.m_texture;
    }
    if (quad.imageKind != CSprRes::kPaletteImage || !palette) return nullptr;
    const SpriteImageView view = ViewOfSpriteImage(image);
    // The atlas is searched first, and the image is added only on a miss.
    CTexture* texture = renderer.FindSpriteTexture(view, palette, uv);
    return texture ? texture : renderer.AddSpriteTexture(view, palette, uv);
}

} // namespace

int ScreenInt(float value)
{
    constexpr float kLimit = 1073741824.0f;  // 2^30
    // Only NaN differs from itself. It must be caught here because clamp would pass it on, and
    // converting it to int is undefined.
    if (!(value == value)) return 0;
    return int(std::clamp(value, -kLimit, kLimit));
}

void DrawSpriteQuad(CRenderer& renderer, const SpriteQuad& quad, const uint32_t* palette, unsigned flags,
                    float dx, float dy)
{
    if (!quad.image) return;
    SpriteUV uv;
    CTexture* texture = ImageTexture(renderer, quad, palette, uv);
    if (!texture) return;
    CRenderQuad* prim = renderer.AllocRenderQuad();
    // Pooled quads come back as their last user left them.
    prim->m_vertices = prim->m_quadVertices;
    prim->m_vertexCount = 4;
    prim->m_indices = nullptr;
    prim->m_indexCount = 0;
    prim->m_primType = RenderPrimitiveType::TriangleStrip;
    prim->m_presetKind = 0;
    prim->m_texture = texture;
    prim->m_srcBlend = RenderBlend::SrcAlpha;
    prim->m_destBlend = flags == kSpriteAddFlags ? RenderBlend::One : RenderBlend::InvSrcAlpha;

    // Top-left, top-right, bottom-left, bottom-right.
    const float xs[4] = {quad.x1, quad.x2, quad.x1, quad.x2};
    const float ys[4] = {quad.top, quad.top, quad.bottom, quad.bottom};
    const float us[4] = {uv.u0, uv.u1, uv.u0, uv.u1};
    const float vs[4] = {uv.v0, uv.v0, uv.v1, uv.v1};
    const int angle = ScreenInt(quad.rotation);
    const float cs = CosDeg(angle), sn = SinDeg(angle);
    const float cx = (quad.x1 + quad.x2) * 0.5f, cy = (quad.top + quad.bottom) * 0.5f;
    for (int i = 0; i < 4; ++i) {
        float x = xs[i], y = ys[i];
        // Whole turns skip the rotation. At 90 degrees a corner at (10, 0) from the centre moves
        // to (0, 10), which is clockwise because y grows downward.
        if (angle % 360 != 0) {
            const float lx = x - cx, ly = y - cy;
            x = cx + lx * cs - ly * sn;
            y = cy + lx * sn + ly * cs;
        }
        const float rhw = i < 2 ? quad.topDepth : quad.bottomDepth;
        D3DTLVERTEX& v = prim->m_quadVertices[i];
        v = D3DTLVERTEX{};
        // The shift is added after the turn, so it moves the quad along the screen axes whatever
        // the rotation.
        v.x = x + dx + 0.5f;
        v.y = y + dy + 0.5f;
        v.rhw = rhw;
        v.z = CalcZValue(rhw);
        v.diffuse = quad.color;
        v.tu = us[i];
        v.tv = vs[i];
    }
    renderer.AddRenderPrim(prim, flags);
}

void DrawSpriteQuadMirrored(CRenderer& renderer, const SpriteQuad& quad, const uint32_t* palette,
                            unsigned flags, float x, float y)
{
    SpriteQuad turned = quad;
    turned.rotation = quad.rotation + 180.0f;
    // A half turn about the centre plus this shift equals a reflection through (x, y). With edges
    // 10 and 30 and x = 50 the shift is 60, which takes the centre from 20 to 80.
    DrawSpriteQuad(renderer, turned, palette, flags, 2 * x - quad.x1 - quad.x2, 2 * y - quad.top - quad.bottom);
}
