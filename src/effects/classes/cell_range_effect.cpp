/*
 * Takes a square grid of particles once in Init and stores the cell offsets in them. OnProcess
 * turns those offsets into world positions again on each step, so the grid follows the effect and
 * the ground below it. Render applies the final look just before drawing. The particles belong to
 * the list until ReleaseParticles.
 */
#include "effects/classes/cell_range_effect.h"

#include <string>

#include "effects/effect_scene.h"
#include "effects/particles/effect_memory.h"
#include "effects/particles/particle.h"
#include "platform/core/log.h"

namespace {

constexpr int kRenderFlags = -1;
constexpr float kAboveGround = 1.2f;

float Radians(float degrees) { return degrees / 180.0f * 3.141592f; }

} // namespace

CCellRangeEffect::~CCellRangeEffect() { ReleaseParticles(); }

void CCellRangeEffect::Init()
{
    // Without an owner no markers are taken and the effect stays empty.
    if (!FindEffectOwner(m_ownerId)) return;
    const int given = shell::Need<IEffectScene>().AreaRange(m_ownerId);
    // A negative range becomes 0, which still gives one marker, on the centre cell. A range of 2
    // gives 5 x 5 = 25.
    int range = given < 0 ? 0 : given;
    if (range > kMaxRange) {
        range = kMaxRange;
        platform::LogLine("cell range markers: the unit's range " + std::to_string(given) + " held to " +
                          std::to_string(kMaxRange));
    }
    for (int row = -range; row <= range; ++row) {
        for (int column = -range; column <= range; ++column) {
            CParticle* marker = TakeParticle(m_pos.x, m_pos.y, m_pos.z, kRenderFlags);
            if (!marker) continue;
            marker->m_type = m_effectId;
            // The column and row are kept as signed cell offsets from the centre; PlaceMarker
            // reads them back.
            marker->m_index = column;
            marker->m_state = row;
            marker->m_kind = 1;
            marker->SetColor(255, 255, 255);
            marker->m_alpha = 255;
            marker->SetTexture(kInitTexture);
            marker->m_scale = 8.0f;
            m_particles.push_back(marker);
        }
    }
}

void CCellRangeEffect::PlaceMarker(CParticle& marker, float latitude)
{
    const float x = float(marker.m_index) * m_cellSize + m_pos.x;
    const float z = float(marker.m_state) * m_cellSize + m_pos.z;
    // The height is taken at the marker's own x and z. Smaller y is higher, hence the subtraction.
    // With cells of 5, column -2 stands 10 units below the centre's x.
    marker.m_pos = C3dVector{x, shell::Need<IEffectScene>().GroundHeight(x, z) - kAboveGround, z};
    C3dMatrix scale, facing;
    scale.MakeScale(marker.m_scale, marker.m_scale, 1);
    facing.MakeRotateX(Radians(latitude));
    // A further half turn on top of the camera's tilt.
    facing.RotateX(3.141592f);
    C3dMatrix::Multiply(marker.m_matrix, scale, facing);
}

void CCellRangeEffect::UpdateLook(CParticle& marker) const
{
    // Other ids keep the texture and the scale of 8 given in Init.
    if (m_effectId != kEffectId) return;
    marker.SetTexture(kMarkerTexture);
    marker.m_scale = 2.5f;
    marker.m_destBlend = CParticle::kBlendInvSrcAlpha;
}

void CCellRangeEffect::OnProcess()
{
    EffectCamera camera;
    const float latitude = shell::Need<IEffectScene>().GetCamera(camera) ? camera.latitude : 0.0f;
    for (CParticle* marker : m_particles) {
        PlaceMarker(*marker, latitude);
        ++marker->m_age;
    }
}

void CCellRangeEffect::Render()
{
    for (CParticle* marker : m_particles) {
        // Must come before the draw, since it replaces the starting texture and blend. The new
        // scale reaches the matrix only at the next PlaceMarker.
        UpdateLook(*marker);
        marker->Render(0, 0, 1, 0, 1, 0, 1);
    }
}

void CCellRangeEffect::ReleaseParticles()
{
    for (CParticle* marker : m_particles) FreeParticle(marker);
    m_particles.clear();
}
