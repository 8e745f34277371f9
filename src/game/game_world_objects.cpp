// The short-lived world objects the game mode launches: the mouse pointer,
// effect launchers, corpses, arrows and ground attacks. Each is appended to
// the end of the world's object list, which deletes it when its step ends.
#include <memory>

#include "actors/corpse.h"
#include "actors/granny_corpse3d.h"
#include "actors/mouse_pointer.h"
#include "actors/projectiles.h"
#include "actors/world_sources.h"
#include "game/game_mode.h"
#include "world/world.h"

void CGameMode::AddWorldObject(CGameObject* object)
{
    if (!object) return;
    if (!m_world) {
        delete object;
        return;
    }
    m_world->m_objects.push_back(object);
}

void CGameMode::CreateMousePointer()
{
    if (!m_world) return;
    auto* pointer = new CMousePointer;
    m_mousePointer = pointer;
    AddWorldObject(pointer);
}

void CGameMode::LaunchEffectAtPos(const float position[3], int effectId, int lifetime, int extra)
{
    if (!m_world) return;
    auto* launcher = new CDummyEffectLauncher;
    AddWorldObject(launcher);
    launcher->SendMsg(nullptr, CDummyEffectLauncher::kMsgLaunch, reinterpret_cast<intptr_t>(position), effectId,
                      lifetime, extra);
}

void CGameMode::MakeCorpse(float x, float y, float z, const std::string& actName, const std::string& sprName,
                           int action, int motion, float rotation)
{
    if (!m_world) return;
    auto* corpse = new CCorpse;
    corpse->m_position[0] = x;
    corpse->m_position[1] = y;
    corpse->m_position[2] = z;
    corpse->SetActName(actName);
    corpse->SetSprName(sprName);
    corpse->m_baseAction = corpse->m_action = action;
    corpse->m_motion = motion;
    corpse->m_rotation = rotation;
    AddWorldObject(corpse);
}

void CGameMode::MakeGrannyCorpse(float x, float y, float z, float angle, const std::string& modelName)
{
    if (!m_world) return;
    auto* corpse = new CGrannyCorpse3d(modelName);
    corpse->m_position[0] = x;
    corpse->m_position[1] = y;
    corpse->m_position[2] = z;
    corpse->m_facing = angle;
    AddWorldObject(corpse);
}

void CGameMode::LaunchArrowToPos(const float source[3], const float destination[3], float value)
{
    if (!m_world) return;
    auto* arrow = new CArrowEffect;
    AddWorldObject(arrow);
    arrow->SendMsg(nullptr, CArrowEffect::kMsgToPos, reinterpret_cast<intptr_t>(source),
                   reinterpret_cast<intptr_t>(destination), reinterpret_cast<intptr_t>(&value));
}

// The arrow follows its target by id, so a target that leaves the world
// meanwhile leaves the arrow flying to where it stood.
void CGameMode::LaunchArrowToActor(const float source[3], CGameObject* target, float value, int extra)
{
    auto* actor = dynamic_cast<CRenderObject*>(target);
    if (!actor || !m_world) return;
    auto* arrow = new CArrowEffect;
    AddWorldObject(arrow);
    arrow->SendMsg(nullptr, CArrowEffect::kMsgToActor, reinterpret_cast<intptr_t>(source), intptr_t(actor->m_id),
                   reinterpret_cast<intptr_t>(&value), extra);
}

// The sprite plays at the target at once; `value` is the monster's job.
void CGameMode::LaunchMandraAttack(const float*, CGameObject* target, int value)
{
    auto* actor = dynamic_cast<CRenderObject*>(target);
    if (!actor || !m_world) return;
    auto* attack = new CMandraAttackEffect;
    AddWorldObject(attack);
    attack->SendMsg(nullptr, CMandraAttackEffect::kMsgLaunch, intptr_t(actor->m_id), 0, value);
}
