#include "world/ground/ground.h"

#include <cmath>

#include "files/formats/gat_res.h"

namespace {

// floor(v) as a tile number; positions beyond any grid (or not finite) land
// far outside it instead of overflowing.
int32_t FloorToTile(float v) {
    constexpr float kFar = 1e9f;
    if (!(std::fabs(v) < kFar)) return v < 0 ? -int32_t(kFar) : int32_t(kFar);
    return int32_t(std::floor(v));
}

} // namespace

void C3dGround::WorldToTile(float x, float z, int32_t& tx, int32_t& tz) const {
    tx = FloorToTile(x / m_tileSize) + m_width / 2;
    tz = FloorToTile(z / m_tileSize) + m_height / 2;
}

void C3dGround::GetCellCornerHeights(C3dVector corners[4], int32_t cx, int32_t cz) const {
    const CAttrCell* cell = m_attr ? m_attr->GetCell(cx, cz) : nullptr;
    if (!cell) return;
    corners[0].y = cell->h1;
    corners[1].y = cell->h2;
    corners[2].y = cell->h3;
    corners[3].y = cell->h4;
}
