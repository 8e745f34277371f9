// The storage and shop set-up windows on a real screen (offscreen OpenGL):
// the storage's rows of icons with their names beside them, the set-up's
// three items with their prices in the edits on the right, the owner's
// open shop with its stock and the sales log's rows.
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "data/items/item_info_mgr.h"
#include "data/items/item_tables.h"
#include "data/lua/neighbours.h"
#include "session/session.h"
#include "shell/neighbour_slot.h"
#include "ui/controls/ui_edit_ctrl.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/skin/skin_mgr.h"
#include "ui/window_screen_test.h"
#include "windows/items/no_shop_neighbours.h"
#include "windows/items/storage/item_store_wnd.h"
#include "windows/items/vending/my_shop_wnd.h"
#include "windows/items/vending/shop_log_wnd.h"
#include "windows/items/vending/shop_make_wnd.h"
#include "windows/window_harness.h"

namespace {

using windows_test::NoShopNeighbours;
using windows_test::WindowHarness;

constexpr int kScreen = 128;  // the test screen's width and height
constexpr uint32_t kGrey = 0xD6D6D6;
constexpr struct {
    int32_t id;
    uint32_t colour;
} kIcons[] = {{7001, 0xE0409A}, {7011, 0x2A9D8F}, {7301, 0x3C50C8}};

bool Dark(uint32_t p) { return (p >> 16 & 255) < 110 && (p >> 8 & 255) < 110 && (p & 255) < 110; }
uint32_t At(const std::vector<uint32_t>& px, int x, int y) { return px[size_t(y) * kScreen + size_t(x)]; }
// Pixels of the region that are not the grey body: text drawn over it.
int CountInked(const std::vector<uint32_t>& px, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const uint32_t p = At(px, x, y);
            const int r = int(p >> 16 & 255), g = int(p >> 8 & 255), b = int(p & 255);
            n += std::abs(r - 0xD6) + std::abs(g - 0xD6) + std::abs(b - 0xD6) > 90 ? 1 : 0;
        }
    return n;
}
int CountDark(const std::vector<uint32_t>& px, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += Dark(At(px, x, y)) ? 1 : 0;
    return n;
}

struct Chips final : ISkinResources {
    void UnloadBitmaps() override {}
    uint32_t ColorChipPixel(int, int) override { return kGrey; }
};

ITEM_INFO Entry(int32_t index, int32_t id, int32_t count) {
    ITEM_INFO item;
    item.m_itemIndex = index;
    item.SetItemId(id);
    item.m_num = count;
    item.m_isIdentified = 1;
    return item;
}

class StorageVendingScreenTest : public WindowScreenTest {
protected:
    void SetUp() override {
        static_assert(kWidth == kScreen && kHeight == kScreen);
        WindowScreenTest::SetUp();
        harness.emplace();
        shell::Install<ISkinResources>(&chips);
        shell::Install<IShopWndNeighbours>(&neighbours);
        shell::Install<IDataText>(&texts);
        for (const auto& icon : kIcons) {
            CBitmapRes& picture = harness->services.pictures["item " + std::to_string(icon.id)];
            picture.m_width = picture.m_height = 24;
            picture.m_pixels.assign(24 * 24, 0xFF000000u | icon.colour);
        }
        CItemInfoMgr::CreateInstance();
        CItemInfoMgr::GetInstance()->SetIdentifiedNames(7001, "Apple Tart", "apple_tart");
        CItemInfoMgr::GetInstance()->SetIdentifiedNames(7011, "Lantern Oil", "lantern_oil");
        CItemInfoMgr::GetInstance()->SetIdentifiedNames(7301, "Iron Ring", "iron_ring");
        LoadItemTables();
        g_session.m_storageList.clear();
        g_session.ClearShopMakeItems();
    }
    void TearDown() override {
        CItemInfoMgr::DestroyInstance();
        LoadItemTables();
        g_session.m_storageList.clear();
        g_session.ClearShopMakeItems();
        shell::Install<IDataText>(nullptr);
        shell::Install<IShopWndNeighbours>(nullptr);
        shell::Install<ISkinResources>(nullptr);
        harness.reset();
        WindowScreenTest::TearDown();
    }
    static bool IsColour(uint32_t pixel, uint32_t colour) {
        return Near(pixel, colour >> 16, colour >> 8 & 255, colour & 255);
    }
    std::optional<WindowHarness> harness;
    Chips chips;
    NoShopNeighbours neighbours;
    windows_test::ItemNameTexts texts;
};

TEST_F(StorageVendingScreenTest, TheStorageShowsOneItemARowWithItsName) {
    for (int i = 0; i < 3; ++i) g_session.m_storageList.push_back(Entry(i + 1, kIcons[i].id, 12));
    UIItemStoreWnd storage;
    storage.Create(280, 330);
    storage.Move(0, 0);  // the first category: the three are consumables
    auto px = Show(storage);
    for (int r = 0; r < 3; ++r) {
        SCOPED_TRACE(r);
        // The icon at (44, 21 + 32 r), 24 x 24; the name from x 80.
        EXPECT_TRUE(IsColour(At(px, 56, 33 + 32 * r), kIcons[r].colour)) << std::hex << At(px, 56, 33 + 32 * r);
        EXPECT_GT(CountInked(px, 80, 22 + 32 * r, kScreen, 38 + 32 * r), 10) << "the name";
    }
    // The fourth row is empty.
    for (const auto& icon : kIcons) EXPECT_FALSE(IsColour(At(px, 56, 125), icon.colour));
}

