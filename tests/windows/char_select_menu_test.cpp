// The character selection's context menu in the client: the entries the
// selection window asks for fill the real pop-up menu beside the mouse, the
// login mode keeps their keys in order, and a click on an entry comes back
// to the login mode as its mode message 24 with the entry's index.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../login/login_mode_fixture.h"
#include "app/adapters/login/client_char_windows.h"
#include "files/formats/bitmap_source.h"
#include "shell/mode_mgr.h"
#include "shell/mouse.h"
#include "ui/manager/ui_window_mgr.h"
#include "windows/hud/menu_wnd.h"
#include "windows/window_harness.h"

namespace {

struct NoPictures final : IBitmapSource {
    bool LoadBitmap(const char*, TexBitmap&) override { return false; }
};

class CharSelectMenuTest : public LoginModeTest {
protected:
    CharSelectMenuTest() {
        Start(CLoginMode::kNotice);
        previous = g_modeMgr.m_curMode;
        g_modeMgr.m_curMode = mode.get();
        g_windowMgr.SetScreenSize(640, 480);
        RegisterMenuWnd();
    }
    ~CharSelectMenuTest() override {
        g_windowMgr.DestroyAllWindows();
        UnregisterMenuWnd();
        g_modeMgr.m_curMode = previous;
    }
    UIMenuWnd* Menu() { return dynamic_cast<UIMenuWnd*>(g_windowMgr.FindWindowById(UIMenuWnd::kWindowId)); }

    windows_test::WindowHarness harness;
    NoPictures pictures;
    ClientCharWindows neighbours{pictures};
    CMode* previous = nullptr;
};

TEST_F(CharSelectMenuTest, TheEntriesFillTheMenuAndAFirstEntryStartsAFreshOne) {
    neighbours.AddSelectMenuEntry(46, "Move here", true);
    neighbours.AddSelectMenuEntry(45, "Move character", false);
    neighbours.AddSelectMenuEntry(47, "Rename character", false);
    UIMenuWnd* menu = Menu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->m_entries, (std::vector<std::string>{"Move here", "Move here", "Move character", "Move character",
                                                         "Rename character", "Rename character"}));
    EXPECT_EQ(mode->m_menuKeys, (std::vector<int>{46, 45, 47}));
    EXPECT_EQ(menu->m_h, 6 * 7);
    EXPECT_EQ(menu->m_x, g_mouse.GetXPos() + 1);
    EXPECT_EQ(menu->m_y, g_mouse.GetYPos() + 1);
    EXPECT_TRUE(neighbours.IsSelectMenuOpen());

    // The rename entry: mode message 24 with its index.
    menu->OnLBtnUp(5, 4 * 7 + 3);
    using ModeMsg = FakeWindowServices::ModeMsg;
    EXPECT_EQ(harness.services.modeMessagesWith, (std::vector<ModeMsg>{{24, 2, 0}}));

    // A first entry again: a new menu with that entry alone.
    neighbours.AddSelectMenuEntry(47, "Rename character", true);
    ASSERT_NE(Menu(), nullptr);
    EXPECT_EQ(Menu()->m_entries, (std::vector<std::string>{"Rename character", "Rename character"}));
    EXPECT_EQ(mode->m_menuKeys, (std::vector<int>{47}));
    neighbours.CloseSelectMenu();
    EXPECT_FALSE(neighbours.IsSelectMenuOpen());
}

} // namespace
