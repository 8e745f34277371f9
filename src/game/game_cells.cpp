// Cells of the map's attribute grid. The grid is centred on the world's
// origin in the x-z plane; cell (0, 0) is its corner at negative x and z.
// Positions inside a cell are kept in sixteenths.
#include <cmath>
#include <cstdlib>

#include "actors/player.h"
#include "files/formats/gat_res.h"
#include "game/game_mode.h"
#include "world/world.h"

namespace {

// The grid's width, height and cell size; a map without a grid has no
// cells around the origin and cells of 5 units.
struct Grid {
    int32_t width = 0, height = 0, size = 5;
};

Grid GridOf(const CWorld* world) {
    const C3dAttr* attr = world ? world->m_attr : nullptr;
    if (!attr) return {};
    return {attr->m_width, attr->m_height, attr->m_zoom};
}

// The cell of one coordinate: the half grid is a whole number of cells.
int32_t CellOf(float coordinate, int32_t size, int32_t cells) {
    return int32_t(std::floor(coordinate / float(size) + float(cells / 2)));
}

int32_t SubCellOf(float coordinate, int32_t size, int32_t cells, int32_t cell) {
    const int32_t sixteenths = int32_t(std::floor((float(cells / 2) + coordinate / float(size) - float(cell)) * 16.0f));
    return sixteenths % 16;
}

} // namespace

void CGameMode::WorldToCell(float x, float z, int32_t& cellX, int32_t& cellY) const {
    const Grid grid = GridOf(m_world.get());
    cellX = CellOf(x, grid.size, grid.width);
    cellY = CellOf(z, grid.size, grid.height);
}

void CGameMode::WorldToCellFine(float x, float z, int32_t& cellX, int32_t& cellY, int32_t& subX,
                                int32_t& subY) const {
    const Grid grid = GridOf(m_world.get());
    WorldToCell(x, z, cellX, cellY);
    subX = SubCellOf(x, grid.size, grid.width, cellX);
    subY = SubCellOf(z, grid.size, grid.height, cellY);
}

void CGameMode::CellFineToWorld(int32_t cellX, int32_t cellY, int32_t subX, int32_t subY, float& x,
                                float& z) const {
    const Grid grid = GridOf(m_world.get());
    const float size = float(grid.size);
    x = (float(cellX) - float(grid.width) * 0.5f) * size + size * float(subX) * 0.0625f;
    z = (float(cellY) - float(grid.height) * 0.5f) * size + size * float(subY) * 0.0625f;
}

void CGameMode::GetPlayerCell(int32_t& cellX, int32_t& cellY) const {
    cellX = cellY = 0;
    if (!m_world || !m_world->m_player) return;
    const float* position = m_world->m_player->m_position;
    WorldToCell(position[0], position[2], cellX, cellY);
}

bool CGameMode::IsWithinCellRange(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t range) {
    return std::abs(x1 - x2) <= range && std::abs(y1 - y2) <= range;
}
