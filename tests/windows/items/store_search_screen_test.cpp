// The store search window on a real screen (offscreen OpenGL): two result
// rows, the second one selected, each with its item's icon and shop name.
#include <optional>
#include <string>
#include <vector>

#include "data/lua/neighbours.h"
#include "session/session.h"
#include "shell/neighbour_slot.h"
#include "ui/skin/skin_mgr.h"
#include "ui/window_screen_test.h"
#include "windows/items/no_shop_neighbours.h"
#include "windows/items/shops/store_search_neighbours.h"
#include "windows/items/shops/store_search_wnd.h"
#include "windows/window_harness.h"

namespace {

using windows_test::WindowHarness;

constexpr int kScreenWidth = 128;
constexpr uint32_t kIcon = 0x2A9D8F;  // 0xRRGGBB
constexpr uint32_t kSelected = 0xCADFFB;  // the selected row's fill, as RGB

bool Dark(uint32_t p) { return (p >> 16 & 255) < 110 && (p >> 8 & 255) < 110 && (p & 255) < 110; }
uint32_t At(const std::vector<uint32_t>& px, int x, int y) { return px[size_t(y) * kScreenWidth + size_t(x)]; }
int CountDark(const std::vector<uint32_t>& px, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += Dark(At(px, x, y)) ? 1 : 0;
    return n;
}

struct Chips final : ISkinResources {
    void UnloadBitmaps() override {}
    uint32_t ColorChipPixel(int, int) override { return 0xD6D6D6; }
};

struct NoConnection final : IStoreSearchNeighbours {
    void SendPacket(const uint8_t*, int) override {}
};

class StoreSearchScreenTest : public WindowScreenTest {
protected:
    void SetUp() override {
        static_assert(kWidth == kScreenWidth);
        WindowScreenTest::SetUp();
        harness.emplace();
        shell::Install<ISkinResources>(&chips);
        shell::Install<IShopWndNeighbours>(&boxes);
        shell::Install<IStoreSearchNeighbours>(&connection);
        shell::Install<IDataText>(&texts);
        CBitmapRes& icon = harness->services.pictures["item 7011"];
        icon.m_width = icon.m_height = 24;
        icon.m_pixels.assign(24 * 24, 0xFF000000u | kIcon);
        g_session.m_storeSearchResults.clear();
        for (const char* shop : {"Lamp stall", "Oil cellar"}) {
            STORE_SEARCH_RECORD r;
            r.m_shopName = shop;
            r.m_price = 40;
            r.m_amount = 5;
            r.m_item.SetItemId(7011);
            r.m_item.m_isIdentified = 1;
            g_session.m_storeSearchResults.push_back(r);
        }
    }
    void TearDown() override {
        g_session.m_storeSearchResults.clear();
        shell::Install<IDataText>(nullptr);
        shell::Install<IStoreSearchNeighbours>(nullptr);
        shell::Install<IShopWndNeighbours>(nullptr);
        shell::Install<ISkinResources>(nullptr);
        harness.reset();
        WindowScreenTest::TearDown();
    }
    std::optional<WindowHarness> harness;
    Chips chips;
    windows_test::NoShopNeighbours boxes;
    NoConnection connection;
    windows_test::ItemNameTexts texts;
};

TEST_F(StoreSearchScreenTest, TwoResultRowsWithTheSecondSelected) {
    UISerachStoreInfoWnd window;
    window.Create(460, 380);
    window.SendMsg(nullptr, UISerachStoreInfoWnd::kMsgResult, 1, 147);
    window.m_selectedRow = 1;
    // The rows' top (100) comes to the screen's y 20.
    window.Move(0, -80);
    const auto px = Show(window);
    // Row 0 at y 20..44: the icon from (13, 20), no fill left of it.
    EXPECT_TRUE(NearRgb(At(px, 25, 32), kIcon)) << std::hex << At(px, 25, 32);
    EXPECT_FALSE(NearRgb(At(px, 8, 32), kSelected)) << std::hex << At(px, 8, 32);
    // Row 1 at y 45..69 is selected: filled, and its icon drawn over the fill.
    EXPECT_TRUE(NearRgb(At(px, 8, 57), kSelected)) << std::hex << At(px, 8, 57);
    EXPECT_TRUE(NearRgb(At(px, 25, 57), kIcon)) << std::hex << At(px, 25, 57);
    // Each row's shop name from x 55, 7 pixels under the row's top.
    EXPECT_GT(CountDark(px, 55, 27, 125, 40), 10);
    EXPECT_GT(CountDark(px, 55, 52, 125, 65), 10);
    // Below the second row nothing is listed.
    EXPECT_EQ(CountDark(px, 55, 77, 125, 90), 0);
}

} // namespace
