#pragma once
// One primitive of a kind under test, launched by a classic effect that
// lives endlessly, over the recording renderer and the fixed view; the
// status icons' clock and statuses are fakes whose time, records and
// cool-down timers the test sets, and which record the clocks drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "classic_fixture.h"
#include "effects/prim/status_icon_neighbours.h"

class FakeStatusClock final : public IStatusClock {
public:
    bool IsReplayPlaying() override { return replay; }
    uint32_t NowMs() override { return now; }
    int32_t ReplayPlayTimeMs() override { return playTime; }
    bool replay = false;
    uint32_t now = 0;
    int32_t playTime = 0;
};

class FakeStatusIconGame final : public IStatusIconGame {
public:
    struct Clock {
        int id, x, y;
    };
    std::vector<ActiveStatus> ActiveStatuses() override { return statuses; }
    std::string StatusIconName(int statusId, int group) override
    {
        auto found = icons.find({statusId, group});
        return found == icons.end() ? std::string() : found->second;
    }
    bool HasCooltimer(int statusId) override { return timers.count(statusId) != 0; }
    void DrawCooltimer(int statusId, int x, int y) override { collected.push_back({statusId, x, y}); }
    void FlushCooltimers(bool discard) override
    {
        if (!discard) queued.insert(queued.end(), collected.begin(), collected.end());
        collected.clear();
    }
    bool AreCooltimersHidden() override { return hidden; }

    std::vector<ActiveStatus> statuses;
    std::set<int> timers;
    std::map<std::pair<int, int>, std::string> icons;  // (status, group) -> file
    bool hidden = false;
    std::vector<Clock> collected, queued;
};

// Screen (or, through the identity view, world x and y) bounds of what a
// draw queued.
struct DrawBounds {
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    bool Contains(float x, float y) const { return x >= minX && x <= maxX && y >= minY && y <= maxY; }
};

class PrimKindTest : public ::testing::Test {
protected:
    PrimKindTest()
    {
        shell::Install<IStatusClock>(&clock);
        shell::Install<IStatusIconGame>(&statusGame);
        effect = scope.Launch(master, 445);
        effect->SetLifetime(CQvnEffect::kEndless);
    }
    ~PrimKindTest() override
    {
        shell::Install<IStatusIconGame>(nullptr);
        shell::Install<IStatusClock>(nullptr);
    }

    CEffectPrim* Launch(int kind, const char* texture = "effect\\ring_blue.tga")
    {
        CEffectPrim* prim = effect->LaunchEffectPrim(kind, 0, 0, 0);
        prim->m_texList = {scope.game.GetTexture(texture)};
        return prim;
    }
    // `frames` processed frames; false once the primitive ended.
    static bool Step(CEffectPrim* prim, int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
            if (!prim->OnProcess()) return false;
        return true;
    }
    // Draws once; what this draw queued.
    const std::vector<RecordingPrimRenderer::Queued>& Draw(CEffectPrim* prim)
    {
        scope.renderer.queued.clear();
        prim->Render(scope.view);
        return scope.renderer.queued;
    }
    static DrawBounds BoundsOf(const std::vector<RecordingPrimRenderer::Queued>& queued)
    {
        DrawBounds b;
        for (const auto& q : queued)
            for (const D3DTLVERTEX& v : q.copy.vertices) {
                b.minX = std::min(b.minX, v.x), b.maxX = std::max(b.maxX, v.x);
                b.minY = std::min(b.minY, v.y), b.maxY = std::max(b.maxY, v.y);
            }
        return b;
    }

    ClassicEffectScope scope;
    ProbeMaster master;
    FakeStatusClock clock;
    FakeStatusIconGame statusGame;
    CQvnEffect* effect = nullptr;
};

// The alpha and the colour of a drawn quad's first vertex.
inline uint32_t AlphaOf(const RecordingPrimRenderer::Queued& q) { return q.copy.vertices[0].diffuse >> 24; }
inline uint32_t RgbOf(const RecordingPrimRenderer::Queued& q) { return q.copy.vertices[0].diffuse & 0xFFFFFF; }

// One layer of a closed ring of 21 walls of `height`, upright by default.
inline void RingLayer(PrimLayer& layer, int arc, float height, int tilt = 90)
{
    layer.m_active = 1;
    layer.m_alpha = 100;
    layer.m_arcSpan = int16_t(arc);
    layer.m_radius = 10;
    layer.m_tilt = int16_t(tilt);
    for (float& wall : layer.m_param) wall = height;
}

// Layer k switched on with an alpha and a radius.
inline PrimLayer& On(CEffectPrim* prim, int k, int16_t alpha = 100, float radius = 10)
{
    PrimLayer& layer = prim->m_layer[k];
    layer.m_active = 1;
    layer.m_alpha = alpha;
    layer.m_radius = radius;
    return layer;
}

// Corner P0..P3 of the n-th quad: its first triangle is P0, P1, P2, its
// second P3, P2, P0.
inline C3dVector Corner(const std::vector<RecordingPrimRenderer::Queued>& queued, size_t n, int p)
{
    const D3DTLVERTEX& v = p < 3 ? queued[2 * n].copy.vertices[p] : queued[2 * n + 1].copy.vertices[0];
    return {v.x, v.y, v.z};
}

inline void ExpectNear(const C3dVector& got, const C3dVector& want, const std::string& what)
{
    EXPECT_NEAR(got.x, want.x, 1e-3) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3) << what;
    EXPECT_NEAR(got.z, want.z, 1e-3) << what;
}

// A draw of a long run: within the triangle records, every corner a number.
inline ::testing::AssertionResult DrawnWithinRecords(const std::vector<RecordingPrimRenderer::Queued>& queued)
{
    if (queued.size() > size_t(CEffectPrim::kQuadRecordLimit))
        return ::testing::AssertionFailure() << queued.size() << " records";
    for (const auto& q : queued)
        for (const D3DTLVERTEX& v : q.copy.vertices)
            if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
                return ::testing::AssertionFailure() << "a corner that is no number";
    return ::testing::AssertionSuccess();
}
