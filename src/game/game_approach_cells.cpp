// Cells the user's character approaches a target by: a point at the skill
// or attack range from the target on the player's side, or one step toward
// the target; a closed cell gives way to the first open neighbour.
#include <cmath>

#include "files/formats/gat_res.h"
#include "game/game_mode.h"
#include "world/world.h"

namespace {

// Neighbours tried in this order; the first four answer 0, the others 4.
constexpr int32_t kNeighbours[8][2] = {{1, 0}, {1, 1}, {1, -1}, {-1, 0}, {-1, 1}, {-1, -1}, {0, 1}, {0, -1}};
constexpr float kUnitsPerRange = 5.0f;

int Sign(int32_t value) { return (value > 0) - (value < 0); }

// The type word of (x, y) when it is open; else the first open neighbour of
// (aroundX, aroundY) goes to (x, y) with 0 or 4, or the last one tried with 8.
int OpenCellOrNeighbour(const C3dAttr* attr, int32_t aroundX, int32_t aroundY, int32_t& x, int32_t& y) {
    if (attr && attr->IsPassable(x, y)) return attr->GetCell(x, y)->type;
    for (int i = 0; i < 8; ++i) {
        x = aroundX + kNeighbours[i][0];
        y = aroundY + kNeighbours[i][1];
        if (attr && attr->IsPassable(x, y)) return i < 4 ? CGameMode::kApproachNear : CGameMode::kApproachFar;
    }
    return CGameMode::kApproachNone;
}

} // namespace

// A player standing on the target has no direction: the point is the
// target itself.
int CGameMode::GetApproachCell(float playerX, float playerZ, float targetX, float targetZ, int32_t& x, int32_t& y,
                               int range) {
    float dx = playerX - targetX, dz = playerZ - targetZ;
    const float length = std::sqrt(dx * dx + dz * dz);
    if (length > 0) {
        dx /= length;
        dz /= length;
    }
    const float reach = float(range) * kUnitsPerRange;
    WorldToCell(targetX + dx * reach, targetZ + dz * reach, x, y);
    const C3dAttr* attr = m_world ? m_world->m_attr : nullptr;
    return OpenCellOrNeighbour(attr, x, y, x, y);
}

int CGameMode::StepCellToward(int32_t fromX, int32_t fromY, int32_t targetX, int32_t targetY, int32_t& x,
                              int32_t& y) {
    x = fromX + Sign(targetX - fromX);
    y = fromY + Sign(targetY - fromY);
    const C3dAttr* attr = m_world ? m_world->m_attr : nullptr;
    return OpenCellOrNeighbour(attr, fromX, fromY, x, y);
}
