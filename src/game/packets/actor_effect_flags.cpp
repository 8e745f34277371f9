// The lasting effects of an actor's effect-flag word. A player's effects
// are launched once each and stay; another actor's follow their bits on
// and off. A hidden actor loses its flag effects whatever the word says.
#include "game/actor_effect_flags.h"

#include <algorithm>
#include <cstdint>

#include "actors/game_actor.h"
#include "actors/launched_effect.h"
#include "session/session.h"
#include "world/world.h"

namespace {

constexpr int kMsgRemoveEffect = 109;
constexpr int kEffectMsgValue = 44;
constexpr uint32_t kHiddenOptions = 0x2 | 0x4;
constexpr uint32_t kNoAuraOption = 0x40;
constexpr uint32_t kDarkened = 0x20;

struct FlagEffect {
    uint32_t bit;
    int effect;
};

// The player's aura: the first bit set of these four gives effect 166 (or
// 617) with its colour value.
struct AuraRow {
    uint32_t bit;
    int effect;
    int colour;  // -1: no colour message
};
constexpr AuraRow kPlayerAura[] = {{0x1, 166, 130}, {0x2, 166, 128}, {0x4, 166, 169}, {0x4000, 617, -1}};

// After the aura, in this order; 0x1000's effect 418 brings 544 along when
// it was missing.
constexpr FlagEffect kPlayerFlags[] = {{0x8, 203},     {0x10, 254},    {0x1000, 418}, {0x2000, 419},
                                       {0x8000, 424},  {0x20000, 586}, {0x10000, 655}, {0x40, 474},
                                       {0x100, 382},   {0x80, 368},    {0x200, 394},  {0x400, 396}};
constexpr FlagEffect kPlayerLast{0x800, 375};
constexpr int kWithEffect418 = 544;

// Another actor's effects; some leave an ending effect in their place.
struct OnOffRow {
    uint32_t bit;
    int effect;
    int replacement;  // launched once for each one removed; 0 none
};
constexpr OnOffRow kOtherFlags[] = {{0x2, 420, 540}, {0x4, 427, 0}, {0x10, 254, 0}, {0x10000, 655, 656},
                                    {0x8000, 667, 0}};

constexpr int kHiddenPlayerLoses[] = {203, 254, 418, 586};
constexpr int kHiddenOtherLoses[] = {203, 254, 418};

// Jobs that darken by holding a pose rather than stopping their motion.
constexpr int kPosingJobs[] = {15, 4016, 4038, 4070, 4077};
constexpr int kPoseAction = 96, kPoseMotion = 4;
constexpr uint32_t kPoseMs = 99999999;
constexpr int kDarkShade = 64;

int CountEffects(const CGameActor& actor, int id) {
    return int(std::count_if(actor.m_effects.begin(), actor.m_effects.end(),
                             [id](const CLaunchedEffect* effect) { return effect && effect->GetType() == id; }));
}

void LaunchOnce(CGameActor& actor, int effect) {
    if (!actor.HasEffect(effect)) actor.LaunchEffect(effect, 0, 0, 0, 0);
}

// Removes the effects of that id (counted first, so an effect that will
// not go cannot hold the frame), each followed by its replacement.
void RemoveAll(CGameActor& actor, int effect, int replacement) {
    for (int left = CountEffects(actor, effect); left > 0 && actor.HasEffect(effect); --left) {
        actor.SendMsg(nullptr, kMsgRemoveEffect, effect);
        if (replacement) actor.LaunchEffect(replacement, 0, 0, 0, 0);
    }
}

void Darken(CGameActor& actor, bool mayPose) {
    const int job = actor.GetJob();
    if (mayPose && std::find(std::begin(kPosingJobs), std::end(kPosingJobs), job) != std::end(kPosingJobs))
        actor.SetMotionSequence(kPoseAction, kPoseMotion, kPoseMotion, kPoseAction, kPoseMotion, 1, kPoseMs, 0);
    else actor.m_freezeMotion = 1;
    actor.m_colorLocked = 1;
    actor.SetColor(-1, kDarkShade, kDarkShade, kDarkShade);
}

void ApplyPlayerFlags(CGameActor& actor, uint32_t flags) {
    for (const AuraRow& row : kPlayerAura) {
        if (!(flags & row.bit)) continue;
        if (!actor.HasEffect(row.effect)) {
            CLaunchedEffect* effect = actor.LaunchEffect(row.effect, 0, 0, 0, 0);
            if (effect && row.colour >= 0) effect->SendEffectMsg(&actor, kEffectMsgValue, 0xFFFF, row.colour, 0);
        }
        break;
    }
    for (const FlagEffect& row : kPlayerFlags) {
        if (!(flags & row.bit) || actor.HasEffect(row.effect)) continue;
        actor.LaunchEffect(row.effect, 0, 0, 0, 0);
        if (row.effect == 418) actor.LaunchEffect(kWithEffect418, 0, 0, 0, 0);
    }
    if (flags & kDarkened) Darken(actor, true);
    if (flags & kPlayerLast.bit) LaunchOnce(actor, kPlayerLast.effect);
}

void ApplyOtherFlags(CGameActor& actor, uint32_t flags) {
    if (flags & kDarkened) Darken(actor, false);
    for (const OnOffRow& row : kOtherFlags) {
        if (flags & row.bit) LaunchOnce(actor, row.effect);
        else RemoveAll(actor, row.effect, row.replacement);
    }
}

} // namespace

namespace game {

void ApplyActorEffectFlags(CWorld& world, int32_t id, uint32_t option, int32_t level, uint32_t effectFlags) {
    auto* actor = dynamic_cast<CGameActor*>(world.GetGameActorById(id));
    if (!actor) return;
    actor->m_level = int16_t(level);
    if (!(option & kNoAuraOption)) actor->ShowMaxLevelAura();
    const bool player = CSession::IsPlayerJob(actor->GetJob());
    if (actor->m_effectState & kHiddenOptions) {
        if (player)
            for (int effect : kHiddenPlayerLoses) actor->SendMsg(nullptr, kMsgRemoveEffect, effect);
        else
            for (int effect : kHiddenOtherLoses) actor->SendMsg(nullptr, kMsgRemoveEffect, effect);
        return;
    }
    if (player) ApplyPlayerFlags(*actor, effectFlags);
    else ApplyOtherFlags(*actor, effectFlags);
}

} // namespace game
