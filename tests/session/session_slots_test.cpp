// Equipment and trade slots: which slots a location fills, the costume
// masks, the ammunition, and the two sides of a trade.
#include <gtest/gtest.h>

#include <array>

#include "recording_session_windows.h"
#include "session/session.h"

namespace {

// Copies the three slot numbers that GetEquipSlotsByLocation writes through its array parameter
// into a std::array, so a test can compare them with == in one step. A place that no slot takes
// holds -1.
std::array<int, 3> Slots(int32_t location)
{
    int slots[3];
    CSession::GetEquipSlotsByLocation(location, slots);
    return {slots[0], slots[1], slots[2]};
}

// Sets no count here; TradeOffers stores m_num itself after the call.
ITEM_INFO Item(int32_t index, int32_t location)
{
    ITEM_INFO item;
    item.m_itemIndex = index;
    item.m_location = location;
    item.m_itemName = "1101";
    return item;
}

}  // namespace

// A plain mask gives its bit numbers, lowest first: 0x0301 has bits 0, 8 and 9. A costume mask is
// translated first: 0x0C00 has bits 10 and 11 but gives 8 and 9, and 0x20000 is bit 17 but gives
// 1. In 0x0401 the costume bit is mixed with a base bit, so nothing is translated and only slot 0
// comes out.
TEST(SessionSlotsTest, LocationMasksGiveTheirSlots)
{
    const struct {
        int32_t location;
        std::array<int, 3> slots;
    } cases[] = {
        {0x0200, {9, -1, -1}},
        {0x0301, {0, 8, 9}},
        {0x0001 | 0x0004 | 0x0010 | 0x0100, {0, 2, 4}},  // four slot bits: the three lowest
        {0x8000, {15, -1, -1}},                          // ammunition
        {0x0C00, {8, 9, -1}},                            // costume masks become base bits
        {0x20000, {1, -1, -1}},
        {0x200000, {7, -1, -1}},
        {0x0400 | 0x0001, {0, -1, -1}},  // not a costume mask as a whole: used as it is
        {0, {-1, -1, -1}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Slots(c.location), c.slots) << std::hex << c.location;
}

TEST(SessionSlotsTest, EquippingFillsEverySlotOfTheLocationAndRedraws)
{
    RecordingSessionWindows windows;
    CSession session;
    // Declared last, so it is destroyed first, while the recorder and the session still exist.
    shell::ScopedInstall<ISessionWindows> installed(&windows);
    EXPECT_TRUE(session.SetEquipItem(Item(12, 0x0301)));
    for (int slot : {0, 8, 9}) {
        EXPECT_EQ(session.m_equipment[size_t(slot)].m_itemIndex, 12) << slot;
        EXPECT_EQ(session.m_equipment[size_t(slot)].m_num, 1) << slot;
        EXPECT_EQ(session.m_equipment[size_t(slot)].m_itemName, "1101") << slot;
    }
    EXPECT_EQ(session.m_equipment[1].m_num, 0);
    EXPECT_TRUE(session.IsItemEquipped(12));

    // No slot bit: nothing changes, the windows are still redrawn.
    windows.calls.clear();
    // The call returns true although the item goes into no slot, so the result does not tell
    // whether anything was equipped.
    EXPECT_TRUE(session.SetEquipItem(Item(13, 0x8000)));
    EXPECT_FALSE(session.IsItemEquipped(13));
    EXPECT_EQ(windows.calls, std::vector<std::string>{"redraw players"});

    session.ClearEquipment();
    EXPECT_FALSE(session.IsItemEquipped(12));

    // Viewed equipment has its own array, which IsItemEquipped does not search.
    session.SetViewedEquipItem(Item(20, 0x0200));
    EXPECT_EQ(session.m_viewedEquipment[9].m_itemIndex, 20);
    EXPECT_FALSE(session.IsItemEquipped(20));
    // Costume slots are numbered from their own start: 0x1000 lands in place 0.
    session.SetCostumeEquipItem(Item(21, 0x1000));
    EXPECT_EQ(session.m_costumeEquipment[0].m_itemIndex, 21);
}

TEST(SessionSlotsTest, AmmunitionAndIndexZero)
{
    CSession session;
    EXPECT_FALSE(session.IsItemEquipped(0));  // even though m_ammoItemIndex is 0
    session.m_ammoItemIndex = 31;
    EXPECT_TRUE(session.IsItemEquipped(31));
}

TEST(SessionSlotsTest, TradeOffers)
{
    RecordingSessionWindows windows;
    CSession session;
    shell::ScopedInstall<ISessionWindows> installed(&windows);
    for (size_t i = 0; i < 9; ++i)
        session.m_myExchangeItems[i] = Item(int32_t(i + 1), 0), session.m_myExchangeItems[i].m_num = 2;
    // Nine filled places are still not full; the tenth, index 9, makes the difference.
    EXPECT_EQ(session.GetMyExchangeItemCount(), 9);
    EXPECT_FALSE(session.IsMyExchangeFull());
    EXPECT_TRUE(session.IsItemInMyExchange(4));
    // Only the count is set, which is enough for the place to be taken.
    session.m_myExchangeItems[9].m_num = 1;
    EXPECT_TRUE(session.IsMyExchangeFull());

    session.SetMyExchangeMoney(300);
    session.SetOtherExchangeMoney(40);
    // Both sides give the same message, without the amount, so the sums are checked through the
    // members.
    EXPECT_EQ(windows.calls, (std::vector<std::string>{"message 31 23", "message 31 23"}));
    session.ClearMyExchangeOffer();
    EXPECT_EQ(session.m_myExchangeMoney, 0);
    EXPECT_EQ(session.m_otherExchangeMoney, 40);
    EXPECT_EQ(session.GetMyExchangeItemCount(), 0);
    EXPECT_FALSE(session.IsItemInMyExchange(4));
}
