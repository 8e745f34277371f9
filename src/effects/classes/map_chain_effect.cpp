/*
 * Draws upright circles of chain, fixed in the world, whose links slide along them. Each circle
 * holds a steady set of chains and a second set on the same path whose alpha rises and falls.
 * OnProcess passes every segment to UpdateLink, which moves it and has BuildLinkSegment recompute
 * its vertices. Linking goes through the shared m_prevOuter and m_prevInner, so m_particles must
 * stay in creation order.
 */
#include "effects/classes/map_chain_effect.h"

#include "effects/effect_scene.h"
#include "effects/particles/effect_memory.h"
#include "effects/particles/particle.h"

namespace {

constexpr int kRenderFlags = 5;
constexpr int kTiltWord = 1, kArcWord = 2;   // ints
constexpr int kCentreWord = 3, kSlideWord = 4;  // floats
constexpr int kBlendDestAlpha = 7;

float Radians(float degrees) { return degrees / 180.0f * 3.141592f; }

} // namespace

CMapChainEffect::~CMapChainEffect() { ReleaseParticles(); }

void CMapChainEffect::Init()
{
    for (int tilt : kTilts) CreateRing(tilt);
}

// Makes one circle. The first kChains chains are the steady ones; the rest repeat their start
// angles through c % kChains and differ in destination blend and, later, in alpha.
void CMapChainEffect::CreateRing(int tilt)
{
    for (int c = 0; c < 2 * kChains; ++c) {
        const bool fading = c >= kChains;
        for (int j = 0; j < kSegments; ++j) {
            CParticle* segment = TakeParticle(m_pos.x, m_pos.y, m_pos.z, kRenderFlags);
            if (!segment) continue;  // the chain links the next segment to the one before
            segment->m_type = m_effectId;
            segment->m_kind = 1;
            segment->m_index = j;
            segment->m_state = c;
            segment->SetColor(255, 255, 255);
            segment->m_alpha = 255;
            segment->m_scale = 14.0f;
            segment->m_speed = 10.0f;
            segment->m_angle = float(60 * (c % kChains));
            segment->m_userData.i[kTiltWord] = tilt;
            // 60 / 20 gives 3 degrees a segment, so segment 20 ends 60 degrees on, where the next
            // chain starts.
            segment->m_userData.i[kArcWord] = 60;
            // Raised by its own radius of 14, the circle has its lowest point at y = 0 and its top
            // at -28.
            segment->m_userData.f[kCentreWord] = -14.0f;
            segment->m_userData.f[kSlideWord] = 1.0f;
            segment->m_srcBlend = CParticle::kBlendSrcAlpha;
            segment->m_destBlend = fading ? kBlendDestAlpha : CParticle::kBlendInvSrcAlpha;
            CParticle::SetUnitQuad(segment->m_vertex);
            segment->SetTexture(kTexture);
            m_particles.push_back(segment);
        }
    }
}

void CMapChainEffect::UpdateLink(CParticle& segment, float longitude)
{
    segment.m_angle += segment.m_userData.f[kSlideWord];
    if (segment.m_angle >= 360.0f) segment.m_angle -= 360.0f;
    if (segment.m_state >= kChains) {
        // Rises by 3 for the first 251 steps of a cycle and falls by 3 for the rest. From 0 it is
        // full after 85 steps, so the clamp holds it at 255 until the fall begins.
        int alpha = segment.m_alpha + (segment.m_age % kCycle < 251 ? 3 : -3);
        if (alpha > 254) alpha = 255;
        else if (alpha < 1) alpha = 0;
        segment.m_alpha = alpha;
    }
    // Cancels the draw's turn by the camera: the rings stand fixed in the world.
    segment.m_matrix.MakeRotateY(-Radians(longitude));
    BuildLinkSegment(segment);
}

void CMapChainEffect::BuildLinkSegment(CParticle& segment)
{
    const int j = segment.m_index;
    const int tilt = segment.m_userData.i[kTiltWord];
    const int e = int(float(segment.m_userData.i[kArcWord]) / 20.0f);
    // In chain 1 before any slide, segment 10 stands at 30 + 60 = 90 degrees, the bottom of the
    // circle.
    const int a = int(float(e * j) + segment.m_angle) % 360;
    const float s = segment.m_scale, w = segment.m_speed;
    // tilt turns the upright circle about the vertical axis: at 0 it lies in the y-z plane, at 90
    // in the x-y plane.
    const C3dVector point{s * SinDeg(tilt) * CosDeg(a), segment.m_userData.f[kCentreWord] + s * SinDeg(a),
                          s * CosDeg(tilt) * CosDeg(a)};
    // Horizontal and at right angles to the circle's plane, so the band reaches w to each side of
    // the path, 20 across for w = 10.
    const C3dVector across{CosDeg(tilt), 0, -SinDeg(tilt)};
    const C3dVector outer{point.x - w * across.x, point.y, point.z - w * across.z};
    const C3dVector inner{point.x + w * across.x, point.y, point.z + w * across.z};
    LinkStripSegment(segment, outer, inner, m_prevOuter, m_prevInner);
}

void CMapChainEffect::OnProcess()
{
    EffectCamera camera;
    // Without a camera the longitude counts as 0.
    const float longitude = shell::Need<IEffectScene>().GetCamera(camera) ? camera.longitude : 0.0f;
    for (CParticle* segment : m_particles) {
        segment->m_pos = m_pos;
        UpdateLink(*segment, longitude);
        ++segment->m_age;
    }
}

void CMapChainEffect::Render()
{
    for (CParticle* segment : m_particles) {
        const int j = segment->m_index;
        if (j <= 0) continue;
        // Set again before each draw, so a destination blend changed in between does not last on
        // the steady chains; the fading ones keep theirs.
        if (segment->m_state < kChains) segment->m_destBlend = CParticle::kBlendInvSrcAlpha;
        segment->Render(0, 0, 1, float(j - 1) / 21.0f, float(j) / 21.0f, 1, 1);
    }
}

void CMapChainEffect::ReleaseParticles()
{
    for (CParticle* segment : m_particles) FreeParticle(segment);
    m_particles.clear();
}
