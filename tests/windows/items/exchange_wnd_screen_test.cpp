// The player trade window on a real screen (offscreen OpenGL): the lock
// shading over the player's pane, the partner's first item icon, and the
// exchange button's disabled picture until both sides are locked.
#include <optional>
#include <string>
#include <vector>

#include "session/session.h"
#include "shell/neighbour_slot.h"
#include "ui/skin/skin_mgr.h"
#include "ui/window_screen_test.h"
#include "windows/items/trade/exchange_wnd.h"
#include "windows/window_harness.h"

namespace {

using windows_test::WindowHarness;
using W = UIExchangeWnd;

constexpr int kScreenWidth = 128;
constexpr uint32_t kIcon = 0x2A9D8F, kShade = 0x3060C0, kGrey = 0xD6D6D6;

bool Is(uint32_t pixel, uint32_t rgb) { return NearRgb(pixel, rgb); }

// Grey chips, the lock shading's (10, 6) in its own colour.
struct Chips final : ISkinResources {
    void UnloadBitmaps() override {}
    // Only one chip has the shading's colour. Shading drawn from any other chip would come out
    // grey and fail the checks.
    uint32_t ColorChipPixel(int column, int row) override { return column == 10 && row == 6 ? kShade : kGrey; }
};


class ExchangeWndScreenTest : public WindowScreenTest {
protected:
    void SetUp() override {
        static_assert(kWidth == kScreenWidth);
        WindowScreenTest::SetUp();
        // The harness is optional so that it can be built after the base set-up and dropped before
        // the base tear-down.
        harness.emplace();
        shell::Install<ISkinResources>(&chips);
        shell::Install<IDataText>(&texts);
        // The picture is found by this name. It is one opaque colour, so any pixel inside the icon
        // can be probed.
        CBitmapRes& icon = harness->services.pictures["item 7011"];
        icon.m_width = icon.m_height = 24;
        icon.m_pixels.assign(24 * 24, 0xFF000000u | kIcon);
        // The session is shared between tests, so the partner's offer is emptied both before and
        // after each one.
        g_session.ClearOtherExchangeOffer();
    }
    void TearDown() override {
        g_session.ClearOtherExchangeOffer();
        // Both slots point at members of this fixture, so they are emptied before those members
        // go.
        shell::Install<IDataText>(nullptr);
        shell::Install<ISkinResources>(nullptr);
        harness.reset();
        WindowScreenTest::TearDown();
    }
    std::optional<WindowHarness> harness;
    Chips chips;
    windows_test::ItemNameTexts texts;
};

TEST_F(ExchangeWndScreenTest, TheOwnPaneIsShadedOnceLocked) {
    W wnd;
    wnd.Create(W::kWidth, W::kHeight);
    wnd.Move(0, 0);
    const uint32_t body = WindowHarness::ColourOf("basic_interface\\exchange_bg2.bmp");
    // Inside (4, 21, 272, 310), between the row pictures and the money.
    const int points[][2] = {{6, 23}, {100, 60}, {120, 110}};
    auto px = Show(wnd);
    for (const auto& p : points) EXPECT_TRUE(Is(At(px, p[0], p[1]), body)) << p[0] << "," << p[1] << std::hex << " " << At(px, p[0], p[1]);
    wnd.SendMsg(nullptr, W::kMsgPartnerLock);
    px = Show(wnd);
    for (const auto& p : points) EXPECT_FALSE(Is(At(px, p[0], p[1]), kShade)) << "the partner's lock shades the other pane";
    wnd.SendMsg(nullptr, W::kMsgMyLock);
    px = Show(wnd);
    for (const auto& p : points) EXPECT_TRUE(Is(At(px, p[0], p[1]), kShade)) << p[0] << "," << p[1] << std::hex << " " << At(px, p[0], p[1]);
    EXPECT_FALSE(Is(At(px, 3, 60), kShade)) << "left of the shading";
    EXPECT_FALSE(Is(At(px, 100, 19), kShade)) << "above the shading";
}

TEST_F(ExchangeWndScreenTest, ThePartnersFirstItemIconStandsAtTheTopOfItsPane) {
    ITEM_INFO item;
    item.SetItemId(7011);
    item.m_num = 1;
    item.m_itemIndex = -1;
    item.m_isIdentified = 1;
    g_session.AddToExchangePartner(item);
    W wnd;
    wnd.Create(W::kWidth, W::kHeight);
    // The offer was put into the session only; the window draws it after a refresh has copied it.
    wnd.SendMsg(nullptr, W::kMsgRefresh);
    wnd.Move(-280, 0);  // the partner's pane from x = 0 on the screen
    const auto px = Show(wnd);
    // The icon's corner is at window (295, 21), which is (15, 21) on the screen after the move.
    // The probes at (17, 23) and (36, 42) lie near opposite corners of its 24 by 24 pixels, and 30
    // pixels further down the next row begins.
    EXPECT_TRUE(Is(At(px, 295 - 280 + 2, 21 + 2), kIcon)) << std::hex << At(px, 17, 23);
    EXPECT_TRUE(Is(At(px, 295 - 280 + 21, 21 + 21), kIcon));
    EXPECT_FALSE(Is(At(px, 295 - 280 + 2, 21 + 30 + 2), kIcon)) << "one item: the second row is empty";
}

TEST_F(ExchangeWndScreenTest, TheExchangeButtonShowsItsDisabledPictureUntilBothLocks) {
    W wnd;
    wnd.Create(W::kWidth, W::kHeight);
    const int y = W::kHeight - 23;
    // The screen is narrower than the window, so the window is shifted until the button's place is
    // visible. Screen (20, 20) is then window (270, y + 10).
    wnd.Move(-250, -(y - 10));  // the exchange place at (10, 10) on the screen
    const uint32_t disabled = WindowHarness::ColourOf("btn_exchange_dis.bmp");
    const uint32_t own = WindowHarness::ColourOf("btn_exchange.bmp");
    auto px = Show(wnd);
    EXPECT_TRUE(Is(At(px, 20, 20), disabled)) << std::hex << At(px, 20, 20);
    // One lock must not be enough. The button's own picture covers the disabled one only after
    // both, and a press uncovers it again.
    wnd.SendMsg(nullptr, W::kMsgMyLock);
    px = Show(wnd);
    EXPECT_TRUE(Is(At(px, 20, 20), disabled)) << "one lock";
    wnd.SendMsg(nullptr, W::kMsgPartnerLock);
    px = Show(wnd);
    EXPECT_TRUE(Is(At(px, 20, 20), own)) << std::hex << At(px, 20, 20);
    wnd.SendMsg(nullptr, W::kMsgCommand, W::kExchange);
    px = Show(wnd);
    EXPECT_TRUE(Is(At(px, 20, 20), disabled)) << "pressed: moved away again";
}

} // namespace
