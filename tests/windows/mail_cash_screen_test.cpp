// The mail box and the cash shop on the real device (offscreen GL): the
// list's background, an unread letter's envelope and the page text (the
// fonts keep the runs they draw); the
// shop's grid of special offers with their stock boxes and the chosen
// category's button; a vending shop's purchase window with a priced row;
// the auction house's result page with a lot's picture and prices. The device is small: each check moves the window so
// that the part it looks at lies on the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "../render/gl_fixture.h"
#include "../data/data_test_env.h"
#include "files/file_error.h"
#include "session/session.h"
#include "ui/fixed_width_fonts.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/window/snap_mgr.h"
#include "windows/items/cash/cash_shop_wnd.h"
#include "windows/items/mail/mail_list_wnd.h"
#include "windows/items/shops/auction_wnd.h"
#include "windows/items/shops/shop_wnd_neighbours.h"
#include "windows/items/vending/vendor_shop_wnds.h"
#include "windows/items/no_shop_neighbours.h"
#include "windows/window_harness.h"
#include "support/scoped_session.h"

namespace {

using Gl = GlDevice;
using windows_test::WindowHarness;

struct Offers final : ICashShopNeighbours {
    void SendPacket(const uint8_t*, int) override {}
    std::optional<uint32_t> ReadCategory() override { return 8; }
    void WriteCategory(uint32_t) override {}
    void AskAmount(int, int32_t) override {}
};

void NoFileErrors(const std::string&) {}

// True when some pixel of the box is near the colour (0xRRGGBB).
bool Shows(const std::vector<uint32_t>& px, int x0, int y0, int w, int h, uint32_t rgb) {
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
            if (NearRgb(Gl::At(px, x, y), rgb, 24)) return true;
    return false;
}

class MailCashScreenTest : public ::testing::Test {
    support::ScopedSession m_sessionKept;  // first member: the session is put back after the rest goes
protected:
    static void SetUpTestSuite() { Gl::Open(); }
    static void TearDownTestSuite() { Gl::Close(); }

    void SetUp() override {
        ASSERT_NE(Gl::Renderer(), nullptr) << Gl::Error();
        previousFileErrors = SetFileErrorHandler(&NoFileErrors);
        g_windowMgr.SetScreenSize(Gl::kWidth, Gl::kHeight);
        RegisterMailListWnd();
        RegisterCashShopWnd();
        RegisterVendorShopWnds();
        RegisterAuctionWnd();
    }
    void TearDown() override {
        harness.services.focus = nullptr;
        g_windowMgr.DestroyAllWindows();
        g_snapMgr.Clear();
        UnregisterAuctionWnd();
        g_session.m_auctionList.clear();
        UnregisterVendorShopWnds();
        UnregisterCashShopWnd();
        UnregisterMailListWnd();
        g_session.ClearVendorLists();
        g_session.m_mailList.clear();
        g_session.ClearCashShopLists();
        SetFileErrorHandler(previousFileErrors);
        Gl::Renderer()->ClearRenderList();
        Gl::Renderer()->FlushRenderList();
    }
    // The window drawn with its corner at (x, y).
    std::vector<uint32_t> Frame(UIWindow& window, int x, int y) {
        window.m_x = x, window.m_y = y;
        window.InvalidateAll();
        Gl::Renderer()->Clear(true);
        g_windowMgr.DrawAllWindows();
        EXPECT_TRUE(Gl::Renderer()->DrawScene());
        return Gl::ReadBack();
    }

