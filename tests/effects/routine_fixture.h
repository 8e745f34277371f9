#pragma once
// The routines of the classic effects over fake neighbours: a probe master
// at a set place and facing, the recording game mode (its waves), a seeded
// random sequence, and the primitives each processed frame launched (they
// are not stepped, so they keep the values the routine gave them).
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "classic_fixture.h"
#include "effects/classic/reduced_effects.h"
#include "platform/core/project_rand.h"

class RoutineTest : public ::testing::Test {
protected:
    RoutineTest()
    {
        qv::SeedRand(4242);
        g_reducedEffects = 0;
        master.m_position[0] = 30;
        master.m_position[2] = 20;
        master.m_rotation = 40;
    }
    ~RoutineTest() override { g_reducedEffects = 0; }

    CQvnEffect* Launch(int id)
    {
        CQvnEffect* effect = scope.Launch(master, id);
        EXPECT_NE(effect, nullptr) << id;
        return effect;
    }
    // One processed frame; the primitives it launched. `goesOn` takes the
    // step's result.
    std::vector<CEffectPrim*> Frame(CQvnEffect* effect, bool* goesOn = nullptr)
    {
        const size_t before = effect->m_prims.size();
        const bool result = effect->OnProcess();
        if (goesOn) *goesOn = result;
        return {std::next(effect->m_prims.begin(), long(before)), effect->m_prims.end()};
    }
    // The frames 0..frames-1 that launched something, with their counts.
    std::vector<std::pair<int, size_t>> LaunchFrames(CQvnEffect* effect, int frames)
    {
        std::vector<std::pair<int, size_t>> out;
        for (int f = 0; f < frames; ++f) {
            const int frame = effect->m_frame;
            const size_t n = Frame(effect).size();
            if (n) out.push_back({frame, n});
        }
        return out;
    }
    std::vector<std::string> Waves() const
    {
        std::vector<std::string> names;
        for (const auto& w : scope.game.waves) names.push_back(w.name);
        return names;
    }
    static std::string Texture(const CEffectPrim* p)
    {
        const CTexture* t = p->TextureAt(0);
        return t ? t->m_name : "";
    }
    static std::vector<int> KindsOf(const std::vector<CEffectPrim*>& prims)
    {
        std::vector<int> kinds;
        for (const CEffectPrim* p : prims) kinds.push_back(p->m_kind);
        return kinds;
    }

    ClassicEffectScope scope;
    ProbeMaster master;
};
