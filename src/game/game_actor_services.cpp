/*
 * Answers what the actors ask of the running game by passing it on to the game mode, its world, or
 * a few globals of input and frame. Calls that need the world fetch it from the mode each time;
 * without one they give zero, null or false, or do nothing. The path finder and the pick records
 * go to the client's neighbour service instead. CGameMode puts one such object into the shared
 * slot while it runs, and on removal puts back the one it found there.
 */
#include "game/game_actor_services.h"


#include "actors/able_to_make_effect.h"
#include "actors/player.h"
#include "actors/msg_effect.h"
#include "files/formats/gat_res.h"
#include "game/game_mode.h"
#include "world/camera/view.h"
#include "world/model/c3d_node.h"
#include "world/pick/pick_record.h"
#include "world/world.h"


intptr_t GameActorServices::SendMsg(int message, intptr_t a, intptr_t b, intptr_t c)
{
    return m_mode.SendMsg(message, a, b, c);
}

void GameActorServices::WorldToCell(float x, float z, int32_t& cellX, int32_t& cellY)
{
    m_mode.WorldToCell(x, z, cellX, cellY);
}

void GameActorServices::CellToWorld(int32_t cellX, int32_t cellY, float& x, float& z)
{
    m_mode.CellToWorld(cellX, cellY, x, z);
}

float GameActorServices::GetGroundHeight(float x, float z)
{
    const CWorld* world = m_mode.World();
    // The ground counts as height 0 while there is no world or its attribute grid is not there.
    return world && world->m_attr ? world->m_attr->GetHeight(x, z) : 0.0f;
}

CAbleToMakeEffect* GameActorServices::GetPlayerObject()
{
    const CWorld* world = m_mode.World();
    return world ? world->m_player : nullptr;
}

// Looks among the world's actors by GetGameActorById; the launches below use ActorOrPlayer, whose
// lookup takes in the player too.
CAbleToMakeEffect* GameActorServices::GetWorldActor(int32_t id)
{
    const CWorld* world = m_mode.World();
    return world ? world->GetGameActorById(id) : nullptr;
}

void GameActorServices::ActorIdChanged(CAbleToMakeEffect& actor)
{
    if (CWorld* world = m_mode.World()) world->RefileActor(&actor);
}

CAbleToMakeEffect* GameActorServices::ActorOrPlayer(int32_t id) const
{
    const CWorld* world = m_mode.World();
    return world ? world->GetActorOrPlayerById(id) : nullptr;
}

// The client must have installed its neighbour service before an actor asks for a path.
CPathFinder& GameActorServices::GetPathFinder() { return shell::Need<game::IActorServiceNeighbours>().PathFinder(); }

void GameActorServices::InsertPickRecord(std::unique_ptr<PICK_RECORD> record)
{
    // Ownership of the record moves on to the pick tree; the caller keeps nothing.
    shell::Need<game::IActorServiceNeighbours>().InsertPickRecord(std::move(record));
}

// As the input pass read it for this frame.
bool GameActorServices::IsShiftDown() { return g_pickShiftHeld != 0; }

bool GameActorServices::IsAimedSkillShiftInverted() { return g_isShiftInvertedTarget != 0; }

void GameActorServices::MakeCorpse(const float position[3], const std::string& actName, const std::string& sprName,
                                   int action, int motion, float rotation)
{
    m_mode.MakeCorpse(position[0], position[1], position[2], actName, sprName, action, motion, rotation);
}

void GameActorServices::MakeGrannyCorpse(const float position[3], float facing, const std::string& modelName)
{
    m_mode.MakeGrannyCorpse(position[0], position[1], position[2], facing, modelName);
}

void GameActorServices::AttachEmblemWnd(CGameActor& actor, int32_t guildId, int32_t emblemVersion)
{
    m_mode.AttachEmblemWnd(actor, guildId, emblemVersion);
}

void GameActorServices::ResetFollowTimers() { g_followStepTime = g_followLostTime = 0; }

