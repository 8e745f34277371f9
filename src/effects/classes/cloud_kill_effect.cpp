/*
 * Runs two streams of rising sprite puffs, single ones from the centre and scattered layers of
 * them. TakePuff sets up what both share, the spawners add speed, size and alpha, and StepList
 * ages, moves and frees the particles through one update method per stream. Spawning stops when
 * the owner is gone, and the effect then lives on for a fixed number of steps so the remaining
 * puffs can fade. The two lists own their particles.
 */
#include "effects/classes/cloud_kill_effect.h"

#include <algorithm>
#include <cmath>

#include "effects/particles/effect_memory.h"
#include "effects/particles/particle.h"
#include "platform/core/project_rand.h"

namespace {

constexpr int kRenderFlags = 1;
// "이팩트\particle3" in the data's code page.
constexpr const char* kPuffSprite = "\xC0\xCC\xC6\xD1\xC6\xAE\\particle3.spr";
constexpr const char* kPuffAction = "\xC0\xCC\xC6\xD1\xC6\xAE\\particle3.act";

// Keeps the offsets added by the callers a true minimum even if a remainder is negative.
int NonNegative(int remainder) { return std::max(remainder, 0); }

// A quarter turn about x carries the z axis onto the vertical, so a speed along z becomes a
// vertical one in Rise.
C3dMatrix StraightUp()
{
    C3dMatrix up;
    up.MakeRotateX(DegToRad(90));
    return up;
}

} // namespace

void FadeAlphaStep(int age, int end, int start, int max, float& change, float& alpha)
{
    // Up to the start age the old change keeps applying. At the start it is replaced by the step
    // that brings alpha to 0 at the end: alpha 254, start 8 and end 135 give 254 / 127 = 2 a step.
    // An end already reached drops it to 0 at once. The test is for equality, so the age must not
    // skip the start.
    if (age == start) change = end > age ? -(alpha / float(end - age)) : -alpha;
    alpha = std::clamp(alpha + change, 0.0f, float(max));
}

CCloudKillEffect::~CCloudKillEffect() { ReleaseParticles(); }

CSpriteParticle* CCloudKillEffect::TakePuff(float fadeStart, int life)
{
    CSpriteParticle* p = TakeSpriteParticle(m_pos.x, m_pos.y, m_pos.z, kRenderFlags);
    if (!p) return nullptr;
    p->m_userMatrix = StraightUp();
    p->m_spin = 3.0f;
    // The change per step while fading in; FadeAlphaStep overwrites this word when the fade out
    // begins.
    p->m_userData.f[kAlphaStepWord] = 25.4f;
    p->m_userData.f[kFadeStartWord] = fadeStart;
    p->SetSprName(kPuffSprite);
    p->SetActName(kPuffAction);
    p->m_action = 0;
    // Lives are given in steps and stored in seconds at 60 steps a second; StepList converts back.
    p->m_life = float(life) / 60.0f;
    return p;
}

void CCloudKillEffect::SpawnPuff()
{
    CSpriteParticle* p = TakePuff(8.0f, m_puffLife);
    if (!p) return;
    const int n = NonNegative(qv::Rand() % 20) + 20;
    const float speed = float(n) / 80.0f;
    p->m_motionDelay = speed;
    // The speed, 0.25 to about 0.49, loses a twentieth of its first value per step. From 0.4 it
    // drops by 0.02, reaches 0 after 20 steps and would then turn negative.
    p->m_motionDelayStep = speed / 10.0f * -0.5f;
    p->m_scale = 0.8f;
    p->m_alpha = 70;
    m_puffParticles.push_back(p);
}

void CCloudKillEffect::SpawnLayer()
{
    // Six values each way, -10 to 10 by 4, so up to 36 puffs per layer.
    for (int gz = -10; gz <= 10; gz += 4) {
        for (int gx = -10; gx <= 10; gx += 4) {
            CSpriteParticle* p = TakePuff(32.0f, m_layerLife);
            if (!p) continue;
            const int a = NonNegative(qv::Rand() % 360);
            const int r = NonNegative(qv::Rand() % 6) + 2;
            const float turn = DegToRad(a);
            // Moves the puff 2 to 7 units from its grid point in a random direction, which hides
            // the grid.
            p->m_userVector = C3dVector{float(gx) + float(r) * std::sin(turn), 0,
                                        float(gz) + float(r) * std::cos(turn)};
            const int t = NonNegative(qv::Rand() % 30) + 30;
            const float speed = float(t) / 100.0f;
            p->m_motionDelay = speed;
            // An eightieth of the first speed per step, so a layer puff slows four times more
            // gently than a single one.
            p->m_motionDelayStep = speed / 40.0f * -0.5f;
            const int w = NonNegative(qv::Rand() % 50) + 40;
            p->m_scale = float(w) / 170.0f;
            // Starts invisible and fades in, where a single puff starts at 70.
            p->m_alpha = 0;
            m_layerParticles.push_back(p);
        }
    }
}

