// The quest window on a real screen (offscreen OpenGL): the in-progress
// tab with the information panel showing a held quest, looked at in its
// title, a hunt line and the portrait box. The window is larger than the
// test screen: it is placed so that the part looked at shows.
#include <optional>

#include "quest_windows_fixture.h"
#include "ui/controls/ui_text_view_ex.h"
#include "ui/manager/window_layout.h"
#include "ui/window_screen_test.h"
#include "windows/quest/quest_info_npc_wnd.h"
#include "windows/quest/quest_info_wnd.h"

namespace {

using namespace quest_test;
using windows_test::WindowHarness;

bool Dark(uint32_t p) { return (p >> 16 & 255) < 110 && (p >> 8 & 255) < 110 && (p & 255) < 110; }

class QuestWindowScreenTest : public WindowScreenTest {
protected:
    void SetUp() override {
        WindowScreenTest::SetUp();
        world.emplace();
    }
    void TearDown() override {
        world.reset();
        WindowScreenTest::TearDown();
    }
    // Dark pixels of the screen box [x0, x1) x [y0, y1), kept on the screen.
    static int DarkIn(const std::vector<uint32_t>& px, int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = std::max(y0, 0); y < std::min(y1, kHeight); ++y)
            for (int x = std::max(x0, 0); x < std::min(x1, kWidth); ++x) n += Dark(At(px, x, y)) ? 1 : 0;
        return n;
    }
    std::optional<QuestWorld> world;
};

TEST_F(QuestWindowScreenTest, TitleHuntLineAndPortraitBoxShow) {
    QUEST_STATE_INFO frogs = Held(kHeldThird, 1, {{"Pond Frog", 3}});
    frogs.m_huntCount[0] = 2;
    world->Hold(frogs);
    QUESTWNDINFO layout;
    UINewQuestWnd window;
    world->Open(window, layout);
    window.ShowQuestInfo(kHeldThird);

    // The title: the tab's label in black over the top bar.
    window.Move(0, 0);
    auto px = Show(window);
    const int titleWidth = window.GetTextWidth(MsgStr(2184), 0, 0, 12, false);
    EXPECT_GT(DarkIn(px, 40, 5, 40 + titleWidth, 18), 10);
    EXPECT_EQ(DarkIn(px, 40 + titleWidth + 4, 5, 128, 18), 0);

    // A hunt line: the words "Pond" and "Frog(2)" in the description.
    const UIQuestInfoWnd& info = *window.InfoPanel();
    const UIString* pond = nullptr;
    for (const UIString* piece : info.m_description->m_pieces)
        if (piece->GetText() == "Frog(2)") pond = piece;
    ASSERT_NE(pond, nullptr);
    int x = 0, y = 0;
    pond->ClientToScreen(&x, &y);
    window.Move(40 - x, 40 - y);  // the word at (40, 40)
    px = Show(window);
    EXPECT_GT(DarkIn(px, 40, 40, 40 + pond->m_w, 40 + pond->m_h), 10);

    // The portrait box: white without the character's pictures, on the
    // panel's background.
    UIQuestInfoNpcWnd& start = *info.m_startNpc;
    ASSERT_TRUE(start.IsShow());
    x = 0, y = 0;
    start.ClientToScreen(&x, &y);
    window.Move(window.m_x + 20 - x, window.m_y + 10 - y);  // the box at (20, 10)
    px = Show(window);
    EXPECT_TRUE(Near(At(px, 20 + 37, 10 + 100), 255, 255, 255)) << std::hex << At(px, 57, 110);
    const uint32_t background = WindowHarness::ColourOf("basic_interface\\questInfoBackGround.bmp");
    EXPECT_TRUE(Near(At(px, 20 + 75 + 3, 10 + 100), background >> 16 & 255, background >> 8 & 255, background & 255))
        << std::hex << At(px, 98, 110);
}

} // namespace
