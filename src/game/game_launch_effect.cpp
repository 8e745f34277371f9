// Effects from one actor at another, and a skill's attack range.
#include <algorithm>

#include "actors/able_to_make_effect.h"
#include "data/lua/skill_info.h"
#include "actors/launched_effect.h"
#include "game/game_launch_effect.h"
#include "game/game_mode.h"
#include "game/game_name_services.h"
#include "session/session.h"

namespace {

constexpr int kEffectWithCompanion = 539, kCompanionEffect = 980;
constexpr int kMsgTargetPosition = 14, kMsgValue = 44;
constexpr int kFixedRangeSkill = 10000, kFixedRange = 5;

} // namespace

// A new-style effect flies from the source's position with the target's
// id; a classic effect starts on the source and is told where the target
// stands.
bool LaunchEffectToTarget(int effectId, CAbleToMakeEffect* source, CAbleToMakeEffect* target, int value) {
    if (!source || !target) return false;
    IActorEffects& effects = shell::Need<IActorEffects>();
    if (effects.HasEffectType(effectId)) {
        const auto spawn = [&](int id) {
            const float* at = source->m_position;
            return effects.SpawnEffect(int(source->m_id), id, at[0], at[1], at[2], int(target->m_id), value);
        };
        if (!spawn(effectId)) return false;
        if (effectId == kEffectWithCompanion) spawn(kCompanionEffect);
        return true;
    }
    CLaunchedEffect* effect = source->LaunchEffect(effectId, 0, 0, 0, 0);
    if (!effect) return false;
    // The effect copies the position while it takes the message.
    const C3dVector to{target->m_position[0], target->m_position[1], target->m_position[2]};
    effect->SendEffectMsg(source, kMsgTargetPosition, reinterpret_cast<intptr_t>(&to));
    if (value != -1) effect->SendEffectMsg(source, kMsgValue, value);
    return true;
}

// The range of a skill the player has, or else of the skill table's record
// at its own level: the script's base range plus the record's range beyond
// the script's second answer.
int CGameMode::GetSkillAttackRange(int skillId, int level) {
    if (skillId == kFixedRangeSkill) return kFixedRange;
    const SKILL_INFO* record = nullptr;
    for (const SKILL_INFO& skill : g_session.m_skillList) {
        if (skill.m_skillId != skillId) continue;
        record = &skill;
        break;
    }
    if (!record) {
        record = g_session.FindTreeSkill(skillId);
        if (!record) return 1;
        level = record->m_level;
    }
    int r1 = 1, r2 = 0;
    m_names.GetSkillAttackRange(skillId, level, record->m_level, r1, r2);
    return r1 + (record->m_attackRange - r2);
}
