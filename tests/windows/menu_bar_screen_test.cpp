// The main menu bar on a real screen, drawn through the window manager's
// draw list and driven by its mouse pass: the buttons show half transparent
// until the mouse moves onto one of them.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "../ui/fake_window_mgr_input.h"
#include "bitmaps/control_pictures.h"
#include "render/gl_fixture.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/window/ui_folder.h"
#include "windows/menu_bar_fixture.h"

namespace {

using windows_test::RecordingMenuBarNeighbours;

// The controls reach the manager under test, as in the client; pictures
// are the writers', at their sizes.
struct ManagerServices : FakeWindowServices {
    explicit ManagerServices(UIWindowMgr& manager) : mgr(manager) {}
    void SetCaptureWindow(UIWindow* w) override { mgr.SetCaptureWindow(w); }
    UIWindow* GetCaptureWindow() override { return mgr.GetCaptureWindow(); }
    void ReleaseCaptureWindow() override { mgr.ReleaseCaptureWindow(); }
    void QueueWindowDelete(UIWindow* w) override { mgr.QueueWindowDelete(w); }
    UIWindowMgr& mgr;
};

// The draw pass hands window 182 to the bar, as the client's hooks do.
struct BarHooks final : IWindowMgrWindowHooks {
    void DrawBasicButtons(UIWindow* window) override { static_cast<UIButtonsOfBasicWnd*>(window)->DrawButtonsToScreen(); }
    void DrawNavigationPicture(UIWindow*) override {}
    void DrawWorldMapLayer(UIWindow*) override {}
    void FlushCooltimeOverlay() override {}
    void DropItemDrag(UIWindow*) override {}
    void ResetMemorialDungeon() override {}
    void ToggleBasicInfoDisplay(UIWindow*) override {}
};

class MenuBarScreenTest : public GlDeviceTest {
protected:
    void SetUp() override {
        GlDeviceTest::SetUp();
        shell::Install<IWindowServices>(&services);
        shell::Install<IWindowMgrInputNeighbours>(&input);
        shell::Install<IWindowMgrNeighbours>(&modes);
        shell::Install<IMenuBarNeighbours>(&neighbours);
        InstallWindowMgrOwners({.windows = &hooks});
        services.screenWidth = kWidth;
        services.screenHeight = kHeight;
        mgr.SetScreenSize(kWidth, kHeight);
        for (const bitmaps::ControlPicture& made : bitmaps::ControlPictures()) {
            CBitmapRes& picture = services.pictures[std::string(QV_UI_FOLDER) + made.name];
            picture.m_width = made.width;
            picture.m_height = made.height;
            picture.m_pixels.assign(static_cast<size_t>(made.width) * made.height, 0xFF000000u | made.colour);
            services.bitmaps[std::string(QV_UI_FOLDER) + made.name] = &picture;
        }
        bar = new UIButtonsOfBasicWnd;
        bar->m_id = UIButtonsOfBasicWnd::kWindowId;
        bar->Create(120, 24);
        bar->Move(4, 20);
        mgr.AddWindow(bar);
    }
    void TearDown() override {
        mgr.DestroyAllWindows();
        InstallWindowMgrOwners({});
        shell::Install<IMenuBarNeighbours>(nullptr);
        shell::Install<IWindowMgrNeighbours>(nullptr);
        shell::Install<IWindowMgrInputNeighbours>(nullptr);
        shell::Install<IWindowServices>(nullptr);
        GlDeviceTest::TearDown();
    }
    std::vector<uint32_t> Frame() {
        m_renderer->Clear(true);
        mgr.DrawAllWindows();
        EXPECT_TRUE(m_renderer->DrawScene());
        return ReadBack();
    }
    static uint32_t At(const std::vector<uint32_t>& px, int x, int y) { return px[static_cast<size_t>(y) * kWidth + x]; }
    // The picture's colour over black at that alpha.
    static bool Shows(uint32_t pixel, const std::string& picture, int alpha) {
        const uint32_t c = windows_test::WindowHarness::ColourOf(picture);
        auto part = [alpha](uint32_t channel) { return static_cast<int>(channel * alpha / 255); };
        return Near(pixel, part(c >> 16 & 255), part(c >> 8 & 255), part(c & 255), 6);
    }

    UIWindowMgr mgr;
    ManagerServices services{mgr};
    FakeWindowMgrInput input;
    FakeWindowMgrModes modes;
    RecordingMenuBarNeighbours neighbours;
    BarHooks hooks;
    UIButtonsOfBasicWnd* bar = nullptr;
};

TEST_F(MenuBarScreenTest, ButtonsShowTranslucentUntilTheMouseIsOnOne) {
    // The status button comes first, at the bar's corner; equip after it.
    const int sx = 4 + 12, sy = 20 + 12, ex = 4 + 24 + 12;
    auto px = Frame();
    EXPECT_TRUE(Shows(At(px, sx, sy), "QO_menu_icon\\status_1.bmp", 0x90)) << std::hex << At(px, sx, sy);
    EXPECT_TRUE(Near(At(px, 4 + 120 - 2, 20 + 24 + 30), 0, 0, 0)) << "the bar's own surface stays off the screen";

    // The mouse onto the status button: every button turns opaque, the
    // status button in its hover picture.
    input.Frame(sx, sy);
    mgr.HandleMouseInput();
    px = Frame();
    EXPECT_TRUE(Shows(At(px, sx, sy), "QO_menu_icon\\status_2.bmp", 255)) << std::hex << At(px, sx, sy);
    EXPECT_TRUE(Shows(At(px, ex, sy), "QO_menu_icon\\equip_1.bmp", 255)) << std::hex << At(px, ex, sy);

    // Off the bar: translucent again.
    input.Frame(100, 110);
    mgr.HandleMouseInput();
    px = Frame();
    EXPECT_TRUE(Shows(At(px, ex, sy), "QO_menu_icon\\equip_1.bmp", 0x90)) << std::hex << At(px, ex, sy);
}

TEST_F(MenuBarScreenTest, HiddenBattleButtonIsNotDrawn) {
    const int bx = 4 + bar->m_battleButton->m_x + 12, by = 20 + bar->m_battleButton->m_y + 12;
    auto px = Frame();
    EXPECT_TRUE(Shows(At(px, bx, by), "QO_menu_icon\\battle_1.bmp", 0x90)) << std::hex << At(px, bx, by);
    neighbours.battleIcon = false;
    bar->SendMsg(nullptr, UIButtonsOfBasicWnd::kMsgArrange);
    px = Frame();
    EXPECT_TRUE(Shows(At(px, bx, by), "QO_menu_icon\\quest_1.bmp", 0x90)) << "quest moves into the gap";
}

} // namespace
