// The vending, buying-store, cash and point shop, mail and auction
// requests: what each mode message sends (written again here by the packet
// writer), or why it sends nothing.
#include <functional>
#include <string>
#include <vector>

#include "data/items/item_info.h"
#include "game/mode_messages.h"
#include "npc_packet_fixture.h"
#include "packets/packet_writer.h"

using namespace gametest;
using packets::PacketWriter;

namespace {

// Must differ from the user's own account id, 2000001, because a request to view one's own shop is
// not sent.
constexpr int32_t kVendor = 2000010;

// Each request reads only some of these fields. Goods bought from a cash or point shop are not in
// the inventory yet, so their index is 0, and lists that send no price get 0.
ITEM_INFO Item(int32_t index, int32_t id, int32_t count, int32_t price) {
    ITEM_INFO item;
    item.m_itemIndex = index;
    item.SetItemId(id);
    item.m_num = count;
    item.m_price = price;
    return item;
}

// Drives the whole game mode through SendMsg and compares the bytes it sends with packets written
// by hand. The lists that the requests read are session globals, filled by each test.
class MarketRequestTest : public NpcPacketTest {
protected:
    MarketRequestTest() {
        g_session.m_aid = 2000001;
        ClearLists();
        // Moves the clock well past the one-second wait between shop views, and the next line
        // drops what the mode sent at its start.
        clock.Advance(5000);
        Sent();
    }
    ~MarketRequestTest() override { ClearLists(); }
    // Runs before and after each test and between cases: an item left in one of these lists would
    // turn up in the next request, or let one go out that should stay empty.
    static void ClearLists() {
        g_session.ClearShopMakeItems();
        g_session.ClearShopLists();
        g_session.ClearVendorPurchaseList();
        g_session.m_lastShopTitle.clear();
    }
    // Mode messages carry texts as pointers in integer arguments, so the text must stay alive
    // until SendMsg has run.
    static intptr_t Arg(const char* text) { return reinterpret_cast<intptr_t>(text); }
};

TEST_F(MarketRequestTest, EachMessageSendsItsRequest) {
    // Named strings rather than temporaries, because the table keeps only their c_str() pointers
    // and these are first read in the loop below.
    const std::string title100(100, 't');
    const std::string name30(30, 'n');
    struct Case {
        const char* what;
        // May be left empty; the loop then sends the message with all the lists cleared.
        std::function<void()> setUp;
        int msg;
        intptr_t a1, a2, a3;
        packets::Bytes sent;  // empty: nothing
    };
    // Some rows show a choice made by an argument. Auction search 4 takes its second argument as a
    // text and 5 as a number, and the field not used goes out as zeros. The point shop sends its
    // count in 32 bits, so 70000 stays whole, where the cash shop's count has 16. Packet 0x094A
    // both sells and closes: the value after the vendor is 1 with items and 0 without, and then
    // the packet is 2 + 2 + 4 + 4 = 12 bytes long.
    const Case cases[] = {
        {"close own shop", {}, 81, 0, 0, 0, PacketWriter(0x012E).Finish()},
        // Without items the shop does not open: the title stays, the open byte is 0.
        {"vending shop without items", {}, 82, Arg("Mill goods"), 1, 0,
         PacketWriter(0x01B2).Length().Fixed("Mill goods", 80).U8(0).Finish()},
        {"vending shop with a 100-byte title and a skipped item",
         [] {
             g_session.m_shopMakeList.push_back(Item(7, 501, 3, 40));
             // An item with index 0 keeps its place in the packet as eight zero bytes and is not
             // left out, so this request is 85 + 2 * 8 = 101 bytes long. The title is cut to 79
             // bytes to leave room for its zero.
             g_session.m_shopMakeList.push_back(Item(0, 502, 1, 90));
         },
         82, Arg(title100.c_str()), 1, 0,
         PacketWriter(0x01B2).Length().Fixed(std::string(79, 't'), 80).U8(1).U16(7).U16(3).U32(40).U16(0).U16(0).U32(0)
             .Finish()},
        {"vending shop closing", [] { g_session.m_shopMakeList.push_back(Item(7, 501, 3, 40)); }, 82,
         Arg("Mill goods"), 0, 0, PacketWriter(0x01B2).Length().Fixed("", 80).U8(0).U16(7).U16(3).U32(40).Finish()},
        {"buying store", [] { g_session.m_shopMakeList.push_back(Item(7, 501, 3, 40)); }, 268, Arg("Wanted"), 1,
         90000, PacketWriter(0x0894).Length().U32(90000).U8(1).Fixed("Wanted", 80).U16(501).U16(3).U32(40).Finish()},
        {"buy from a vending shop", [] { g_session.m_vendorPurchaseList.push_back(Item(4, 501, 2, 0)); }, 83,
         kVendor, 77, 0, PacketWriter(0x0801).Length().U32(kVendor).U32(77).U16(2).U16(4).Finish()},
        {"buy from a vending shop with nothing chosen", {}, 83, kVendor, 77, 0, {}},
        {"buying-store purchase", [] { g_session.m_vendorPurchaseList.push_back(Item(4, 501, 2, 0)); }, 270,
         kVendor, 77, 0, PacketWriter(0x0864).Length().U32(kVendor).U32(77).U16(4).U16(501).U16(2).Finish()},
        {"view a vending shop", {}, 84, kVendor, 0, 0, PacketWriter(0x0130).U32(kVendor).Finish()},
        {"view the player's own shop", {}, 269, 2000001, 0, 0, {}},
        {"view a buying store while its window is open", [this] { windows.open = {177}; }, 269, kVendor, 0, 0, {}},
        {"cash shop", [] { g_session.m_purchaseList.push_back(Item(0, 12001, 2, 0)); }, 250, 300, 0, 0,
         PacketWriter(0x0288).Length().U32(300).U16(1).U16(2).U16(12001).Finish()},
        {"cash shop while dead",
         [this] {
             // The list is filled as in the case before, so the dead player is the only reason why
             // nothing is sent.
             g_session.m_purchaseList.push_back(Item(0, 12001, 2, 0));
             mode->m_isPlayerDead = 1;
         },
         250, 300, 0, 0, {}},
        {"point shop", [] { g_session.m_purchaseList.push_back(Item(0, 12001, 70000, 0)); }, 263, 0, 0, 0,
         PacketWriter(0x09D6).Length().U16(12001).U32(70000).Finish()},
        {"sell to a buying store", [] { g_session.m_sellList.push_back(Item(9, 501, 5, 0)); }, 264, kVendor, 0, 0,
         PacketWriter(0x094A).Length().U32(kVendor).U32(1).U16(9).U16(5).Finish()},
        {"close the sale to a buying store", {}, 265, kVendor, 0, 0,
         PacketWriter(0x094A).U16(12).U32(kVendor).U32(0).Finish()},
        {"mail list", {}, 192, 0, 0, 0, PacketWriter(0x023F).Finish()},
        // A 10-byte body and its zero after the 68-byte head.
        {"send mail", {}, 193, Arg("Corwen Ashby"), Arg("Lanterns"), Arg("Lit at six"),
         PacketWriter(0x0248).Length().Fixed("Corwen Ashby", 24).Fixed("Lanterns", 40).Raw(std::string("Lit at six"))
             .U8(0).Finish()},
        {"read mail", {}, 195, 3301, 0, 0, PacketWriter(0x0241).U32(3301).Finish()},
        {"attach", {}, 196, 12, 5, 0, PacketWriter(0x0247).U16(12).U32(5).Finish()},
        {"return mail with a long name", {}, 198, 3301, Arg(name30.c_str()), 0,
         PacketWriter(0x0273).U32(3301).Raw(std::string(24, 'n')).Finish()},
        {"auction", {}, 202, 9, 10, 11, PacketWriter(0x024D).U32(9).U32(10).U16(11).Finish()},
        {"auction search by name", {}, 205, 4, Arg("Lantern"), 2,
         PacketWriter(0x0251).U16(4).U32(0).Fixed("Lantern", 24).U16(2).Finish()},
        {"auction search by number", {}, 205, 5, 4411, 2,
         PacketWriter(0x0251).U16(5).U32(4411).Fixed("", 24).U16(2).Finish()},
        {"point shop windows", {}, 289, 0, 0, 0, PacketWriter(0x09D8).Finish()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Lists, windows and the dead flag go back to their defaults before the set-up, since the
        // set-up is what changes them for its own case.
        ClearLists();
        windows.open.clear();
        mode->m_isPlayerDead = 0;
        // A full second, so that the wait between shop views is over. Otherwise a view case that
        // expects nothing could pass because of the view before it.
        clock.Advance(1000);
        if (c.setUp) c.setUp();
        mode->SendMsg(c.msg, c.a1, c.a2, c.a3);
        EXPECT_EQ(Sent(), c.sent);
    }
    // Left by the attach case, whose second argument was 5. The count is kept in the session
    // because the server's result does not repeat it.
    EXPECT_EQ(g_session.m_mailAttachCount, 5);
    mode->m_isPlayerDead = 0;
    EXPECT_TRUE(log.empty()) << log.front();
}

// The vending shop keeps its title and empties its set-up list; the cash
// shop's lists are cleared whether the request went out or not.
TEST_F(MarketRequestTest, ShopsKeepTitleAndClearLists) {
    g_session.m_shopMakeList.push_back(Item(7, 501, 3, 40));
    mode->SendMsg(mode_msg::kOpenVending, Arg("Mill goods"), 1);
    EXPECT_EQ(g_session.m_lastShopTitle, "Mill goods");
    EXPECT_TRUE(g_session.m_shopMakeList.empty());
    g_session.m_shopMakeList.push_back(Item(7, 501, 3, 40));
    mode->SendMsg(mode_msg::kOpenBuyingStore, Arg("Wanted"), 1, 500);
    // Unlike the vending shop above, opening a buying store leaves the set-up list as it was.
    EXPECT_EQ(g_session.m_shopMakeList.size(), 1u);
    // Drops the two opening requests, so the check below sees only what the dead player's purchase
    // sends.
    Sent();
    mode->m_isPlayerDead = 1;
    g_session.m_purchaseList.push_back(Item(0, 12001, 2, 0));
    mode->SendMsg(mode_msg::kBuyWithPoints, 300);
    EXPECT_TRUE(Sent().empty());
    // The purchase was refused, yet its list is gone: a caller cannot send the same list again
    // once the player is alive.
    EXPECT_TRUE(g_session.m_purchaseList.empty());
    mode->m_isPlayerDead = 0;
    // An empty point-shop purchase closes its window and ends the dialogue.
    windows.closed.clear();
    mode->SendMsg(mode_msg::kBuyFromStockShop);
    EXPECT_TRUE(Sent().empty());
    // Guards front() and back() against an empty list. Window 272 must close first and 271 last;
    // what closes between them is left open.
    ASSERT_GE(windows.closed.size(), 2u);
    EXPECT_EQ(windows.closed.front(), 272);
    EXPECT_EQ(windows.closed.back(), 271);
}

// Two views within a second: only the first goes out.
TEST_F(MarketRequestTest, ShopViewsWaitASecond) {
    const auto view = PacketWriter(0x0130).U32(kVendor).Finish();
    mode->SendMsg(84, kVendor);
    EXPECT_EQ(Sent(), view);
    clock.Advance(999);
    // The wait is shared by both kinds of shop, so a buying-store view is held back by the vending
    // view 999 ms earlier.
    mode->SendMsg(269, kVendor);
    EXPECT_TRUE(Sent().empty());
    // Exactly 1000 ms after the first view the next one goes out. The refused view in between did
    // not start the wait again, or this one would be held back too.
    clock.Advance(1);
    mode->SendMsg(84, kVendor);
    EXPECT_EQ(Sent(), view);
}

// A list that would not fit the request buffer is not sent; one chat line
// says so. 245 entries of 8 bytes fit in 2048 bytes, 246 do not.
TEST_F(MarketRequestTest, ListOverTheBufferIsNotSent) {
    // Indices start at 1 because an item with index 0 would go out as zeros. The head is 2 + 2 +
    // 80 + 1 = 85 bytes, so 245 entries make 2045 bytes and 246 make 2053, over the limit of 2048.
    for (int i = 1; i <= 245; ++i) g_session.m_shopMakeList.push_back(Item(i, 501, 1, 10));
    mode->SendMsg(mode_msg::kOpenVending, Arg("Mill goods"), 1);
    EXPECT_EQ(Sent().size(), 85u + 8 * 245);
    // Opening the shop emptied the list, so this builds exactly 246 entries and does not add to
    // the 245.
    for (int i = 1; i <= 246; ++i) g_session.m_shopMakeList.push_back(Item(i, 501, 1, 10));
    mode->SendMsg(mode_msg::kOpenVending, Arg("Mill goods"), 1);
    EXPECT_TRUE(Sent().empty());
    ASSERT_EQ(Chat().size(), 1u);
    // The limit holds for a mail's body as well: a 68-byte head, 2000 bytes and the closing zero
    // make 2069.
    const std::string body(2000, 'b');
    mode->SendMsg(193, Arg("Corwen Ashby"), Arg("Long"), Arg(body.c_str()));
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(Chat().size(), 2u);
}

} // namespace

// The administration requests: each message's packet, the chat ban's
// minutes held within 0 and 30000, the text command's 99 bytes and a zero,
// and the chat command that levels up by 32 text commands.
TEST_F(MarketRequestTest, AdministrationRequestsSendTheirPackets) {
    const std::string long150(150, 'x');
    const std::string name30(30, 'n');
    // The level command is expected as 32 separate packets of 2 + 100 bytes. Sent() returns them
    // joined, so the expected bytes are joined the same way, 3264 in all.
    packets::Bytes levelTimes32;
    for (int i = 0; i < 32; ++i) {
        const packets::Bytes one = PacketWriter(0x09CE).Fixed("LEVEL", 100).Finish();
        levelTimes32.insert(levelTimes32.end(), one.begin(), one.end());
    }
    struct Case {
        const char* what;
        std::function<void()> send;
        packets::Bytes sent;
    };
    // Binds the arguments now and sends later, when the loop calls it. Text pointers are copied as
    // they are, so the texts have to be literals or the strings declared above.
    const auto msg = [this](int id, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0) {
        return [this, id, a1, a2, a3] { mode->SendMsg(id, a1, a2, a3); };
    };
    // Several rows show how input is bent to fit. The map name of 92 is cut to 16 bytes with no
    // closing zero. For 142 only 1 counts as on, so 5 is sent as 0, while 143 sends its 9 as 1.
    // The numbers typed for 156 and 158 are parsed from text: leading blanks are skipped, reading
    // stops at the "x", and -3 goes out as its 32-bit pattern. A missing text for 91 sends
    // nothing.
    const Case cases[] = {
        {"14", msg(14, 2000077), PacketWriter(0x00CC).U32(2000077).Finish()},
        {"15", msg(15), PacketWriter(0x00CE).Finish()},
        {"91 with a 150-byte text", msg(91, Arg(long150.c_str())),
         PacketWriter(0x09CE).Fixed(std::string(99, 'x'), 100).Finish()},
        {"91 without a text", msg(91, 0), {}},
        {"92", msg(92, Arg("tarnwick_fld02.rsw and more"), 31, 44),
         PacketWriter(0x0140).Raw(std::string("tarnwick_fld02.r")).U16(31).U16(44).Finish()},
        {"116", msg(116), packets::Bytes{0xF3, 0x00, 0x02, 0x00}},
        {"117 with -5 minutes", msg(117, 2000077, 0, -5), PacketWriter(0x0149).U32(2000077).U8(0).U16(0).Finish()},
        {"117 with 40000 minutes", msg(117, 2000077, 1, 40000),
         PacketWriter(0x0149).U32(2000077).U8(1).U16(30000).Finish()},
        {"142 with 1", msg(142, 1), PacketWriter(0x0197).U16(1).Finish()},
        {"142 with 5", msg(142, 5), PacketWriter(0x0197).U16(0).Finish()},
        {"143", msg(143, 12, 34, 9), PacketWriter(0x0198).U16(12).U16(34).U16(1).Finish()},
        {"144", msg(144, 64), PacketWriter(0x019D).U32(64).Finish()},
        {"156", msg(156, Arg("  2000077x")), PacketWriter(0x0843).U32(2000077).Finish()},
        {"157 with a long name", msg(157, Arg(name30.c_str())), PacketWriter(0x01BB).Fixed(std::string(24, 'n'), 24).Finish()},
        {"158", msg(158, Arg("-3")), PacketWriter(0x0842).U32(uint32_t(-3)).Finish()},
        {"159", msg(159, Arg("Wenna")), PacketWriter(0x01BD).Fixed("Wenna", 24).Finish()},
        {"162", msg(162), PacketWriter(0x01C0).Finish()},
        {"178", msg(178, Arg("Wenna")), PacketWriter(0x0213).Fixed("Wenna", 24).Finish()},
        {"179", msg(179, Arg("Wenna")), PacketWriter(0x0212).Fixed("Wenna", 24).Finish()},
        {"279", msg(279, 7), PacketWriter(0x08B5).U32(7).Finish()},
        {"287", msg(287), PacketWriter(0x09B4).U32(2000001).Finish()},
        {"291", msg(291, 3, 4), PacketWriter(0x0A06).U16(3).U16(4).Finish()},
        {"chat command 148",
         [this] {
             // A chat command gets a pointer to its three arguments, here all empty. They live
             // only in this lambda, so the mode has to be done with them before SendMsg returns.
             const std::string args[3];
             mode->SendMsg(CGameMode::kMsgTypedChat, 148, reinterpret_cast<intptr_t>(&args));
         },
         levelTimes32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Keeps the cases a second apart, so a wait begun by one request cannot hold back the
        // next.
        clock.Advance(1000);
        c.send();
        EXPECT_EQ(Sent(), c.sent);
    }
    EXPECT_TRUE(log.empty()) << log.front();
}
