/*
 * Shows a stack of spinning ground layers with cloud bands over them. Init takes the particles for
 * both; afterwards OnProcess turns each layer by its matrix and recomputes each cloud segment's
 * vertices. The cloud segments share m_prevOuter and m_prevInner while they are linked, so
 * m_cloudParticles must keep each ring's segments together in rising index order. Effect-tool
 * values reach only the layers, through ApplyParams.
 */
#include "effects/classes/magic_floor_effect.h"

#include <algorithm>
#include <cstdint>

#include "effects/particles/effect_memory.h"
#include "effects/particles/particle.h"
#include "platform/core/project_rand.h"

namespace {

constexpr int kRenderFlags = 5;
constexpr int kTiltWord = 1, kSpreadWord = 2;  // ints
constexpr int kWidthWord = 3;                  // float

struct FloorLayer {
    const char* texture;
    int spin;  // degrees a step
};
// Looked up by the particle's m_index, so a layer keeps its texture and spin even when another
// could not be taken.
constexpr FloorLayer kFloorLayers[CMagicFloorEffect::kLayers] = {
    {"effect\\hero_011.tga", 1},  {"effect\\hero_001.tga", 1}, {"effect\\hero_021.tga", 2},
    {"effect\\hero_002.tga", 2},  {"effect\\hero_031.tga", -1}, {"effect\\hero_003.tga", -1},
};

float Radians(float degrees) { return degrees / 180.0f * 3.141592f; }

// Gives 0 to range - 1, with a negative remainder counted as 0; range must not be 0.
int RandomDegrees(int range) { return std::max(qv::Rand() % range, 0); }

} // namespace

CMagicFloorEffect::~CMagicFloorEffect() { ReleaseParticles(); }

void CMagicFloorEffect::Init()
{
    CreateLayers();
    for (int set = 0; set < kSets; ++set) CreateClouds(set);
}

void CMagicFloorEffect::CreateLayers()
{
    for (int n = 0; n < kLayers; ++n) {
        CParticle* layer = TakeParticle(m_pos.x, m_pos.y, m_pos.z, kRenderFlags);
        if (!layer) continue;
        layer->SetTexture(kFloorLayers[n].texture);
        layer->m_type = m_effectId;
        layer->m_kind = 1;
        layer->m_index = n;
        layer->m_state = 0;
        layer->SetColor(255, 255, 255);
        layer->m_alpha = 255;
        layer->m_scale = 30.0f;
        layer->m_angle = 0;
        layer->m_srcBlend = CParticle::kBlendSrcAlpha;
        layer->m_destBlend = CParticle::kBlendOne;
        CParticle::SetUnitQuad(layer->m_vertex);
        m_layerParticles.push_back(layer);
    }
}

void CMagicFloorEffect::CreateClouds(int set)
{
    for (int k = 0; k < kRings; ++k) {
        // Drawn once per ring, so its segments share one start angle and stay in line.
        const int turn = RandomDegrees(360);
        for (int j = 0; j < kSegments; ++j) {
            CParticle* segment = TakeParticle(m_pos.x, m_pos.y, m_pos.z, kRenderFlags);
            if (!segment) continue;  // the ring links the next segment to the one before
            segment->SetTexture(kCloudTexture);
            segment->m_type = m_effectId;
            segment->m_kind = 1;
            segment->m_index = j;
            segment->m_state = k;
            segment->SetColor(255, 100, 100);
            segment->m_alpha = 200;
            segment->m_scale = set == 0 ? 11.0f : 22.0f;
            // m_speed holds the ring's height here: 48, 43, 38 and 33 in the narrow set, 28, 23,
            // 18 and 13 in the wide one.
            segment->m_speed = float((set == 0 ? 48 : 28) - 5 * k);
            segment->m_angle = float(turn);
            // Drawn for each segment, 80 to 100 degrees, so the band stands nearly upright with an
            // uneven edge.
            segment->m_userData.i[kTiltWord] = 80 + RandomDegrees(21);
            segment->m_userData.i[kSpreadWord] = 30;
            segment->m_userData.f[kWidthWord] = 1.0f;
            segment->m_srcBlend = CParticle::kBlendSrcAlpha;
            segment->m_destBlend = CParticle::kBlendOne;
            CParticle::SetUnitQuad(segment->m_vertex);
            m_cloudParticles.push_back(segment);
        }
    }
}

