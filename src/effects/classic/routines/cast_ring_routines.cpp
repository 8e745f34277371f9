/*
 * Per-frame routines for effects that draw a ring where a spell is cast or a status is marked.
 * Both ring routines use their argument as an index into a fixed table and launch on frame 0
 * alone, so later frames add no second ring. The cloaking routine works on the master itself and
 * repeats its colour call on every run. All three return true, even for an index outside the
 * table.
 */
#include "effects/classic/routines/cast_ring_routines.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "actors/render_object.h"
#include "effects/classic/qvn_effect.h"
#include "effects/classic/qvn_effect_steps.h"
#include "effects/prim/effect_prim.h"
#include "effects/classic/routines/ring_band_effects.h"

namespace qvn {

namespace {

// The variant (the character "!") that picks the second cast-ring kind.
constexpr int kPulsingVariant = 33;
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

bool BeginSpell(CQvnEffect& effect, int which)
{
    FollowMaster(effect);
    // The range check must come before the table is read; an index of -1 or 7 still follows the
    // master but gives neither sound nor ring.
    if (effect.m_frame != 0 || which < 0 || which >= int(std::size(kBeginSpells))) return true;
    const BeginSpellRow& row = kBeginSpells[which];
    SoundCue(effect, kCastWave);
    if (row.columnPair) {
        // Only rows 0 and 5 come here; their two launches differ in nothing but the second
        // argument, 45 and then 25.
        LaunchCastRingBands(effect, 45, row.texture, row.variant);
        LaunchCastRingBands(effect, 25, row.texture, row.variant);
    } else {
        effect.LaunchCastRing(row.texture, row.variant);
    }
    return true;
}

bool GroundRing(CQvnEffect& effect, int colour)
{
    if (effect.m_frame == 0 && colour >= 0 && colour < int(std::size(kGroundRings)))
        effect.LaunchCastRing(kGroundRings[colour], kGroundRingVariant);
    return true;
}

bool Cloaking(CQvnEffect& effect, int)
{
    if (effect.m_frame == 0) SoundCue(effect, "effect\\assasin_cloaking.wav");
    // This runs on every frame, unlike the sound, so the 50 is set again if something else changes
    // it; -1 stands in the three colour places.
    if (effect.m_master) effect.m_master->SetColor(50, -1, -1, -1);
    return true;
}

} // namespace qvn
