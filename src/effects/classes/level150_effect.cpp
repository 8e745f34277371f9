/*
 * Builds an aura of bubble ribbons ringed around the effect's position, with pulsing discs lying
 * flat among them. Init creates two sets of ribbons and two pairs of discs, tinted by m_effectId,
 * which must be set by then. A ribbon's corners are computed once, at creation; afterwards
 * UpdateRibbon changes just its scale matrix and alpha, in a cycle that restarts when it has
 * faded. OnProcess moves everything to m_pos and advances the ages, from which DrawRibbonSegment
 * picks the bubble picture.
 */
#include "effects/classes/level150_effect.h"

#include <cstdio>
#include <string>

#include "effects/effect_scene.h"
#include "effects/particles/effect_memory.h"
#include "effects/particles/particle.h"

namespace {

constexpr int kRenderFlags = 5;
constexpr int kSwingWord = 1;  // ribbon: swing angle; disc: pulse phase (whole degrees)
constexpr int kArcWord = 2;
constexpr int kBaseSizeWord = 4;  // disc: float
constexpr float kRibbonSize = 3.5f;

float Radians(float degrees) { return degrees / 180.0f * 3.141592f; }

std::string Bubble(int frame)
{
    char name[40];
    // The number is padded to two digits: frame 3 gives W_bubble03.tga.
    std::snprintf(name, sizeof name, "effect\\W_bubble%02d.tga", frame);
    return name;
}

// The aura's colour by id: blue keeps full blue, yellow full red and green.
void Tint(CParticle& p, int effectId, int value)
{
    if (effectId == CLevel150Effect::kYellowId) p.SetColor(255, 255, value);
    else p.SetColor(value, value, 255);
}

} // namespace

CLevel150Effect::~CLevel150Effect() { ReleaseParticles(); }

void CLevel150Effect::Init()
{
    CreateRibbons(45);
    CreateRibbons(25);
    CreateDiscs(2);
    CreateDiscs(3);
}

void CLevel150Effect::CreateRibbons(int alphaBase)
{
    for (int r = 0; r < kRibbonsPerCall; ++r) {
        // Segments must be built in rising order, since each takes its leading edge from the one
        // built before it through m_prevOuter and m_prevInner.
        for (int j = 0; j < kSegments; ++j) {
            CParticle* segment = TakeParticle(m_pos.x, m_pos.y, m_pos.z, kRenderFlags);
            if (!segment) continue;  // the ribbon links the next segment to the one before
            segment->SetTexture(Bubble(j + 1));
            segment->m_type = m_effectId;
            segment->m_kind = 4;
            segment->m_index = j;
            segment->m_state = r;
            // Each further ribbon is 45 fainter: from a base of 45 the first starts at 180 and the
            // second at 135.
            segment->m_alpha = alphaBase + 135 - 45 * r;
            segment->m_scale = kRibbonSize;
            // For ribbons m_speed holds the radius, not a speed.
            segment->m_speed = float(30 - r);
            segment->m_angle = float((180 + 90 * r) % 360);
            segment->m_userData.i[kSwingWord] = 80;
            segment->m_userData.i[kArcWord] = 360;
            segment->m_age = 0;
            BuildRibbonSegment(*segment);
            m_ribbonParticles.push_back(segment);
            Tint(*segment, m_effectId, 100);
        }
    }
}

void CLevel150Effect::BuildRibbonSegment(CParticle& segment)
{
    const int j = segment.m_index;
    const float radius = segment.m_speed, size = segment.m_scale;
    const int swing = segment.m_userData.i[kSwingWord];
    // The ribbon bulges along its length: radius 30 gives width 30 at segment 0 and 34.5 at
    // segment 10.
    const float width = radius + radius * SinDeg(9 * j) * 0.15f;
    // An arc of 360 gives 18 degrees a segment, so segment 20 comes back to the angle of segment 0
    // and closes the ring.
    const int step = int(float(segment.m_userData.i[kArcWord]) / 20.0f);
    const int a = int(float(step * j) + segment.m_angle) % 360;
    // At swing 80 the band stands nearly upright: width 30 and size 3.5 put the outer edge about
    // 8.7 from the axis and 29.5 beyond the inner edge in y.
    const float reach = size + width * CosDeg(swing);
    const C3dVector outer{CosDeg(a) * reach, 5.0f - width * SinDeg(swing), SinDeg(a) * reach};
    const C3dVector inner{size * CosDeg(a), 5.0f, size * SinDeg(a)};
    auto put = [&segment](int corner, const C3dVector& v) {
        segment.m_vertex[corner].x = v.x;
        segment.m_vertex[corner].y = v.y;
        segment.m_vertex[corner].z = v.z;
    };
    put(1, outer);
    put(3, inner);
    // Segment 0 has no edge before it, so its corners 0 and 2 stay unset here and
    // DrawRibbonSegment skips it.
    if (j > 0) {
        put(0, m_prevOuter);
        put(2, m_prevInner);
    }
    m_prevOuter = outer;
    m_prevInner = inner;
}