void CMagicFloorEffect::SpinLayer(CParticle& layer)
{
    const int n = std::clamp(layer.m_index, 0, kLayers - 1);
    // Wide enough for any angle the tool data sets.
    int64_t angle = int64_t(double(layer.m_angle) + kFloorLayers[n].spin);
    // A single correction is enough for an angle already within a turn, as no spin exceeds 2
    // degrees: 0 with spin -1 becomes 359.
    if (angle >= 360) angle -= 360;
    else if (angle < 0) angle += 360;
    layer.m_angle = float(angle);
    C3dMatrix scale, turn;
    scale.MakeScale(layer.m_scale, layer.m_scale, 1);
    turn.MakeRotateZ(Radians(float(angle)));
    C3dMatrix::Multiply(layer.m_matrix, scale, turn);
    // Laid flat last, after the turn in the quad's own plane.
    layer.m_matrix.RotateX(1.570796f);
}

void CMagicFloorEffect::UpdateCloud(CParticle& segment)
{
    const int j = segment.m_index;
    const int d = int(segment.m_angle + 5.0f) % 360;
    segment.m_angle = float(d);
    int& spread = segment.m_userData.i[kSpreadWord];
    // Opens the ring from 30 to 180 degrees in 50 steps. Divided by 20 and cut to whole degrees,
    // that is 1 degree a segment at first and 9 at the end, where segment 20 lies 180 degrees from
    // segment 0.
    spread = std::min(spread + 3, 180);
    const int e = int(float(spread) / 20.0f);

    // Alpha starts each cycle at 51, climbs to 62 by c = 11 and holds until c = 100. It then loses
    // 1 a step, reaches 0 at c = 162 and stays there until the cycle begins again.
    const int c = segment.m_age % kCycle;
    if (c == 0) segment.m_alpha = 51;
    else if (c <= 11) segment.m_alpha += 1;
    else if (c > 100) segment.m_alpha = std::max(segment.m_alpha - 1, 0);

    const int a = (d + e * j) % 360;
    const int tilt = segment.m_userData.i[kTiltWord];
    const float width = segment.m_userData.f[kWidthWord];
    const float size = segment.m_scale;
    const float height = segment.m_speed;
    // The outer edge lies almost straight above the inner one: with width 1 the tilt moves it at
    // most about 0.17 in or out.
    const float reach = size + width * CosDeg(tilt);
    const C3dVector outer{CosDeg(a) * reach, -height - width * SinDeg(tilt), SinDeg(a) * reach};
    const C3dVector inner{size * CosDeg(a), -height, size * SinDeg(a)};
    // Relinked every step, because the turn and the spread both move the edges.
    LinkStripSegment(segment, outer, inner, m_prevOuter, m_prevInner);
}

void CMagicFloorEffect::OnProcess()
{
    for (CParticle* layer : m_layerParticles) {
        layer->m_pos = m_pos;
        SpinLayer(*layer);
        ++layer->m_age;
    }
    for (CParticle* segment : m_cloudParticles) {
        segment->m_pos = m_pos;
        UpdateCloud(*segment);
        ++segment->m_age;
    }
}

void CMagicFloorEffect::Render()
{
    for (CParticle* layer : m_layerParticles) layer->Render(0, 0, 1, 0, 1, 0, 1);
    for (CParticle* segment : m_cloudParticles) {
        const int j = segment->m_index;
        // Segment 0 has no edge before it to join, so it is never drawn; each later one takes the
        // next 1/21 of the texture.
        if (j > 0) segment->Render(0, 0, 1, float(j - 1) / 21.0f, float(j) / 21.0f, 0, 1);
    }
}

void CMagicFloorEffect::ReleaseParticles()
{
    for (CParticle* layer : m_layerParticles) FreeParticle(layer);
    for (CParticle* segment : m_cloudParticles) FreeParticle(segment);
    m_layerParticles.clear();
    m_cloudParticles.clear();
}

// SpinLayer reads scale and angle afresh each step, so new values show from the next step and the
// spin goes on from the new angle.
void CMagicFloorEffect::ApplyParams()
{
    for (CParticle* layer : m_layerParticles) ApplyLayerParams(*layer);
}

void CMagicFloorEffect::ApplyLayerParams(CParticle& layer) { ApplyToolFields(layer); }
