// One play sequence through the session, as the zone packets and the
// windows drive it: items gained and stacked, a sword worn and taken off,
// tarts dropped, a party member leaving and coming back, shortcuts placed.
// The lists, the slots and the order of what the windows and the game mode
// are told are checked along the way.
#include "session_items_fixture.h"

namespace {

constexpr int32_t kRightHand = 0x0002;
constexpr int kWeaponType = 5;

MEMBER_INFO Member(const std::string& name, int32_t aid)
{
    MEMBER_INFO member;
    member.m_name = name;
    member.m_aid = aid;
    member.m_mapName = "mossvale.gat";
    return member;
}

std::vector<std::string> Names(const std::list<MEMBER_INFO>& members)
{
    std::vector<std::string> names;
    for (const MEMBER_INFO& m : members)
        names.push_back(m.m_name + "@" + m.m_mapName);
    return names;
}

using PlayScenarioTest = SessionItemsTest;

TEST_F(PlayScenarioTest, ItemsPartyAndShortcutsThroughOneSession)
{
    const std::string worn = MsgStr(170), takenOff = MsgStr(171);

    // Gained, then stacked: the second tarts join the first entry in place.
    EXPECT_TRUE(session.AddInventoryItem(Item(2, 7001, 3)));
    EXPECT_TRUE(session.AddInventoryItem(Item(3, 7101, 1, kRightHand, kWeaponType)));
    EXPECT_TRUE(session.AddInventoryItem(Item(4, 7401, 1)));
    EXPECT_FALSE(session.AddInventoryItem(Item(2, 7001, 2)));
    EXPECT_EQ(Entries(session.m_inventoryList), "2:5 3:1 4:1");
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"items", "items", "items", "items"}));

    // Worn: the chat says so, the sword leaves the inventory for its slot.
    EXPECT_TRUE(session.EquipItem(Item(3, 7101, 1, kRightHand, kWeaponType)));
    EXPECT_EQ(Entries(session.m_inventoryList), "2:5 4:1");
    EXPECT_EQ(session.m_equipment[1].m_itemIndex, 3);
    EXPECT_TRUE(session.IsItemEquipped(3));
    EXPECT_EQ(TakeCalls(),
              (std::vector<std::string>{"ui 1 Iron Sword" + worn, "redraw players", "items", "message 12 60"}));

    // Two tarts dropped, then the sword taken off: back at the end.
    session.RemoveInventoryItem(2, 2);
    EXPECT_TRUE(session.UnequipItem(kRightHand));
    EXPECT_EQ(Entries(session.m_inventoryList), "2:3 4:1 3:1");
    EXPECT_EQ(session.m_equipment[1].m_num, 0);
    EXPECT_FALSE(session.IsItemEquipped(3));
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"items", "ui 1 Iron Sword" + takenOff, "items",
                                                     "redraw players", "message 12 60"}));

    // Ammunition set and cleared through the wear operations.
    session.SetAmmoItemIndex(4);
    EXPECT_TRUE(session.IsItemEquipped(4));
    EXPECT_TRUE(session.UnequipItem(0x8000));
    EXPECT_EQ(session.m_ammoItemIndex, 0);
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"redraw players", "ammo on", "redraw players", "ammo off",
                                                     "redraw players", "message 12 60"}));

    // A member leaves and returns: appended behind the others with the colour
    // of that place. The handler refreshes the party window after each.
    session.AddPartyMember(Member("Brisk", 11));
    session.AddPartyMember(Member("Corra", 12));
    session.RefreshPartyListWnd();
    session.RemovePartyMember("Brisk");
    session.RefreshPartyListWnd();
    EXPECT_EQ(session.AddPartyMember(Member("Brisk", 11)), 0u);
    session.RefreshPartyListWnd();
    EXPECT_EQ(Names(session.m_partyList), (std::vector<std::string>{"Corra@mossvale.rsw", "Brisk@mossvale.rsw"}));
    EXPECT_EQ(session.m_partyList.back().m_colour, 0xFF007878u);
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"message 34 23", "message 34 23", "message 34 23"}));

    // Shortcuts: the tart on slot 0, moved to slot 3; each change goes to the
    // game mode. The texts follow the same rule.
    session.SetShortcutSlot(0, 7001, 0, 0);
    session.SetShortcutSlot(0, 7001, 0, 3);
    EXPECT_EQ(uint32_t(session.GetShortcutSlot(0).m_id), 0u);
    EXPECT_EQ(uint32_t(session.GetShortcutSlot(3).m_id), 7001u);
    EXPECT_EQ(mode.calls, (std::vector<std::string>{"253 0", "253 0", "253 3"}));
    session.SetShortcutItemText("Apple Tart", 0);
    session.SetShortcutItemText("Apple Tart", 3);
    EXPECT_EQ(session.GetShortcutText(0), "nothing");
    EXPECT_EQ(session.GetShortcutText(3), "Apple Tart");
    EXPECT_TRUE(TakeCalls().empty());

    // Leaving the map for the character select empties what belongs to the
    // character.
    session.m_partyName = "Wayfarers";
    session.ResetCharacterState();
    EXPECT_EQ(session.GetPartyMemberCount(), 0);
    EXPECT_TRUE(session.m_partyName.empty());
    session.ClearItemsAndEquipment();
    EXPECT_EQ(session.GetInventoryCount(), 0);
}

}  // namespace
