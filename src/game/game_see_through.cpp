// The see-through step of every input pass: map models that stand between
// the camera and the user's character are drawn half transparent in the
// next picture.
#include "actors/player.h"
#include "game/game_mode.h"
#include "game/game_name_services.h"
#include "shell/math/intersect.h"
#include "world/c3d_object.h"
#include "world/camera/view.h"
#include "world/quad/world_ray_query.h"
#include "world/world.h"

namespace {
// The ray aims this many pixels (of a 480-line screen) above the feet.
constexpr float kAimAboveFeet = 23.0f;
constexpr float kReachShortening = 16.0f;
} // namespace

void CGameMode::UpdateSeeThrough() {
    if (!m_world || !m_world->m_player || !m_view) return;
    const CPlayer& player = *m_world->m_player;
    const float heightRatio = float(m_names.ScreenHeight()) / 480.0f;
    const float aimY = float(int(float(player.m_screenY) - kAimAboveFeet * heightRatio));
    C3dRay ray;
    if (!m_names.GetPickRay(float(player.m_screenX), aimY, *m_view, ray)) return;
    ray.length = m_view->m_distance + player.m_position[1] - kReachShortening;
    CWorldRayQuery query;
    query.StartWithLength(ray.origin, ray.direction, ray.length, m_world->m_quadRoot);
    for (const CWorldQuadNode* leaf : query.m_leaves)
        for (C3dObject* model : leaf->m_models) model->SetSeeThroughIfHit(ray);
}
