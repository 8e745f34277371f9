/*
 * Draws upright rings that grow, fade and restart round the effect's position. CreateRings fills
 * m_particles once, and each ring keeps its size, turn and alpha in its own particle between
 * steps. OnProcess reads the camera once, then UpdateRing rebuilds every started ring's matrix,
 * which Render draws unchanged.
 */
#include "effects/classes/level150_sub_effect.h"

#include <algorithm>

#include "effects/effect_scene.h"
#include "effects/particles/effect_memory.h"
#include "effects/particles/particle.h"
#include "platform/core/project_rand.h"

namespace {

constexpr int kRenderFlags = 5;
constexpr int kSizeWord = 3, kHeightWord = 4;  // floats
constexpr int kRowShades[CLevel150SubEffect::kRows] = {105, 5, 55, 155};

float Radians(float degrees) { return degrees / 180.0f * 3.141592f; }

// The remainder can be negative, and such a draw counts as 0 degrees.
float RandomTurn() { return float(std::max(qv::Rand() % 360, 0)); }

} // namespace

CLevel150SubEffect::~CLevel150SubEffect() { ReleaseParticles(); }

void CLevel150SubEffect::Init() { CreateRings(); }

void CLevel150SubEffect::CreateRings()
{
    for (int r = 0; r < kRows; ++r) {
        for (int n = 0; n < 2; ++n) {
            CParticle* ring = TakeParticle(m_pos.x, m_pos.y, m_pos.z, kRenderFlags);
            if (!ring) continue;
            ring->SetTexture(kTexture);
            ring->m_type = m_effectId;
            ring->m_kind = 1;
            ring->m_index = n;
            ring->m_state = r;
            ring->m_alpha = 200;
            ring->m_angle = RandomTurn();
            ring->m_userData.f[kSizeWord] = 10.0f;
            ring->m_userData.f[kHeightWord] = 10.0f;
            // OnProcess raises the age after UpdateRing, so row 3, from -60, stays still for 61
            // calls and moves on the 62nd.
            ring->m_age = -20 * r;  // the rows start 20 steps apart
            m_particles.push_back(ring);
            const int shade = kRowShades[r];
            if (m_effectId == kYellowId) ring->SetColor(255, 255, shade);
            else ring->SetColor(shade, shade, 255);
        }
    }
}

// Size grows 2% a step: from 10 it passes 20 on the 36th step. From then on alpha drops by 3 a
// step while growth goes on, 200 down to 2 in 66 steps, and the next step restarts the ring at
// size 10 with a new turn.
void CLevel150SubEffect::UpdateRing(CParticle& ring, float longitude)
{
    if (ring.m_age <= 0) return;  // not started: the unit quad at the effect's position
    float size = ring.m_userData.f[kSizeWord] * 1.02f;
    if (size > 20.0f) {
        if (ring.m_alpha - 3 > 0) {
            ring.m_alpha -= 3;
        } else {
            ring.m_angle = RandomTurn();
            ring.m_alpha = 200;
            size = 10.0f;
        }
    }
    ring.m_userData.f[kSizeWord] = size;
    C3dMatrix scale, turn, lift, turned;
    scale.MakeScale(size * 0.5f, size * 0.5f, 1);
    // The camera's longitude is taken off in whole degrees, so the ring keeps its own heading when
    // the view turns.
    turn.MakeRotateY(Radians(float(int(ring.m_angle))) - Radians(float(int(longitude))));
    lift.MakeTranslate(0, -ring.m_userData.f[kHeightWord], 0);
    C3dMatrix::Multiply(turned, scale, turn);
    // The lift comes last so that the scale does not stretch it; negative y is up.
    C3dMatrix::Multiply(ring.m_matrix, turned, lift);
}

void CLevel150SubEffect::OnProcess()
{
    EffectCamera camera;
    const float longitude = shell::Need<IEffectScene>().GetCamera(camera) ? camera.longitude : 0.0f;
    for (CParticle* ring : m_particles) {
        ring->m_pos = m_pos;
        UpdateRing(*ring, longitude);
        ++ring->m_age;
    }
}

void CLevel150SubEffect::Render()
{
    for (CParticle* ring : m_particles) ring->Render(0, 0, 1, 0, 1, 0, 1);
}

void CLevel150SubEffect::ReleaseParticles()
{
    for (CParticle* ring : m_particles) FreeParticle(ring);
    // Emptying the list leaves the destructor nothing to free a second time.
    m_particles.clear();
}

void CLevel150SubEffect::SetColor(int red, int green, int blue)
{
    for (CParticle* ring : m_particles) ring->SetColor(red, green, blue);
}

void CLevel150SubEffect::SetRenderMode(int blend)
{
    // -1 leaves the blend as it is.
    if (blend == -1) return;
    for (CParticle* ring : m_particles) ring->m_destBlend = blend;
}
