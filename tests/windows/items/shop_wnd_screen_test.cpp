// The shop window's rows on a real screen (offscreen OpenGL): the first
// row's icon, the selected row's highlight in its colour chip, and the
// price written up to 18 pixels short of the right edge.
#include <string>
#include <vector>

#include "data/lua/neighbours.h"
#include "session/session.h"
#include "text/msg_str.h"
#include "shell/neighbour_slot.h"
#include "ui/skin/skin_mgr.h"
#include "ui/window_screen_test.h"
#include "windows/items/shops/shop_wnd.h"
#include "windows/items/no_shop_neighbours.h"
#include "windows/window_harness.h"

namespace {

using windows_test::NoShopNeighbours;
using windows_test::WindowHarness;

constexpr int kScreenWidth = 128;  // the test screen's (GlDeviceTest::kWidth)
constexpr uint32_t kIcon = 0x2A9D8F, kHighlight = 0x3060C0, kGrey = 0xD6D6D6;

bool Dark(uint32_t p) { return (p >> 16 & 255) < 110 && (p >> 8 & 255) < 110 && (p & 255) < 110; }
uint32_t At(const std::vector<uint32_t>& px, int x, int y) { return px[size_t(y) * kScreenWidth + size_t(x)]; }
int CountDark(const std::vector<uint32_t>& px, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += Dark(At(px, x, y)) ? 1 : 0;
    return n;
}

// Grey chips, the highlight's (6, 2) in its own colour.
struct Chips final : ISkinResources {
    void UnloadBitmaps() override {}
    uint32_t ColorChipPixel(int column, int row) override { return column == 6 && row == 2 ? kHighlight : kGrey; }
};

class ShopWndScreenTest : public WindowScreenTest {
protected:
    void SetUp() override {
        static_assert(kWidth == kScreenWidth);
        WindowScreenTest::SetUp();
        harness.emplace();
        shell::Install<ISkinResources>(&chips);
        shell::Install<IShopWndNeighbours>(&neighbours);
        shell::Install<IDataText>(&texts);
        CBitmapRes& icon = harness->services.pictures["item 7001"];
        icon.m_width = icon.m_height = 24;
        icon.m_pixels.assign(24 * 24, 0xFF000000u | kIcon);
        g_session.ClearShopLists();
        for (int32_t id : {7001, 7011}) {
            ITEM_INFO goods;
            goods.m_itemIndex = -1;
            goods.SetItemId(id);
            goods.m_price = goods.m_price2 = 1200;
            goods.m_isIdentified = 1;
            g_session.m_shopItemList.push_back(goods);
        }
    }
    void TearDown() override {
        g_session.ClearShopLists();
        shell::Install<IDataText>(nullptr);
        shell::Install<IShopWndNeighbours>(nullptr);
        shell::Install<ISkinResources>(nullptr);
        harness.reset();
        WindowScreenTest::TearDown();
    }
    std::optional<WindowHarness> harness;
    Chips chips;
    NoShopNeighbours neighbours;
    windows_test::ItemNameTexts texts;
};

TEST_F(ShopWndScreenTest, IconHighlightAndPriceOfTwoRows) {
    UIItemShopWnd shop;
    shop.Create(280, 152);
    shop.SendMsg(nullptr, UIItemShopWnd::kMsgMode, 0, 0);
    shop.SendMsg(nullptr, 23);
    shop.m_selected = 1;
    shop.Move(0, 0);
    auto px = Show(shop);
    // Row 0: the icon at (44, 21), 24 x 24.
    EXPECT_TRUE(Near(At(px, 56, 33), kIcon >> 16, kIcon >> 8 & 255, kIcon & 255)) << std::hex << At(px, 56, 33);
    // Row 1 is selected: the highlight from (72, 51); row 0 has none.
    EXPECT_TRUE(Near(At(px, 74, 53), kHighlight >> 16, kHighlight >> 8 & 255, kHighlight & 255))
        << std::hex << At(px, 74, 53);
    EXPECT_FALSE(Near(At(px, 74, 21), kHighlight >> 16, kHighlight >> 8 & 255, kHighlight & 255));
    // The right edge on the screen: the price of row 0 ends at 280 - 18.
    shop.Move(kScreenWidth - 280, 0);
    px = Show(shop);
    const int end = kScreenWidth - 18;
    EXPECT_GT(CountDark(px, end - 20, 17, end, 49), 10);
    EXPECT_EQ(CountDark(px, end + 1, 17, end + 3, 49), 0);
}

} // namespace
