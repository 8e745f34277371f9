// Rings of coloured bands about the effect's master: the cast circle (and
// its single light pillar), a dark flaring ring, a pair of pulsing rings
// and staggered light pillars. Each launches one primitive whose four
// layers are the ring's bands; the kind's own step grows, turns and fades
// them.
#include <algorithm>
#include <array>

#include "effects/classic/qvn_effect.h"
#include "effects/classic/routines/routine_frame.h"
#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_kinds.h"

namespace {

using routine::BandLayer;
using Bands = std::array<BandLayer, 4>;

// The cast circle lives at least this long.
constexpr int kCastRingMinLifetime = 70;
// The variant that asks for the second cast-ring kind, drawn white.
constexpr int kSecondCastRingVariant = 33;
constexpr int kFlareRingPreset = 13;
constexpr const char* kFlareRingWave = "effect\\EF_FireWall.wav";

// alpha, arc, length, yaw, radius, tilt
constexpr Bands kCastRingBands = {{
    {180, 315, 25, 0, 4.5f, 70},
    {180, 315, 22, 90, 5, 57},
    {180, 315, 19, 180, 5.5f, 45},
    {70, 360, 250, 0, 4, 89},
}};
constexpr Bands kFlareRingBands = {{
    {0, 315, 25, 0, 2.4f, 70},
    {0, 315, 22, 90, 2.7f, 57},
    {0, 315, 19, 180, 3, 45},
    {0, 360, 30, 0, 2.2f, 90},
}};
constexpr Bands kTwinRingBands[2] = {
    {{
        {0, 315, 27, 0, 4.5f, 85},
        {0, 315, 28, 90, 5, 80},
        {0, 315, 29, 180, 5.5f, 70},
        {0, 315, 30, 270, 5, 75},
    }},
    {{
        {0, 315, 30, 90, 5.5f, 50},
        {0, 315, 29, 180, 6, 55},
        {0, 315, 28, 270, 6.5f, 65},
        {0, 315, 27, 0, 6, 60},
    }},
};

// The light pillars' colour preset by variant 0..3.
constexpr int kPillarPresets[4] = {4, 4, 7, 6};
constexpr int kWidePillarVariant = 1;

// One primitive of the kind with the effect's lifetime, one texture and
// the preset, its layers the given bands.
CEffectPrim& LaunchRing(CQvnEffect& effect, int kind, const char* texture, int preset, const Bands& bands)
{
    CEffectPrim& prim = routine::LaunchRoutinePrim(effect, kind, effect.GetLifetime());
    routine::SetPrimTextures(prim, {texture});
    prim.m_size = float(preset);
    for (size_t k = 0; k < bands.size(); ++k) routine::SetBandLayer(prim.m_layer[k], bands[k]);
    return prim;
}

} // namespace

void CQvnEffect::LaunchCastRing(const char* texture, int variant)
{
    m_lifetime = std::max(m_lifetime, kCastRingMinLifetime);
    routine::FollowMaster(*this);
    const bool second = variant == kSecondCastRingVariant;
    LaunchRing(*this, second ? prim_kind::kPulsingGrowingDomes : prim_kind::kGrowingDomes, texture, second ? 0 : variant, kCastRingBands);
}

void CQvnEffect::LaunchFlareRing(const char* texture, int)
{
    // Heard where the effect was made, before it moves to its master.
    if (m_frame == 0) routine::PlayRoutineWave(*this, kFlareRingWave);
    routine::FollowMaster(*this);
    if (m_frame != 0) return;
    LaunchRing(*this, prim_kind::kSpinningDomes, texture, kFlareRingPreset, kFlareRingBands);
}

void CQvnEffect::LaunchTwinRing(const char* texture, int preset, int set)
{
    routine::FollowMaster(*this);
    if (m_frame != 0) return;
    CEffectPrim& prim = LaunchRing(*this, prim_kind::kPulsingDomes, texture, preset, kTwinRingBands[set == 1 ? 1 : 0]);
    // The kind pulses each band about its starting tilt and length.
    for (PrimLayer& layer : prim.m_layer) {
        layer.m_vec[1].x = float(layer.m_tilt);
        layer.m_vec[1].y = layer.m_scale;
    }
}

void CQvnEffect::LaunchLightPillars(const char* texture, int variant)
{
    if (m_frame != 0) return;
    routine::FollowMaster(*this);
    const bool wide = variant == kWidePillarVariant;
    Bands bands{};
    for (int k = 0; k < 4; ++k) {
        bands[size_t(k)] = {int16_t(wide ? 70 : 50), 360, 120, int16_t(90 * k),
                            (wide ? 11.0f : 2.0f) + 0.5f * float(k), 89, 30 * k};
    }
    const int preset = kPillarPresets[std::clamp(variant, 0, 3)];
    CEffectPrim& prim = LaunchRing(*this, prim_kind::kDelayedColumns, texture, preset, bands);
    for (PrimLayer& layer : prim.m_layer) layer.m_mode = 0;
}
