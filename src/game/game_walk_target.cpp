// Which cell a click walks to: the clicked cell when it is open, free,
// reachable and not the last destination; else the first reachable cell
// near the line from it back to the user's character.
#include <algorithm>
#include <cstdlib>

#include "actors/player.h"
#include "files/formats/gat_res.h"
#include "game/game_mode.h"
#include "world/path/path_finder.h"
#include "world/path/path_info.h"
#include "world/world.h"

namespace {

// Tried around each point of the line, in this order.
constexpr int32_t kAround[9][2] = {{0, 0}, {1, 0}, {1, 1}, {1, -1}, {-1, 0}, {-1, 1}, {-1, -1}, {0, 1}, {0, -1}};
// The pace a searched path is timed with; the path itself is dropped.
constexpr int32_t kSearchMsPerCell = 150;

} // namespace

int CGameMode::GetCellType(int32_t x, int32_t y) const {
    const CAttrCell* cell = m_world && m_world->m_attr ? m_world->m_attr->GetCell(x, y) : nullptr;
    return cell ? cell->type : C3dAttr::kOutsideType;
}

bool CGameMode::IsCellOccupied(int32_t x, int32_t y) const {
    return std::any_of(m_cellMarks.begin(), m_cellMarks.end(),
                       [&](const auto& mark) { return mark.second.first == x && mark.second.second == y; });
}

bool CGameMode::HasPathTo(int32_t startX, int32_t startY, int32_t subX, int32_t subY, int32_t goalX, int32_t goalY) {
    CPathInfo path;
    return m_input.PathFinder().FindPath(m_clock.NowMs(), startX, startY, subX, subY, goalX, goalY, kSearchMsPerCell,
                                         path);
}

bool CGameMode::IsWalkTargetValid(int32_t x, int32_t y) {
    const CPlayer* player = m_world ? m_world->m_player : nullptr;
    if (!player || !m_world->m_attr || !m_world->m_attr->IsPassable(x, y)) return false;
    const game::PlayerWalkState walk = m_input.PlayerWalk();
    if (walk.hasDestination && walk.destX == x && walk.destY == y) return false;
    int32_t px = 0, py = 0, subX = 0, subY = 0;
    WorldToCellFine(player->m_position[0], player->m_position[2], px, py, subX, subY);
    return HasPathTo(px, py, subX, subY, x, y) && !IsCellOccupied(x, y);
}

// Along the longer axis from the clicked cell toward the player, stopping
// before the player's row or column; the first open, free cell around a
// point decides: reachable, it replaces (x, y); not, the search ends.
bool CGameMode::FindReachableCellToward(int32_t& x, int32_t& y) {
    const CPlayer* player = m_world ? m_world->m_player : nullptr;
    if (!player || !m_world->m_attr) return false;
    int32_t px = 0, py = 0, subX = 0, subY = 0;
    WorldToCellFine(player->m_position[0], player->m_position[2], px, py, subX, subY);
    const int32_t cx = x, cy = y;
    const bool alongY = std::abs(px - cx) < std::abs(py - cy);
    const int32_t from = alongY ? cy : cx, to = alongY ? py : px;
    const int32_t span = std::abs(to - from), step = to > from ? 1 : -1;
    for (int32_t k = 0; from + k * step != to; ++k) {
        const int32_t lx = alongY ? cx + k * (px - cx) / span : cx + k * step;
        const int32_t ly = alongY ? cy + k * step : cy + k * (py - cy) / span;
        for (const auto& offset : kAround) {
            const int32_t tx = lx + offset[0], ty = ly + offset[1];
            if (!m_world->m_attr->IsPassable(tx, ty) || IsCellOccupied(tx, ty)) continue;
            if (!HasPathTo(px, py, subX, subY, tx, ty)) return false;
            x = tx;
            y = ty;
            return true;
        }
    }
    return false;
}

bool CGameMode::IsPickupRequested(int32_t id) const {
    return std::find(m_pickupRequested.begin(), m_pickupRequested.end(), id) != m_pickupRequested.end();
}

void CGameMode::AddPickupRequest(int32_t id) { m_pickupRequested.push_back(id); }

void CGameMode::RemovePickupRequest(int32_t id) {
    const auto found = std::find(m_pickupRequested.begin(), m_pickupRequested.end(), id);
    if (found != m_pickupRequested.end()) m_pickupRequested.erase(found);
}
