// The dialogue and the menu on a real screen (offscreen OpenGL): a red
// colour code colours its word, the next button shows in its picture's
// colour and goes with the click, and the menu's selection colour follows
// Down. The windows are larger than the test screen: each is placed so that
// the part looked at shows.
#include <string>
#include <vector>

#include "ui/skin/skin_mgr.h"
#include "ui/window_screen_test.h"
#include "windows/quest/npc_dialogue_wnds.h"
#include "windows/window_harness.h"

namespace {

using windows_test::WindowHarness;

constexpr int kPage = 181;
constexpr int kScreenWidth = 128;  // the test screen's (GlDeviceTest::kWidth)

bool Red(uint32_t p) { return (p >> 16 & 255) > 160 && (p >> 8 & 255) < 90 && (p & 255) < 90; }
bool Dark(uint32_t p) { return (p >> 16 & 255) < 110 && (p >> 8 & 255) < 110 && (p & 255) < 110; }

// Pixels of the box [x0, x1) x [y0, y1) for which `test` holds.
template <class Test>
int Count(const std::vector<uint32_t>& px, int x0, int y0, int x1, int y1, Test test) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += test(px[size_t(y) * kScreenWidth + size_t(x)]) ? 1 : 0;
    return n;
}

// The sample world's colour chips: one neutral grey.
struct GreyChips final : ISkinResources {
    void UnloadBitmaps() override {}
    uint32_t ColorChipPixel(int, int) override { return 0xFFD6D6D6; }
};

class NpcDialogueScreenTest : public WindowScreenTest {
protected:
    void SetUp() override {
        static_assert(kWidth == kScreenWidth);
        WindowScreenTest::SetUp();
        harness.emplace();
        shell::Install<ISkinResources>(&chips);
        CDialogueReplyGuard::Reset();
    }
    void TearDown() override {
        shell::Install<ISkinResources>(nullptr);
        harness.reset();
        CDialogueReplyGuard::Reset();
        WindowScreenTest::TearDown();
    }
    std::optional<WindowHarness> harness;
    GreyChips chips;
};

TEST_F(NpcDialogueScreenTest, ARedColourCodeColoursItsWordOnly) {
    UISayDialogWnd say;
    say.Create(280, 180);
    say.Move(0, 0);
    say.SendMsg(nullptr, UISayDialogWnd::kMsgText, reinterpret_cast<intptr_t>("^FF0000Evening^000000, traveller."), 1);
    const auto px = Show(say);
    // The first line of the viewer: the red word, then the rest in black.
    const int redWord = Count(px, 10, 12, 70, 30, Red);
    EXPECT_GT(redWord, 20);
    const int width = say.GetTextWidth("Evening", 0, 0, 12, false);
    EXPECT_EQ(Count(px, 13 + width + 2, 12, 128, 30, Red), 0);
    EXPECT_GT(Count(px, 13 + width + 2, 12, 128, 30, Dark), 20);
}

TEST_F(NpcDialogueScreenTest, TheNextButtonShowsAfterItsMessageAndGoesWithTheClick) {
    UISayDialogWnd say;
    say.Create(280, 180);
    // The bottom right corner on the screen: the button row at (84, 96).
    say.Move(-150, -60);
    const uint32_t next = WindowHarness::ColourOf("btn_next.bmp");
    const int x = 280 - 4 - 42 / 2 - 150, y = 180 - 24 + 10 - 60;
    auto px = Show(say);
    EXPECT_FALSE(Near(At(px, x, y), next >> 16 & 255, next >> 8 & 255, next & 255));
    say.SendMsg(nullptr, UISayDialogWnd::kMsgShowNext);
    px = Show(say);
    EXPECT_TRUE(Near(At(px, x, y), next >> 16 & 255, next >> 8 & 255, next & 255)) << std::hex << At(px, x, y);
    say.SendMsg(nullptr, UIWindow::kMsgCommand, kPage);
    say.OnProcess();
    px = Show(say);
    EXPECT_FALSE(Near(At(px, x, y), next >> 16 & 255, next >> 8 & 255, next & 255));
}

TEST_F(NpcDialogueScreenTest, TheMenuSelectionColourMovesWithDown) {
    UIChooseWnd menu;
    menu.Create(280, 120);
    menu.Move(0, 0);
    for (const char* choice : {"Ask", "Buy", "Leave"})
        menu.SendMsg(nullptr, UIChooseWnd::kMsgAddChoice, reinterpret_cast<intptr_t>(choice));
    // The rows are 16 pixels from the list's top at y 26; x 110 is past the texts.
    const int x = 110, row0 = 26 + 7, row1 = 26 + 16 + 7;
    auto px = Show(menu);
    EXPECT_TRUE(Near(At(px, x, row0), 202, 223, 251)) << std::hex << At(px, x, row0);
    EXPECT_TRUE(Near(At(px, x, row1), 240, 240, 240)) << std::hex << At(px, x, row1);
    menu.SendMsg(nullptr, UIChooseWnd::kMsgDown);
    px = Show(menu);
    EXPECT_TRUE(Near(At(px, x, row0), 240, 240, 240)) << std::hex << At(px, x, row0);
    EXPECT_TRUE(Near(At(px, x, row1), 202, 223, 251)) << std::hex << At(px, x, row1);
}

} // namespace
