// The item exchange's list from the server (0x07E3) and the two answers the
// exchange windows ask for (mode messages 264 and 265, packet 0x094A).
#include <string>
#include <vector>

#include "game/mode_messages.h"
#include "npc_packet_fixture.h"
#include "packets/shop_packets.h"

using namespace gametest;

namespace {

class ExchangeListTest : public NpcPacketTest {
protected:
    ExchangeListTest() { g_session.ClearShopLists(); }
    // Held items with these ids at indexes 2, 3, ...
    void Hold(const std::vector<int>& ids) {
        g_session.ClearInventory();
        int16_t index = 2;
        for (int id : ids) {
            ITEM_INFO item;
            item.m_itemIndex = index++;
            item.SetItemId(id);
            item.m_num = 4;
            g_session.AddInventoryItem(item);
        }
    }
    std::vector<int> ShopIds() const {
        std::vector<int> ids;
        for (int i = 0; i < g_session.GetShopItemCount(); ++i) ids.push_back(g_session.GetShopItemAt(i).GetItemId());
        return ids;
    }
};

TEST_F(ExchangeListTest, TheKindPicksTheItemsAndNeverTheEquippedAmmunition) {
    const struct {
        uint32_t kind;
        std::vector<int> listed;
    } cases[] = {
        {1, {994, 997}},                 // 995 is the equipped ammunition
        {2, {990, 993}},
        {7, {989, 990, 993, 994, 997, 998}},  // any other kind takes every item
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        Hold({989, 990, 993, 994, 995, 997, 998});
        g_session.SetAmmoItemIndex(6);  // the 995
        Receive(packets::FilteredSellList(c.kind));
        EXPECT_EQ(ShopIds(), c.listed);
        ASSERT_GT(g_session.GetShopItemCount(), 0);
        EXPECT_EQ(g_session.GetShopItemAt(0).m_price, 1);
        EXPECT_EQ(g_session.GetShopItemAt(0).m_price2, 2);
    }
    EXPECT_EQ(WindowMsgs(), (std::vector<std::string>{"160:36", "160:23", "161:23"}));
}

TEST_F(ExchangeListTest, TheExchangeIsHandedInOrRefused) {
    Hold({994});
    ITEM_INFO chosen = g_session.GetInventoryItemAt(0);
    chosen.m_num = 3;
    g_session.m_sellList.push_back(chosen);
    mode->SendMsg(mode_msg::kSellToBuyingStore, 1);
    EXPECT_EQ(Sent(), (packets::Bytes{0x4A, 0x09, 16, 0, 1, 0, 0, 0, 1, 0, 0, 0, 2, 0, 3, 0}));
    EXPECT_EQ(g_session.GetSellItemCount(), 0);
    // Cancel in the question: the refusal goes all the same, 12 bytes.
    mode->SendMsg(mode_msg::kRefuseBuyingStore, 1);
    EXPECT_EQ(Sent(), (packets::Bytes{0x4A, 0x09, 12, 0, 1, 0, 0, 0, 0, 0, 0, 0}));
}

} // namespace
