// A non-player actor's step: the state's work by job, the companion AI of
// the user's homunculus and mercenary, the gauges, the commanded-target mark
// and the quest mark.
#include <algorithm>

#include "actors/actor_game_mode.h"
#include "actors/actor_neighbours.h"
#include "actors/game_actor_neighbours.h"
#include "actors/ai/mercenary_ai.h"
#include "actors/msg_effect.h"
#include "actors/npc.h"
#include "actors/npc_neighbours.h"

namespace {

enum Message {
    kShowGauge = 34, kSetEffectOwner = 50, kEndEffect = 53, kShowCommandMark = 134, kRemoveCommandMark = 135,
};
constexpr uint32_t kNoHitFlash = 0xFFFF0000u;
constexpr uint32_t kHitFlashMs = 100;
constexpr uint32_t kFullColour = 0xFFFFFFFFu;
constexpr int kColourStep = 8;
constexpr int kUnattackableClass = 100;
constexpr uint32_t kMsPerEmitterUnit = 1000;
constexpr int kQuestMarkEffectBase = 36;

} // namespace

bool CNpc::OnProcess()
{
    // A finished fade-out ends the actor here, before any other work of the step.
    if (!UpdateFadeOut()) return false;
    const uint32_t now = shell::Need<IActorNeighbours>().NowMs();
    // The unsigned difference stays right when the millisecond clock wraps round.
    if (m_useOverrideColor && now - m_createTime > kHitFlashMs) {
        m_overrideColor = kNoHitFlash;
        m_useOverrideColor = 0;
    }
    // The result is only kept for the return; the gauges and marks below are still served on the
    // actor's last step.
    const bool keep = ProcessByJob();
    if (m_objectClass != kUnattackableClass) PlayMotionSounds();
    // Runs before PlaceGauges, so a gauge made while a script loads is placed in the same step.
    RunCompanionAI();
    IGameActorNeighbours& session = shell::Need<IGameActorNeighbours>();
    if (session.IsMyPetId(int32_t(m_id))) SendMsg(this, kShowGauge);
    PlaceGauges();
    SendMsg(this, shell::Need<INpcNeighbours>().IsCommandedTarget(int32_t(m_id)) ? kShowCommandMark : kRemoveCommandMark);
    if (IsNpcFolderJob(GetJob())) UpdateQuestMark();
    return keep;
}

bool CNpc::ProcessByJob()
{
    switch (GetJob()) {
    case kMarkerJob:
    case kInertJob:
        return true;
    case kEmitterJob: {
        const uint32_t now = shell::Need<IActorNeighbours>().NowMs();
        // m_xSize serves as the interval in seconds: 5 relaunches once more than 5000 ms have
        // passed.
        if (now - m_emitterTime > uint32_t(m_xSize) * kMsPerEmitterUnit) {
            m_emitterTime = now;
            if (m_emitterEffect >= 0) LaunchEffect(m_emitterEffect, 0, 0, 0, 0);
        }
        return true;
    }
    // Skips the body freeze, status glows and colour recovery of an ordinary actor.
    case kClickAreaJob:
        ProcessDelayedMsgs();
        UpdateBalloons();
        return ProcessState();
    default:
        FreezeForBodyState();
        ProcessStatusGlows();
        ProcessDelayedMsgs();
        // A tinted actor regains its full colour gradually, 8 per channel each step.
        if (m_color != kFullColour) AddColor(kColourStep, kColourStep, kColourStep, kColourStep);
        UpdateBalloons();
        return ProcessState();
    }
}

void CNpc::RunCompanionAI()
{
    IGameActorNeighbours& session = shell::Need<IGameActorNeighbours>();
    if (session.IsMyHomunId(int32_t(m_id)))
        RunCompanionAI(m_homunAI, CMercenaryAI::kHomunculus, "./AI/USER_AI/AI.lua", "./AI/AI.lua");
    if (session.IsMyMerId(int32_t(m_id)))
        RunCompanionAI(m_merAI, CMercenaryAI::kMercenary, "./AI/USER_AI/AI_M.lua", "./AI/AI_M.lua");
}

// Made on the first step, loaded on the next, then stepped. A script that
// failed is not loaded again until the custom-AI option names the other one
// or the file is written anew.
void CNpc::RunCompanionAI(CMercenaryAI*& ai, int kind, const char* customPath, const char* defaultPath)
{
    // The reference lets one routine fill either the homunculus or the mercenary slot; the
    // destructor deletes both.
    if (!ai) {
        ai = new CMercenaryAI(kind, shell::Need<INpcNeighbours>());
        return;
    }
    if (ai->HasLuaState()) {
        ai->Update(m_id);
        return;
    }
    // Read only while no Lua state exists, so switching the option does not replace a running
    // script here.
    const char* path = shell::Need<INpcNeighbours>().IsCustomAIOn(kind) ? customPath : defaultPath;
    if (ai->HasFailedOn(path)) return;
    ai->Load(path);
    SendMsg(this, kShowGauge);
}

void CNpc::UpdateQuestMark()
{
    NpcQuestMark entry;
    // No entry and an entry of 9999 both mean that a mark still shown must go.
    if (!shell::Need<INpcNeighbours>().FindQuestMark(int32_t(m_id), entry) || entry.mark == kNoQuestMark) {
        RemoveQuestMark();
        return;
    }
    // Converted to the unsigned type of the members first: a stored -1 reads back as 65535 and
    // would never equal the signed value, remaking the mark every step.
    const auto mark = uint16_t(entry.mark), colour = uint16_t(entry.colour);
    // An unchanged mark keeps its effect, which would otherwise start afresh each step.
    if (m_questMark && m_questMarkKind == mark && m_questMarkValue == colour) return;
    RemoveQuestMark();
    IActorGameMode* gameMode = ActorGameMode();
    // The effect kind is the mark plus 36, so mark 2 makes kind 38.
    CGameObject* effect =
        gameMode ? gameMode->CreateMsgEffect(entry.mark + kQuestMarkEffectBase, m_position, int32_t(m_id), 1) : nullptr;
    // RemoveQuestMark has already cleared the members, so the next step tries again.
    if (!effect) return;
    // RemoveQuestMark ends only an effect it finds in this list.
    m_attached.push_back(effect);
    effect->SendMsg(this, kSetEffectOwner);
    m_questMark = effect;
    m_questMarkKind = mark;
    m_questMarkValue = colour;
}

void CNpc::RemoveQuestMark()
{
    // Told only while still listed as this actor's: one that has ended may
    // be gone.
    if (m_questMark && std::find(m_attached.begin(), m_attached.end(), m_questMark) != m_attached.end())
        m_questMark->SendMsg(this, kEndEffect);
    // Forgotten even when no message was sent, so the pointer cannot outlive the effect and the
    // next update starts from no mark.
    m_questMark = nullptr;
    m_questMarkKind = kNoQuestMark;
    m_questMarkValue = 0;
}
