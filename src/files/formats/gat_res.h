#pragma once
// Attribute grids ("gat" files): for every cell of a map the heights of its
// four corners and a cell type that says whether it can be walked on. The
// grid is centred on the world origin; actors, the camera and path finding
// ask it for heights and cell types at world positions.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "files/res.h"

struct C3dRay;

// One cell: corner heights at (low x, low z), (high x, low z), (low x,
// high z), (high x, high z), then the cell type.
struct CAttrCell {
    float h1 = 0, h2 = 0, h3 = 0, h4 = 0;
    int32_t type = 0;
};

// An inclusive rectangle of columns (left, right) and rows (top, bottom).
struct CAttrCellRect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};

class C3dAttr : public CRes {
public:
    static constexpr size_t kCellBytes = 20;
    // What a cell-type query answers outside the grid (closed).
    static constexpr int32_t kOutsideType = 1;

    CRes* Clone() override;
    bool Load(const char* path) override;
    // Width and height become 0.
    void Reset() override;

    // Reads the bytes of a grid file. A file without the magic shows the
    // old-format message and fails; an unsupported version shows its message
    // and succeeds with the grid unchanged; a file whose size does not hold
    // the cells its header claims fails with the grid unchanged.
    bool ReadFrom(const uint8_t* bytes, size_t size);

    const CAttrCell* GetCell(int32_t column, int32_t row) const;
    // Bilinear over the cell under (x, z); 0 outside the grid, and for
    // positions that are not finite.
    float GetHeight(float x, float z) const;
    // Outside the grid: two error boxes with the position and type 1.
    int32_t GetCellType(float x, float z) const;
    // Types 1 and 5 are closed; a cell outside the grid too.
    bool IsPassable(int32_t column, int32_t row) const;
    // Distance along the ray to the cell's two triangles (the nearer hit);
    // 999999 when neither is hit, 0 for a cell outside the grid.
    float RayIntersectCell(const C3dRay& ray, int32_t column, int32_t row) const;
    // Lowest and highest corner over the rectangle's cells inside the grid;
    // starts from 999999 and -999999, so a rectangle outside leaves those.
    void GetHeightRange(const CAttrCellRect& rect, float& lowest, float& highest) const;

    int32_t m_width = 0;
    int32_t m_height = 0;
    // World units per cell; never read from the file.
    int32_t m_zoom = 5;
    std::vector<CAttrCell> m_cells;

private:
    // The cell under a world position, or false outside the grid; the
    // position relative to the grid's low corner is returned with it.
    bool CellAt(float x, float z, int32_t& column, int32_t& row, float& fx, float& fz) const;
};
