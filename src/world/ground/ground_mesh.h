#pragma once
// The ground mesh built from a ground file: its surfaces with baked vertex
// lighting, its tiles, and the light colour of every attribute cell.
#include <array>
#include <vector>

#include "world/ground/ground.h"
#include "world/ground/ground_surface.h"

struct C3dTileNormals;
struct C3dGroundLight;

class C3dGround15 final : public C3dGround {
public:
    void SetSize(int32_t width, int32_t height) override;
    void Build(const CGndRes& ground, const C3dVector& lightDir, const C3dVector& diffuse,
               const C3dVector& ambient) override;
    void Clear() override;
    bool IsBuilt() const override { return true; }

    void GetTileHeightRange(int32_t tx, int32_t tz, float& lowest, float& highest) const override;
    void GetRectHeightRange(int32_t x0, int32_t z0, int32_t x1, int32_t z1, float& lowest,
                            float& highest) const override;
    std::array<uint8_t, 3> GetTileColorAt(float x, float z) const override;
    bool GetCellCorners(C3dVector corners[4], int32_t cx, int32_t cz) const override;

    void ComputeCellColors() override;
    bool GetCellColor(int32_t cx, int32_t cz, float& r, float& g, float& b) const override;
    uint32_t GetCellLightmapColor(int32_t cx, int32_t cz) const override;

    // The tile at (tx, tz), or null off the grid.
    const C3dGroundTile* Tile(int32_t tx, int32_t tz) const;

    std::vector<C3dGroundSurface> m_surfaces;  // index = surface number of the file
    // Red, green, blue per attribute cell, 2W x 2H, rows of 2W.
    std::vector<std::array<float, 3>> m_cellColors;
    std::vector<C3dGroundTile> m_tiles;  // index x + z x W

private:
    // The tile holding attribute cell (cx, cz), or null off the grid.
    const C3dGroundTile* CellTile(int32_t cx, int32_t cz) const;
    // Lays every tile's surfaces and returns the tiles' face normals.
    std::vector<C3dTileNormals> BuildSurfaces(const CGndRes& ground);
    // Bakes the light into the vertex colours, with normals smoothed over
    // corners that neighbouring tiles share at the same height.
    void LightSurfaces(const std::vector<C3dTileNormals>& normals, const C3dGroundLight& light);
};
