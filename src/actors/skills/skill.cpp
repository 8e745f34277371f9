/*
 * Runs a skill unit on the ground through messages. Appear gives it key, job, visibility and
 * position, and then SetUpByJob starts the sounds, effects, pick state and trap model that two job
 * tables and a switch choose. Later messages deal hits, change the job or bring the unit into
 * sight. The trap model is shared state among these paths: the unit owns it, while the neighbours
 * hold a plain pointer, so loading and releasing have to go through LoadTrapModel and
 * ReleaseModel.
 */
#include "actors/skills/skill.h"

#include <cstdlib>
#include <string>

#include "actors/actor_game_mode.h"
#include "actors/actor_neighbours.h"
#include "actors/actor_skill_records.h"
#include "actors/delayed_actor_msg.h"
#include "actors/game_actor_neighbours.h"
#include "actors/launched_effect.h"
#include "actors/pc.h"
#include "actors/skills/skill_unit_neighbours.h"
#include "files/formats/rsm_res.h"
#include "platform/core/log.h"
#include "shell/log_once.h"
#include "world/c3d_object.h"

namespace {

constexpr int kMsgQueueHit = 27, kHitKind = 26, kChatColour = 0xFF8080;
constexpr int kDetachEffect = 24, kEffectPoints = 14;
constexpr uint32_t kHitSpacingMs = 200;
// Divides a hit's damage motion into a factor: a motion of 576 gives 2.0.
constexpr float kMotionUnitMs = 288.0f;
constexpr int kTriggeredJob = 140, kPortalJob = 128, kTrapSixJob = 148;
constexpr int kTrapFlashEffect = 145;
constexpr int kCopyAlpha = 180;
constexpr float kSoundFar = 250.0f, kSoundNear = 40.0f;
constexpr float kTrapLightDir[3] = {0.5f, 0.7f, 0.5f};

struct TrapModelRow {
    int job;
    const char* name;
};
// File names in the data's code page: the outdoor props' traps
// "외부소품\트랩<n>.rsm" and the event traps "event\3차트랩_<kind>.rsm".
#define QV_OUTDOOR_TRAP "\xbf\xdc\xba\xce\xbc\xd2\xc7\xb0\\\xc6\xae\xb7\xa6"
#define QV_EVENT_TRAP "event\\3\xc2\xf7\xc6\xae\xb7\xa6_"
// Searched from the top by job, and several jobs share one model. A job without a row has no model
// name.
constexpr TrapModelRow kTrapModels[] = {
    {143, QV_OUTDOOR_TRAP "03_3.rsm"},
    {218, QV_OUTDOOR_TRAP "03_3.rsm"},
    {222, QV_OUTDOOR_TRAP "03_3.rsm"},
    {230, QV_OUTDOOR_TRAP "03_3.rsm"},
    {144, QV_OUTDOOR_TRAP "02.rsm"},
    {145, QV_OUTDOOR_TRAP "01.rsm"},
    {203, QV_OUTDOOR_TRAP "01.rsm"},
    {147, QV_OUTDOOR_TRAP "03.rsm"},
    {148, QV_OUTDOOR_TRAP "03_6.rsm"},
    {149, QV_OUTDOOR_TRAP "03_4.rsm"},
    {150, QV_OUTDOOR_TRAP "03_5.rsm"},
    {151, QV_OUTDOOR_TRAP "03_2.rsm"},
    {152, QV_OUTDOOR_TRAP "04.rsm"},
    {153, QV_OUTDOOR_TRAP "05.rsm"},
    {210, QV_EVENT_TRAP "\xba\xaf\xc8\xad" "01.rsm"},  // 변화01
    {211, QV_EVENT_TRAP "\xba\xaf\xbc\xf6" "01.rsm"},  // 변수01
    {212, QV_EVENT_TRAP "\xba\xaf\xc1\xf6" "01.rsm"},  // 변지01
    {213, QV_EVENT_TRAP "\xba\xaf\xc7\xb3" "01.rsm"},  // 변풍01
    {214, QV_EVENT_TRAP "\xc8\xad" "01.rsm"},  // 화01
    {215, QV_EVENT_TRAP "\xbc\xf6" "01.rsm"},  // 수01
    {216, QV_EVENT_TRAP "\xc7\xb3" "01.rsm"},  // 풍01
    {217, QV_EVENT_TRAP "\xc1\xf6" "01.rsm"},  // 지01
    {229, QV_EVENT_TRAP "\xb0\xa1\xbd\xc3" "01.rsm"},  // 가시01
};
#undef QV_OUTDOOR_TRAP
#undef QV_EVENT_TRAP

// What message 45 does by unit job: whether the unit can be picked (-1
// leaves it), its trigger effect (-1 none), whether it places its trap model.
struct AppearRow {
    int job;
    int pickable;
    int trigger;
    bool trap;
};
// Jobs 218, 222 and 230 have a model name but no trap flag here, so SetUpByJob places no model for
// them. A job without a row keeps its pick state and has no trigger effect.
constexpr AppearRow kAppearRows[] = {
    {127, 0, -1, false},  {237, 0, -1, false},  {138, 1, -1, true},   {144, 1, -1, true},   {145, 1, -1, true},
    {147, 1, -1, true},   {153, 1, -1, true},   {229, 1, -1, true},   {141, 1, -1, false},  {143, 1, 106, true},
    {148, 1, -1, true},   {149, 1, 139, true},  {150, 1, 99, true},   {151, 1, 108, true},  {152, 1, 107, true},
    {188, 0, -1, false},  {220, 0, -1, false},  {221, 0, -1, false},  {235, 0, -1, false},  {189, 0, -1, false},
    {190, 0, 107, false}, {191, 0, 99, false},  {194, 0, 99, false},  {192, 0, 139, false}, {193, 0, 108, false},
    {210, 0, 139, true},  {211, 0, 139, true},  {212, 0, 139, true},  {213, 0, 139, true},  {214, 0, 107, true},
    {217, 0, 107, true},  {215, 0, 108, true},  {216, 0, 107, true},  {218, 1, 464, false}, {222, 1, 464, false},
    {228, 0, 106, false}, {230, 1, 106, false}, {257, 0, -1, false},  {258, 0, -1, false},
};

const AppearRow* FindAppearRow(int job)
{
    for (const AppearRow& row : kAppearRows)
        if (row.job == job) return &row;
    return nullptr;
}

// The effect a hit of a unit's skill shows on its target.
int HitEffectKind(int32_t skillId)
{
    // Skills outside the list split at 493: skill 100 gives 0, skill 500 gives -1. 723 lies above
    // the split but has its own case.
    switch (skillId) {
    case 18: return 49;
    case 79: return 152;
    case 85: return 52;
    case 89:
    case 723: return 51;
    case 428:
    case 429:
    case 430: return 583;
    default: return skillId >= 493 ? -1 : 0;
    }
}

} // namespace

