// Sprite pictures laid over a window as textured screen quads.
#include <utility>

#include "files/formats/act_records.h"
#include "files/formats/spr_res.h"
#include "shell/math/math3d.h"
#include "render/render_prim.h"
#include "render/renderer.h"
#include "render/sprite_atlas_image.h"
#include "render/texture.h"
#include "ui/window/ui_window.h"

namespace {

// Places sprite pictures over a window in two steps, building a textured quad per picture and
// handing the batch to the renderer later. DrawSpriteOverlay finds the texture, turns the layer's
// offset and scale, the zoom and the angle into four screen corners, and parks the quad in
// m_overlayQuads. FlushOverlayQuads submits the parked quads in drawing order and empties the
// list, so a picture reaches the renderer only when a flush follows its draw.
constexpr unsigned kOverlayFlags = kRenderLate | kRenderBlended;  // 0x201

// The image's texture and its texture rectangle; null without one.
CTexture* ImageTexture(CRenderer& renderer, const CSprImage& image, const CActLayer& layer, const uint32_t* palette,
                       SpriteUV& uv) {
    // Palette images go through the renderer's sprite textures: an existing entry for this view
    // and palette is looked up first, and one is added only on a miss.
    if (layer.imageKind == CSprRes::kPaletteImage) {
        const SpriteImageView view = ViewOfSpriteImage(image);
        CTexture* texture = renderer.FindSpriteTexture(view, palette, uv);
        return texture ? texture : renderer.AddSpriteTexture(view, palette, uv);
    }
    CTexture* texture = image.m_texture;
    if (!texture || texture->m_width <= 0 || texture->m_height <= 0) return nullptr;
    // The texture may be larger than the image, so the far edge is the used share: 48 pixels of a
    // 64 wide texture give u1 = 0.75.
    uv = {0, 0, static_cast<float>(image.m_width) / static_cast<float>(texture->m_width),
          static_cast<float>(image.m_height) / static_cast<float>(texture->m_height)};
    return texture;
}

} // namespace

void UIWindow::DrawSpriteOverlay(int x, int y, const CSprImage* image, const CActLayer* layer, float zoom, float angle,
                                 uint32_t color, const uint32_t* palette) {
    if (!g_renderer || !image || !layer) return;
    SpriteUV uv;
    CTexture* texture = ImageTexture(*g_renderer, *image, *layer, palette, uv);
    if (!texture) return;
    CRenderQuad* quad = g_renderer->AllocRenderQuad();
    if (!quad) return;
    x += m_x;
    y += m_y;
    const float sx = layer->scaleX, sy = layer->scaleY;
    float left = zoom * static_cast<float>(layer->x) * sx;
    const float top = zoom * static_cast<float>(layer->y) * sy;
    // Edges are relative to the anchor point and the far one is the last pixel, hence the -1: a
    // draw width of 32 at layer x -16, unscaled, spans -16 to 15.
    float right = zoom * static_cast<float>(image->DrawWidth() + layer->x - 1) * sx;
    const float bottom = zoom * static_cast<float>(image->DrawHeight() + layer->y - 1) * sy;
    float corners[4][2];
    if (angle == 0.0f) {
        // The u values stay with their corner index, so exchanging the x edges mirrors the
        // picture.
        if (layer->flags & 1) std::swap(left, right);
        const float flat[4][2] = {{left, top}, {right, top}, {left, bottom}, {right, bottom}};
        std::copy(&flat[0][0], &flat[0][0] + 8, &corners[0][0]);
    } else {
        // The fraction is dropped, so 45.9 turns by 45 degrees. Corners turn about the anchor;
        // with y growing downwards, 90 degrees carries (10, 0) to (0, 10).
        const int degrees = static_cast<int>(angle);
        const float c = CosDeg(degrees), s = SinDeg(degrees);
        const float flat[4][2] = {{left, top}, {right, top}, {left, bottom}, {right, bottom}};
        for (int i = 0; i < 4; ++i) {
            corners[i][0] = flat[i][0] * c - flat[i][1] * s;
            corners[i][1] = flat[i][0] * s + flat[i][1] * c;
        }
    }
    const float us[4] = {uv.u0, uv.u1, uv.u0, uv.u1}, vs[4] = {uv.v0, uv.v0, uv.v1, uv.v1};
    for (int i = 0; i < 4; ++i) {
        D3DTLVERTEX& v = quad->m_quadVertices[i];
        v.x = corners[i][0] + static_cast<float>(x) + 0.5f;
        v.y = corners[i][1] + static_cast<float>(y) + 0.5f;
        v.z = 0.000001f;
        v.rhw = 0.999999f;
        v.diffuse = color;
        v.tu = us[i];
        v.tv = vs[i];
    }
    quad->m_texture = texture;
    m_overlayQuads.push_back(quad);
}

void UIWindow::FlushOverlayQuads() {
    if (g_renderer)
        for (CRenderQuad* quad : m_overlayQuads) g_renderer->AddRenderPrim(quad, kOverlayFlags);
    // Cleared even without a renderer, so no quad stays behind for a later flush.
    m_overlayQuads.clear();
}
