// The cool-down overlay on a real screen: a slot icon's shrinking timer at
// half its time darkens the left half and leaves the right one as it was.
// (The status icon's growing clock is checked with the status icon itself,
// among the primitives' pixel tests.)
#include <gtest/gtest.h>

#include "../../render/gl_fixture.h"
#include "shell/neighbour_slot.h"
#include "fake_cooltimer_clock.h"
#include "windows/quest/cooltimer.h"

namespace {

constexpr uint32_t kIcon = 0x2080C0;

class CooltimerPixelTest : public GlDeviceTest {
protected:
    void SetUp() override {
        GlDeviceTest::SetUp();
        ASSERT_TRUE(CCooltimerMgr::CreateInstance());
        mgr = CCooltimerMgr::GetInstance();
        shell::Install<ICooltimerClock>(&clock);
        m_renderer->Clear(true);
    }
    void TearDown() override {
        shell::Install<ICooltimerClock>(nullptr);
        CCooltimerMgr::DestroyInstance();
        GlDeviceTest::TearDown();
    }
    // The icon: an opaque square of its colour, drawn before the overlay.
    void Icon(float x, float y, float size) {
        CRenderQuad* q = m_renderer->AllocRenderQuad();
        q->SetScreenQuad(x, y, size, size, 0xFF000000 | kIcon, 0, 0, 1, 1);
        q->m_texture = nullptr;
        m_renderer->AddRenderPrim(q, kRenderLate | kRenderBlended);
    }
    // 0xAA of `over` on the icon.
    static uint32_t Blend(uint32_t over) {
        uint32_t out = 0;
        for (int shift : {16, 8, 0}) {
            const int a = 0xAA, c = int(over >> shift & 255), d = int(kIcon >> shift & 255);
            out |= uint32_t((c * a + d * (255 - a)) / 255) << shift;
        }
        return out;
    }

    FakeCooltimerClock clock;
    CCooltimerMgr* mgr = nullptr;
};

TEST_F(CooltimerPixelTest, SlotIconAtHalfIsDarkOnTheLeft) {
    clock.now = 105'000;
    CCooltimer timer(4, 4, 4, 10'000, 100'000, 0, 0);
    Icon(44, 44, 24);  // slot (4, 4) of a window at (40, 40)
    mgr->Draw(0, 0, 12, 12, timer, 37, 40, 40);
    mgr->FlushWindowQueue();
    ASSERT_TRUE(m_renderer->DrawScene());
    const auto px = ReadBack();
    for (int y : {47, 56, 65}) {
        EXPECT_TRUE(NearRgb(At(px, 49, y), Blend(0))) << y << " " << std::hex << At(px, 49, y);
        EXPECT_TRUE(NearRgb(At(px, 63, y), kIcon)) << y << " " << std::hex << At(px, 63, y);
    }
}

} // namespace