// Until Appear fills it in, the unit can't be picked and its body is hidden.
CSkill::CSkill(int unitKey) : m_unitKey(unitKey)
{
    m_job = kDefaultJob;
    m_pickable = 0;
    m_bodyVisible = 0;
    m_chatBalloon = nullptr;
}

// The balloon is handed to a delete queue and not destroyed here. ReleaseModel has to run while
// the model still exists, so that the neighbours drop their pointer to it.
CSkill::~CSkill()
{
    if (m_chatBalloon) shell::Need<IGameActorNeighbours>().QueueWindowDelete(m_chatBalloon);
    m_chatBalloon = nullptr;
    ReleaseModel();
}

// par1 is a pointer for the balloon, hit and appear messages but a plain number for the job
// change, so a sender must match the record to the message. A null record is ignored, and messages
// not listed go to the base class.
int CSkill::SendMsg(CGameObject* sender, int message, intptr_t par1, intptr_t par2, intptr_t par3, intptr_t par4)
{
    switch (message) {
    case kMsgBalloon:
        ShowBalloon(reinterpret_cast<const char*>(par1));
        return 0;
    case kMsgHit:
        if (par1) DealHits(*reinterpret_cast<const SKILL_ACTION_INFO*>(par1));
        return 0;
    case kMsgAppear:
        if (par1) Appear(*reinterpret_cast<const SKILL_UNIT_INFO*>(par1));
        return 0;
    case kMsgJobChange:
        ChangeJob(int(par1));
        return 0;
    case kMsgInSight:
        ComeIntoSight();
        return 0;
    default: return CGameActor::SendMsg(sender, message, par1, par2, par3, par4);
    }
}

// The order matters: key, job, sight and position are set before SetUpByJob, whose sounds, effects
// and models use them.
void CSkill::Appear(const SKILL_UNIT_INFO& info)
{
    m_range = info.m_range;
    m_unitKey = info.m_id;
    m_id = uint32_t(info.m_id);
    SetJob(info.m_unitJob);

    const int32_t playerId = shell::Need<IActorNeighbours>().GetPlayerId();
    // A unit sent as hidden is still shown to its creator and the creator's party. m_creatorId is
    // only read here, so it must be set before this message. Just the low byte of the flag counts.
    if (uint8_t(info.m_visible) != 0) m_bodyVisible = 1;
    else
        m_bodyVisible = (m_creatorId == playerId || shell::Need<ISkillUnitNeighbours>().IsPartyMember(m_creatorId))
                            ? 1
                            : 0;

    // Without a game mode the unit keeps the position it had. The ground height is looked up last
    // because it depends on the new x and z.
    if (IActorGameMode* gameMode = ActorGameMode()) {
        gameMode->CellToWorld(info.m_x, info.m_y, m_position[0], m_position[2]);
        m_position[1] = gameMode->GetGroundHeight(m_position[0], m_position[2]);
    }
    // Cleared first, so that a job without a table row does not keep the trigger of an earlier
    // one.
    m_triggerEffect = -1;
    SetUpByJob(info.m_unitJob, info.m_variant);
}

