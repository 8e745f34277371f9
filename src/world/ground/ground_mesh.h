#pragma once
// The ground mesh built from a ground file: its surfaces with baked vertex
// lighting, its tiles, and the light colour of every attribute cell.
#include <array>
#include <vector>

#include "world/ground/ground.h"
#include "world/ground/ground_surface.h"

struct C3dTileNormals;
struct C3dGroundLight;
struct C3dRay;
struct D3DTLVERTEX;
class IGroundScene;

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

    // --- Drawing (ground_draw.cpp, ground_water.cpp, ground_decal.cpp) ---
    // Every tile of x0..x1, z0..z1 (inclusive) not drawn yet this frame:
    // its top, z side and x side. `cull` tests each surface against the
    // screen (leaves only partly in view).
    void Render(const C3dMatrix& view, int32_t x0, int32_t z0, int32_t x1, int32_t z1, bool cull);
    // The same lit by the scene and the lightmaps, with the water quad
    // queued before each flooded tile's top.
    void RenderWithWater(const C3dMatrix& view, int32_t x0, int32_t z0, int32_t x1, int32_t z1, bool cull);
    void DrawSurface(const C3dMatrix& view, const C3dGroundSurface& surface, bool cull);
    void DrawSurfaceLit(const C3dMatrix& view, const C3dGroundSurface& surface, bool cull);
    // One water animation step (once per logic tick).
    void UpdateWater();
    CTexture* GetWaterTexture();
    // The animation speed is at least one tick a frame; the wave speed is
    // kept modulo 360.
    void SetWaterParams(float level, int32_t type, int32_t animSpeed, int32_t wavePitch, int32_t waveSpeed,
                        float waveHeight);
    // Marks the surfaces of tile (tx, tz) the ray hits closer than `length`
    // as see-through.
    void IntersectRay(const C3dRay& ray, int32_t tx, int32_t tz, float length);
    // A quad over attribute cell (cx, cz) following its heights, blended
    // over the ground; uv holds the corners' texture coordinates in the
    // order (low x, low z), (high x, low z), (low x, high z), (high x, high z).
    void DrawCellDecal(const C3dMatrix& view, int32_t cx, int32_t cz, uint32_t argb, CTexture* texture,
                       const float uv[4][2]);
    // The same pulled further towards the viewer.
    void DrawCellOverlay(const C3dMatrix& view, int32_t cx, int32_t cz, uint32_t argb, CTexture* texture,
                         const float uv[4][2]);
    // The grid texture over a cell whose tile has a top.
    void DrawCellGrid(const C3dMatrix& view, int32_t cx, int32_t cz, uint32_t argb);

    IGroundScene* m_scene = nullptr;  // set by the world before drawing

    std::vector<C3dGroundSurface> m_surfaces;  // index = surface number of the file
    // Red, green, blue per attribute cell, 2W x 2H, rows of 2W.
    std::vector<std::array<float, 3>> m_cellColors;
    std::vector<C3dGroundTile> m_tiles;  // index x + z x W

private:
    // Drawing helpers.
    void RenderTiles(const C3dMatrix& view, int32_t x0, int32_t z0, int32_t x1, int32_t z1, bool cull, bool lit);
    void DrawWater(const C3dMatrix& view, C3dGroundTile& tile, int32_t x, int32_t z);
    void DrawCellQuad(const C3dMatrix& view, int32_t cx, int32_t cz, uint32_t argb, CTexture* texture,
                      const float uv[4][2], float depthBias);
    // The tile holding attribute cell (cx, cz), or null off the grid.
    const C3dGroundTile* CellTile(int32_t cx, int32_t cz) const;
    // Lays every tile's surfaces and returns the tiles' face normals.
    std::vector<C3dTileNormals> BuildSurfaces(const CGndRes& ground);
    // Bakes the light into the vertex colours, with normals smoothed over
    // corners that neighbouring tiles share at the same height.
    void LightSurfaces(const std::vector<C3dTileNormals>& normals, const C3dGroundLight& light);
};
