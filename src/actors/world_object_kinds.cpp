/*
 * Gives the world code its access to the actor classes: it steps, draws and deletes objects,
 * converts pointers, reads ids and positions, and creates new objects. It holds no state, and what
 * it creates is handed over as a plain pointer that the caller must later release, for which
 * Delete serves.
 */
#include "actors/world_object_kinds.h"

#include "actors/player.h"
#include "actors/able_to_make_effect.h"
#include "files/formats/rsw_res.h"
#include "actors/world_sources.h"
#include "actors/ground_item.h"
#include "actors/skills/skill.h"

bool ActorWorldObjectKinds::Step(CGameObject& object) { return object.OnProcess(); }
void ActorWorldObjectKinds::Draw(CGameObject& object, const C3dMatrix& view) { object.Render(view); }
void ActorWorldObjectKinds::Delete(CGameObject* object) { delete object; }

// These conversions need the full class definitions, because the compiler may have to adjust the
// address to reach the base. A null pointer stays null.
CGameObject* ActorWorldObjectKinds::ObjectOf(CAbleToMakeEffect* actor) { return actor; }
CGameObject* ActorWorldObjectKinds::ObjectOf(CItem* item) { return item; }
CGameObject* ActorWorldObjectKinds::ObjectOf(CSkill* skill) { return skill; }
CGameObject* ActorWorldObjectKinds::ObjectOf(CPlayer* player) { return player; }
CAbleToMakeEffect* ActorWorldObjectKinds::ActorOf(CPlayer* player) { return player; }

int32_t ActorWorldObjectKinds::IdOf(const CAbleToMakeEffect& actor) { return int32_t(actor.m_id); }
int32_t ActorWorldObjectKinds::IdOf(const CItem& item) { return int32_t(item.m_id); }
int32_t ActorWorldObjectKinds::IdOf(const CSkill& skill) { return int32_t(skill.m_id); }

C3dVector ActorWorldObjectKinds::PositionOf(const CPlayer& player)
{
    return {player.m_position[0], player.m_position[1], player.m_position[2]};
}

CPlayer* ActorWorldObjectKinds::NewPlayer() { return new CPlayer; }

CGameObject* ActorWorldObjectKinds::NewEffectSource(const C3dWorldEffect& record)
{
    // The record is applied before the pointer is returned, so the source is never stepped with
    // unset values.
    auto* maker = new CEffectMaker;
    maker->SetUp(record);
    return maker;
}

CGameObject* ActorWorldObjectKinds::NewSoundSource(const C3dWorldSound& record)
{
    auto* maker = new CSoundMaker;
    maker->SetUp(record);
    return maker;
}
