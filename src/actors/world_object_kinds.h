#pragma once
// The objects of the world's lists as the actors make them: the user's own
// character, the ground items and skill units, and the world file's effect
// and sound sources.
#include "world/world_neighbours.h"

class ActorWorldObjectKinds final : public IWorldObjectKinds {
public:
    bool Step(CGameObject& object) override;
    void Draw(CGameObject& object, const C3dMatrix& view) override;
    void Delete(CGameObject* object) override;
    CGameObject* ObjectOf(CAbleToMakeEffect* actor) override;
    CGameObject* ObjectOf(CItem* item) override;
    CGameObject* ObjectOf(CSkill* skill) override;
    CGameObject* ObjectOf(CPlayer* player) override;
    CAbleToMakeEffect* ActorOf(CPlayer* player) override;
    int32_t IdOf(const CAbleToMakeEffect& actor) override;
    int32_t IdOf(const CItem& item) override;
    int32_t IdOf(const CSkill& skill) override;
    C3dVector PositionOf(const CPlayer& player) override;
    CPlayer* NewPlayer() override;
    CGameObject* NewEffectSource(const C3dWorldEffect& record) override;
    CGameObject* NewSoundSource(const C3dWorldSound& record) override;
};
