// The pet's and monsters' talk on attacks, and the pet's line on its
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

enum ActorMessage { kSpeech = 7 };
constexpr int kAttackEvent = 1;
constexpr int kTalkChancePercent = 24;  // 0..24 of 0..99
constexpr uint32_t kTalkColour = 0xFAFAFA;

} // namespace

// The user's own attack gives the pet its chance to talk. For another source the actor itself
// talks, by its own job with event 0, and the source is the one whose name goes to the line's
// lookup.
void CGameMode::TalkOnAttack(CGameActor& actor, int32_t sourceId) {
    if (sourceId == g_session.m_aid) MakePetTalk();
    else MakeMonsterTalk(&actor, actor.m_job, 0, 0, sourceId);
}

// The pet says something on about a quarter of the user's attacks.
// The pet's line and emotion on an event of its owner.
void CGameMode::MakePetSpeak(int event) {
    // GetPetInWorld fills in the job the talk id depends on; without a pet nothing is sent. The
    // talk and the emotion go out as two separate messages of the same kind, talk first.
    game::IGameMoveServices& services = shell::Need<game::IGameMoveServices>();
    int petJob = 0;
    if (!services.GetPetInWorld(petJob)) return;
    const int hunger = services.GetPetHungerLevel();
    SendMsg(mode_msg::kPetAction, services.GetPetTalkId(petJob, event, hunger));
    SendMsg(mode_msg::kPetAction, services.GetPetEmotion(hunger, services.GetPetIntimacyLevel(), event));
}

// Does what MakePetSpeak does for the attack event, but lets a random roll decide whether anything
// is sent.
void CGameMode::MakePetTalk() {
    game::IGameMoveServices& services = shell::Need<game::IGameMoveServices>();
    int petJob = 0;
    if (!services.GetPetInWorld(petJob)) return;
    const int hunger = services.GetPetHungerLevel();
    const int emotion = services.GetPetEmotion(hunger, services.GetPetIntimacyLevel(), kAttackEvent);
    // A roll of 24 still talks and 25 does not, which makes 25 chances in 100. One roll covers
    // both messages, so talk and emotion come together or not at all.
    if (qv::Rand() % 100 > kTalkChancePercent) return;
    SendMsg(mode_msg::kPetAction, services.GetPetTalkId(petJob, kAttackEvent, hunger));
    SendMsg(mode_msg::kPetAction, emotion);
}

void CGameMode::MakeMonsterTalk(CAbleToMakeEffect* actor, int job, int event, int number, int32_t speakerId) {
    game::IGameMoveServices& services = shell::Need<game::IGameMoveServices>();
    const std::string line = services.GetMonsterTalk(job, event, number, GetActorNameById(speakerId), speakerId);
    if (line.empty() || !actor) return;
    // The text is a local string, valid only during this call.
    actor->SendMsg(nullptr, kSpeech, reinterpret_cast<intptr_t>(line.c_str()));
    // Muting keeps the line out of the chat window only; the actor has already been given its
    // speech.
    if (!services.IsMonsterTalkMuted()) m_windows.AddChatLine(line, kTalkColour);
}