// The table row is applied first, then the switch adds what single jobs need. A job may have both,
// as 216 does.
void CSkill::SetUpByJob(int job, int variant)
{
    if (const AppearRow* row = FindAppearRow(job)) {
        if (row->pickable >= 0) m_pickable = uint8_t(row->pickable);
        m_triggerEffect = row->trigger;
        if (row->trap) LoadTrapModel(GetTrapModelName());
    }
    switch (job) {
    case 127:
    case 237: PlayUnitSound("effect\\EF_FireWall.wav"); break;
    case 133: {
        const int effect = 141;
        shell::Need<ISkillUnitNeighbours>().LaunchEffectAtPos(
            m_position, effect, shell::Need<IActorEffects>().EffectLifetime(effect) + 10, 0);
        break;
    }
    case kTrapSixJob:
    case 216:
        // Job 216 flashes even out of sight. Job 148 waits until it is seen, and ComeIntoSight
        // launches the flash later. The HasEffect test keeps a second one from being started.
        if ((job == 216 || InSight()) && !HasEffect(kTrapFlashEffect)) LaunchEffect(kTrapFlashEffect, 0, 0, 0, 0);
        break;
    case 189:
        // Plays for about one unit in eight.
        if (std::rand() % 8 == 0) PlayUnitSound("effect\\\xc8\xad\xbf\xb0\xc1\xf8.wav");  // "화염진"
        break;
    case 209: {
        // A copy of the one who laid the unit, where the unit lies.
        CAbleToMakeEffect* creator = nullptr;
        if (IActorGameMode* gameMode = ActorGameMode())
            creator = m_creatorId == shell::Need<IActorNeighbours>().GetPlayerId() ? gameMode->GetPlayerObject()
                                                                                     : gameMode->GetWorldActor(m_creatorId);
        // A creator that is gone or is not a CPc gives null here, and no copy appears.
        if (auto* pc = dynamic_cast<CPc*>(creator)) SpawnPcImage(pc->m_job, pc->m_sex, pc->m_head, m_position, kCopyAlpha);
        break;
    }
    case 257: PlayUnitSound("effect\\VD_VINNO_KUBARIBI.wav"); break;
    case 258: PlayUnitSound("effect\\xv_kitat_sunez.wav"); break;
    case 260: {
        // Variant 1 gives 1069, 2 and 3 give 1070, 4 and 5 give 1071; any other variant shows
        // nothing.
        const int effect = variant == 1 ? 1069 : variant == 2 || variant == 3 ? 1070 : variant == 4 || variant == 5 ? 1071 : -1;
        if (effect >= 0)
            shell::Need<IActorEffects>().SpawnEffect(int32_t(m_id), effect, m_position[0], m_position[1],
                                                     m_position[2], 0, -1);
        break;
    }
    default: break;
    }
}

// Hit count 0 counts as one hit; each further hit carries the damage so
// far and lands 200 ms after the one before.
void CSkill::DealHits(const SKILL_ACTION_INFO& info)
{
    const int32_t count = info.count > 0 ? info.count : 1;
    // Whole-number division drops the remainder: damage 100 in 3 hits gives 33 each, and the
    // running totals sent are 33, 66 and 99.
    const int32_t perHit = info.damage / count;
    CAbleToMakeEffect* target = nullptr;
    if (IActorGameMode* gameMode = ActorGameMode())
        target = info.targetId == shell::Need<IActorNeighbours>().GetPlayerId() ? gameMode->GetPlayerObject()
                                                                                : gameMode->GetWorldActor(info.targetId);
    if (target) {
        // One local record serves all the hits, with its due time moved on between sends. The
        // pointer passed along is therefore good only during the call, and three hits fall due at
        // the clock's time, 200 ms and 400 ms later.
        DELAYED_ACTOR_MSG record = MakeDelayedActorMsg(
            kHitKind, perHit, shell::Need<IActorNeighbours>().HitClockMs(), m_targetId, m_unitKey, info.cellX, info.cellY,
            HitEffectKind(info.skillId), -1, info.level, float(info.damageMotion) / kMotionUnitMs);
        int32_t soFar = perHit;
        for (int32_t hit = 0; hit < count; ++hit) {
            if (hit > 0) {
                soFar += perHit;
                record.m_dueTime += kHitSpacingMs;
            }
            target->SendMsg(this, kMsgQueueHit, reinterpret_cast<intptr_t>(&record), soFar);
        }
    }
    // Outside the target test, so the model starts moving even when the target can't be found.
    if (m_trapModel) m_trapModel->m_animType = 1;
}

