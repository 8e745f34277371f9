// The ground cell under the mouse pointer: the ray from the camera through
// the pointer crosses leaves of the world's quad tree; of the cells in
// those leaves the one the ray meets first is the answer.
#include "files/formats/gat_res.h"
#include "game/game_mode.h"
#include "shell/math/intersect.h"
#include "world/quad/world_ray_query.h"
#include "world/world.h"

bool CGameMode::GetCellUnderPointer(int32_t& x, int32_t& y) {
    const C3dAttr* attr = m_world ? m_world->m_attr : nullptr;
    C3dRay ray;
    if (!attr || !m_view || !m_input.PointerRay(*m_view, m_mouse.x, m_mouse.y, ray)) return false;
    CWorldRayQuery query;
    query.Start(ray.origin, ray.direction, m_world->m_quadRoot);
    float nearest = CWorldRayQuery::kUnbounded;
    bool found = false;
    for (const CWorldQuadNode* leaf : query.m_leaves) {
        const int32_t* cells = leaf->m_cellRect;
        for (int32_t row = cells[1]; row <= cells[3]; ++row)
            for (int32_t column = cells[0]; column <= cells[2]; ++column) {
                // Cells off the grid and meetings behind the camera are no
                // cells under the pointer.
                if (!attr->GetCell(column, row)) continue;
                const float distance = attr->RayIntersectCell(ray, column, row);
                if (distance < 0 || distance >= nearest) continue;
                nearest = distance;
                x = column;
                y = row;
                found = true;
            }
    }
    return found;
}
