// The skill-use rows that need more than the table's vocabulary: healing,
// the gauge of skill 61, the falcon of skill 131, the ring of skill 720 and
// the others named in skill_use_table.h.
#include <algorithm>
#include <cstdlib>
#include <limits>

#include "actors/game_actor.h"
#include "actors/launched_effect.h"
#include "files/formats/gat_res.h"
#include "game/game_mode.h"
#include "game/packets/skill_use_play.h"
#include "session/session.h"
#include "shell/math/math3d.h"
#include "text/checked_format.h"
#include "world/world.h"

namespace game::skill_use {
namespace {

enum ActorMessage { kGauge = 82, kGaugeEnd = 83, kRisingNumber = 88, kFlyTo = 29 };
constexpr int kRisingNumberKind = 114;
constexpr uint32_t kHealColour = 0xFF00FF00u;
constexpr uint32_t kStealLineColour = 0xC8C8FF;
constexpr int kStealLineChannel = 15;
constexpr int kCompanionSlot = 0;
constexpr int64_t kGaugeMsPerLevel = 400;
constexpr int kRingEffects = 10, kRingEffect = 801;
constexpr float kRingRadius = 80.0f;
constexpr int kSongEffect = 1059;
constexpr const char* kWindWave = "effect\\T_\xb9\xd9\xb6\xf7\xb9\xe6\xc3\xe2.wav";

intptr_t P(const void* pointer) { return reinterpret_cast<intptr_t>(pointer); }

// Healing: the amount is the raw level, the effect grows with it.
void Heal(SkillUse& use) {
    const int32_t amount = use.rawLevel;
    const int effect = amount >= 4000 ? 325 : amount >= 2000 ? 313 : amount >= 200 ? 312 : 7;
    use.Launch(Who::Target, effect);
    use.target->SendMsg(nullptr, kRisingNumber, amount, intptr_t(kHealColour), kRisingNumberKind, 0);
}

// A recharge gauge for raw level x 400 ms: worked out in 64 bits and held
// to what the 32-bit message carries, whatever level the packet gives.
void Gauge61(SkillUse& use) {
    const int64_t ms = std::clamp<int64_t>(int64_t(use.rawLevel) * kGaugeMsPerLevel, 0,
                                           std::numeric_limits<int32_t>::max());
    use.source->SendMsg(nullptr, kGauge, intptr_t(ms));
    if (auto* actor = dynamic_cast<CGameActor*>(use.source)) actor->SetState(13, 1);
    if (!use.SourceIsPlayer()) use.source->SendMsg(nullptr, kGaugeEnd);
}

// The falcon (or the sprite standing in for it) flies to the skill object.
void Falcon131(SkillUse& use) {
    if (!use.object) return;
    use.Launch(Who::Object, 111);
    auto* actor = dynamic_cast<CGameActor*>(use.source);
    if (CGameObject* companion = actor ? actor->m_attachedFx[kCompanionSlot] : nullptr)
        companion->SendMsg(use.source, kFlyTo, P(use.object->m_position));
}

void Skill175(SkillUse& use) {
    use.Launch(Who::Player, 185);
    const float* at = use.source->m_position;
    use.Aim(at[0], at[1], at[2]);
}

void Skill211(SkillUse& use) {
    if (use.SourceIsPlayer())
        use.mode.ShowChatLine(text::CheckedFormat(use.chatText, {use.mode.GetActorNameById(int32_t(use.targetId)),
                                                                 use.rawLevel}),
                              kStealLineColour, false, kStealLineChannel);
    use.Launch(Who::Target, 274);
    const float* at = use.target->m_position;
    use.Aim(at[0], at[1], at[2]);
    use.Launch(Who::Target, 268);
}

void Skill425(SkillUse& use) {
    use.Wave(kWindWave);
    use.RemoveAll(Who::Source, 461);
    use.Launch(Who::Source, 461);
    const int effect = 466 + use.level;
    use.RemoveAll(Who::Source, effect);
    use.Launch(Who::Source, effect);
}

// Ten effects around the source, one in each tenth of the circle.
void Ring720(SkillUse& use) {
    const float* at = use.source->m_position;
    for (int i = 0; i < kRingEffects; ++i) {
        if (!use.Launch(Who::Source, kRingEffect)) continue;
        const int angle = 36 * i + std::max(std::rand() % 36, 0);
        use.Aim(at[0] + kRingRadius * CosDeg(angle), at[1], at[2] + kRingRadius * SinDeg(angle));
    }
    use.Wave("jack_frost.wav");
}

void Skill2287(SkillUse& use) {
    if (use.source) {
        use.Wave("effect\\shadowform.wav");
        use.Launch(Who::Source, 826);
    }
    if (float(use.sourceId) != 0 && float(use.targetId) != 0 && use.source) {
        use.Launch(Who::Source, 819);
        use.Aim(float(use.sourceId), float(use.targetId), 0);
    }
}

// Nine effects on a square of cells around the source, wider with the level.
void Song5007(SkillUse& use) {
    const float* at = use.source->m_position;
    const float* p = use.player ? use.player->m_position : nullptr;
    use.Wave("effect\\zx_yersk_song.wav", at[0] - (p ? p[0] : 0), 0, at[2] - (p ? p[2] : 0));
    IActorEffects& effects = shell::Need<IActorEffects>();
    const CWorld* world = use.mode.World();
    if (!effects.HasEffectType(kSongEffect) || !world || !world->m_attr) return;
    const float d = float(world->m_attr->m_zoom) * float(int64_t(use.rawLevel) + 2);
    for (int dz = 1; dz >= -1; --dz)
        for (int dx = -1; dx <= 1; ++dx)
            effects.SpawnEffect(0, kSongEffect, at[0] + float(dx) * d, at[1], at[2] + float(dz) * d, 0, -1);
}

} // namespace

void PlaySpecial(SkillUse& use, Special special) {
    switch (special) {
    case Special::None: break;
    case Special::Healing: Heal(use); break;
    case Special::Skill61: Gauge61(use); break;
    case Special::Skill131: Falcon131(use); break;
    case Special::Skill175: Skill175(use); break;
    case Special::Skill211: Skill211(use); break;
    case Special::Skill425: Skill425(use); break;
    case Special::Ring720: Ring720(use); break;
    case Special::Skill2287: Skill2287(use); break;
    case Special::Skill5007: Song5007(use); break;
    }
}

} // namespace game::skill_use