void CSkill::ChangeJob(int job)
{
    SetJob(job);
    if (job == kPortalJob) PlayUnitSound("effect\\EF_Portal.wav");
    // Job 140 fires the effect that SetUpByJob stored for the unit's earlier job, which is why
    // m_triggerEffect is left alone by a job change.
    if (job == kTriggeredJob && m_triggerEffect != -1) {
        if (CLaunchedEffect* effect = LaunchEffect(m_triggerEffect, 0, 0, 0, 0))
            effect->SendEffectMsg(this, kEffectPoints, reinterpret_cast<intptr_t>(m_position));
    }
    m_frameCount = kFreshFrameCount;
    // Job 140 has no model row, so the name is null and LoadTrapModel keeps the model already
    // placed; the next line then sets that one moving. A job with a row gets a new model if the
    // unit is in sight.
    LoadTrapModel(GetTrapModelName());
    if (m_trapModel) m_trapModel->m_animType = 1;
}

// Does nothing for a unit already seen, so its model is not loaded again. The flag is raised
// before LoadTrapModel, which refuses to work out of sight.
void CSkill::ComeIntoSight()
{
    if (InSight()) return;
    m_bodyVisible = 1;
    LoadTrapModel(GetTrapModelName());
    if (m_job == kTrapSixJob && !HasEffect(kTrapFlashEffect)) LaunchEffect(kTrapFlashEffect, 0, 0, 0, 0);
}

// The base's chat balloon, in the units' own colour.
void CSkill::ShowBalloon(const char* text)
{
    if (!text || !*text) return;
    // The call names the base class on purpose: a plain SendMsg with this message would come back
    // to ShowBalloon and never end.
    CGameActor::SendMsg(nullptr, kMsgBalloon, reinterpret_cast<intptr_t>(text), kChatColour);
}

// Returns null for a job without a row, which LoadTrapModel accepts as "leave things as they are".
const char* CSkill::GetTrapModelName() const
{
    for (const TrapModelRow& row : kTrapModels)
        if (row.job == m_job) return row.name;
    return nullptr;
}

// A null name or a unit out of sight leaves the current model in place. Past that test the old
// model is released before the new resource is checked, so a failed load leaves the unit with
// none.
void CSkill::LoadTrapModel(const char* name)
{
    if (!name || !InSight()) return;
    ReleaseModel();
    auto* model = dynamic_cast<C3dModelRes*>(shell::Need<IActorNeighbours>().GetRes(name));
    if (!model || model->Nodes().empty()) {
        // A trap whose model cannot be read lies there without one.
        static LogOnce reported(1);
        if (reported.First(0)) platform::LogLine(std::string("trap model missing: ") + name);
        return;
    }
    auto object = std::make_unique<C3dObject>();
    object->SetPosition(m_position[0], m_position[1], m_position[2]);
    object->SetAnimSpeed(1.0f);
    object->SetModel(model);
    object->m_name = name;
    object->SetFrame(3);
    object->m_animType = 0;  // still until the trap is set off
    object->ApplyLight({kTrapLightDir[0], kTrapLightDir[1], kTrapLightDir[2]}, {1, 1, 1}, {0.5f, 0.5f, 0.5f},
                       nullptr);
    m_trapModel = std::move(object);
    // The neighbours get a plain pointer while m_trapModel keeps ownership, so the model must be
    // taken off their list before it is destroyed.
    shell::Need<ISkillUnitNeighbours>().AddDynamicModel(m_trapModel.get());
}

// Unregisters the model first and destroys it after. Then the attached effect is told to let go
// before its pointer is dropped.
void CSkill::ReleaseModel()
{
    if (!m_trapModel) return;
    shell::Need<ISkillUnitNeighbours>().RemoveDynamicModel(m_trapModel.get());
    m_trapModel.reset();
    if (m_effect) m_effect->SendEffectMsg(this, kDetachEffect);
    m_effect = nullptr;
    // The flag is cleared after the removal, so the spawned effect is removed only once.
    if (m_newEffectSpawned) {
        shell::Need<IActorEffects>().RemoveEffect(m_unitKey, m_triggerEffect);
        m_newEffectSpawned = 0;
    }
}

// The sound is placed relative to the player, with the height difference left out: a unit at x 120
// heard by a player at x 100 plays at 20.
void CSkill::PlayUnitSound(const char* name) const
{
    IActorNeighbours& neighbours = shell::Need<IActorNeighbours>();
    float player[3] = {};
    neighbours.GetPlayerPosition(player);
    neighbours.PlayWave(name, m_position[0] - player[0], 0.0f, m_position[2] - player[2], kSoundFar, kSoundNear,
                        1.0f);
}
