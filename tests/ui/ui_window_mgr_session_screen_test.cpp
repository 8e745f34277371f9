// A player's turn at the interface on a real screen, from one mode's frames:
// a modal box over a window keeps clicks from everything else and goes with
// Enter and the next mouse pass; then clicks raise the pressed window and
// Tab walks the focus between two edit fields.
#include <string>
#include <vector>

#include "fake_window_mgr_input.h"
#include "fake_window_services.h"
#include "fixed_width_fonts.h"
#include "frame_pictures.h"
#include "probe_window.h"
#include "manager_screen_test.h"
#include "screen_test_windows.h"
#include "render/gl_fixture.h"
#include "scripted_mode.h"
#include "screen_colours.h"
#include "text/language.h"
#include "text/language_globals.h"
#include "ui/controls/ui_edit_ctrl.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/skin/skin_mgr.h"

namespace {

constexpr uint32_t kTitleArgb = 0xFFFF0000;  // the title bar pieces: red

class SessionScreenTest : public ManagerScreenTest {
protected:
    void SetUp() override {
        ManagerScreenTest::SetUp();
        shell::Install<ISkinResources>(&chips);
        for (const char* piece : {"titlebar_left.bmp", "titlebar_mid.bmp", "titlebar_right.bmp"})
            AddPicture(services, kBasicFolder + piece, 8, 17, kTitleArgb);
    }
    void TearDown() override {
        mgr.DestroyAllWindows();
        shell::Install<ISkinResources>(nullptr);
        ManagerScreenTest::TearDown();
    }

    BodyChips chips;
    FixedWidthFonts fonts;
};

TEST_F(SessionScreenTest, ModalBoxThenClicksAndTab) {
    Add(1, 4, 60, 40, 40, kBlue);
    Add(2, 24, 80, 40, 40, kGreen);  // over the blue one at (34, 90)
    FrameProbe* panel = Add(3, 70, 64, 56, 50, kGrey);
    UIEditCtrl* fields[2];
    for (int i = 0; i < 2; ++i) {
        fields[i] = new UIEditCtrl;
        fields[i]->Create(44, 14);
        fields[i]->Move(6, 6 + 22 * i);
        panel->AddChild(fields[i]);
    }

    // The box, run from the mode's frames: drawn over the windows, clicks
    // elsewhere reach nothing, Enter answers it.
    std::vector<uint32_t> withBox;
    ScriptedMode mode([&](int frame) {
        if (frame == 1) {
            mgr.m_modalWnd->Move(40, 2);
            withBox = Frame();
            log.calls.clear();
            Click(50, 110);  // on the green window
            Click(100, 80);  // on the panel
        } else {
            mgr.HandleKeyInput(13, 1, true);
        }
    });
    // 74 high: the box's text area (its height less 55) holds one line.
    EXPECT_EQ(mgr.ErrorMsg("Hello", 0, 0, 0, 0, "Note", 80, 74), UIWindowMgr::kAnswerOk);
    EXPECT_EQ(mode.m_frames, 2);
    EXPECT_TRUE(Presses().empty());
    EXPECT_TRUE(Near(At(withBox, 60, 8), 255, 0, 0)) << std::hex << At(withBox, 60, 8);    // title bar
    EXPECT_TRUE(Near(At(withBox, 80, 40), 255, 255, 0)) << std::hex << At(withBox, 80, 40);  // body
    EXPECT_TRUE(Near(At(withBox, 34, 90), 0, 255, 0)) << std::hex << At(withBox, 34, 90);   // the windows below
    bool textDrawn = false;
    for (const TextRun& run : fonts.runs) textDrawn = textDrawn || run.text == u"Hello";
    EXPECT_TRUE(textDrawn);

    // Still there until the next mouse pass purges it.
    EXPECT_TRUE(Near(At(Frame(), 80, 40), 255, 255, 0));
    input.Frame(0, 0);
    mgr.HandleMouseInput();
    auto px = Frame();
    EXPECT_FALSE(Near(At(px, 80, 40), 255, 255, 0)) << std::hex << At(px, 80, 40);
    EXPECT_FALSE(Near(At(px, 60, 8), 255, 0, 0)) << std::hex << At(px, 60, 8);

    // A click on the blue window's free corner raises it over the green one.
    Click(8, 64);
    EXPECT_EQ(Presses(), std::vector<std::string>{"1:LDown"});
    px = Frame();
    EXPECT_TRUE(Near(At(px, 34, 90), 0, 0, 255)) << std::hex << At(px, 34, 90);
    Click(60, 116);
    px = Frame();
    EXPECT_TRUE(Near(At(px, 34, 90), 0, 255, 0)) << std::hex << At(px, 34, 90);

    // The box gave the focus back to the first field; Tab walks the focus
    // between the two edit fields and wraps.
    EXPECT_EQ(mgr.GetFocusWindow(), fields[0]);
    for (UIWindow* expected : {fields[1], fields[0], fields[1]}) {
        mgr.HandleKeyInput(9, 1, true);
        EXPECT_EQ(mgr.GetFocusWindow(), expected);
    }
}

} // namespace
