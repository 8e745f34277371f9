// The kind table against the pending list, and every kind (and a few that
// are none) stepped and drawn for 400 frames.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include "classic_fixture.h"
#include "effects/prim/prim_kinds.h"
#include "shell/pending_routes.h"
#include "pending_list.h"

namespace {

using PendingRow = std::pair<int, std::string>;

// "kind issue title" a line (pending_list.h reads the whole list).
std::set<PendingRow> ReadPendingKinds() { return ReadPendingList().kinds; }

TEST(PrimKinds, PendingListMatchesTheTable)
{
    std::set<PendingRow> pending;
    for (int kind = 0; kind < CEffectPrim::kKindCount; ++kind) {
        const PrimKindRow* row = FindPrimKind(kind);
        ASSERT_NE(row, nullptr);
        if (row->issue) pending.insert({kind, row->issue});
    }
    EXPECT_EQ(pending, ReadPendingKinds());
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
        }
        EXPECT_FALSE(scope.InWorld(prim)) << kind;
        EXPECT_LE(processed, kLifetime + 1) << kind;
    }
    SetPendingLog(nullptr);
}

} // namespace
