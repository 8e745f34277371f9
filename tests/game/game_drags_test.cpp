// Starting a drag, and the equipped ammunition that is never dropped.
#include "data/items/item_info.h"
#include "game_fakes.h"
#include "replay/memory_replay.h"

using namespace gametest;

// Checks how the mode fills its one drag record, from a bare name or from an item, and when it
// refuses to let the dragged item go. Both ways of starting a drag clear the old record first and
// hide the item count. The refusal compares the record's item index with the session's equipped
// ammunition.
TEST_F(GameModeTest, ADragByNameKeepsTheNameAndClearsTheRest) {
    // Values left from an earlier drag, so the zeros checked below prove a reset.
    mode->m_dragInfo.count = 40;
    mode->m_dragInfo.cards[2] = 4001;
    mode->SetDragItemByName(3, 12, "Ember Shard", 77, 5);
    const DRAG_INFO& drag = mode->m_dragInfo;
    EXPECT_EQ(names.itemCountHides, 1);
    EXPECT_EQ(drag.sourceKind, 3);
    EXPECT_EQ(drag.itemIndex, 12);
    EXPECT_EQ(drag.iconName, "sprite of Ember Shard");
    EXPECT_EQ(drag.itemIdText, "Ember Shard");
    EXPECT_EQ(drag.itemName, "Ember Shard");
    EXPECT_EQ(drag.byNameValue, 77u);
    EXPECT_EQ(drag.byName, 1);
    EXPECT_EQ(drag.extra, 5);
    EXPECT_EQ(drag.count, 0);
    EXPECT_EQ(drag.cards[2], 0);
}

TEST_F(GameModeTest, ADragOfAnItemCopiesItsRecord) {
    ITEM_INFO item;
    item.m_itemIndex = 9;
    item.m_itemName = "1203";
    item.m_isIdentified = 1;
    item.m_price = 300;
    item.m_price2 = 150;
    item.m_type = 5;
    item.m_refiningLevel = 4;
    item.m_slot[0] = 4101;
    item.m_slot[3] = 4102;
    mode->SetDragItem(2, item, 6, -1);
    const DRAG_INFO& drag = mode->m_dragInfo;
    EXPECT_EQ(drag.byName, 0);
    EXPECT_EQ(drag.sourceKind, 2);
    EXPECT_EQ(drag.itemIndex, 9);
    EXPECT_EQ(drag.count, 6);
    // The item's identified flag takes part in the sprite lookup, not just its name.
    EXPECT_EQ(drag.iconName, "sprite 1203 identified");
    EXPECT_EQ(drag.itemIdText, "1203");
    EXPECT_EQ(drag.price, 300);
    EXPECT_EQ(drag.price2, 150);
    EXPECT_EQ(drag.itemType, 5);
    EXPECT_EQ(drag.identified, 1);
    EXPECT_EQ(drag.refineLevel, 4);
    EXPECT_EQ(drag.cards[0], 4101);
    EXPECT_EQ(drag.cards[3], 4102);

    item.m_itemIndex = 0;  // no item: the drag is only cleared
    mode->SetDragItem(2, item, 6, -1);
    EXPECT_EQ(mode->m_dragInfo.itemIndex, 0);
    EXPECT_EQ(mode->m_dragInfo.iconName, "");
    // The call without an item hides the count as well, so it rises from 1 to 2.
    EXPECT_EQ(names.itemCountHides, 2);
}

TEST_F(GameModeTest, TheEquippedAmmunitionIsNeverDropped) {
    ITEM_INFO arrows;
    arrows.m_itemIndex = 21;
    g_session.m_inventoryList.push_back(arrows);
    g_session.m_ammoItemIndex = 21;

    // Index 22 is not the equipped 21, so there is no refusal and no message box.
    mode->m_dragInfo.itemIndex = 22;
    EXPECT_FALSE(mode->CancelDragIfItem());
    EXPECT_TRUE(windows.boxes.empty());

    mode->m_dragInfo.itemIndex = 21;
    MemoryReplay::Instance().SetState(6);
    // Set to 1 beforehand so that the 0 below can only come from the refusal.
    mode->m_dropAllowed = 1;
    EXPECT_TRUE(mode->CancelDragIfItem());
    // The replay is a shared instance, so state 6 must not carry over into later tests.
    MemoryReplay::Instance().SetState(1);
    EXPECT_EQ(mode->m_dropAllowed, 0);
    EXPECT_EQ(windows.boxes, (std::vector<std::string>{"text 657"}));

    // The equipped index is still 21, but the refusal also needs that item in the inventory.
    g_session.m_inventoryList.clear();  // the ammunition is no longer held
    EXPECT_FALSE(mode->CancelDragIfItem());
    g_session.m_ammoItemIndex = 0;
}
