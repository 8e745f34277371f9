// The cool-down overlay over the recording GPU: how far a timer has swept
// (sector, drawn vertices, the moving vertex, its colour) and where it is
// queued; every millisecond of a sweep stays finite and inside its square;
// each timer is one untextured, blended fan drawn after its window.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../../render/recording_fixture.h"
#include "app/adapters/windows/client_window_hooks.h"
#include "shell/neighbour_slot.h"
#include "fake_cooltimer_clock.h"
#include "windows/quest/cooltimer.h"

namespace {

constexpr uint32_t kWhite = CCooltimer::kGrowingColour, kDark = CCooltimer::kShrinkingColour,
                   kOrange = CCooltimer::kLastMinuteColour;
constexpr uint32_t kStart = 100'000;

class CooltimerTest : public RecordingTest {
protected:
    void SetUp() override {
        RecordingTest::SetUp();
        ASSERT_TRUE(CCooltimerMgr::CreateInstance());
        mgr = CCooltimerMgr::GetInstance();
        shell::Install<ICooltimerClock>(&clock);
    }
    void TearDown() override {
        shell::Install<ICooltimerClock>(nullptr);
        CCooltimerMgr::DestroyInstance();
        r->ClearRenderList();
    }
    // How a status icon draws it (a 32 x 32 square) or a shortcut slot (24 x
    // 24 in a window at (200, 100) whose visible slot rows end at 37).
    void DrawAsItsOwner(CCooltimer& timer) {
        if (timer.m_kind == 1)
            mgr->DrawTimer(timer);
        else
            mgr->Draw(0, 0, 12, 12, timer, 37, 200, 100);
    }

