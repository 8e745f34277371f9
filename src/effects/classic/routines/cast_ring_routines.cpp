#include "effects/classic/routines/cast_ring_routines.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "actors/render_object.h"
#include "effects/classic/qvn_effect.h"
#include "effects/classic/qvn_effect_steps.h"
#include "effects/prim/effect_prim.h"
#include "shell/pending_routes.h"

namespace qvn {

namespace {

constexpr PendingEffectService kPendingServices[] = {
    {"SpawnGrowingDomes", "Dome and wave ring walls (not scheduled yet)"},
    {"SpawnBurstColumns", "Cylinder ring walls and bursts (not scheduled yet)"},
};

// The first use of a stand-in says so, once.
void ReportStandIn(size_t index, bool& reported)
{
    if (reported) return;
    reported = true;
    const PendingEffectService& service = kPendingServices[index];
    LogNotBuilt(std::string("effect service ") + service.routine + ", comes with \"" + service.issue + "\"");
}

constexpr int kDomeKind = 23, kPulsingDomeKind = 25, kBurstColumnKind = 30;
// The variant (the character "!") that picks the pulsing dome.
constexpr int kPulsingVariant = 33;
constexpr int kDomeLifetime = 70, kColumnLifetime = 56;
constexpr int kGroundRingVariant = 3;

constexpr const char* kCastWave = "effect\\EF_BeginSpell.wav";

struct BeginSpellRow {
    const char* texture;
    int variant;
    bool columnPair;  // two burst columns instead of the domes
};
constexpr BeginSpellRow kBeginSpells[] = {
    {"effect\\ring_yellow.tga", 1, true},   {"effect\\ring_blue.tga", 2, false},
    {"effect\\ring_yellow.tga", 1, false},  {"effect\\Magic_Green.tga", kPulsingVariant, false},
    {"effect\\ring_yellow.tga", 0, false},  {"effect\\ring_white.tga", 0, true},
    {"effect\\Magic_Violet.tga", kPulsingVariant, false},
};

constexpr const char* kGroundRings[] = {
    "effect\\ring_black.tga", "effect\\ring_red.tga",  "effect\\ring_blue.tga",  "effect\\ring_yellow.tga",
    "effect\\ring_jadu.tga",  "effect\\ring_brown.tga", "effect\\ring_white.tga", "effect\\ring_purple.tga",
};

} // namespace

std::span<const PendingEffectService> PendingEffectServices() { return kPendingServices; }

void SpawnGrowingDomes(CQvnEffect& effect, const char* texture, int variant)
{
    static bool reported = false;
    ReportStandIn(0, reported);
    effect.m_lifetime = std::max(effect.m_lifetime, kDomeLifetime);
    FollowMaster(effect);
    CEffectPrim& dome = Launch(effect, variant == kPulsingVariant ? kPulsingDomeKind : kDomeKind);
    SetTexture(dome, texture);
}

void SpawnBurstColumns(CQvnEffect& effect, int angle, const char* texture, int)
{
    static bool reported = false;
    ReportStandIn(1, reported);
    FollowMaster(effect);
    if (effect.m_frame != 0) return;
    effect.m_lifetime = std::max(effect.m_lifetime, kColumnLifetime);
    CEffectPrim& column = Launch(effect, kBurstColumnKind);
    column.m_angle = float(angle);
    SetTexture(column, texture);
}

bool BeginSpell(CQvnEffect& effect, int which)
{
    FollowMaster(effect);
    if (effect.m_frame != 0 || which < 0 || which >= int(std::size(kBeginSpells))) return true;
    const BeginSpellRow& row = kBeginSpells[which];
    SoundCue(effect, kCastWave);
    if (row.columnPair) {
        SpawnBurstColumns(effect, 45, row.texture, row.variant);
        SpawnBurstColumns(effect, 25, row.texture, row.variant);
    } else {
        SpawnGrowingDomes(effect, row.texture, row.variant);
    }
    return true;
}

bool GroundRing(CQvnEffect& effect, int colour)
{
    if (effect.m_frame == 0 && colour >= 0 && colour < int(std::size(kGroundRings)))
        SpawnGrowingDomes(effect, kGroundRings[colour], kGroundRingVariant);
    return true;
}

bool Cloaking(CQvnEffect& effect, int)
{
    if (effect.m_frame == 0) SoundCue(effect, "effect\\assasin_cloaking.wav");
    if (effect.m_master) effect.m_master->SetColor(50, -1, -1, -1);
    return true;
}

} // namespace qvn
