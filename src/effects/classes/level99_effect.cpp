/*
 * Builds a pulsing pair of flat glows and a set of leaning ribbon rings, then animates them
 * through their matrices. Init creates both; ring vertices are computed once, in
 * BuildRibbonSegment, while OnProcess only turns them. The ribbon edges pass from segment to
 * segment through m_prevOuter and m_prevInner, so a ring's segments must be built in rising index
 * order, one ring after another.
 */
#include "effects/classes/level99_effect.h"

#include "effects/particles/effect_memory.h"
#include "effects/particles/particle.h"

namespace {

constexpr int kRenderFlags = 5;
constexpr int kPhaseWord = 1;  // glow: pulse phase; ring: tilt (both whole degrees)
constexpr int kArcWord = 2;    // ring: the arc its segments span
constexpr float kGlowSize = 9.0f;
constexpr int kGlowAlpha = 200, kRingAlpha = 120;
constexpr int kArc = 315;

float Radians(float degrees) { return degrees / 180.0f * 3.141592f; }

} // namespace

CLevel99Effect::~CLevel99Effect() { ReleaseParticles(); }

void CLevel99Effect::Init()
{
    CreateGlows();
    CreateRings();
}

void CLevel99Effect::CreateGlows()
{
    for (int i = 0; i < kGlows; ++i) {
        CParticle* glow = TakeParticle(m_pos.x, m_pos.y, m_pos.z, kRenderFlags);
        if (!glow) continue;
        glow->m_type = m_effectId;
        glow->SetTexture(kGlowTexture);
        glow->m_alpha = kGlowAlpha;
        glow->m_kind = 1;
        glow->m_index = i;
        glow->m_state = 0;
        glow->m_scale = kGlowSize;
        glow->m_angle = float(22 * i);
        // Phases 0 and 180 make one glow swell while the other shrinks.
        glow->m_userData.i[kPhaseWord] = 180 * i;
        CParticle::SetUnitQuad(glow->m_vertex);
        m_glowParticles.push_back(glow);
    }
}

void CLevel99Effect::CreateRings()
{
    for (int k = 0; k < kRings; ++k) {
        for (int j = 0; j < kSegments; ++j) {
            CParticle* segment = TakeParticle(m_pos.x, m_pos.y, m_pos.z, kRenderFlags);
            if (!segment) continue;  // the ribbon links the next segment to the one before
            segment->m_type = m_effectId;
            segment->SetTexture(kRingTexture);
            segment->SetColor(100, 100, 255);
            segment->m_alpha = kRingAlpha;
            segment->m_kind = 3;
            segment->m_index = j;
            segment->m_state = k;
            // Each further ring is a little wider at the base, leans lower and is narrower: radius
            // 3.9, 4.1, 4.3, tilt 55, 50, 45, and greatest width 15, 13, 11. m_speed holds that
            // width here, not a speed.
            segment->m_scale = 3.9f + 0.2f * float(k);
            segment->m_angle = float(90 * k);
            segment->m_userData.i[kPhaseWord] = 55 - 5 * k;
            segment->m_userData.i[kArcWord] = kArc;
            segment->m_speed = float(15 - 2 * k);
            CParticle::SetUnitQuad(segment->m_vertex);
            m_ringParticles.push_back(segment);
            // Must come after the fields above are set, since the vertices are worked out from
            // them.
            BuildRibbonSegment(*segment);
        }
    }
}

// Places one cross-section of the ribbon. The width follows a sine over the index: 0 at j = 0, the
// full m_speed at j = 10 and 0 again at j = 20, which gives the petal shape.
void CLevel99Effect::BuildRibbonSegment(CParticle& segment)
{
    const int j = segment.m_index;
    const int tilt = segment.m_userData.i[kPhaseWord];
    const int arc = segment.m_userData.i[kArcWord];
    // Not clamped: the last segment's width is negative and folds inward.
    const float width = SinDeg(9 * j) * segment.m_speed;
    // 315 / 20 is cut to 15 whole degrees a segment, so j = 21 lies exactly 315 degrees from the
    // ring's start.
    const int angle = int(float(j * int(float(arc) / 20.0f)) + segment.m_angle) % 360;
    const C3dVector inner{segment.m_scale * CosDeg(angle), 0, segment.m_scale * SinDeg(angle)};
    // The outer edge leans away from the axis and upward, negative y being up. Ring 0 at j = 10,
    // with width 15 and tilt 55, reaches about 8.6 out and 12.3 up.
    const C3dVector outer{inner.x + CosDeg(tilt) * width * CosDeg(angle), -SinDeg(tilt) * width,
                          inner.z + CosDeg(tilt) * width * SinDeg(angle)};
    LinkStripSegment(segment, outer, inner, m_prevOuter, m_prevInner);
}

void CLevel99Effect::UpdateGlow(CParticle& glow)
{
    glow.m_pos = m_pos;
    int& phase = glow.m_userData.i[kPhaseWord];
    phase += 3;
    if (phase >= 360) phase -= 360;
    // The sine is shifted to 0..2, so a glow of scale 9 swings between 9 and 10.8, one pulse
    // taking 120 steps.
    const float size = glow.m_scale + (SinDeg(phase) + 1.0f) * (glow.m_scale * 0.1f);
    C3dMatrix scale, turn;
    scale.MakeScale(size, size, 1);
    turn.MakeRotateZ(Radians(glow.m_angle));
    C3dMatrix::Multiply(glow.m_matrix, scale, turn);
    // The quad is turned in its own plane first and only then laid flat; the other order would tip
    // it instead of turning it on the ground.
    glow.m_matrix.RotateX(1.570796f);
    ++glow.m_age;
}

void CLevel99Effect::OnProcess()
{
    for (CParticle* glow : m_glowParticles) UpdateGlow(*glow);
    for (CParticle* segment : m_ringParticles) {
        segment->m_pos = m_pos;
        // m_state is the ring's number, so outer rings turn faster. The cast keeps the angle in
        // whole degrees.
        segment->m_angle = float(int(float(segment->m_state) + segment->m_angle + 3.0f));
        segment->m_matrix.MakeRotateY(Radians(segment->m_angle));
        ++segment->m_age;
    }
}

void CLevel99Effect::Render()
{
    for (CParticle* glow : m_glowParticles) glow->Render(0, 0, 1, 0, 1, 0, 1);
    for (CParticle* segment : m_ringParticles) {
        const int j = segment->m_index;
        // Segment 0 only supplies the first edge. The others each show 1/21 of the texture, from 0
        // at j = 1 to 1 at j = 21, so one image runs along the whole ribbon.
        if (j > 0) segment->Render(0, 0, 1, float(j - 1) / 21.0f, float(j) / 21.0f, 0, 1);
    }
}

void CLevel99Effect::ReleaseParticles()
{
    for (CParticle* glow : m_glowParticles) FreeParticle(glow);
    for (CParticle* segment : m_ringParticles) FreeParticle(segment);
    m_glowParticles.clear();
    m_ringParticles.clear();
}

void CLevel99Effect::SetColor(int red, int green, int blue)
{
    for (CParticle* glow : m_glowParticles) glow->SetColor(red, green, blue);
    for (CParticle* segment : m_ringParticles) segment->SetColor(red, green, blue);
}

void CLevel99Effect::SetTextureName(std::string name)
{
    // Glows and rings start with different textures; this gives both the same one.
    for (CParticle* glow : m_glowParticles) glow->SetTexture(name);
    for (CParticle* segment : m_ringParticles) segment->SetTexture(name);
}