    WindowHarness harness;
    windows_test::BuiltInMessages messages;
    FixedWidthFonts fonts;
    windows_test::NoShopNeighbours quiet;
    Offers offers;
    shell::ScopedInstall<IShopWndNeighbours> installShop{&quiet};
    shell::ScopedInstall<ICashShopNeighbours> installCash{&offers};
    datatest::FakeText text;
    FileErrorHandler previousFileErrors = nullptr;
};

TEST_F(MailCashScreenTest, TheMailListShowsItsEnvelopeAndPageText) {
    g_session.m_mailList.assign(8, MAIL_ENTRY{});
    for (size_t i = 0; i < 8; ++i) {
        g_session.m_mailList[i].m_bytes[0] = uint8_t(i + 1);
        std::memcpy(g_session.m_mailList[i].m_bytes + 45, "Corwen Ashby", 12);
    }
    auto* list = g_windowMgr.OpenWindowById(window_ids::kMailListWnd);
    ASSERT_NE(list, nullptr);
    const uint32_t back = WindowHarness::ColourOf("basic_interface\\maillist1_bg.bmp");
    const uint32_t envelope = WindowHarness::ColourOf("basic_interface\\envelop.bmp");
    // The first row's envelope at (36, 39), on the list's background.
    std::vector<uint32_t> px = Frame(*list, 0, 0);
    EXPECT_TRUE(NearRgb(Gl::At(px, 46, 45), envelope)) << std::hex << Gl::At(px, 46, 45);
    EXPECT_TRUE(NearRgb(Gl::At(px, 120, 8), back) || NearRgb(Gl::At(px, 5, 100), back));
    // The page text "1 / 2" at (148, 383) in its blue-grey, the row's
    // sender and the title in theirs (the fonts keep what they draw).
    const auto colours = fonts.RunColours();
    ASSERT_EQ(colours.count(u"1 / 2"), 1u);
    EXPECT_EQ(colours.at(u"1 / 2"), 0x9FB3E1u);
    EXPECT_EQ(colours.at(u"Mail box"), 0x000000u) << "the title's black over its white";
    const auto page = std::find_if(fonts.runs.begin(), fonts.runs.end(), [](const TextRun& r) { return r.text == u"1 / 2"; });
    EXPECT_EQ(page->x, 148);
    EXPECT_EQ(page->y, 383);
}

TEST_F(MailCashScreenTest, TheShopShowsItsOffersInTheGrid) {
    for (int i = 0; i < 8; ++i) {
        ITEM_INFO offer;
        offer.m_itemIndex = -1;
        offer.SetItemId(7701 + i);
        offer.m_price = offer.m_price2 = 25;
        offer.m_num = i == 0 ? -1 : 5;
        offer.m_wearState = 8;
        g_session.m_cashShopLists[8].push_back(offer);
    }
    auto* shop = g_windowMgr.OpenWindowById(window_ids::kCashShopWnd);
    ASSERT_NE(shop, nullptr);
    shop->SendMsg(nullptr, UInCashWnd::kMsgOpened, 300, 40);
    const uint32_t grey = 0xA0A0A0;
    // The stock boxes of the columns' first slots, at (81, 141) and
    // (267, 141).
    std::vector<uint32_t> px = Frame(*shop, -40, -120);
    EXPECT_TRUE(Shows(px, 41, 21, 30, 12, grey)) << "slot 0";
    px = Frame(*shop, -230, -120);
    EXPECT_TRUE(Shows(px, 37, 21, 30, 12, grey)) << "slot 4";
    // An unknown stock reads "??", a known one its number, in orange.
    const auto colours = fonts.RunColours();
    ASSERT_EQ(colours.count(u"Stock : ??"), 1u);
    EXPECT_EQ(colours.at(u"Stock : ??"), 0x0096FFu);
    EXPECT_EQ(colours.count(u"Stock : 5"), 1u);
    // The chosen category's button (special offers, at (4, 434)) shows its
    // chosen picture, the first category its normal one.
    px = Frame(*shop, 0, -420);
    const uint32_t chosen = WindowHarness::ColourOf("basic_interface\\\xc6\xaf\xb0\xa1" "a.bmp");
    EXPECT_TRUE(NearRgb(Gl::At(px, 30, 30), chosen)) << std::hex << Gl::At(px, 30, 30);
    px = Frame(*shop, 0, -60);
    const uint32_t normal = WindowHarness::ColourOf("basic_interface\\\xbd\xc5\xb1\xd4" "b.bmp");
    EXPECT_TRUE(NearRgb(Gl::At(px, 30, 30), normal)) << std::hex << Gl::At(px, 30, 30);
}

TEST_F(MailCashScreenTest, ThePurchaseWindowShowsAPricedRow) {
    auto* purchase = g_windowMgr.OpenWindowById(window_ids::kVendorPurchaseWnd);
    ASSERT_NE(purchase, nullptr);
    ITEM_INFO oil;
    oil.m_itemIndex = 1;
    oil.SetItemId(7011);
    oil.m_num = 2;
    oil.m_type = 3;
    oil.m_isIdentified = 1;
    oil.m_price = oil.m_price2 = 1250;
    g_session.AddVendorPurchaseItem(oil);
    purchase->SendMsg(nullptr, UIItemBaseWnd::kMsgRefill);
    // The frame's left strip from (0, 17), the row's skin box from (72, 17).
    fonts.runs.clear();
    std::vector<uint32_t> px = Frame(*purchase, 0, 0);
    const uint32_t strip = WindowHarness::ColourOf("basic_interface\\itemwin_left.bmp");
    EXPECT_TRUE(NearRgb(Gl::At(px, 2, 30), strip)) << std::hex << Gl::At(px, 2, 30);
    // The price right-aligned to w - 18 on the name's line, in black, with
    // thousands separators; the total under it.
    const auto price = std::find_if(fonts.runs.begin(), fonts.runs.end(),
                                    [](const TextRun& r) { return r.text == u" 1,250 Coin"; });
    ASSERT_NE(price, fonts.runs.end());
    EXPECT_EQ(price->x + int(price->text.size()) * FixedWidthFonts::kCharWidth, purchase->m_w - 18);
    const auto name = std::find_if(fonts.runs.begin(), fonts.runs.end(), [](const TextRun& r) { return r.x == 76; });
    ASSERT_NE(name, fonts.runs.end());
    EXPECT_EQ(price->y, name->y);
    EXPECT_GT(price->y, 17);
    EXPECT_LT(price->y, 17 + 32);
    EXPECT_EQ(price->color & 0xFFFFFF, 0u);
    const auto colours = fonts.RunColours();
    EXPECT_EQ(colours.count(u"Total : 2,500 Zelk") + colours.count(u"Total : 2,500 Coin"), 1u);
}

TEST_F(MailCashScreenTest, TheAuctionPageShowsALotsPictureAndPrices) {
    // A lot of an item without a picture of its own: the row shows the
    // placeholder apple, its prices grouped and centred in their column.
    AUCTION_ENTRY lot;
    const uint32_t id = 501, price = 1200, buyNow = 5000;
    const uint16_t item = 9999;
    std::memcpy(lot.m_bytes, &id, 4);
    std::memcpy(lot.m_bytes + 4, "Hesper Quill", 12);
    std::memcpy(lot.m_bytes + 28, &item, 2);
    lot.m_bytes[36] = 1;
    std::memcpy(lot.m_bytes + 47, &price, 4);
    std::memcpy(lot.m_bytes + 51, &buyNow, 4);
    g_session.m_auctionList = {lot};
    auto* board = g_windowMgr.OpenWindowById(window_ids::kAuctionWnd);
    ASSERT_NE(board, nullptr);
    board->SendMsg(nullptr, UIAuctionWnd::kMsgRefresh, 1, 1);
    fonts.runs.clear();
    std::vector<uint32_t> px = Frame(*board, 0, 0);
    const uint32_t apple = WindowHarness::ColourOf("item\\\xBB\xE7\xB0\xFA.bmp");
    const uint32_t back = WindowHarness::ColourOf("basic_interface\\auction_bg_0.bmp");
    ASSERT_NE(apple, 0u);
    EXPECT_TRUE(NearRgb(Gl::At(px, 21 + 12, 66 + 12), apple)) << std::hex << Gl::At(px, 33, 78);
    EXPECT_TRUE(NearRgb(Gl::At(px, 5, 100), back)) << std::hex << Gl::At(px, 5, 100);
    const auto prices = std::find_if(fonts.runs.begin(), fonts.runs.end(),
                                     [](const TextRun& r) { return r.text == u"1,200 / 5,000"; });
    ASSERT_NE(prices, fonts.runs.end());
    const int width = int(prices->text.size()) * FixedWidthFonts::kCharWidth;
    EXPECT_EQ(prices->x, 156 + (150 - width) / 2);
    EXPECT_EQ(prices->y, 72);
}

} // namespace