    FakeCooltimerClock clock;
    CCooltimerMgr* mgr = nullptr;
};

TEST_F(CooltimerTest, HowFarATimerHasSweptAndWhereItIsQueued) {
    struct Case {
        const char* name;
        int kind;
        uint32_t length, elapsed;
        int slotX, slotY;
        int sector, vertexCount;
        int moving;       // the vertex that ends the fan, -1: none checked
        float x, y;       // where it lies
        uint32_t colour;  // after the drawing
        size_t queued;
    };
    // Status squares are 32 x 32 (L -16, R 16, T -16, B 16), slot squares
    // 24 x 24 (L -12, R 12, T -12, B 12); both centred on (0, 0).
    const Case cases[] = {
        {"kind 1 of 10 min at 8:59.999: nine tenths, white", 1, 600'000, 539'999, 50, 50, 7, 24, 23, -13.47f, -16,
         kWhite, 1},
        {"kind 1 of 10 min at 9 min: the last minute restarts in orange", 1, 600'000, 540'000, 50, 50, 0, 3, 2, 0,
         -16, kOrange, 1},
        {"kind 1 of 10 min at 9:30: half the last minute", 1, 600'000, 570'000, 50, 50, 4, 15, 14, 0, 16, kOrange,
         1},
        {"kind 1 of 50 s: orange at once, from a sixth", 1, 50'000, 0, 50, 50, 1, 6, 5, 16, -11.71f, kOrange, 1},
        {"kind 1 at 0: one degenerate triangle", 1, 600'000, 0, 50, 50, 0, 3, 2, 0, -16, kWhite, 1},
        {"kind 0 at half: the left half dark", 0, 10'000, 5'000, 50, 20, 4, 12, 11, 0, 12, kDark, 1},
        {"kind 0 at 0: the whole square dark", 0, 10'000, 0, 50, 20, 0, 24, 23, 0, -12, kDark, 1},
        {"kind 0 at its end: rests on the last sector's base", 0, 10'000, 10'000, 50, 20, 7, 3, 2, -12, -12, kDark,
         1},
        {"kind 0 on the visible limit: not queued", 0, 10'000, 5'000, 50, 37, 4, 12, -1, 0, 0, kDark, 0},
        {"kind 0 above the visible limit: queued", 0, 10'000, 5'000, 50, 36, 4, 12, -1, 0, 0, kDark, 1},
        {"slot x 0: nothing", 0, 10'000, 5'000, 0, 20, 0, 24, -1, 0, 0, kDark, 0},
        {"slot y 0 of a status: nothing", 1, 600'000, 5'000, 50, 0, 0, 24, -1, 0, 0, kWhite, 0},
        {"length 0: never moved or queued", 1, 0, 0, 50, 50, 0, 24, -1, 0, 0, kWhite, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clock.now = kStart + c.elapsed;
        CCooltimer timer(3, c.slotX, c.slotY, c.length, kStart, 0, c.kind);
        DrawAsItsOwner(timer);
        EXPECT_EQ(timer.m_sector, c.sector);
        EXPECT_EQ(timer.m_vertexCount, c.vertexCount);
        EXPECT_EQ(timer.m_colour, c.colour);
        EXPECT_EQ(mgr->WindowQueueSize() + mgr->EffectQueueSize(), c.queued);
        if (c.moving >= 0) {
            EXPECT_NEAR(timer.m_vertices[c.moving].x, c.x, 0.05f);
            EXPECT_NEAR(timer.m_vertices[c.moving].y, c.y, 0.05f);
        }
        mgr->FlushWindowQueue();
        mgr->ClearEffectQueue();
    }
}

// 90 % of a turn is 324 degrees: 9 degrees into sector 7, whose vertex
// travels right from L by 16 x tan(9 degrees).
TEST_F(CooltimerTest, NineTenthsOfAGrowingSquareLeaveTheTopLeftEighthPartlyOpen) {
    clock.now = kStart + 540'000;
    CCooltimer timer(0, 50, 50, 600'000, kStart + 1, 0, 1);
    mgr->DrawTimer(timer);
    EXPECT_NEAR(timer.m_vertices[23].x, -16 + 16 * std::tan(9 * 3.14159265 / 180), 0.01);
}

// A timer first drawn well into its time is whole up to the sector it is
// in: the corners before it are covered, the sector's own vertex ends the
// fan (also after a jump of several sectors in one frame).
TEST_F(CooltimerTest, AJumpOfSeveralSectorsDrawsTheCornersItPassed) {
    clock.now = kStart + 300'000;
    CCooltimer timer(0, 50, 50, 600'000, kStart, 0, 1);
    mgr->DrawTimer(timer);
    ASSERT_EQ(timer.m_sector, 4);
    const D3DTLVERTEX* v = timer.m_vertices;
    EXPECT_EQ(std::pair(v[2].x, v[2].y), std::pair(16.0f, -16.0f));
    EXPECT_EQ(std::pair(v[5].x, v[5].y), std::pair(16.0f, 0.0f));
    EXPECT_EQ(std::pair(v[8].x, v[8].y), std::pair(16.0f, 16.0f));
    EXPECT_NEAR(v[14].x, 0, 0.01f);
    EXPECT_EQ(v[14].y, 16.0f);
}

// The clock decides: a paused play clock holds the sweep, a fast one jumps.
TEST_F(CooltimerTest, TheSweepFollowsTheClockPausedOrFast) {
    CCooltimer timer(1, 50, 20, 8'000, kStart, 0, 0);
    struct Frame {
        uint32_t clock;
        int sector;
    };
    float heldX = 0;
    for (const Frame f : {Frame{kStart + 500, 0}, Frame{kStart + 500, 0}, Frame{kStart + 7'500, 7}}) {
        clock.now = f.clock;
        DrawAsItsOwner(timer);
        mgr->FlushWindowQueue();
        EXPECT_EQ(timer.m_sector, f.sector);
        if (f.sector == 0) {
            if (heldX != 0) EXPECT_EQ(timer.m_vertices[23].x, heldX);  // paused: not a hair further
            heldX = timer.m_vertices[23].x;
        }
    }
    EXPECT_GT(heldX, 0);
}

// Every millisecond from the start to one past the end, for both kinds
// (the growing one through its white part and its orange last minute).
TEST_F(CooltimerTest, EveryMillisecondOfASweepStaysFiniteAndInsideItsSquare) {
    struct Case {
        int kind;
        uint32_t length;
        float half;
    };
    for (const Case c : {Case{0, 9'000, 12}, Case{1, 75'000, 16}}) {
        SCOPED_TRACE(c.kind);
        CCooltimer timer(2, 50, 20, c.length, kStart, 0, c.kind);
        int outside = 0;
        for (uint32_t ms = 0; ms <= c.length + 1; ++ms) {
            clock.now = kStart + ms;
            DrawAsItsOwner(timer);
            mgr->FlushWindowQueue();
            mgr->ClearEffectQueue();
            if (ms % 256 == 0) r->ClearRenderList();
            ASSERT_EQ(timer.m_vertexCount % 3, 0);
            ASSERT_LE(timer.m_vertexCount, 24);
            for (int i = 0; i < timer.m_vertexCount; ++i) {
                const D3DTLVERTEX& v = timer.m_vertices[i];
                ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y)) << ms << " vertex " << i;
                if (std::abs(v.x) > c.half + 0.001f || std::abs(v.y) > c.half + 0.001f) ++outside;
            }
        }
        EXPECT_EQ(outside, 0);
    }
}

TEST_F(CooltimerTest, StatusTimersAreSetPerIdAndReplaced) {
    mgr->SetTimer(46, 600'000, kStart, 1'000);
    mgr->SetTimer(46, 30'000, kStart + 5, 0);
    const CCooltimer* timer = mgr->FindTimer(46);
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->m_length, 30'000u);
    EXPECT_EQ(timer->m_start, kStart + 5);
    EXPECT_EQ(timer->m_kind, 1);
    EXPECT_EQ(timer->m_colour, kWhite);
    EXPECT_EQ(mgr->FindTimer(47), nullptr);
    EXPECT_FALSE(CCooltimerMgr::CreateInstance());  // one manager
}

// Window A's own picture, A's two timers flushed by the window manager's
// per-window hook, then window B's picture: the fans lie between them.
TEST_F(CooltimerTest, OneUntexturedBlendedFanPerTimerAfterItsWindow) {
    ClientWindowHooks hooks;
    IWindowMgrWindowHooks& windowHooks = hooks;
    auto picture = [&](float x) {
        CRenderQuad* q = r->AllocRenderQuad();
        q->SetScreenQuad(x, 10, 8, 8, 0xFF336699, 0, 0, 1, 1);
        q->m_texture = nullptr;
        r->AddRenderPrim(q, kRenderLate | kRenderBlended);
    };
    clock.now = kStart + 2'000;
    CCooltimer first(0, 10, 4, 8'000, kStart, 0, 0), second(1, 40, 4, 8'000, kStart, 4'000, 0);
    CCooltimer status(0, 0, 0, 600'000, kStart, 0, 1);
    picture(0);
    mgr->Draw(0, 0, 12, 12, first, 37, 100, 100);
    mgr->Draw(0, 0, 12, 12, second, 37, 100, 100);
    windowHooks.FlushCooltimeOverlay();
    picture(100);
    mgr->SetTimerPos(status, 150, 150);
    mgr->DrawTimer(status);
    mgr->FlushEffectQueue();
    EXPECT_EQ(mgr->WindowQueueSize() + mgr->EffectQueueSize(), 0u);
    ASSERT_TRUE(r->DrawScene());

    const auto draws = gpu->Draws();
    ASSERT_EQ(draws.size(), 5u);
    EXPECT_EQ(draws[0]->vertices.size(), 4u);  // window A
    EXPECT_EQ(draws[3]->vertices.size(), 4u);  // window B
    const size_t expectedCounts[] = {18, 6, 3};  // a quarter gone, three quarters gone, a status just begun
    const size_t fans[] = {1, 2, 4};
    for (size_t i = 0; i < 3; ++i) {
        const platform::RecordingGpu::Call& fan = *draws[fans[i]];
        SCOPED_TRACE(i);
        EXPECT_EQ(fan.type, platform::PrimitiveType::TriangleList);
        EXPECT_EQ(fan.vertices.size(), expectedCounts[i]);
        EXPECT_EQ(fan.state.texture[0], 0u);
        EXPECT_TRUE(fan.state.blend);
        EXPECT_EQ(fan.state.srcBlend, platform::BlendFactor::SrcAlpha);
        EXPECT_EQ(fan.state.destBlend, platform::BlendFactor::InvSrcAlpha);
        EXPECT_FALSE(fan.state.depthTest);
    }
    // The first slot's square: (100 + 10, 100 + 4) to 24 further.
    for (const platform::ScreenVertex& v : draws[1]->vertices) {
        EXPECT_GE(v.x, 110 - 0.01f);
        EXPECT_LE(v.x, 134 + 0.01f);
        EXPECT_GE(v.y, 104 - 0.01f);
        EXPECT_LE(v.y, 128 + 0.01f);
        EXPECT_EQ(v.diffuse, kDark);
    }
}

} // namespace
