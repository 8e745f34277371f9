/*
 * Draws flat quads over single attribute cells and marks ground surfaces that a ray passes
 * through. The decal, overlay and grid calls all end in DrawCellQuad, which cuts the tile to the
 * cell, projects it and queues it blended, pulled toward the viewer by a depth bias. IntersectRay
 * draws nothing: it leaves a flag on the surface that the lit ground drawing reads to make it half
 * transparent.
 */
#include "shell/math/intersect.h"
#include "render/tex_mgr.h"
#include "world/ground/ground_draw_common.h"
#include "world/ground/ground_mesh.h"

using namespace ground_draw;

namespace {

// Subtracted from the projected depth, so the decal wins over the ground it lies on; the overlay's
// larger bias also puts it in front of decals and of things somewhat nearer than the cell.
constexpr float kDecalDepthBias = 1.0f / 32768.0f;
constexpr float kOverlayDepthBias = 0.1f + 1.0f / 32768.0f;

// The texture's image coordinates to its surface's (a texture may be
// made larger than its image).
void SurfaceRatio(const CTexture* texture, float& ru, float& rv) {
    // Both ratios stay 1 for a null texture or one without a surface size, which keeps the
    // divisions below from a zero divisor.
    ru = rv = 1.0f;
    if (!texture || texture->m_width <= 0 || texture->m_height <= 0) return;
    if (texture->m_imageWidth > 0) ru = float(texture->m_imageWidth) / float(texture->m_width);
    if (texture->m_imageHeight > 0) rv = float(texture->m_imageHeight) / float(texture->m_height);
}

} // namespace

void C3dGround15::DrawCellDecal(const C3dMatrix& view, int32_t cx, int32_t cz, uint32_t argb, CTexture* texture,
                                const float uv[4][2]) {
    DrawCellQuad(view, cx, cz, argb, texture, uv, kDecalDepthBias);
}

void C3dGround15::DrawCellOverlay(const C3dMatrix& view, int32_t cx, int32_t cz, uint32_t argb,
                                  CTexture* texture, const float uv[4][2]) {
    DrawCellQuad(view, cx, cz, argb, texture, uv, kOverlayDepthBias);
}

void C3dGround15::DrawCellGrid(const C3dMatrix& view, int32_t cx, int32_t cz, uint32_t argb) {
    const C3dGroundTile* tile = CellTile(cx, cz);
    if (!tile || !tile->top) return;
    static const float kWhole[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    CTexture* grid = g_texMgr ? g_texMgr->GetTexture("grid.tga", false) : nullptr;
    DrawCellDecal(view, cx, cz, argb, grid, kWhole);
}

void C3dGround15::DrawCellQuad(const C3dMatrix& view, int32_t cx, int32_t cz, uint32_t argb, CTexture* texture,
                               const float uv[4][2], float depthBias) {
    C3dVector corners[4];
    // The corners come back with the whole tile's x and z but the cell's own heights, so only x
    // and z need cutting.
    if (!GetCellCorners(corners, cx, cz)) return;
    // Cut the tile to the cell's quarter: an odd cell is the high half.
    const float midX = 0.5f * (corners[0].x + corners[1].x);
    const float midZ = 0.5f * (corners[0].z + corners[2].z);
    // The index names the corner pair to move to the middle. For cx = 5 it is 0, so low corners 0
    // and 2 move and the high half remains; for cx = 4 corners 1 and 3 move.
    const int lowOrHighX = (cx & 1) ? 0 : 1;  // corners 0, 2 are low x; 1, 3 high
    corners[lowOrHighX].x = corners[lowOrHighX + 2].x = midX;
    const int lowOrHighZ = (cz & 1) ? 0 : 2;  // corners 0, 1 are low z; 2, 3 high
    corners[lowOrHighZ].z = corners[lowOrHighZ + 1].z = midZ;

    CRenderer& renderer = *g_renderer;
    D3DTLVERTEX projected[4];
    // Without culling the result is always true, so it is not checked.
    ProjectQuad(renderer, view, corners, false, projected);
    float ru = 1.0f, rv = 1.0f;
    SurfaceRatio(texture, ru, rv);
    CRenderQuad* quad = renderer.AllocRenderQuad();
    for (int i = 0; i < 4; ++i) {
        D3DTLVERTEX& out = quad->m_quadVertices[i];
        out = projected[i];
        out.z -= depthBias;
        out.diffuse = argb;
        out.tu = uv[i][0] * ru;
        out.tv = uv[i][1] * rv;
    }
    quad->m_texture = texture;
    quad->m_srcBlend = RenderBlend::SrcAlpha;
    quad->m_destBlend = RenderBlend::InvSrcAlpha;
    renderer.AddRenderPrim(quad, kRenderBlended);
}

void C3dGround15::IntersectRay(const C3dRay& ray, int32_t tx, int32_t tz, float length) {
    // Tile rejects positions off the grid before the index below is formed.
    if (!Tile(tx, tz)) return;
    C3dGroundTile& tile = m_tiles[size_t(tx) + size_t(tz) * size_t(m_width)];
    for (C3dGroundSurface* surface : {tile.top, tile.sideZ, tile.sideX}) {
        if (!surface) continue;
        C3dVector v[4];
        for (int i = 0; i < 4; ++i) v[i] = {surface->v[size_t(i)].x, surface->v[size_t(i)].y, surface->v[size_t(i)].z};
        float u = 0, w = 0, t = 0;
        // Hits at `length` or farther do not count, so surfaces beyond the ray's intended end stay
        // unmarked. The flag is only ever set here, never cleared.
        if (IntersectRayTriangle(ray, v[0], v[1], v[2], &u, &w, &t) && t < length) surface->seeThrough = 1;
        if (surface->seeThrough != 1 && IntersectRayTriangle(ray, v[1], v[3], v[2], &u, &w, &t) && t < length)
            surface->seeThrough = 1;
    }
}
