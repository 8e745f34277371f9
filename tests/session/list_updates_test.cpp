// The item and member list updates: each operation's list afterwards (with
// counts and stack flags) and what the windows were told, in one table; the
// party and friend lists' map names, places and colours.
#include <climits>
#include <functional>

#include "session_items_fixture.h"

namespace {

using Step = std::function<void(CSession&)>;
using Items = std::initializer_list<ITEM_INFO>;

// Fills a list with copies of the records, stack flags as given.
void Fill(ITEM_LIST& list, Items items) { list.assign(items.begin(), items.end()); }

// Takes its record by value, so the flag is set on a copy and the call can be nested inside a list
// of records.
ITEM_INFO Stacked(ITEM_INFO item)
{
    item.m_stackFlag = 1;
    return item;
}

// Gives a copy another item type, for the case that keeps or drops entries by type.
ITEM_INFO Typed(ITEM_INFO item, int32_t type)
{
    item.m_type = type;
    return item;
}

// Members share account id 1 unless told otherwise. The party test relies on this: its members
// stay apart by name, not by account id.
MEMBER_INFO Member(const std::string& name, const std::string& map, int32_t aid = 1)
{
    MEMBER_INFO member;
    member.m_name = name;
    member.m_mapName = map;
    member.m_aid = aid;
    return member;
}

using UpdatesTest = SessionItemsTest;

TEST_F(UpdatesTest, OperationsChangeTheirListAndTellItsWindows)
{
    // Count comes before id here, the other way round than in Item, because these cases vary the
    // count and mostly leave the id at 7001.
    const auto I = [](int32_t index, int32_t count, int32_t id = 7001) { return Item(index, id, count); };
    // One row is one small scenario: setup fills lists, op runs, then the chosen list and the
    // window calls are compared. Entries are written as index:count, with an s behind an entry
    // whose stack flag is set, so "6:1s 5:1" also shows that the last entry lost its flag and now
    // leads its index.
    const struct Case {
        const char* what;
        // Setups write the lists directly instead of using the session's own adds, so a fault in
        // an add cannot spoil the starting state of another case.
        Step setup;
        Step op;
        // A pointer to member lets one loop check any of the session's item lists.
        ITEM_LIST CSession::*list;
        // Traced for the cart row: 5:2 and a stacked 5:1 are held, adding 1 makes the first 3,
        // removing 3 takes it out, and the stacked entry stays as a plain 5:1. In the row at the
        // int limit, adding 7 leaves 2147483647.
        std::string entries;
        // Order and number of calls count. A removal with an unknown index still expects its
        // refresh, while the sell, purchase and counter rows expect none.
        std::vector<std::string> calls;
    } cases[] = {
        {"remove n = count", [&](CSession& s) { Fill(s.m_inventoryList, {I(5, 3)}); },
         [](CSession& s) { s.RemoveInventoryItem(5, 3); }, &CSession::m_inventoryList, "", {"items"}},
        {"remove n = count - 1", [&](CSession& s) { Fill(s.m_inventoryList, {I(5, 3)}); },
         [](CSession& s) { s.RemoveInventoryItem(5, 2); }, &CSession::m_inventoryList, "5:1", {"items"}},
        {"remove more than held", [&](CSession& s) { Fill(s.m_inventoryList, {I(5, 3), I(6, 1)}); },
         [](CSession& s) { s.RemoveInventoryItem(5, 9); }, &CSession::m_inventoryList, "6:1", {"items"}},
        {"last entry of a stack: the next of its index leads",
         [&](CSession& s) { Fill(s.m_inventoryList, {I(5, 2), Stacked(I(6, 1)), Stacked(I(5, 1))}); },
         [](CSession& s) { s.RemoveInventoryItem(5, 2); }, &CSession::m_inventoryList, "6:1s 5:1", {"items"}},
        {"unknown index", [&](CSession& s) { Fill(s.m_inventoryList, {I(5, 2)}); },
         [](CSession& s) { s.RemoveInventoryItem(8, 1); }, &CSession::m_inventoryList, "5:2", {"items"}},
        {"gained twice: merged in place", [&](CSession& s) { Fill(s.m_inventoryList, {I(5, 2), I(6, 1)}); },
         [&](CSession& s) { s.AddInventoryItem(I(5, 3)); }, &CSession::m_inventoryList, "5:5 6:1", {"items"}},
        {"set with count 0 removes", [&](CSession& s) { Fill(s.m_inventoryList, {I(5, 2), I(6, 1)}); },
         [&](CSession& s) { s.SetInventoryItem(I(5, 0)); }, &CSession::m_inventoryList, "6:1", {"items"}},
        {"set of an unknown index appends even at 0", [&](CSession& s) { Fill(s.m_inventoryList, {I(5, 2)}); },
         [&](CSession& s) { s.SetInventoryItem(I(9, 0)); }, &CSession::m_inventoryList, "5:2 9:0", {"items"}},
        {"only equipment kept", [&](CSession& s) {
             // Types 4 and 15 stay as equipment; 6 and 10 go, and the order of the rest is kept.
             Fill(s.m_inventoryList, {Typed(I(5, 1), 4), Typed(I(6, 1), 6), Typed(I(7, 1), 15), Typed(I(8, 1), 10)});
         },
         [](CSession& s) { s.ClearNormalInventoryItems(); }, &CSession::m_inventoryList, "5:1 7:1", {"items"}},
        {"sell count above the inventory: nothing added",
         [&](CSession& s) { Fill(s.m_inventoryList, {I(5, 3), I(6, 3)}); Fill(s.m_sellList, {I(5, 2)}); },
         [&](CSession& s) { s.AddSellItem(I(5, 2)); s.AddSellItem(I(6, 4)); s.AddSellItem(I(7, 1)); },
         &CSession::m_sellList, "5:2", {}},
        {"sell count the inventory covers",
         [&](CSession& s) { Fill(s.m_inventoryList, {I(5, 3), I(6, 3)}); Fill(s.m_sellList, {I(5, 2)}); },
         [&](CSession& s) { s.AddSellItem(I(5, 1)); s.AddSellItem(I(6, 3)); }, &CSession::m_sellList,
         "5:3 6:3", {}},
        {"moved to the sell list: the counter keeps the rest",
         [&](CSession& s) { Fill(s.m_inventoryList, {I(5, 10)}); Fill(s.m_shopItemList, {I(5, 10)}); },
         [&](CSession& s) { EXPECT_EQ(s.MoveShopItemToSellList(I(5, 3)), 3); }, &CSession::m_shopItemList, "5:7",
         {}},
        {"sell list refuses more than held: the counter keeps the goods",
         [&](CSession& s) {
             // The sell list already has 2 of the 4 held, and 3 more would make 5. The move is
             // refused as a whole and returns 0, so the counter must still show 10.
             Fill(s.m_inventoryList, {I(5, 4)}); Fill(s.m_shopItemList, {I(5, 10)}); Fill(s.m_sellList, {I(5, 2)});
         },
         [&](CSession& s) { EXPECT_EQ(s.MoveShopItemToSellList(I(5, 3)), 0); }, &CSession::m_shopItemList, "5:10",
         {}},
        {"moved off a counter that lacks the index: nothing moves",
         [&](CSession& s) { Fill(s.m_inventoryList, {I(5, 4)}); Fill(s.m_shopItemList, {I(6, 1)}); },
         [&](CSession& s) { EXPECT_EQ(s.MoveShopItemToSellList(I(5, 1)), 0); EXPECT_TRUE(s.m_sellList.empty()); },
         &CSession::m_shopItemList, "6:1", {}},
        {"cart: merged, then lowered to nothing",
         [&](CSession& s) { Fill(s.m_cartList, {I(5, 2), Stacked(I(5, 1))}); },
         [&](CSession& s) { s.AddCartItem(I(5, 1)); s.RemoveCartItem(5, 3); }, &CSession::m_cartList, "5:1",
         {"message 40 23", "message 40 23"}},
        {"cart counts past the int range stay at its end",
         [&](CSession& s) { Fill(s.m_cartList, {I(5, INT32_MAX)}); },
         [&](CSession& s) { s.AddCartItem(I(5, 7)); }, &CSession::m_cartList, "5:2147483647", {"message 40 23"}},
        {"storage: unknown index still tells the window", [](CSession&) {},
         [](CSession& s) { EXPECT_FALSE(s.RemoveStorageItem(5, 1)); s.AddStorageItem(Item(5, 7001, 2)); },
         &CSession::m_storageList, "5:2", {"message 33 23", "message 33 23"}},
        {"purchase list keyed by id text", [&](CSession& s) { Fill(s.m_purchaseList, {I(5, 2, 7001)}); },
         [&](CSession& s) { s.AddPurchaseItem(I(9, 3, 7001)); s.AddPurchaseItem(I(5, 1, 7101)); },
         &CSession::m_purchaseList, "5:5 5:1", {}},
        {"shop set-up: merged, second window untouched on a match",
         [&](CSession& s) { Fill(s.m_shopMakeList, {I(5, 2)}); },
         [&](CSession& s) { s.AddShopMakeItem(I(5, 1), false); s.AddShopMakeItem(I(5, 1), true);
                            // Three adds give two messages, and index 5 ends at 3, not 4: with
                            // true, an index already listed is neither raised nor reported, while
                            // the new index 6 is appended and reported.
                            s.AddShopMakeItem(I(6, 1), true); },
         &CSession::m_shopMakeList, "5:3 6:1", {"message 41 23", "message 174 23"}},
        {"shop set-up: lowered to nothing", [&](CSession& s) { Fill(s.m_shopMakeList, {I(5, 2), I(6, 1)}); },
         [&](CSession& s) { EXPECT_TRUE(s.RemoveShopMakeItem(I(5, 2), false));
                            // Index 7 is not listed, so this returns false, yet the message for
                            // the second window is still sent.
                            EXPECT_FALSE(s.RemoveShopMakeItem(I(7, 1), true)); },
         &CSession::m_shopMakeList, "6:1", {"message 41 23", "message 174 23"}},
        {"candidates by kind", [&](CSession& s) { Fill(s.m_buyingStoreCandidates, {I(5, 2)}); },
         [&](CSession& s) { s.AddCandidateItem(I(5, 1), 1); s.AddCandidateItem(I(5, 1), 2);
                            // Index 5 rises by one although kinds 1 and 2 both offer it one more,
                            // and four calls give three messages: the kind decides what a call
                            // does to the list and whom it tells.
                            s.AddCandidateItem(I(6, 1), 7); s.RemoveCandidateItem(I(6, 1), 1); },
         &CSession::m_buyingStoreCandidates, "5:3", {"message 179 23", "message 42 23", "message 175 23"}},
        {"own shop sale names the item", [&](CSession& s) { Fill(s.m_myShopList, {I(5, 2, 7101)}); },
         [&](CSession& s) {
             // A named variable is needed because the call writes to its argument: the record goes
             // in with id 0 and comes back with the name of the entry that was sold.
             ITEM_INFO sold = I(5, 2, 0);
             s.RemoveMyShopItem(sold);
             EXPECT_EQ(sold.m_itemName, "7101");
         },
         &CSession::m_myShopList, "", {}},
    };
    for (const Case& c : cases) {
        // A fresh session per row, not the fixture's, so no list carries over. The window recorder
        // is shared, hence the clear before op.
        CSession s;
        c.setup(s);
        windows.calls.clear();
        c.op(s);
        EXPECT_EQ(Entries(s.*c.list), c.entries) << c.what;
        EXPECT_EQ(TakeCalls(), c.calls) << c.what;
    }
}

TEST_F(UpdatesTest, PartyMembersKeepTheirPlaceAndColour)
{
    // A new member gives 0, and the map's .gat ending is stored as .rsw. Names of different length
    // show that the ending is replaced wherever it falls; fens has none and stays as it is.
    EXPECT_EQ(session.AddPartyMember(Member("Brisk", "mossvale_12.gat")), 0u);  // 15 bytes
    EXPECT_EQ(session.AddPartyMember(Member("Corra", "harbor_1.gat")), 0u);    // 12 bytes
    EXPECT_EQ(session.AddPartyMember(Member("Dune", "fens")), 0u);
    const std::vector<std::pair<std::string, std::string>> maps = {
        {"Brisk", "mossvale_12.rsw"}, {"Corra", "harbor_1.rsw"}, {"Dune", "fens"}};
    std::vector<std::pair<std::string, std::string>> held;
    for (const MEMBER_INFO& m : session.m_partyList) held.emplace_back(m.m_name, m.m_mapName);
    EXPECT_EQ(held, maps);
    // The colour belongs to the place in the list: the first and second places have their own
    // fixed values.
    EXPECT_EQ(session.m_partyList.front().m_colour, 0xFF0A3278u);
    EXPECT_EQ(std::next(session.m_partyList.begin())->m_colour, 0xFF007878u);

    // Corra re-added after Dune joined: same place, same colour; a new member
    // takes the next place's colour.
    EXPECT_EQ(session.AddPartyMember(Member("Corra", "glade.gat", 42)), 0xFF007878u);
    // A newcomer goes to the end and gives 0, unlike the re-added Corra, whose existing colour was
    // returned.
    EXPECT_EQ(session.AddPartyMember(Member("Esk", "glade.gat")), 0u);
    std::vector<std::string> order;
    for (const MEMBER_INFO& m : session.m_partyList) order.push_back(m.m_name);
    EXPECT_EQ(order, (std::vector<std::string>{"Brisk", "Corra", "Dune", "Esk"}));
    // Re-adding refreshes the record in its place: the account id went from 1 to 42 without a
    // second Corra.
    EXPECT_EQ(std::next(session.m_partyList.begin())->m_aid, 42);
    // Esk holds the fourth place, so this is the colour of that place.
    EXPECT_EQ(session.m_partyList.back().m_colour, 0xFF780000u);

    session.RemovePartyMember("Corra");
    EXPECT_EQ(session.GetPartyMemberCount(), 3);
    // Clearing the list also has to forget the party's name, so one is set first.
    session.m_partyName = "Wayfarers";
    session.ClearPartyList();
    EXPECT_TRUE(session.m_partyName.empty());
    EXPECT_EQ(session.GetPartyMemberCount(), 0);

    MEMBER_INFO pal = Member("Fenn", "harbor_1.gat");
    // Friends are removed by this id: 78 matches nobody and returns false, 77 empties the list.
    pal.m_gid = 77;
    session.AddFriend(pal);
    // Friends get the same change of map ending as party members.
    EXPECT_EQ(session.m_friendList.front().m_mapName, "harbor_1.rsw");
    EXPECT_FALSE(session.RemoveFriend(78));
    EXPECT_TRUE(session.RemoveFriend(77));
    EXPECT_EQ(session.GetFriendCount(), 0);
}

}  // namespace
