// Laying the ground's surfaces: every tile's top and its two sides, with
// texture and lightmap coordinates, and the face normals the lighting needs.
#include <algorithm>
#include <string>

#include "files/formats/gnd_res.h"
#include "render/tex_mgr.h"
#include "world/ground/ground_mesh.h"
#include "world/ground/ground_normals.h"

namespace {

// The texture of a texture number; a number outside the file's names gets
// the blank texture.
CTexture* SurfaceTexture(const CGndRes& ground, uint32_t number) {
    // The range check comes first because the name lookup below takes the number as an index. The
    // result is never null from this branch, and Lay reads the image sizes through it unchecked.
    if (number >= ground.m_textureCount || !g_texMgr) return &g_defaultTexture;
    return g_texMgr->GetTexture(std::string(ground.GetTextureName(number)).c_str(), false);
}

// Texture coordinates cover the image, which may fill only part of its
// texture's surface.
float ImageShare(int image, int surface) { return surface > 0 ? float(image) / float(surface) : 1.0f; }

// Computed as int so that the sum cannot wrap before the clamp: 100 becomes 200, while 128 would
// be 256 and becomes 255.
uint8_t Doubled(uint8_t channel) { return uint8_t(std::min(2 * int(channel), 255)); }

// A zero vector has no direction and is returned unchanged instead of being normalised.
C3dVector Normalised(C3dVector v) {
    if (Length(v) > 0) v.Normalize();
    return v;
}

struct SurfaceLayout {
    const CGndRes& ground;
    const C3dLightmapAtlas& lightmaps;

    // Sets a surface up from its record with the given corner positions.
    void Lay(C3dGroundSurface& s, const CGndSurface& record, const std::array<C3dVector, 4>& corners) const {
        // The record's bytes are packed as 0xAARRGGBB: 10, 20, 30, FF in hex become 0xFF302010.
        const uint8_t* c = record.colour;  // blue, green, red, alpha
        s.baseColor = uint32_t(c[3]) << 24 | uint32_t(c[2]) << 16 | uint32_t(c[1]) << 8 | c[0];
        s.texture = SurfaceTexture(ground, record.textureIndex);
        // An image 100 wide in a surface 128 wide gives 0.78125, so a file coordinate of 1 ends at
        // the image's edge and not in the unused part.
        const float ru = ImageShare(s.texture->m_imageWidth, s.texture->m_width);
        const float rv = ImageShare(s.texture->m_imageHeight, s.texture->m_height);
        // Find may yield null; the page is then null and the lightmap coordinates 0, and drawing
        // skips the lightmap pass on the null page.
        s.lightmap = lightmaps.Find(record.lightmapIndex);
        s.lightmapPage = s.lightmap ? s.lightmap->page : nullptr;
        for (size_t k = 0; k < 4; ++k) {
            C3dGroundVertex& v = s.v[k];
            v.x = corners[k].x;
            v.y = corners[k].y;
            v.z = corners[k].z;
            // The record holds its four u values first and then its four v values, both in corner
            // order.
            v.u = record.uv[k] * ru;
            v.v = record.uv[4 + k] * rv;
            v.lightmapU = s.lightmap ? s.lightmap->uv[k][0] : 0.0f;
            v.lightmapV = s.lightmap ? s.lightmap->uv[k][1] : 0.0f;
        }
    }
};

} // namespace