std::string GameActorServices::GetActorNameById(int32_t id) { return m_mode.GetActorNameById(id); }

// The actor's arrow carries its speed as the value and the job as the extra.
void GameActorServices::LaunchArrowToActor(const float start[3], int32_t targetId, float speed, int job)
{
    m_mode.LaunchArrowToActor(start, ActorOrPlayer(targetId), speed, job);
}

// The ground attack plays at its target; the job is its value.
void GameActorServices::LaunchMandraAttackToActor(int32_t targetId, int job, int)
{
    CAbleToMakeEffect* target = ActorOrPlayer(targetId);
    // The launch position is read from the target, so an id that finds no one launches nothing.
    // The unnamed last argument is ignored.
    if (target) m_mode.LaunchMandraAttack(target->m_position, target, job);
}

int GameActorServices::GetStepsDueThisFrame() { return g_ticksThisFrame; }

// Indexes 0 to 3 each stand for one flag of the world. Any other index gives false, the same
// answer as having no world.
bool GameActorServices::IsMapKindFlagSet(int index)
{
    const CWorld* world = m_mode.World();
    if (!world) return false;
    switch (index) {
    case 0: return world->m_mapModeA != 0;
    case 1: return world->m_mapModeB != 0;
    case 2: return world->m_battleground != 0;
    case 3: return world->m_mapModeD != 0;
    default: return false;
    }
}

CMsgEffect* GameActorServices::CreateMsgEffect(int kind, const float position[3], int32_t actorId, int shown)
{
    // Only the low byte of `shown` is kept: 1 stays 1, but 256 would arrive as 0.
    return m_mode.CreateMsgEffect(kind, position, actorId, uint8_t(shown));
}

CMsgEffect* GameActorServices::CreateEmotionEffect(const float position[3], int emotion, int32_t actorId)
{
    return m_mode.CreateEmotionEffect(position, emotion, actorId);
}

CMsgEffect* GameActorServices::CreateNumberMsgEffect(const float position[3], uint32_t color, int32_t actorId)
{
    return m_mode.CreateColorMsgEffect(position, color, actorId);
}

void GameActorServices::ClearItemUsePending() { m_mode.m_itemUsePending = 0; }

// The blind mark is the one the ground and the models draw with.
bool GameActorServices::GetOwnMark(OwnMark mark) { return mark == OwnMark::Blind ? g_modelBlindMark : m_poisoned; }

// The two marks live in different places. The blind mark is a global and outlasts this object; the
// poison mark is a member, so it starts unset with each newly installed object.
void GameActorServices::SetOwnMark(OwnMark mark, bool set)
{
    if (mark == OwnMark::Blind) g_modelBlindMark = set;
    else m_poisoned = set;
}

void GameActorServices::SendPacket(uint8_t* packet, int length) { m_mode.SendPacket(packet, length); }

void GameActorServices::SetCameraUpsideDown(bool upsideDown)
{
    // Flips the view's up vector between (0, 1, 0) and (0, -1, 0); without a view the request is
    // dropped.
    if (CView* view = m_mode.View()) view->m_up = {0, upsideDown ? -1.0f : 1.0f, 0};
}

// While the mode runs the actors reach it; before and after, whatever was
// installed before it.
void CGameMode::InstallActorServices()
{
    // A second install must do nothing: it would destroy the object still in the slot and lose the
    // service that was there before it.
    if (m_actorServices) return;
    m_actorServices = std::make_unique<GameActorServices>(*this);
    // Install hands back what the slot held, which RemoveActorServices needs later.
    m_previousActorServices = shell::Install<IActorGameMode>(m_actorServices.get());
}

void CGameMode::RemoveActorServices()
{
    if (!m_actorServices) return;
    // The slot is restored only if it still holds this object, so a service installed later stays
    // in place. This comes before the reset, or the slot would point at a destroyed object.
    if (ActorGameMode() == m_actorServices.get()) shell::Install<IActorGameMode>(m_previousActorServices);
    m_actorServices.reset();
    m_previousActorServices = nullptr;
}
