// Windows opened by id and drawn by the manager on a real screen: draw-list
// order, raising, fading, the translucent box behind a window, and a closed
// window that goes only at the purge.
#include <cstdlib>
#include <vector>

#include "render/gl_fixture.h"
#include "ui/manager/ui_window_mgr.h"
#include "fake_window_services.h"
#include "probe_window.h"
#include "screen_colours.h"
#include "ui/manager/window_id.h"

namespace {

class UIWindowMgrScreenTest : public GlDeviceTest {
protected:
    void SetUp() override {
        GlDeviceTest::SetUp();
        shell::Install<IWindowServices>(&services);
        mgr.SetScreenSize(kWidth, kHeight);
    }
    void TearDown() override {
        mgr.DestroyAllWindows();
        shell::Install<IWindowServices>(nullptr);
        GlDeviceTest::TearDown();
    }
    ProbeWindow* Open(int id, int x, int y, uint32_t fill) {
        auto* w = static_cast<ProbeWindow*>(mgr.OpenWindowById(id));
        w->Create(60, 60);
        w->Move(x, y);
        w->m_fill = fill;
        return w;
    }
    std::vector<uint32_t> Frame() {
        m_renderer->Clear(true);
        mgr.DrawAllWindows();
        EXPECT_TRUE(m_renderer->DrawScene());
        return ReadBack();
    }
    FakeWindowServices services;
    ProbeLog log;
    ProbeRegistration probes{log, {16, 17, 19}};
    UIWindowMgr mgr;
};

TEST_F(UIWindowMgrScreenTest, WindowsDrawnInDrawListOrder) {
    ProbeWindow* a = Open(16, 10, 10, kRed);
    ProbeWindow* b = Open(17, 30, 30, kGreen);
    ProbeWindow* c = Open(19, 50, 50, kBlue);
    auto px = Frame();
    EXPECT_TRUE(Near(At(px, 15, 15), 255, 0, 0)) << std::hex << At(px, 15, 15);
    EXPECT_TRUE(Near(At(px, 35, 35), 0, 255, 0)) << std::hex << At(px, 35, 35);
    EXPECT_TRUE(Near(At(px, 55, 55), 0, 0, 255)) << std::hex << At(px, 55, 55);
    EXPECT_TRUE(Near(At(px, 120, 5), 0, 0, 0));

    mgr.BringToTop(a);
    px = Frame();
    EXPECT_TRUE(Near(At(px, 55, 55), 255, 0, 0)) << std::hex << At(px, 55, 55);
    EXPECT_TRUE(Near(At(px, 75, 75), 0, 0, 255));

    // The blue window faded to half over the black screen.
    c->FadeTo(128);
    services.now += 10000;
    px = Frame();
    EXPECT_TRUE(Near(At(px, 100, 100), 0, 0, 128, 16)) << std::hex << At(px, 100, 100);
    // Over green it blends both.
    EXPECT_TRUE(Near(At(px, 75, 75), 0, 127, 128, 16)) << std::hex << At(px, 75, 75);

    // A hidden window is not drawn.
    b->SetShow(false);
    px = Frame();
    EXPECT_TRUE(Near(At(px, 35, 35), 255, 0, 0)) << std::hex << At(px, 35, 35);
}

TEST_F(UIWindowMgrScreenTest, TranslucentBoxBehindItsWindow) {
    Open(16, 10, 10, kRed);
    ProbeWindow* b = Open(17, 30, 30, kGreen);
    b->m_hasTransBox = true;
    b->m_transBox.x = 0;
    b->m_transBox.y = 0;
    b->m_transBox.w = 128;
    b->m_transBox.h = 40;
    b->m_transBox.color = 0xFFFFFF00;  // ARGB yellow
    auto px = Frame();
    EXPECT_TRUE(Near(At(px, 100, 4), 255, 255, 0)) << std::hex << At(px, 100, 4);  // the box alone
    EXPECT_TRUE(Near(At(px, 15, 15), 255, 255, 0)) << std::hex << At(px, 15, 15);  // over the lower window
    EXPECT_TRUE(Near(At(px, 35, 35), 0, 255, 0)) << std::hex << At(px, 35, 35);    // under its own
    EXPECT_TRUE(Near(At(px, 15, 50), 255, 0, 0));                                  // below the box
}

TEST_F(UIWindowMgrScreenTest, ClosedWindowGoesAtThePurge) {
    Open(16, 10, 10, kRed);
    Open(19, 50, 50, kBlue);
    EXPECT_TRUE(mgr.CloseWindowById(window_ids::kRestartWnd));
    auto px = Frame();
    EXPECT_TRUE(Near(At(px, 100, 100), 0, 0, 255));  // still drawn this frame
    mgr.PurgeDeletedWindows();
    px = Frame();
    EXPECT_TRUE(Near(At(px, 100, 100), 0, 0, 0)) << std::hex << At(px, 100, 100);
    EXPECT_TRUE(Near(At(px, 15, 15), 255, 0, 0));
    EXPECT_EQ(log.destroyed, 1);
}

} // namespace
