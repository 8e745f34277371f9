// The ground shadow under a sprite: the shared shadow image on the ground
// beneath the object's foot point, just in front of the ground.
#include <algorithm>

#include "actors/render_object.h"
#include "actors/sprite_draw_common.h"
#include "files/formats/act_res.h"
#include "files/formats/spr_res.h"
#include "render/renderer.h"

namespace {
constexpr float kShadowDepthRaise = 0.00001f;
} // namespace

// Scales the shadow clip around the projected ground point, derives a depth for each edge and
// queues one quad. Either scale being 0, a missing file, an empty motion or a ground point that
// can't be projected ends it with nothing drawn.
void CRenderObject::RenderShadow(const SpriteView& view, float scale)
{
    if (m_tableJob == kFlatJob || !m_shadowVisible || m_shadowScale == 0 || scale == 0) return;
    const CActRes* act = FindAction("shadow.act");
    const CSprRes* spr = FindSprite("shadow.spr");
    if (!act || !spr) return;
    const CActMotion& motion = act->GetMotion(0, 0);
    if (motion.layers.empty()) return;
    const CActLayer& clip = motion.layers.front();
    // Image 0 is used whatever index the clip carries.
    const CSprImage* image = spr->GetImage(clip.imageKind, 0);
    if (!image) return;

    ISpriteDrawNeighbours& neighbours = shell::Need<ISpriteDrawNeighbours>();
    const float x = m_position[0], z = m_position[2];
    ScreenPoint ground;
    // The height comes from the ground and not from m_position[1], so the shadow stays on the
    // ground when the object is above it.
    if (!ProjectToScreen(view, {x, neighbours.GetGroundHeight(x, z), z}, ground)) return;
    CRenderer& renderer = view.renderer;
    const float p = renderer.GetScreenScale(ground.rhw);
    const float d = scale * m_shadowScale;
    const float w = float(image->DrawWidth()), h = float(image->DrawHeight());
    const float sx = ground.x, sy = ground.y;

    SpriteQuad quad;
    quad.top = sy + d * float(clip.y) * p * clip.scaleY;
    quad.bottom = sy + d * clip.scaleY * p * (float(clip.y) + h) + 1;
    const float left = sx + d * p * float(clip.x) * clip.scaleX;
    const float right = sx + d * p * (float(clip.x) + w) * clip.scaleX + 1;
    // A negative scaleX swaps left and right, hence the min and max. The test runs before m_xShift
    // is added.
    if (quad.top >= float(renderer.m_height) || quad.bottom <= 0 || std::min(left, right) >= float(renderer.m_width) ||
        std::max(left, right) <= 0)
        return;
    quad.x1 = left + float(m_xShift);
    quad.x2 = right + float(m_xShift);
    const float k1 = view.factors.cotFactor;
    // An edge lower on the screen is nearer. With depth 100, k1 0.5 and a bottom edge 10 below the
    // ground point, the result is 1 / 95 plus the raise.
    quad.bottomDepth = 1.0f / (ground.depth - (quad.bottom - sy) * k1) + kShadowDepthRaise;
    quad.topDepth = 1.0f / (ground.depth - (quad.top - sy) * k1) + kShadowDepthRaise;
    quad.color = uint32_t(clip.alpha) << 24 | uint32_t(clip.red) << 16 | uint32_t(clip.green) << 8 | clip.blue;
    quad.rotation = float(clip.angle);
    quad.image = image;
    quad.imageKind = clip.imageKind;
    // In an upside-down view the quad is reflected through the ground point, so it stays attached
    // to the same spot.
    if (neighbours.IsViewUpsideDown())
        DrawSpriteQuadMirrored(renderer, quad, spr->m_palette, kSpriteEarlyFlags, sx, sy);
    else
        DrawSpriteQuad(renderer, quad, spr->m_palette, kSpriteEarlyFlags, 0, 0);
}
