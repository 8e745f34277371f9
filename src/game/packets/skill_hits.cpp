#include "game/packets/skill_hits.h"

#include "actors/actor_skill_records.h"
#include "actors/game_actor.h"
#include "actors/skills/skill.h"
#include "game/mode_messages.h"
#include "session/session.h"
#include "world/world.h"

namespace game {

namespace {
constexpr int kSkillHit = 37;  // actor message: the hit's record
intptr_t P(const void* pointer) { return reinterpret_cast<intptr_t>(pointer); }
bool IsMonsterJob(int job) { return job >= 1001 && job <= 3999; }
} // namespace

// The source receives the record: the user's character, a world actor, or
// else the world's skill object of the id. The actor among them is returned.
CGameActor* HandSkillHit(PacketContext& context, const SKILL_ACTION_INFO& info, uint32_t sourceId) {
    CAbleToMakeEffect* actor = context.mode.FindPacketActor(sourceId, false);
    CGameObject* receiver = actor;
    if (!receiver && context.mode.World()) receiver = context.mode.World()->GetSkillById(int32_t(sourceId));
    if (receiver) receiver->SendMsg(nullptr, kSkillHit, P(&info));
    return dynamic_cast<CGameActor*>(actor);
}

// A monster plays the action its skill table gives (none for -1); anyone
// else shouts the skill's name.
void ActOutSkillHit(PacketContext& context, int32_t skillId, int32_t level, CGameActor* source, bool mayAct) {
    if (source && IsMonsterJob(source->GetJob())) {
        int action = -1, loopType = 0;
        g_session.GetMonsterSkillInfo(g_session.GetJobName(source->GetJob()), skillId, action, loopType);
        if (action != -1 && mayAct) source->SetAction(8 * (action - 1), 1, loopType == 0 ? 1 : 0);
        return;
    }
    context.mode.SendMsg(mode_msg::kCastShout, skillId, P(static_cast<CGameObject*>(source)), level, 0);
}

} // namespace game
