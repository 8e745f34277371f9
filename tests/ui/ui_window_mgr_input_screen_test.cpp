// The mouse pass and the keys on a real screen: a scripted click raises the
// pressed window, a modal window keeps clicks from the others, and Tab moves
// the focus between two edit fields so that typing lands in the second.
#include <cstdlib>
#include <string>
#include <vector>

#include "render/gl_fixture.h"
#include "text/language.h"
#include "text/language_globals.h"
#include "ui/controls/ui_edit_ctrl.h"
#include "ui/manager/ui_window_mgr.h"
#include "fake_window_mgr_input.h"
#include "fake_window_services.h"
#include "probe_window.h"
#include "manager_screen_test.h"
#include "screen_test_windows.h"
#include "screen_colours.h"

namespace {

class InputScreenTest : public ManagerScreenTest {
protected:
    FrameProbe* Add(int name, int x, int y, uint32_t fill) { return ManagerScreenTest::Add(name, x, y, 60, 60, fill); }
};

TEST_F(InputScreenTest, AClickRaisesThePressedWindowAndAModalWindowKeepsClicks) {
    FrameProbe* red = Add(1, 10, 10, kRed);
    Add(2, 40, 40, kGreen);
    auto px = Frame();
    EXPECT_TRUE(Near(At(px, 50, 50), 0, 255, 0)) << std::hex << At(px, 50, 50);
    Click(15, 15);  // on the part of red that shows
    px = Frame();
    EXPECT_TRUE(Near(At(px, 50, 50), 255, 0, 0)) << std::hex << At(px, 50, 50);
    EXPECT_EQ(log.calls.back(), "1:LDown");

    FrameProbe* box = Add(3, 200, 200, kGrey);
    mgr.m_modalWnd = box;
    Presses();
    Click(85, 85);  // green's corner: nothing reaches it, nothing is raised
    EXPECT_TRUE(Presses().empty());
    px = Frame();
    EXPECT_TRUE(Near(At(px, 50, 50), 255, 0, 0)) << std::hex << At(px, 50, 50);
    Click(210, 210);
    EXPECT_EQ(Presses(), std::vector<std::string>{"3:LDown"});
    mgr.m_modalWnd = nullptr;
    (void)red;
}

TEST_F(InputScreenTest, TabMovesTheFocusAndTypingFollowsIt) {
    FrameProbe* panel = Add(1, 0, 0, kGrey);
    panel->Create(140, 60);
    UIEditCtrl* fields[2];
    for (int i = 0; i < 2; ++i) {
        fields[i] = new UIEditCtrl;
        fields[i]->Create(120, 18);
        fields[i]->Move(10, 8 + 26 * i);
        panel->AddChild(fields[i]);
    }
    mgr.HandleKeyInput(9, 1, true);
    EXPECT_EQ(mgr.GetFocusWindow(), fields[0]);
    mgr.HandleKeyInput(9, 1, true);
    ASSERT_EQ(mgr.GetFocusWindow(), fields[1]);
    for (char c : std::string("Tarn")) language.OnChar(static_cast<unsigned char>(c));
    panel->InvalidateAll();
    auto px = Frame();
    EXPECT_EQ(fields[1]->GetText(), std::string("Tarn"));
    EXPECT_EQ(fields[0]->GetText(), std::string(""));
    // Dark text pixels in the second field only.
    auto darkIn = [&](int top) {
        for (int y = top; y < top + 18; ++y)
            for (int x = 10; x < 130; ++x)
                if (Near(At(px, x, y), 0, 0, 0, 90)) return true;
        return false;
    };
    EXPECT_FALSE(darkIn(8));
    EXPECT_TRUE(darkIn(34));
    mgr.HandleKeyInput(9, 1, true);  // wraps to the first
    EXPECT_EQ(mgr.GetFocusWindow(), fields[0]);
}

} // namespace
