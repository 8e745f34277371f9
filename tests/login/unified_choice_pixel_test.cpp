// The unified-server choice window on a real screen: a check box shows its
// unchecked picture, and after a click through the manager's mouse pass its
// checked one; a box without a character stays out of sight.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "char_window_fakes.h"
#include "files/formats/bitmap_res.h"
#include "login/sel_char_userver_wnd.h"
#include "session/session.h"
#include "ui/controls/ui_check_radio.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/skin/ui_path.h"
#include "ui/window/ui_folder.h"
#include "../ui/manager_screen_test.h"

namespace {

constexpr uint32_t kUnchecked = 0xF0F0F0, kChecked = 0x2E8B57, kBackground = 0xDCE4D0;

class UnifiedChoicePixelTest : public ManagerScreenTest {
protected:
    void SetUp() override {
        ManagerScreenTest::SetUp();
        Picture("checkbox_0.bmp", 10, 10, kUnchecked);
        Picture("checkbox_1.bmp", 10, 10, kChecked);
        Picture("login_interface\\selCharForIntergration.bmp", 540, 400, kBackground);
        savedCount = g_session.m_charCount;
        for (int i = 0; i < 3; ++i) n.Add(i, 170001 + uint32_t(i), "Millhand");
        g_session.m_charCount = 4;  // the fourth slot has no record
        wnd = new UISelCharForUServerWnd(n);
        wnd->Create(540, 400);
        // The 128 x 128 screen shows the window's part around box 1.
        wnd->Move(-100, -40);
        mgr.AddWindow(wnd);
    }
    void TearDown() override {
        g_session.m_charCount = savedCount;
        ManagerScreenTest::TearDown();
    }
    // The picture under its name as asked and as resolved, for both the
    // frame pictures and the controls' bitmaps.
    void Picture(const std::string& name, int w, int h, uint32_t rgb) {
        const std::string path = std::string(QV_UI_FOLDER) + name;
        for (const std::string& key : {path, std::string(ResolveUIPath(path.c_str()))}) {
            CBitmapRes& picture = services.pictures[key];
            picture.m_width = w;
            picture.m_height = h;
            picture.m_pixels.assign(size_t(w) * size_t(h), 0xFF000000u | rgb);
            services.bitmaps[key] = &picture;
        }
    }
    static bool Shows(const std::vector<uint32_t>& px, int x, int y, uint32_t rgb) {
        return Near(At(px, x, y), int(rgb >> 16 & 255), int(rgb >> 8 & 255), int(rgb & 255), 10);
    }

    RecordingCharNeighbours n;
    UISelCharForUServerWnd* wnd = nullptr;
    int32_t savedCount = 0;
};

TEST_F(UnifiedChoicePixelTest, ACheckedBoxShowsItsCheckedPicture) {
    // Box 1 of six columns stands at (144, 77) of the window: (44, 37) on screen.
    auto px = Frame();
    EXPECT_TRUE(Shows(px, 48, 41, kUnchecked)) << std::hex << At(px, 48, 41);
    EXPECT_TRUE(Shows(px, 80, 100, kBackground)) << std::hex << At(px, 80, 100);
    Click(48, 41);
    EXPECT_EQ(wnd->m_checked, 1);
    px = Frame();
    EXPECT_TRUE(Shows(px, 48, 41, kChecked)) << std::hex << At(px, 48, 41);
    EXPECT_TRUE(Shows(px, 80, 100, kBackground)) << std::hex << At(px, 80, 100);
    Click(48, 41);
    px = Frame();
    EXPECT_TRUE(Shows(px, 48, 41, kUnchecked)) << std::hex << At(px, 48, 41);
    EXPECT_EQ(wnd->m_checked, 0);
    // The fourth slot has no record: its box stays out of sight.
    EXPECT_EQ(wnd->m_boxes[3]->m_x, -100);
}

} // namespace