TEST_F(StorageVendingScreenTest, TheSetUpShowsThreeItemsWithTheirPrices) {
    g_session.m_shopMakeSlotCount = 3;
    UIMerchantShopMakeWnd setUp(0);
    setUp.Create(320, 220);
    for (int i = 0; i < 3; ++i) g_session.m_shopMakeList.push_back(Entry(i + 1, kIcons[i].id, 2));
    setUp.SendMsg(nullptr, shop_make::kMsgRefill);
    const char* prices[] = {"1,500", "30", "450,000"};
    for (int i = 0; i < 3; ++i) setUp.m_priceEdit[i]->SetText(prices[i]);
    setUp.Move(0, 0);
    auto px = Show(setUp);
    for (int r = 0; r < 3; ++r) {
        SCOPED_TRACE(r);
        // The icon at (7, 48 + 32 r).
        EXPECT_TRUE(IsColour(At(px, 19, 60 + 32 * r), kIcons[r].colour)) << std::hex << At(px, 19, 60 + 32 * r);
    }
    // The right part on the screen: each price edit at (w - 89, 54 + 32 r) holds its digits.
    // (Raised by 30 pixels, so that all three rows stay on the screen.)
    setUp.Move(kScreen - 320, -30);
    px = Show(setUp);
    const int editX = kScreen - 89;
    for (int r = 0; r < 3; ++r) {
        SCOPED_TRACE(r);
        EXPECT_GT(CountDark(px, editX, 25 + 32 * r, editX + 64, 39 + 32 * r), 5) << "the price";
    }
    EXPECT_EQ(CountDark(px, editX, 8, editX + 64, 22), 0) << "nothing above the first row's edit";
    g_windowMgr.SetFocusWindow(nullptr);
}

// The buyer's name as the game mode knows it.
struct OneName final : IGameModeData {
    std::string CharNameById(int32_t id) override { return id == 77 ? "Brannoc Vell" : ""; }
    void SetCmdOnOffValue(const std::string&, int32_t) override {}
    int GetCmdOnOffValue(const std::string&) override { return -1; }
};

TEST_F(StorageVendingScreenTest, TheOwnShopShowsItsStockAndTheLogItsRows) {
    g_session.ClearMyShopItems();
    g_session.AddMyShopItem(Entry(1, kIcons[0].id, 2));
    g_session.AddMyShopItem(Entry(2, kIcons[1].id, 5));
    UIMerchantItemMyShopWnd shop(false);
    shop.Create(280, 120);
    shop.SendMsg(nullptr, my_shop::kMsgRefill);
    shop.Move(0, 0);
    auto px = Show(shop);
    // The stock in the grid's first cells, each icon at (44 + 32 c, 21).
    for (int c = 0; c < 2; ++c) {
        SCOPED_TRACE(c);
        EXPECT_TRUE(IsColour(At(px, 56 + 32 * c, 33), kIcons[c].colour)) << std::hex << At(px, 56 + 32 * c, 33);
    }
    EXPECT_FALSE(IsColour(At(px, 120, 33), kIcons[2].colour)) << "the third cell is empty";
    g_session.ClearMyShopItems();

    OneName names;
    shell::Install<IGameModeData>(&names);
    UIMerchantItemLogWnd log(false);
    log.Create(450, 152);
    for (int r = 0; r < 2; ++r) {
        ITEM_INFO sold = Entry(r + 1, kIcons[r].id, 1);
        sold.m_price = 150;
        log.SendMsg(nullptr, shop_log::kMsgAddSale, intptr_t(&sold), 77, 1700000000 + 60 * r);
    }
    log.Move(0, 0);
    px = Show(log);
    for (int r = 0; r < 2; ++r) {
        SCOPED_TRACE(r);
        // The icon at (44, 21 + 32 r); the buyer's name from x 80.
        EXPECT_TRUE(IsColour(At(px, 56, 33 + 32 * r), kIcons[r].colour)) << std::hex << At(px, 56, 33 + 32 * r);
        EXPECT_GT(CountDark(px, 80, 22 + 32 * r, kScreen, 38 + 32 * r), 10) << "the name";
    }
    EXPECT_EQ(CountDark(px, 80, 86, kScreen, 102), 0) << "no third row";
    // Further right, the price (from x 230) and the time (from x 340).
    log.Move(-220, 0);
    px = Show(log);
    for (int r = 0; r < 2; ++r) {
        SCOPED_TRACE(r);
        EXPECT_GT(CountDark(px, 10, 22 + 32 * r, 100, 38 + 32 * r), 10) << "the price";
        EXPECT_GT(CountDark(px, 120, 22 + 32 * r, kScreen, 38 + 32 * r), 3) << "the time begins";
    }
    shell::Install<IGameModeData>(nullptr);
}

} // namespace
