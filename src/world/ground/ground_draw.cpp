/*
 * Queues the ground's tiles for drawing, at most once per frame each. Both public entry points go
 * through RenderTiles, which clips the rectangle, skips tiles already stamped with the current
 * frame, and hands each surface to the plain or the lit path. Either path projects the four
 * corners, may cull the quad against the screen, picks the colours and queues one or more quads.
 * The lit path also draws water and chooses between one pass with two textures and separate
 * passes. The global renderer must exist, and the lit path needs m_scene too.
 */
#include <algorithm>

#include "render/device.h"
#include "world/ground/ground_draw_common.h"
#include "world/ground/ground_mesh.h"
#include "world/ground/ground_scene.h"

namespace ground_draw {

// The device is checked first, so a renderer without one counts as lacking the second stage and
// lit surfaces take the separate passes.
bool HasTwoTextures(const CRenderer& renderer) {
    return renderer.m_device && renderer.m_device->Caps().textureStages >= 2;
}

// The option is reached through a pointer; lightmaps count as off while that is null.
bool LightmapsOn(const CRenderer& renderer) { return renderer.m_lightmapOption && *renderer.m_lightmapOption; }

// `out` is filled in either case; false only tells that the quad's bounding rectangle misses the
// screen.
bool ProjectQuad(const CRenderer& renderer, const C3dMatrix& view, const C3dVector points[4], bool cull,
                 D3DTLVERTEX out[4]) {
    for (int i = 0; i < 4; ++i) renderer.ProjectVertex(points[i], view, &out[i]);
    if (!cull) return true;
    float minX = out[0].x, maxX = out[0].x, minY = out[0].y, maxY = out[0].y;
    for (int i = 1; i < 4; ++i) {
        minX = std::min(minX, out[i].x);
        maxX = std::max(maxX, out[i].x);
        minY = std::min(minY, out[i].y);
        maxY = std::max(maxY, out[i].y);
    }
    // On a screen 800 wide a quad is dropped when its smallest x is 800 or more, or its largest is
    // below 0. A quad that merely overlaps the screen with its bounding rectangle is kept.
    return !(minX >= float(renderer.m_width) || maxX < 0 || minY >= float(renderer.m_height) || maxY < 0);
}

// Alpha passes through untouched. Each colour channel is scaled, truncated and clamped: 200 times
// 0.5 gives 100, and 200 times 1.5 gives 300, held at 255 so it cannot spill into the next
// channel.
uint32_t Modulate(uint32_t argb, const float rgb[3]) {
    uint32_t out = argb & 0xFF000000;
    for (int c = 0; c < 3; ++c) {
        const int shift = 16 - 8 * c;
        const float product = float((argb >> shift) & 0xFF) * rgb[c];
        out |= uint32_t(std::clamp(int(product), 0, 255)) << shift;
    }
    return out;
}

} // namespace ground_draw

using namespace ground_draw;

namespace {

// The surface's corners projected; false when culled off the screen.
bool ProjectSurface(const CRenderer& renderer, const C3dMatrix& view, const C3dGroundSurface& surface, bool cull,
                    D3DTLVERTEX projected[4]) {
    C3dVector points[4];
    for (int i = 0; i < 4; ++i) points[i] = {surface.v[size_t(i)].x, surface.v[size_t(i)].y, surface.v[size_t(i)].z};
    return ProjectQuad(renderer, view, points, cull, projected);
}

// A quad of the projected corners with the surface's texture coordinates
// (or its lightmap's) and the given colours, queued with `flags`.
void QueueQuad(CRenderer& renderer, const D3DTLVERTEX projected[4], const C3dGroundSurface& surface,
               const uint32_t colors[4], bool lightmapCoords, unsigned flags) {
    CRenderQuad* quad = renderer.AllocRenderQuad();
    for (int i = 0; i < 4; ++i) {
        D3DTLVERTEX& v = quad->m_quadVertices[i];
        const C3dGroundVertex& source = surface.v[size_t(i)];
        // The whole projected vertex is copied first; colour and texture coordinates must be set
        // after it or they would be overwritten.
        v = projected[i];
        v.diffuse = colors[i];
        v.tu = lightmapCoords ? source.lightmapU : source.u;
        v.tv = lightmapCoords ? source.lightmapV : source.v;
    }
    quad->m_texture = lightmapCoords ? surface.lightmapPage : surface.texture;
    renderer.AddRenderPrim(quad, flags);
}

} // namespace

// Takes the plain path: no water, no lightmaps, and vertex colours at half alpha.
void C3dGround15::Render(const C3dMatrix& view, int32_t x0, int32_t z0, int32_t x1, int32_t z1, bool cull) {
    RenderTiles(view, x0, z0, x1, z1, cull, false);
}

