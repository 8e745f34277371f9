#pragma once
// The drawable pieces of a map's ground: a surface is one textured and
// lightmapped quad (a tile's top or one of its two vertical sides), a tile
// one square of the grid with its corner heights and the surfaces on it.
#include <array>
#include <cstdint>

class CTexture;
struct C3dLightmapEntry;

// One corner of a surface, 32 bytes as the ground drawing reads them.
struct C3dGroundVertex {
    float x = 0, y = 0, z = 0;
    uint32_t color = 0;  // 0xAARRGGBB
    float u = 0, v = 0;                  // ground texture
    float lightmapU = 0, lightmapV = 0;  // page of the lightmap atlas
};
static_assert(sizeof(C3dGroundVertex) == 32);

// Vertex order of a top: (low x, low z), (high x, low z), (low x, high z),
// (high x, high z); the sides keep the order in which the build lays them.
struct C3dGroundSurface {
    std::array<C3dGroundVertex, 4> v{};
    CTexture* texture = nullptr;       // held by the texture cache
    CTexture* lightmapPage = nullptr;  // held by the lightmap atlas
    const C3dLightmapEntry* lightmap = nullptr;
    uint32_t baseColor = 0;  // 0xAARRGGBB, as the ground file gives it
    int32_t seeThrough = 0;  // 1: it hid the player's character from the camera
};

struct C3dGroundTile {
    // Corners 0 (x, z), 1 (x + 1, z), 2 (x, z + 1), 3 (x + 1, z + 1).
    std::array<float, 4> heights{};
    // The same corners at water level 0; the water drawing moves their y.
    std::array<std::array<float, 3>, 4> waterCorners{};
    C3dGroundSurface* top = nullptr;
    C3dGroundSurface* sideX = nullptr;  // on the +x edge
    C3dGroundSurface* sideZ = nullptr;  // on the +z edge
    int32_t drawnFrame = 0;
    // Red, green, blue of the top's lightmap centre, doubled and capped.
    std::array<uint8_t, 3> color{255, 255, 255};
};