// Returns one set of normals for each tile, indexed x + z * W like m_tiles, which must already
// hold W x H tiles. A surface that is absent leaves its normal at the default.
std::vector<C3dTileNormals> C3dGround15::BuildSurfaces(const CGndRes& ground) {
    std::vector<C3dTileNormals> normals(m_tiles.size());
    const SurfaceLayout layout{ground, m_lightmaps};
    const float S = m_tileSize;
    const int32_t W = m_width, H = m_height;
    // The surface of a number, or null for a number outside the file's.
    const auto surface = [this](int32_t number) -> C3dGroundSurface* {
        // Tiles keep the pointers returned here, so the elements of m_surfaces must stay in place
        // while the tiles are in use.
        return number >= 0 && size_t(number) < m_surfaces.size() ? &m_surfaces[size_t(number)] : nullptr;
    };

    for (int32_t z = 0; z < H; ++z) {
        for (int32_t x = 0; x < W; ++x) {
            const CGndCell cube = ground.GetCell(uint32_t(x), uint32_t(z));
            const float* h = cube.heights;
            // Integer halving fixes the origin: with W = 5 and S = 10, tile 0 covers x from -20 to
            // -10 and tile 4 covers 20 to 30.
            const float X0 = float(x - W / 2) * S, X1 = float(x + 1 - W / 2) * S;
            const float Z0 = float(z - H / 2) * S, Z1 = float(z + 1 - H / 2) * S;
            const size_t index = size_t(x) + size_t(z) * size_t(W);
            C3dGroundTile& tile = m_tiles[index];
            C3dTileNormals& n = normals[index];
            std::copy(h, h + 4, tile.heights.begin());
            tile.waterCorners = {{{X0, 0, Z0}, {X1, 0, Z0}, {X0, 0, Z1}, {X1, 0, Z1}}};

            if (C3dGroundSurface* top = surface(cube.surfaces[0])) {
                // Corners run low x, high x along the low z edge, then the same along the high z
                // edge. The normals, the decals and the ray test rely on this order.
                layout.Lay(*top, ground.GetSurface(cube.surfaces[0]),
                           {{{X0, h[0], Z0}, {X1, h[1], Z0}, {X0, h[2], Z1}, {X1, h[3], Z1}}});
                if (top->lightmap) {
                    const auto& centre = top->lightmap->centerColor;
                    tile.color = {Doubled(centre[0]), Doubled(centre[1]), Doubled(centre[2])};
                }
                // One normal for each triangle, corners 0, 1, 2 and then 1, 3, 2, from the cross
                // product of edges of length S. A positive y points down, into the ground: with S
                // = 10 and heights 0, 10, 0 the first is (-100, 100, 0) before normalising.
                n.first = Normalised({S * (h[0] - h[1]), S * S, S * (h[0] - h[2])});
                n.second = Normalised({S * (h[2] - h[3]), S * S, S * (h[1] - h[3])});
                tile.top = top;
            }
            // The last row gets no side, since the neighbour read below would lie off the grid;
            // the last column is treated alike for sideX.
            C3dGroundSurface* sideZ = z < H - 1 ? surface(cube.surfaces[1]) : nullptr;
            if (sideZ) {
                const CGndCell below = ground.GetCell(uint32_t(x), uint32_t(z + 1));
                const float* next = below.heights;
                // The wall joins this tile's high z edge to the neighbour's low z edge, both at
                // Z1, so it spans just the height step between them.
                layout.Lay(*sideZ, ground.GetSurface(cube.surfaces[1]),
                           {{{X0, h[2], Z1}, {X1, h[3], Z1}, {X0, next[0], Z1}, {X1, next[1], Z1}}});
                // Like the top's normal it points into the ground: a neighbour that is higher
                // (smaller y) or level has its ground on the +z side. Only the corners at X0
                // decide the sign.
                n.sideZ = {0, 0, next[0] <= h[2] ? 1.0f : -1.0f};
                tile.sideZ = sideZ;
            }
            C3dGroundSurface* sideX = x < W - 1 ? surface(cube.surfaces[2]) : nullptr;
            if (sideX) {
                const CGndCell right = ground.GetCell(uint32_t(x + 1), uint32_t(z));
                const float* next = right.heights;
                // The wall runs from Z1 to Z0, so the neighbour's low x corners are taken as 2 and
                // then 0.
                layout.Lay(*sideX, ground.GetSurface(cube.surfaces[2]),
                           {{{X1, h[3], Z1}, {X1, h[1], Z0}, {X1, next[2], Z1}, {X1, next[0], Z0}}});
                tile.drawnFrame = -1;
                n.sideX = {next[0] <= h[1] ? 1.0f : -1.0f, 0, 0};
                tile.sideX = sideX;
            }
        }
    }
    return normals;
}
