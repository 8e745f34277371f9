// The kind table, and every kind (and a few that are none) stepped and
// drawn for 400 frames.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "classic_fixture.h"
#include "effects/prim/prim_kinds.h"
#include "shell/pending_routes.h"

namespace {

// Every kind 0..171 has its row and none is left to build: each one but
// the illegal 83 has a step or a drawing, or is the lifetime-only kind.
TEST(PrimKinds, EveryKindOfTheTableIsBuilt)
{
    for (int kind = 0; kind < CEffectPrim::kKindCount; ++kind) {
        const PrimKindRow* row = FindPrimKind(kind);
        ASSERT_NE(row, nullptr) << kind;
        if (IsIllegalPrimKind(kind) || kind == prim_kind::kLifetimeOnly) continue;
        EXPECT_TRUE(row->process || row->render) << kind;
    }
    EXPECT_EQ(FindPrimKind(172), nullptr);
    EXPECT_EQ(FindPrimKind(-1), nullptr);
    EXPECT_TRUE(IsIllegalPrimKind(83));
    EXPECT_FALSE(IsIllegalPrimKind(17));
}

bool Finite(const C3dVector& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Under the sanitizers: nothing reads or writes out of bounds, no alpha or
// position turns into no number, a draw stays within its records, and each
// primitive ends by its lifetime + 1 processed frames.
TEST(PrimKinds, EveryKindSteppedAndDrawnFor400Frames)
{
    SetPendingLog([](const std::string&) {});
    ClassicEffectScope scope;
    ProbeMaster master;
    CQvnEffect* effect = scope.Launch(master, 445);
    effect->SetLifetime(CQvnEffect::kEndless);
    std::vector<int> kinds;
    for (int kind = 0; kind < CEffectPrim::kKindCount; ++kind) kinds.push_back(kind);
    kinds.push_back(172);
    kinds.push_back(-1);
    constexpr int kLifetime = 300;
    for (int kind : kinds) {
        CEffectPrim* prim = effect->LaunchEffectPrim(kind, 1, 2, 3);
        prim->m_lifetime = kLifetime;
        int processed = 0;
        for (int frame = 0; frame < 400 && scope.InWorld(prim); ++frame) {
            scope.game.ticks = frame % 7 == 3 ? 0 : 1;
            scope.renderer.queued.clear();
            scope.actors.StepWorld();
            processed += scope.game.ticks;
            if (!scope.InWorld(prim)) break;
            prim->Render(scope.view);
            ASSERT_LE(scope.renderer.queued.size(), size_t(CEffectPrim::kQuadRecordLimit)) << kind;
            ASSERT_TRUE(std::isfinite(prim->m_alpha)) << kind;
            ASSERT_TRUE(Finite(prim->m_pos)) << kind;
            for (const auto& queued : scope.renderer.queued)
                for (const D3DTLVERTEX& v : queued.copy.vertices)
                    ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) && std::isfinite(v.tu) &&
                                std::isfinite(v.tv))
                        << "kind " << kind << " frame " << frame;
        }
        EXPECT_FALSE(scope.InWorld(prim)) << kind;
        EXPECT_LE(processed, kLifetime + 1) << kind;
    }
    SetPendingLog(nullptr);
}

} // namespace