void CLevel150Effect::UpdateRibbon(CParticle& segment)
{
    int swing = segment.m_userData.i[kSwingWord] - 1;
    int alpha = segment.m_alpha;
    if (swing < 10) {
        swing = 10;
        alpha = 0;
    }
    float size = segment.m_scale + 0.07f;
    // Below 3.5 the ribbon brightens by 10 a step, from there on it fades by 3. An alpha of 180 at
    // creation lasts 60 steps; a restart at size 2.87 then brightens for eight or nine steps
    // before it fades again.
    if (size < kRibbonSize) {
        alpha += 10;
    } else {
        alpha -= 3;
        if (alpha <= 0) {
            alpha = 0;
            size = 2.87f;
            swing = 74;
        }
    }
    segment.m_scale = size;
    segment.m_alpha = alpha;
    segment.m_userData.i[kSwingWord] = swing;
    const float radius = segment.m_speed;
    const float width = radius + radius * SinDeg(9 * segment.m_index) * 0.15f;
    // The ring widens with size while the falling swing lowers it. Dividing by width evens out the
    // bulge in height, and width is at least 0.85 of the radius, so it is not 0 for a positive
    // radius.
    segment.m_matrix.MakeScale(size * 0.5f, SinDeg(swing) * radius / width, size * 0.5f);
}

void CLevel150Effect::DrawRibbonSegment(CParticle& segment)
{
    const int j = segment.m_index;
    if (j < 1) return;
    segment.SetTexture(Bubble(segment.m_age % kBubbleFrames + 1));
    // Each segment shows its own slice, 1/21 of the picture wide: segment 20 covers 20/21 to 1.
    segment.Render(0, 0, 1, float(j) / 21.0f, float(j + 1) / 21.0f, 0, 1);
}

void CLevel150Effect::CreateDiscs(int pair)
{
    for (int n = 0; n < 2; ++n) {
        CParticle* disc = TakeParticle(m_pos.x, m_pos.y, m_pos.z, kRenderFlags);
        if (!disc) continue;
        disc->m_type = m_effectId;
        disc->m_kind = 1;
        disc->m_index = n;
        disc->m_state = 0;
        disc->m_alpha = 200;
        // The two discs of a pair pulse in opposition: one is largest when the other is smallest.
        disc->m_userData.i[kSwingWord] = 180 * n;
        disc->SetTexture(pair == 3 ? "effect\\cir0002.tga" : "effect\\emp shock.tga");
        disc->m_userData.f[kBaseSizeWord] = pair == 3 ? 18.0f : 11.0f;
        m_discParticles.push_back(disc);
        Tint(*disc, m_effectId, pair == 3 ? 35 : 105);
    }
}

void CLevel150Effect::UpdateDisc(CParticle& disc, float longitude)
{
    int phase = disc.m_userData.i[kSwingWord] + 3;
    if (phase >= 360) phase -= 360;
    disc.m_userData.i[kSwingWord] = phase;
    const float base = disc.m_userData.f[kBaseSizeWord];
    // A base of 18 swings between 13.6 and 17.2, a base of 11 between 8.7 and 10.9. At 3 degrees a
    // step one pulse takes 120 steps.
    const float size = 0.1f * base * SinDeg(phase) + 0.8f * base + 1.0f;
    // Taking off the camera's longitude turns the discs along with the view. The second of a pair
    // lies 23 degrees further round than the first.
    const float turn = Radians(float(23 * disc.m_index)) - 2.7925262f - Radians(float(int(longitude)));
    C3dMatrix scale, lay;
    scale.MakeScale(size, size, 1);
    // The disc is laid flat first, so that the turn about Y then spins it within the ground plane.
    lay.MakeRotateX(1.570796f);
    lay.RotateY(turn);
    C3dMatrix::Multiply(disc.m_matrix, scale, lay);
}

void CLevel150Effect::OnProcess()
{
    EffectCamera camera;
    const float longitude = shell::Need<IEffectScene>().GetCamera(camera) ? camera.longitude : 0.0f;
    for (CParticle* segment : m_ribbonParticles) {
        segment->m_pos = m_pos;
        UpdateRibbon(*segment);
        ++segment->m_age;
    }
    for (CParticle* disc : m_discParticles) {
        disc->m_pos = m_pos;
        UpdateDisc(*disc, longitude);
        ++disc->m_age;
    }
}

void CLevel150Effect::Render()
{
    for (CParticle* segment : m_ribbonParticles) DrawRibbonSegment(*segment);
    for (CParticle* disc : m_discParticles) disc->Render(0, 0, 1, 0, 1, 0, 1);
}

void CLevel150Effect::ReleaseParticles()
{
    for (CParticle* p : m_ribbonParticles) FreeParticle(p);
    for (CParticle* p : m_discParticles) FreeParticle(p);
    m_ribbonParticles.clear();
    m_discParticles.clear();
}

void CLevel150Effect::SetColor(int red, int green, int blue)
{
    // The id's tint is given at creation alone, so a colour set here lasts until the particles are
    // rebuilt.
    for (CParticle* p : m_ribbonParticles) p->SetColor(red, green, blue);
    for (CParticle* p : m_discParticles) p->SetColor(red, green, blue);
}

void CLevel150Effect::SetRenderMode(int blend)
{
    // -1 means no change, and any other value replaces the destination blend while the source
    // blend stays.
    if (blend == -1) return;
    for (CParticle* p : m_ribbonParticles) p->m_destBlend = blend;
    for (CParticle* p : m_discParticles) p->m_destBlend = blend;
}
