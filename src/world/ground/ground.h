#pragma once
// A map's ground as the world, the models and the camera see it: a grid of
// square tiles centred on the origin, answering heights and light colours.
// Tile (x, z) covers world x from (x - W / 2) x S to (x + 1 - W / 2) x S and
// world z likewise with H, for W x H tiles of size S (integer halves). An
// attribute cell is half a tile: cell (cx, cz) lies in tile (cx / 2, cz / 2).
// The vertical axis points down: a smaller y is higher.
#include <array>
#include <cstdint>

#include "shell/math/math3d.h"
#include "world/ground/lightmap_atlas.h"

class C3dAttr;
class CGndRes;
class CTexture;

class C3dGround {
public:
    virtual ~C3dGround() = default;

    // Forgets the grid, then sizes it to width x height tiles.
    virtual void SetSize(int32_t width, int32_t height) = 0;
    // Builds every tile and surface of the ground file, lit by a directional
    // light (direction, diffuse and ambient red, green, blue).
    virtual void Build(const CGndRes& ground, const C3dVector& lightDir, const C3dVector& diffuse,
                       const C3dVector& ambient) = 0;
    virtual void Clear() = 0;
    virtual bool IsBuilt() const = 0;

    // Lowest and highest top corner of a tile (0 and 0 outside the grid;
    // 999999 and -999999 for a tile without top).
    virtual void GetTileHeightRange(int32_t tx, int32_t tz, float& lowest, float& highest) const = 0;
    // The same over the tiles x0..x1, z0..z1 inclusive; 0 and 0 when a bound
    // lies outside the grid or the rectangle is empty (x0 >= x1 or z0 >= z1).
    virtual void GetRectHeightRange(int32_t x0, int32_t z0, int32_t x1, int32_t z1, float& lowest,
                                    float& highest) const = 0;
    // The red, green, blue of the tile under world (x, z); white outside.
    virtual std::array<uint8_t, 3> GetTileColorAt(float x, float z) const = 0;
    // The corners of the tile holding attribute cell (cx, cz), their y
    // replaced by the cell's own corner heights; false when the tile is off
    // the grid or has no top. x and z are the whole tile's.
    virtual bool GetCellCorners(C3dVector corners[4], int32_t cx, int32_t cz) const = 0;

    // Light colour of every attribute cell from the lightmaps around it.
    virtual void ComputeCellColors() = 0;
    // Red, green, blue of a cell; 1, 1, 1 off the grid. Always true.
    virtual bool GetCellColor(int32_t cx, int32_t cz, float& r, float& g, float& b) const = 0;
    // One of the four kept texels of the lightmap under a cell, chosen by the
    // cell's place in its tile (0xAARRGGBB, intensity in alpha); 0xFFFFFFFF
    // off the grid and where the tile has no top or no lightmap.
    virtual uint32_t GetCellLightmapColor(int32_t cx, int32_t cz) const = 0;

    // The tile under a world position (not range-checked).
    void WorldToTile(float x, float z, int32_t& tx, int32_t& tz) const;

    const C3dAttr* m_attr = nullptr;  // the world's attribute grid, set after Build
    int32_t m_width = 0;
    int32_t m_height = 0;
    float m_tileSize = 10.0f;
    C3dLightmapAtlas m_lightmaps;
    float m_waterLevel = 0;
    int32_t m_waterAnimSpeed = 3;  // logic ticks per water frame
    int32_t m_wavePitch = 50;      // degrees between neighbouring diagonals
    int32_t m_waveSpeed = 2;       // degrees per logic tick
    int32_t m_waterType = 0;
    float m_waveHeight = 1.0f;     // 0: flat water
    CTexture* m_waterTexture = nullptr;
    int32_t m_waterFrame = 0;
    int32_t m_wavePhase = 0;
    int32_t m_loaded = 0;  // the ground file was recognised

protected:
    // Replaces the y of the four corners by attribute cell (cx, cz)'s corner
    // heights when the cell lies on the attribute grid.
    void GetCellCornerHeights(C3dVector corners[4], int32_t cx, int32_t cz) const;
};