void CCloudKillEffect::Rise(CSpriteParticle& p, const C3dVector& base, int fadeEnd)
{
    const float speed = p.m_motionDelay + p.m_motionDelayStep;
    p.m_motionDelay = speed;
    // (0, 0, speed) through the direction of travel.
    const float* m = p.m_userMatrix.m;
    // Elements 6 to 8 are the matrix row the z axis maps to, and 9 to 11 its translation. The
    // drift accumulates apart from the base, so puffs follow the effect when it moves.
    p.m_drift.x += speed * m[6] + m[9];
    p.m_drift.y += speed * m[7] + m[10];
    p.m_drift.z += speed * m[8] + m[11];
    p.m_pos = C3dVector{base.x + p.m_drift.x, base.y + p.m_drift.y, base.z + p.m_drift.z};
    p.m_angle += p.m_spin;
    float alpha = float(p.m_alpha);
    FadeAlphaStep(p.m_age, fadeEnd, int(p.m_userData.f[kFadeStartWord]), 254, p.m_userData.f[kAlphaStepWord], alpha);
    // The fraction is lost on each step: from 0 with a change of 25.4, alpha goes 25, 50, 75.
    p.m_alpha = int(alpha);
}

void CCloudKillEffect::UpdatePuff(CSpriteParticle& p) { Rise(p, m_pos, m_puffLife); }

void CCloudKillEffect::UpdateLayerParticle(CSpriteParticle& p)
{
    // The scatter chosen at the spawn is added to the base each time, so it is not accumulated in
    // the drift.
    Rise(p, C3dVector{m_pos.x + p.m_userVector.x, m_pos.y + p.m_userVector.y, m_pos.z + p.m_userVector.z},
         m_layerLife);
}

void CCloudKillEffect::StepList(std::vector<CSpriteParticle*>& puffs, void (CCloudKillEffect::*update)(CSpriteParticle&))
{
    // Life is tested before the update, and a life of 0 does not expire. A life of 10 steps is
    // updated at ages 0 to 10 and freed at age 11. The particle is freed before its pointer leaves
    // the list.
    std::erase_if(puffs, [&](CSpriteParticle* p) {
        // The life in seconds against the age in steps, as the float life
        // compares (10 / 60 x 60 comes out just above 10).
        const bool alive = p->m_life == 0 || double(p->m_life) * 60.0 > double(p->m_age);
        if (!alive) {
            FreeParticle(p);
            return true;
        }
        (this->*update)(*p);
        ++p->m_age;
        return false;
    });
}

void CCloudKillEffect::OnProcess()
{
    // Spawning comes before the list is stepped, so a new puff gets its first move and alpha
    // change in the same step.
    if (m_spawning && m_age % 5 == 0) SpawnPuff();
    StepList(m_puffParticles, &CCloudKillEffect::UpdatePuff);
    if (m_spawning && m_age % 9 == 0) SpawnLayer();
    StepList(m_layerParticles, &CCloudKillEffect::UpdateLayerParticle);
    // The owner went: no more puffs, and the end once the last have faded
    // (counted from the step it was first missed).
    if (m_spawning && !IsOwnerPresent()) {
        // Clearing the flag makes this happen once; otherwise the end would be pushed back on each
        // later step.
        m_spawning = false;
        m_lifetime = m_age + kFadeSteps;
    }
}

void CCloudKillEffect::Render()
{
    for (CSpriteParticle* p : m_puffParticles) p->RenderSprite();
    for (CSpriteParticle* p : m_layerParticles) p->RenderSprite();
}

void CCloudKillEffect::ReleaseParticles()
{
    for (CSpriteParticle* p : m_puffParticles) FreeParticle(p);
    for (CSpriteParticle* p : m_layerParticles) FreeParticle(p);
    // Emptied after freeing, so the destructor's call finds nothing left to free.
    m_puffParticles.clear();
    m_layerParticles.clear();
}
