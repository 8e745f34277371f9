/*
 * Queues sprite frames and single textures as screen quads at the end of the frame. A sprite frame
 * becomes one quad for each layer that has an image, with the texture taken from the image itself
 * or from the shared palette atlases. The renderer's late blended list keeps queueing order, so
 * later layers cover earlier ones. Both entry points place four corners, rotate them when an angle
 * is given, and pass them through FillQuad to AddRenderPrim.
 */
#include "render/screen_sprite.h"

#include "files/formats/act_res.h"
#include "files/formats/spr_res.h"
#include "shell/math/math3d.h"
#include "render/projection.h"
#include "render/renderer.h"
#include "render/sprite_atlas_image.h"
#include "render/texture.h"

#include <bit>
#include <utility>

namespace {

// In front of everything: z = 0.000001, 1/z = 0.999999.
const float kFrontZ = std::bit_cast<float>(0x358637BDu);
const float kFrontRhw = std::bit_cast<float>(0x3F7FFFEFu);
// The value equals kRenderLate | kRenderBlended, which selects the unsorted late list.
constexpr unsigned kScreenQuadFlags = 0x201;

struct Corner {
    float x, y;
};

// Texture and place of a layer's image; null when there is none.
CTexture* ImageTexture(CRenderer& renderer, const CSprRes& spr, int kind, const CSprImage& image, SpriteUV& uv) {
    if (kind == CSprRes::kTrueColourImage) {
        CTexture* t = image.m_texture;
        if (!t) return nullptr;
        // The texture may be larger than its image, so the coordinates end where the image does:
        // 100 pixels in a texture 128 wide give u1 = 0.78125. A zero texture size falls back to 1
        // instead of dividing by zero.
        uv = {0, 0, t->m_width ? float(t->m_imageWidth) / float(t->m_width) : 1.0f,
              t->m_height ? float(t->m_imageHeight) / float(t->m_height) : 1.0f};
        return t;
    }
    const SpriteImageView view = ViewOfSpriteImage(image);
    // The atlas is searched first and the image is added only when it is not held, so repeated
    // frames reuse its place. The result can still be null, and the caller then skips the layer.
    CTexture* texture = renderer.FindSpriteTexture(view, spr.m_palette, uv);
    return texture ? texture : renderer.AddSpriteTexture(view, spr.m_palette, uv);
}

// Corners come in strip order: top-left, top-right, bottom-left, bottom-right. The u and v tables
// below follow the same order.
void FillQuad(CRenderQuad& quad, const Corner (&c)[4], float z, float rhw, uint32_t color, float u0, float v0,
              float u1, float v1) {
    const float u[4] = {u0, u1, u0, u1}, v[4] = {v0, v0, v1, v1};
    for (int i = 0; i < 4; ++i) {
        D3DTLVERTEX& vert = quad.m_quadVertices[i];
        vert.x = c[i].x;
        vert.y = c[i].y;
        vert.z = z;
        vert.rhw = rhw;
        vert.diffuse = color;
        vert.tu = u[i];
        vert.tv = v[i];
    }
}

} // namespace

void QueueScreenSprite(CRenderer& renderer, float x, float y, const CActRes& act, const CSprRes& spr, int action,
                       int frame, float scale, float angleDeg, uint32_t color) {
    // The fraction is cut off towards zero, so an angle of 0.9 or -0.9 takes the unrotated path.
    const int angle = static_cast<int>(angleDeg);
    for (const CActLayer& layer : act.GetMotion(action, frame).layers) {
        const CSprImage* image = spr.GetImage(layer.imageKind, layer.imageIndex);
        if (!image) continue;
        SpriteUV uv;
        CTexture* texture = ImageTexture(renderer, spr, layer.imageKind, *image, uv);
        if (!texture) continue;
        CRenderQuad* quad = renderer.AllocRenderQuad();
        // Without a quad the remaining layers are given up, but those already queued are still
        // drawn.
        if (!quad) return;
        quad->m_texture = texture;
        const float w = float(image->DrawWidth()), h = float(image->DrawHeight());
        // Offsets are relative to the sprite's anchor at (x, y), and the far edge is the last
        // pixel, hence the - 1: layer.x = -10 and a width of 20 give -10 to 9 at scale 1.
        float left = scale * layer.scaleX * float(layer.x), right = scale * layer.scaleX * (float(layer.x) + w - 1);
        const float top = scale * layer.scaleY * float(layer.y);
        const float bottom = scale * layer.scaleY * (float(layer.y) + h - 1);
        Corner c[4];
        if (angle == 0) {
            // Swapping the edges while the texture coordinates stay in place mirrors the image
            // left to right.
            if (layer.flags & 1) std::swap(left, right);
            c[0] = {x + left + 0.5f, y + top + 0.5f};
            c[1] = {x + right + 0.5f, y + top + 0.5f};
            c[2] = {x + left + 0.5f, y + bottom + 0.5f};
            c[3] = {x + right + 0.5f, y + bottom + 0.5f};
        } else {
            // Corners turn about the anchor, not the image centre, so the layers of a frame keep
            // their places relative to each other. As y points down, positive angles turn
            // clockwise: (10, 0) at 90 degrees moves to (0, 10).
            const float cs = CosDeg(angle), sn = SinDeg(angle);
            const Corner local[4] = {{left, top}, {right, top}, {left, bottom}, {right, bottom}};
            for (int i = 0; i < 4; ++i)
                c[i] = {x + local[i].x * cs - local[i].y * sn + 0.5f, y + local[i].x * sn + local[i].y * cs + 0.5f};
        }
        FillQuad(*quad, c, kFrontZ, kFrontRhw, color, uv.u0, uv.v0, uv.u1, uv.v1);
        renderer.AddRenderPrim(quad, kScreenQuadFlags);
    }
}

void QueueScreenTexture(CRenderer& renderer, float left, float top, float right, float bottom, int angleDeg,
                        float depth, uint32_t color, CTexture* texture, float u0, float v0, float u1, float v1) {
    CRenderQuad* quad = renderer.AllocRenderQuad();
    if (!quad) return;
    quad->m_texture = texture;
    Corner c[4];
    if (angleDeg == 0) {
        c[0] = {left, top};
        c[1] = {right, top};
        c[2] = {left, bottom};
        c[3] = {right, bottom};
    } else {
        // Here the turn is about the rectangle's own centre: edges 10 and 30 give a half width of
        // 10 and a centre of 20.
        const float w = (right - left) / 2, h = (bottom - top) / 2;
        const float cx = left + w, cy = top + h;
        const float cs = CosDeg(angleDeg), sn = SinDeg(angleDeg);
        const Corner local[4] = {{-w, -h}, {w, -h}, {-w, h}, {w, h}};
        for (int i = 0; i < 4; ++i)
            c[i] = {cx + local[i].x * cs - local[i].y * sn, cy + local[i].x * sn + local[i].y * cs};
    }
    // The caller's coordinates count over the image, not the whole texture, and are scaled down to
    // the part it fills. For an image 100 wide in a texture 128 wide, u1 = 0.5 becomes 0.390625.
    float su = 1, sv = 1;
    if (texture && texture->m_width > 0 && texture->m_height > 0) {
        su = float(texture->m_imageWidth) / float(texture->m_width);
        sv = float(texture->m_imageHeight) / float(texture->m_height);
    }
    FillQuad(*quad, c, CalcZValue(depth), depth, color, u0 * su, v0 * sv, u1 * su, v1 * sv);
    renderer.AddRenderPrim(quad, kScreenQuadFlags);
}
