#pragma once
// The travelling primitive kinds over the classic-effect fakes: an effect
// that lives on, one primitive of a kind stepped frame by frame, and the
// solid-colour trail sprite.
#include <gtest/gtest.h>

#include "classic_fixture.h"
#include "trail_sprite.h"

class PrimTravelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        effect = scope.Launch(master, 445);
        effect->SetLifetime(CQvnEffect::kEndless);
        sprite = AddTrailSprite(scope.actors);
        ASSERT_NE(sprite, nullptr);
    }
    CEffectPrim* Launch(int kind)
    {
        CEffectPrim* prim = effect->LaunchEffectPrim(kind, 0, 0, 0);
        prim->m_lifetime = 100000;
        return prim;
    }
    // The sprite kinds' look: the solid-colour motions, shown one frame each.
    void GiveSprite(CEffectPrim& prim)
    {
        prim.SetSprName(kTrailSprite);
        prim.SetActName(kTrailAction);
        prim.m_frameDelay = 1;
    }
    // Steps the primitive `frames` times; false once it ended.
    static bool Step(CEffectPrim& prim, int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
            if (!prim.OnProcess()) return false;
        return true;
    }

    ClassicEffectScope scope;
    ProbeMaster master;
    CQvnEffect* effect = nullptr;
    const CSprRes* sprite = nullptr;
};
