// Actors acting and stopping as the zone server reports: the position
// correction (0x0088, 0x08CD), the action packets (0x008A, 0x02E1, 0x08C8)
// with the pet's and monsters' talk on attacks, and the pet's line on its
// owner's events.

#include "actors/actor_records.h"
#include "actors/game_actor.h"
#include "actors/player.h"
#include "game/game_mode.h"
#include "game/game_move_services.h"
#include "game/mode_messages.h"
#include "platform/core/project_rand.h"
#include "session/session.h"
#include "world/world.h"

namespace {

enum ActorMessage { kSpeech = 7, kAction = 11, kStopAt = 19 };
constexpr int kIgnoredDamage = -30000;
constexpr int32_t kDefaultMotionMs = 1440;
constexpr int kAttackEvent = 1;
constexpr int kTalkChancePercent = 24;  // 0..24 of 0..99
constexpr uint32_t kTalkColour = 0xFAFAFA;

} // namespace


void CGameMode::StopActorAt(int32_t id, int32_t x, int32_t y, int32_t flag) {
    if (CAbleToMakeEffect* actor = FindPacketActor(uint32_t(id), false)) actor->SendMsg(nullptr, kStopAt, x, y, 0, flag);
}

void CGameMode::OnActorAction(const game::ActorActionArgs& args) {
    if (args.damage == kIgnoredDamage) return;
    ACTOR_ACTION_INFO action{};
    action.damage = args.damage;
    action.secondDamage = args.secondDamage;
    action.action = args.action;
    action.targetId = args.targetId;
    action.serverTime = args.serverTime;
    action.count = int16_t(args.count);
    action.cellX = action.cellY = -1;
    action.attackMotion = args.sourceMotionTime == 0 ? kDefaultMotionMs : int32_t(args.sourceMotionTime);
    action.damageMotion = int32_t(args.targetMotionTime);
    if (action.damageMotion == 0 && args.action != 0 && args.action != 4) action.damageMotion = kDefaultMotionMs;
    action.flag = args.flag != 0 ? 1 : 0;

    CAbleToMakeEffect* source = FindPacketActor(args.sourceId, false);
    if (!source) return;
    auto* actor = dynamic_cast<CGameActor*>(source);
    const bool talks = actor && actor->m_state == 0 && int32_t(args.targetId) != actor->m_targetId &&
                       args.action != 1 && args.action != 2 && args.action != 3;
    if (talks) {
        if (int32_t(args.sourceId) == g_session.m_aid) MakePetTalk();
        else MakeMonsterTalk(actor, actor->m_job, 0, 0, int32_t(args.sourceId));
    }
    source->SendMsg(nullptr, kAction, reinterpret_cast<intptr_t>(&action));
}

// The pet says something on about a quarter of the user's attacks.
// The pet's line and emotion on an event of its owner.
void CGameMode::MakePetSpeak(int event) {
    game::IGameMoveServices& services = shell::Need<game::IGameMoveServices>();
    int petJob = 0;
    if (!services.GetPetInWorld(petJob)) return;
    const int hunger = services.GetPetHungerLevel();
    SendMsg(mode_msg::kPetAction, services.GetPetTalkId(petJob, event, hunger));
    SendMsg(mode_msg::kPetAction, services.GetPetEmotion(hunger, services.GetPetIntimacyLevel(), event));
}

void CGameMode::MakePetTalk() {
    game::IGameMoveServices& services = shell::Need<game::IGameMoveServices>();
    int petJob = 0;
    if (!services.GetPetInWorld(petJob)) return;
    const int hunger = services.GetPetHungerLevel();
    const int emotion = services.GetPetEmotion(hunger, services.GetPetIntimacyLevel(), kAttackEvent);
    if (qv::Rand() % 100 > kTalkChancePercent) return;
    SendMsg(mode_msg::kPetAction, services.GetPetTalkId(petJob, kAttackEvent, hunger));
    SendMsg(mode_msg::kPetAction, emotion);
}

void CGameMode::MakeMonsterTalk(CAbleToMakeEffect* actor, int job, int event, int number, int32_t speakerId) {
    game::IGameMoveServices& services = shell::Need<game::IGameMoveServices>();
    const std::string line = services.GetMonsterTalk(job, event, number, GetActorNameById(speakerId), speakerId);
    if (line.empty() || !actor) return;
    actor->SendMsg(nullptr, kSpeech, reinterpret_cast<intptr_t>(line.c_str()));
    if (!services.IsMonsterTalkMuted()) m_windows.AddChatLine(line, kTalkColour);
}
