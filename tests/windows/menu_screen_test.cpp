// The pop-up menu on a real screen (offscreen GL), drawn through the window
// manager's draw list and driven by its mouse pass: the entry under the
// mouse gets the hover box in the skin's colour, the others show the body.
// Texts draw no pixels here (fixed-width fonts), so they hide nothing.
#include <gtest/gtest.h>

#include "../ui/fake_window_mgr_input.h"
#include "../ui/fixed_width_fonts.h"
#include "render/gl_fixture.h"
#include "shell/neighbour_slot.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/ui_window_registry.h"
#include "ui/skin/skin_mgr.h"
#include "windows/hud/menu_wnd.h"
#include "windows/manager_window_services.h"
#include "windows/window_harness.h"

namespace {

constexpr uint32_t kBody = 0x30A050, kFrame = 0x203040, kHover = 0x3366CC, kLine = 0xC04020;  // 0xRRGGBB

// The skin's colour chip: the menu's body, frame, hover box and separator.
struct MenuChips final : ISkinResources {
    void UnloadBitmaps() override {}
    uint32_t ColorChipPixel(int x, int y) override {
        const uint32_t rgb = x == 2 && y == 2 ? kBody : x == 6 && y == 6 ? kFrame : x == 6 && y == 2 ? kHover
                             : x == 14 && y == 6                         ? kLine
                                                                         : 0xFFFFFF;
        return 0xFF000000u | rgb;
    }
};

class MenuScreenTest : public GlDeviceTest {
protected:
    void SetUp() override {
        GlDeviceTest::SetUp();
        shell::Install<IWindowServices>(&services);
        shell::Install<IWindowMgrInputNeighbours>(&input);
        shell::Install<IWindowMgrNeighbours>(&modes);
        shell::Install<ISkinResources>(&chips);
        services.screenWidth = kWidth;
        services.screenHeight = kHeight;
        mgr.SetScreenSize(kWidth, kHeight);
        RegisterMenuWnd();
    }
    void TearDown() override {
        mgr.DestroyAllWindows();
        UnregisterMenuWnd();
        shell::Install<ISkinResources>(nullptr);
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

    FixedWidthFonts fonts{false};
    UIWindowMgr mgr;
    windows_test::ManagerWindowServices services{mgr};
    FakeWindowMgrInput input;
    FakeWindowMgrModes modes;
    MenuChips chips;
};

TEST_F(MenuScreenTest, TheEntryUnderTheMouseShowsTheHoverBox) {
    // Entries A, B, -, C at (10, 20): 7 strings, 49 pixels high, 26 wide.
    UIWindow* menu = mgr.OpenWindowById(UIMenuWnd::kWindowId);
    ASSERT_NE(menu, nullptr);
    for (const char* text : {"A", "B"}) menu->SendMsg(nullptr, UIMenuWnd::kMsgAddEntry, reinterpret_cast<intptr_t>(text));
    menu->SendMsg(nullptr, UIMenuWnd::kMsgAddSeparator);
    menu->SendMsg(nullptr, UIMenuWnd::kMsgAddEntry, reinterpret_cast<intptr_t>("C"));
    menu->SendMsg(nullptr, UIMenuWnd::kMsgFit);
    menu->Move(10, 20);
    ASSERT_EQ(menu->m_h, 49);
    // Entry 2 (C) starts at string 5: its band is rows 36..47 of the menu.
    const int x = 10 + 12, c = 20 + 5 * 7 + 6, b = 20 + 2 * 7 + 6;
    auto px = Frame();
    EXPECT_TRUE(NearRgb(At(px, x, c), kBody)) << std::hex << At(px, x, c);
    EXPECT_TRUE(NearRgb(At(px, x, 20 + 4 * 7 + 2), kLine)) << std::hex << At(px, x, 20 + 30);

    input.Frame(x, c);
    mgr.HandleMouseInput();
    px = Frame();
    EXPECT_TRUE(NearRgb(At(px, x, c), kHover)) << std::hex << At(px, x, c);
    EXPECT_TRUE(NearRgb(At(px, x, b), kBody)) << std::hex << At(px, x, b);
    EXPECT_TRUE(NearRgb(At(px, 10 + 1, c), kBody)) << "the box starts 3 pixels in: " << std::hex << At(px, 11, c);
}

} // namespace
