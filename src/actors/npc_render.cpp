// Drawing a non-player actor: the marker's and the click area's pick boxes,
// the human-bodied homunculi, and every other body with its shadow (black,
// whatever hides it, while the user sees through disguises).
#include "actors/npc.h"
#include "actors/npc_neighbours.h"
#include "actors/sprite_draw_common.h"
#include "actors/actor_neighbours.h"
#include "actors/sprite_quad.h"
#include "render/renderer.h"

namespace {

constexpr int kMarkerHalfSize = 50;  // for a 640 x 480 screen
constexpr float kMarkerShadowFactor = 3.0f;
constexpr int kSeesAllStatus = 184;
constexpr int kSilhouetteType = 5;
constexpr int kFirstMonsterJob = 1000, kLastMonsterJob = 3998;

} // namespace

void CNpc::Render(const C3dMatrix& matrix)
{
    const int job = GetJob();
    if (job == kEmitterJob || job == kInertJob) return;
    CRenderer* renderer = nullptr;
    SpriteViewFactors factors;
    if (!shell::Need<ISpriteDrawNeighbours>().GetViewFactors(renderer, factors) || !renderer) return;
    const SpriteView view{matrix, *renderer, factors};
    if (job == kMarkerJob) RenderMarker(view);
    else if (job == kClickAreaJob) RenderClickArea(view);
    else RenderSprite(view);
}

// A fixed box around the marker's place; with the effect option off its
// effect does not show, and a shadow three times the size stands for it.
void CNpc::RenderMarker(const SpriteView& view)
{
    if (!m_visible) return;
    FootPlacement foot;
    if (!PlaceFoot(*this, view, foot)) return;
    const float halfWidth = float(kMarkerHalfSize) * view.renderer.GetXRatio() * m_screenScale;
    const float halfHeight = float(kMarkerHalfSize) * view.renderer.GetYRatio() * m_screenScale;
    const int box[4] = {int(foot.point.x - halfWidth), int(foot.point.y - halfHeight),
                        int(foot.point.x + halfWidth), int(foot.point.y + halfHeight)};
    RegisterPickBox(box, int(foot.point.x), int(foot.point.y));
    if (!shell::Need<IActorNeighbours>().IsEffectOptionOn()) RenderShadow(view, kMarkerShadowFactor * m_scale);
}

// A box standing on the actor's place, its record's click sizes wide and
// high; nothing is drawn.
void CNpc::RenderClickArea(const SpriteView& view)
{
    FootPlacement foot;
    if (!PlaceFoot(*this, view, foot)) return;
    const float halfWidth = float(m_clickWidth / 2) * view.renderer.GetXRatio() * m_screenScale;
    const float height = float(m_clickHeight / 2) * view.renderer.GetYRatio() * m_screenScale;
    const int box[4] = {int(foot.point.x - halfWidth), int(foot.point.y - height), int(foot.point.x + halfWidth),
                        int(foot.point.y)};
    RegisterPickBox(box, int(foot.point.x), int(foot.point.y));
}

void CNpc::RenderSprite(const SpriteView& view)
{
    const int job = GetJob();
    const bool seen = m_visible && m_showFlag;
    if (IsHumanHomunJob(job)) {
        if (!m_visible) return;
        if (GetAlpha() == 255) RenderShadow(view, m_scale);
        if (m_showFlag) RenderMercenary(view, job);
        else KeepScreenPlace(view);
        return;
    }
    if (!seen && m_actorKind == kSilhouetteType && shell::Need<INpcNeighbours>().UserHasStatus(kSeesAllStatus)) {
        SetColor(-1, 0, 0, 0);
        RenderBody(view, false);
        return;
    }
    if (!m_visible) return;
    if (GetAlpha() == 255) RenderShadow(view, m_scale);
    if (m_showFlag) RenderBody(view, job >= kFirstMonsterJob && job <= kLastMonsterJob);
    else KeepScreenPlace(view);
}

void CNpc::KeepScreenPlace(const SpriteView& view)
{
    FootPlacement foot;
    if (PlaceFoot(*this, view, foot)) SetScreenPos(float(ScreenInt(foot.point.x)), float(ScreenInt(foot.point.y)));
}
