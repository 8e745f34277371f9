// The inventory on the real device (offscreen GL): an item's icon inside
// its cell, the new-item mark at its cell's corner, an empty cell
// elsewhere, and the minimised form that shows the title bar alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../render/gl_fixture.h"
#include "data/items/item_info.h"
#include "../data/data_test_env.h"
#include "files/file_error.h"
#include "session/session.h"
#include "ui/fixed_width_fonts.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/window/snap_mgr.h"
#include "windows/items/item_wnd.h"
#include "windows/window_harness.h"
#include "support/scoped_session.h"

namespace {

using Gl = GlDevice;
using windows_test::WindowHarness;

constexpr uint32_t kTart = 0xC8643C;

struct Unused final : IItemWndNeighbours {
    bool ReadDrag(const DRAG_INFO*, InventoryDrag*) override { return false; }
    void StartItemDrag(const ITEM_INFO&, int) override {}
    bool RefuseDrag() override { return false; }
    bool TakeItemMoveReady() override { return false; }
    bool IsAltHeld() override { return false; }
    int Ask(const char*) override { return 0; }
    void SendPacket(const uint8_t*, int) override {}
};

void Quiet(const std::string&) {}

class ItemWndScreenTest : public ::testing::Test {
    support::ScopedSession m_sessionKept;  // first member: the session is put back after the rest goes
protected:
    static void SetUpTestSuite() { Gl::Open(); }
    static void TearDownTestSuite() { Gl::Close(); }

    void SetUp() override {
        ASSERT_NE(Gl::Renderer(), nullptr) << Gl::Error();
        previousFileErrors = SetFileErrorHandler(&Quiet);
        g_windowMgr.SetScreenSize(Gl::kWidth, Gl::kHeight);
        g_windowMgr.m_layout.item.SetDefault(0, 0);
        RegisterItemWnd();
        // The tart's icon: one 24 x 24 block in its colour.
        CBitmapRes& icon = harness.services.pictures["item 7001"];
        icon.m_width = icon.m_height = 24;
        icon.m_pixels.assign(24 * 24, 0xFF000000u | kTart);
        ITEM_INFO tart;
        tart.m_itemIndex = 2, tart.m_num = 1, tart.m_isIdentified = 1, tart.m_flagB = 1;
        tart.SetItemId(7001);
        g_session.m_inventoryList = {tart};
    }
    void TearDown() override {
        g_windowMgr.DestroyAllWindows();
        g_snapMgr.Clear();
        UnregisterItemWnd();
        g_session.m_inventoryList.clear();
        SetFileErrorHandler(previousFileErrors);
        Gl::Renderer()->ClearRenderList();
        Gl::Renderer()->FlushRenderList();
    }
    UIItemWnd& Open() {
        auto* window = dynamic_cast<UIItemWnd*>(g_windowMgr.OpenWindowById(UIItemWnd::kWindowId));
        EXPECT_NE(window, nullptr);
        window->Move(0, 0);
        return *window;
    }
    std::vector<uint32_t> Frame() {
        Gl::Renderer()->Clear(true);
        g_windowMgr.DrawAllWindows();
        EXPECT_TRUE(Gl::Renderer()->DrawScene());
        return Gl::ReadBack();
    }

    WindowHarness harness;
    windows_test::BuiltInMessages messages;
    FixedWidthFonts fonts;
    Unused unused;
    shell::ScopedInstall<IItemWndNeighbours> install{&unused};
    datatest::FakeText text;  // item names read the service type
    FileErrorHandler previousFileErrors = nullptr;
};

TEST_F(ItemWndScreenTest, IconInItsCellMarkAtTheCornerEmptyCellElsewhere) {
    Open();
    const std::vector<uint32_t> px = Frame();
    // The first cell's icon at (44, 21), 24 pixels square.
    EXPECT_TRUE(NearRgb(Gl::At(px, 56, 40), kTart)) << std::hex << Gl::At(px, 56, 40);
    // The new-item mark over the cell's corner (40, 17).
    const uint32_t mark = WindowHarness::ColourOf("basic_interface\\new_item.bmp");
    EXPECT_TRUE(NearRgb(Gl::At(px, 41, 18), mark)) << std::hex << Gl::At(px, 41, 18);
    // The second cell holds nothing: the cell picture alone.
    const uint32_t cell = WindowHarness::ColourOf("basic_interface\\itemwin_mid.bmp");
    EXPECT_TRUE(NearRgb(Gl::At(px, 72 + 16, 17 + 16), cell)) << std::hex << Gl::At(px, 88, 33);
    EXPECT_FALSE(NearRgb(Gl::At(px, 72 + 16, 17 + 16), kTart));
}

TEST_F(ItemWndScreenTest, TheMinimisedFormShowsTheTitleBarAlone) {
    UIItemWnd& window = Open();
    window.SendMsg(nullptr, UIWindow::kMsgCommand, UIItemWnd::kCmdMinimize);
    ASSERT_EQ(window.m_h, 17);
    const std::vector<uint32_t> px = Frame();
    EXPECT_NE(Gl::At(px, 140, 8), 0u);
    for (int y : {20, 40, 100}) EXPECT_EQ(Gl::At(px, 56, y), 0u) << y;
}

} // namespace
