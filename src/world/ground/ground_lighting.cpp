// Baking the map's directional light into the ground's vertex colours. A top
// corner is lit with the normals of every triangle that meets there at the
// same height, so slopes look smooth and steps stay sharp.
#include <algorithm>
#include <cmath>

#include "world/ground/ground_mesh.h"
#include "world/ground/ground_normals.h"

namespace {

// One light factor of a channel: diffuse x intensity + ambient, kept in
// 0..1 whatever the world file's colours are.
float ChannelFactor(float diffuse, float intensity, float ambient) {
    const float f = diffuse * intensity + ambient;
    return f > 0 ? std::min(f, 1.0f) : 0.0f;
}

uint8_t Scaled(uint32_t color, int shift, float factor) {
    return uint8_t(float((color >> shift) & 0xFF) * factor);
}

// The tiles and normals around one tile; a missing neighbour is null.
struct Neighbourhood {
    const C3dGroundTile* tile[3][3] = {};  // [dz + 1][dx + 1]
    const C3dTileNormals* normals[3][3] = {};

    const C3dGroundTile* T(int dx, int dz) const { return tile[dz + 1][dx + 1]; }
    const C3dTileNormals* N(int dx, int dz) const { return normals[dz + 1][dx + 1]; }

    // Adds the named normals of neighbour (dx, dz) when its corner meets
    // the centre tile's corner at the same height.
    void AddIfLevel(C3dVector& sum, int dx, int dz, int theirCorner, float height, bool first,
                    bool second) const {
        const C3dGroundTile* t = T(dx, dz);
        if (!t || t->heights[size_t(theirCorner)] != height) return;
        if (first) sum = sum + N(dx, dz)->first;
        if (second) sum = sum + N(dx, dz)->second;
    }

    // The smoothed normal of corner k of the centre tile.
    C3dVector Corner(int k) const {
        const auto& h = T(0, 0)->heights;
        const C3dTileNormals& n = *N(0, 0);
        C3dVector sum;
        switch (k) {
        case 0:
            sum = n.first;
            AddIfLevel(sum, 0, -1, 2, h[0], true, true);
            AddIfLevel(sum, -1, 0, 1, h[0], true, true);
            AddIfLevel(sum, -1, -1, 3, h[0], false, true);
            break;
        case 1:
            sum = n.first + n.second;
            AddIfLevel(sum, 1, 0, 0, h[1], true, false);
            AddIfLevel(sum, 0, -1, 3, h[1], false, true);
            AddIfLevel(sum, 1, -1, 2, h[1], true, true);
            break;
        case 2:
            sum = n.first + n.second;
            AddIfLevel(sum, -1, 0, 3, h[2], false, true);
            AddIfLevel(sum, 0, 1, 0, h[2], true, false);
            AddIfLevel(sum, -1, 1, 1, h[2], true, true);
            break;
        default:
            sum = n.second;
            AddIfLevel(sum, 1, 0, 2, h[3], true, true);
            AddIfLevel(sum, 0, 1, 1, h[3], true, true);
            AddIfLevel(sum, 1, 1, 0, h[3], true, false);
            break;
        }
        if (Length(sum) > 0) sum.Normalize();
        return sum;
    }

    // The base colour of the top of neighbour (dx, dz); black without one.
    uint32_t TopColor(int dx, int dz) const {
        const C3dGroundTile* t = T(dx, dz);
        return t && t->top ? t->top->baseColor : 0;
    }
};

struct Lighting {
    const C3dGroundLight& light;

    uint32_t Color(const C3dVector& normal, uint32_t base) const {
        const float i = std::max(0.0f, Dot(normal, light.direction));
        const float r = ChannelFactor(light.diffuse.x, i, light.ambient.x);
        const float g = ChannelFactor(light.diffuse.y, i, light.ambient.y);
        const float b = ChannelFactor(light.diffuse.z, i, light.ambient.z);
        return 0xFF000000u | uint32_t(Scaled(base, 16, r)) << 16 | uint32_t(Scaled(base, 8, g)) << 8 |
               Scaled(base, 0, b);
    }
};

} // namespace

void C3dGround15::LightSurfaces(const std::vector<C3dTileNormals>& normals, const C3dGroundLight& light) {
    const Lighting lighting{light};
    for (int32_t z = 0; z < m_height; ++z) {
        for (int32_t x = 0; x < m_width; ++x) {
            Neighbourhood around;
            for (int dz = -1; dz <= 1; ++dz)
                for (int dx = -1; dx <= 1; ++dx)
                    if (const C3dGroundTile* t = Tile(x + dx, z + dz)) {
                        around.tile[dz + 1][dx + 1] = t;
                        around.normals[dz + 1][dx + 1] = &normals[size_t(x + dx) + size_t(z + dz) * size_t(m_width)];
                    }
            const C3dGroundTile& tile = *around.T(0, 0);
            const C3dTileNormals& n = *around.N(0, 0);
            // A top corner takes the colour of the top whose corner 0 it is.
            const uint32_t own = around.TopColor(0, 0), right = around.TopColor(1, 0);
            const uint32_t below = around.TopColor(0, 1), belowRight = around.TopColor(1, 1);
            if (tile.top) {
                const uint32_t bases[4] = {own, right, below, belowRight};
                for (int k = 0; k < 4; ++k)
                    tile.top->v[size_t(k)].color = lighting.Color(around.Corner(k), bases[k]);
            }
            if (tile.sideZ) {
                const uint32_t bases[4] = {below, belowRight, below, belowRight};
                for (int k = 0; k < 4; ++k) tile.sideZ->v[size_t(k)].color = lighting.Color(n.sideZ, bases[k]);
            }
            if (tile.sideX) {
                const uint32_t bases[4] = {belowRight, right, belowRight, right};
                for (int k = 0; k < 4; ++k) tile.sideX->v[size_t(k)].color = lighting.Color(n.sideX, bases[k]);
            }
        }
    }
}