// Shares the frame stamp with Render, so a tile drawn by one in a frame is skipped by the other.
void C3dGround15::RenderWithWater(const C3dMatrix& view, int32_t x0, int32_t z0, int32_t x1, int32_t z1,
                                  bool cull) {
    RenderTiles(view, x0, z0, x1, z1, cull, true);
}

void C3dGround15::RenderTiles(const C3dMatrix& view, int32_t x0, int32_t z0, int32_t x1, int32_t z1, bool cull,
                              bool lit) {
    const auto frame = int32_t(g_renderer->m_frameCount);
    // A rectangle reaching past the grid draws only the tiles on it.
    x0 = std::max(x0, 0);
    z0 = std::max(z0, 0);
    // The upper bounds are inclusive, hence the - 1; a rectangle wholly off the grid ends up with
    // its start past its end and draws nothing.
    x1 = std::min(x1, m_width - 1);
    z1 = std::min(z1, m_height - 1);
    for (int32_t z = z0; z <= z1; ++z) {
        for (int32_t x = x0; x <= x1; ++x) {
            C3dGroundTile& tile = m_tiles[size_t(x) + size_t(z) * size_t(m_width)];
            if (tile.drawnFrame == frame) continue;
            // Stamped before any culling, so a tile whose surfaces are all culled is not tried
            // again this frame when another rectangle covers it.
            tile.drawnFrame = frame;
            // Water is tied to the top surface: a tile without one gets no water even if it has
            // sides.
            if (lit && tile.top) DrawWater(view, tile, x, z);
            for (const C3dGroundSurface* surface : {tile.top, tile.sideZ, tile.sideX}) {
                if (!surface) continue;
                if (lit)
                    DrawSurfaceLit(view, *surface, cull);
                else
                    DrawSurface(view, *surface, cull);
            }
        }
    }
}

void C3dGround15::DrawSurface(const C3dMatrix& view, const C3dGroundSurface& surface, bool cull) {
    CRenderer& renderer = *g_renderer;
    D3DTLVERTEX projected[4];
    if (!ProjectSurface(renderer, view, surface, cull, projected)) return;
    uint32_t colors[4];
    for (int i = 0; i < 4; ++i) colors[i] = WithAlpha(surface.v[size_t(i)].color, 0x80);
    QueueQuad(renderer, projected, surface, colors, false, kRenderGround);
}

void C3dGround15::DrawSurfaceLit(const C3dMatrix& view, const C3dGroundSurface& surface, bool cull) {
    CRenderer& renderer = *g_renderer;
    D3DTLVERTEX projected[4];
    if (!ProjectSurface(renderer, view, surface, cull, projected)) return;

    // The mark comes from IntersectRay and is ignored while the user is blind. A see-through
    // surface keeps its plain vertex colour at half alpha and is not tinted by the scene's blended
    // colour.
    const bool seeThrough = !m_scene->IsUserBlind() && surface.seeThrough == 1;
    uint32_t colors[4];
    for (int i = 0; i < 4; ++i) {
        const uint32_t color = surface.v[size_t(i)].color;
        colors[i] = seeThrough ? WithAlpha(color, 0x80) : Modulate(color, m_scene->BlendedColor());
    }

    // A surface without lightmap (its number outside the file) has no
    // lightmap pass.
    const bool lightmaps = LightmapsOn(renderer) && surface.lightmapPage;
    // With two texture stages, one quad carries both textures and both coordinate sets, so the
    // surface is finished here and must return before the separate passes.
    if (lightmaps && HasTwoTextures(renderer)) {
        CLightmapQuad* quad = renderer.AllocLightmapQuad();
        for (int i = 0; i < 4; ++i) {
            CLightmapVertex& v = quad->m_quadVertices[i];
            const C3dGroundVertex& source = surface.v[size_t(i)];
            v.x = projected[i].x;
            v.y = projected[i].y;
            v.z = projected[i].z;
            v.rhw = projected[i].rhw;
            v.diffuse = colors[i];
            v.tu0 = source.u;
            v.tv0 = source.v;
            v.tu1 = source.lightmapU;
            v.tv1 = source.lightmapV;
        }
        quad->m_texture = surface.texture;
        quad->m_lightmap = surface.lightmapPage;
        renderer.AddLightmapQuad(quad);
        return;
    }
    // With a single stage the lightmap goes out as its own quad, using the same corners and
    // colours, under a separate flag. With lightmaps off or no page, only the textured quad below
    // is queued.
    if (lightmaps) QueueQuad(renderer, projected, surface, colors, true, kRenderGroundLightmap);
    QueueQuad(renderer, projected, surface, colors, false, kRenderGround);
}
