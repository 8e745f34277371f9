// A modal box run from a mode's frame on a real screen: its title bar, body
// and text over a window, answered by Enter, gone after the next purge.
#include <cstdlib>
#include <vector>

#include "fixed_width_fonts.h"
#include "frame_pictures.h"
#include "probe_window.h"
#include "screen_test_windows.h"
#include "render/gl_fixture.h"
#include "scripted_mode.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/window_id.h"
#include "ui/skin/skin_mgr.h"

namespace {

constexpr uint32_t kRed = 0xFFFF0000, kGrey = 0xFF808080;

class MessageBoxScreenTest : public GlDeviceTest {
protected:
    void SetUp() override {
        GlDeviceTest::SetUp();
        shell::Install<IWindowServices>(&services);
        mgr.SetScreenSize(kWidth, kHeight);
        services.screenWidth = kWidth;
        services.screenHeight = kHeight;
        shell::Install<ISkinResources>(&chips);
        for (const char* piece : {"titlebar_left.bmp", "titlebar_mid.bmp", "titlebar_right.bmp"})
            AddPicture(services, kBasicFolder + piece, 8, 17, kRed);
    }
    void TearDown() override {
        mgr.DestroyAllWindows();
        shell::Install<ISkinResources>(nullptr);
        shell::Install<IWindowServices>(nullptr);
        GlDeviceTest::TearDown();
    }
    std::vector<uint32_t> Frame() {
        m_renderer->Clear(true);
        mgr.DrawAllWindows();
        EXPECT_TRUE(m_renderer->DrawScene());
        return ReadBack();
    }

    FakeWindowServices services;
    BodyChips chips;
    FixedWidthFonts fonts;
    ProbeLog log;
    ProbeRegistration probes{log, {16}};
    UIWindowMgr mgr;
};

TEST_F(MessageBoxScreenTest, BoxIsDrawnOverAWindowAndGoesAfterEnter) {
    auto* under = static_cast<ProbeWindow*>(mgr.OpenWindowById(window_ids::kNpcDialogueWnd));
    under->Create(kWidth, kHeight);
    under->Move(0, 0);
    under->m_fill = kGrey;

    std::vector<uint32_t> withBox;
    ScriptedMode mode([&](int frame) {
        UIWindow* box = mgr.m_modalWnd;
        if (frame == 1) {
            box->Move(20, 20);
            withBox = Frame();
        } else {
            box->SendMsg(nullptr, UIWindow::kMsgEnter);  // as the key pass sends Enter
        }
    });
    EXPECT_EQ(mgr.ErrorMsg("Hello", 0, 0, 0, 0, "Note", 100, 80), 147);

    EXPECT_TRUE(Near(At(withBox, 5, 5), 128, 128, 128)) << std::hex << At(withBox, 5, 5);     // the window below
    EXPECT_TRUE(Near(At(withBox, 25, 25), 255, 0, 0)) << std::hex << At(withBox, 25, 25);     // title bar
    EXPECT_TRUE(Near(At(withBox, 100, 90), 255, 255, 0)) << std::hex << At(withBox, 100, 90);  // body
    // The text is drawn, and in a colour that shows on the body's.
    bool textDrawn = false;
    for (const TextRun& run : fonts.runs)
        if (run.text == u"Hello") {
            textDrawn = true;
            EXPECT_EQ(run.color, 0x000000u) << std::hex << run.color;
        }
    EXPECT_TRUE(textDrawn);

    // Still drawn until the purge that starts the next mouse pass.
    EXPECT_TRUE(Near(At(Frame(), 25, 25), 255, 0, 0));
    mgr.PurgeDeletedWindows();
    auto after = Frame();
    EXPECT_TRUE(Near(At(after, 25, 25), 128, 128, 128)) << std::hex << At(after, 25, 25);
    EXPECT_TRUE(Near(At(after, 100, 90), 128, 128, 128)) << std::hex << At(after, 100, 90);
}

} // namespace
