// The item and member lookups over a stub item table (Apple Tart 7001, Iron
// Sword 7101, Ember Card 7401): slots, keyed searches, totals, the trade
// offer, worn items, members, the ignore lists and the buying-store list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "archive/pak_writer.h"
#include "buying_store_list_writer.h"
#include "data/items/item_info_mgr.h"
#include "files/file_mgr.h"
#include "files/temp_dir.h"
#include "recording_session_windows.h"
#include "sample_buying_store.h"
#include "table_writer.h"
#include "session/session.h"

namespace {

// Checks the session's item and member lookups by filling its public lists directly and asking for
// entries back. The fixture names three item ids in the item table and installs a recorder for
// window calls, so a test starts with a fresh session and an empty call log. Lookups that return a
// record answer a miss with an index of 0 or an empty name, those that return a pointer answer
// with nullptr. The last two tests feed the buying-store id list, first from memory and then
// through the file manager.
constexpr int32_t kTart = 7001, kSword = 7101, kCard = 7401;

// The id goes in through SetItemId, which keeps it as decimal text in m_itemName. Records count as
// identified unless told otherwise, so searches limited to identified items find them.
ITEM_INFO Item(int32_t index, int32_t id, int32_t count, uint8_t identified = 1) {
    ITEM_INFO item;
    item.m_itemIndex = index;
    item.SetItemId(id);
    item.m_num = count;
    item.m_isIdentified = identified;
    return item;
}

class ItemLookups : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here makes gtest skip the test body; the lines below use the instance
        // without a null check.
        ASSERT_TRUE(CItemInfoMgr::CreateInstance());
        CItemInfoMgr::GetInstance()->SetIdentifiedNames(kTart, "Apple Tart", "apple_tart");
        CItemInfoMgr::GetInstance()->SetIdentifiedNames(kSword, "Iron Sword", "iron_sword");
        CItemInfoMgr::GetInstance()->SetIdentifiedNames(kCard, "Ember Card", "ember_card");
    }
    // The item table is a singleton, so it is dropped after each test and the next SetUp starts
    // without leftover names. The session is still alive here, as gtest destroys the fixture after
    // TearDown.
    void TearDown() override { CItemInfoMgr::DestroyInstance(); }

    CSession session;
    RecordingSessionWindows windows;
    // Declared after windows, so it is destroyed first, while the recorder it points at still
    // exists.
    shell::ScopedInstall<ISessionWindows> install{&windows};
};

TEST_F(ItemLookups, EquipmentSlotsAndTheAmmunition) {
    session.m_equipment[2] = Item(30, kSword, 1);
    session.m_viewedEquipment[9] = Item(31, kSword, 1);
    session.m_inventoryList.push_back(Item(0, kTart, 5));  // index 0: what "no ammunition" would find
    EXPECT_EQ(session.GetEquipSlotItem(2).m_itemIndex, 30);
    // The record's name is the id text 7101; the picture lookup turns that into the resource name
    // iron_sword.
    EXPECT_EQ(session.MakeItemBmpNameById(session.GetEquipSlotItem(2).m_itemName.c_str(), true),
              CSession::MakeItemBmpName("iron_sword"));
    EXPECT_EQ(session.GetViewedEquipSlotItem(9).m_itemIndex, 31);
    // Slots 0 to 9 are the table's own and 15 is special. The gap from 10 to 14 and both outer
    // sides must give an empty record rather than read past the array.
    for (int slot : {-1, 10, 11, 12, 13, 14, 16, 1000}) {
        EXPECT_EQ(session.GetEquipSlotItem(slot).m_itemIndex, 0) << slot;
        EXPECT_TRUE(session.GetEquipSlotItem(slot).m_itemName.empty()) << slot;
        EXPECT_EQ(session.GetViewedEquipSlotItem(slot).m_itemIndex, 0) << slot;
    }
    EXPECT_EQ(session.GetViewedEquipSlotItem(15).m_itemIndex, 0);
    // Slot 15 without ammunition looks index 0 up: a copy of that entry,
    // still "not found" to the caller.
    EXPECT_EQ(session.GetEquipSlotItem(15).m_itemIndex, 0);
    session.m_inventoryList.push_back(Item(44, kCard, 200));
    // Ammunition is held as an inventory index, not as a record: slot 15 looks 44 up in the
    // inventory, so the count of 200 comes from the entry pushed above.
    session.m_ammoItemIndex = 44;
    EXPECT_EQ(session.GetEquipSlotItem(15).m_num, 200);
}

TEST_F(ItemLookups, KeyedSearchesTakeTheFirstMatch) {
    // The two swords differ in index and identified flag, which lets the searches below show which
    // one was taken.
    session.m_inventoryList = {Item(1, kTart, 2, 0), Item(2, kSword, 1, 0), Item(3, kSword, 1, 1)};
    EXPECT_EQ(session.FindInventoryItemById(kSword, false).m_itemIndex, 2);
    EXPECT_EQ(session.FindInventoryItemById(kSword, true).m_itemIndex, 3) << "skips the unidentified first";
    // The single tart is unidentified, so the identified-only search misses although the id is
    // held.
    EXPECT_EQ(session.FindInventoryItemById(kTart, true).m_itemIndex, 0);
    EXPECT_EQ(session.FindInventoryItem(3).GetItemId(), kSword);
    EXPECT_TRUE(session.HasInventoryItem(1));
    EXPECT_FALSE(session.HasInventoryItem(9));
    // The argument is a position, not an item index: position 2 holds the entry with index 3.
    EXPECT_EQ(session.GetInventoryItemAt(2).m_itemIndex, 3);
    // With three entries, 3 is the first position past the end.
    for (int i : {-1, 3}) EXPECT_EQ(session.GetInventoryItemAt(i).m_itemIndex, 0) << i;
    // Cash categories run from 0 to 9, so -1 and 10 lie just outside; the list for category 9 is
    // filled further down.
    EXPECT_EQ(session.GetCashItemAt(-1, 0).m_itemIndex, 0);
    EXPECT_EQ(session.GetCashItemAt(10, 0).m_itemIndex, 0);
    EXPECT_EQ(session.FindCashItem(10, kTart), nullptr);

    ITEM_INFO first = Item(5, kTart, 4), second = Item(6, kTart, 9);
    session.m_purchaseList = {first, second};
    EXPECT_EQ(session.GetPurchaseAmountById("7001"), 4) << "two entries with one id: the first";
    EXPECT_EQ(session.GetPurchaseItemById("7001").m_itemIndex, 5);
    // 700 is a prefix of the listed 7001 and must not match it.
    EXPECT_EQ(session.GetPurchaseAmountById("700"), 0) << "the whole text is compared";

    session.m_cashShopLists[9].push_back(Item(8, kCard, 1));
    EXPECT_TRUE(session.IsInLastCashCategory(kCard));
    ASSERT_NE(session.FindCashItem(9, kCard), nullptr);
    EXPECT_EQ(session.FindCashItem(9, kCard)->m_itemIndex, 8);
}

TEST_F(ItemLookups, TotalsPastTheIntRangeDoNotWrap) {
    // 3 pieces at 1,000,000,000 make 3,000,000,000, above the 32-bit limit of 2,147,483,647. A
    // 32-bit product would wrap to -1,294,967,296, so the multiplication itself has to be done in
    // a wider type.
    ITEM_INFO dear = Item(1, kSword, 3);
    dear.m_price2 = 1000000000;  // 3,000,000,000 Coin in all
    session.m_purchaseList = {dear};
    session.m_vendorPurchaseList = {dear};
    EXPECT_EQ(session.GetPurchaseTotal(), 3000000000LL);
    EXPECT_EQ(session.GetVendorPurchaseTotal(), 3000000000ULL);

    ITEM_INFO shopTart = Item(11, kTart, 50);
    shopTart.m_extraShort = 30000;
    session.m_shopItemList = {shopTart};
    // The purchase entry has index 1 and the shop entry index 11, so the alternative price can be
    // found through the shared id alone.
    session.m_purchaseList = {Item(1, kTart, 3)};
    // The probe carries index 0 and count 0; the id is what matches, and price and amount come
    // from the shop's entry.
    EXPECT_EQ(session.GetShopItemAltPrice(Item(0, kTart, 0)), 30000);
    EXPECT_EQ(session.GetShopItemAmountById(Item(0, kTart, 0)), 50);
    // 3 pieces at 30000 make 90000, and 90000 - 65536 = 24464 is what remains in 16 bits.
    EXPECT_EQ(session.GetPurchaseAltTotal(), int16_t(uint16_t(90000 & 0xFFFF))) << "kept in 16 bits";
}

TEST_F(ItemLookups, SellListAgainstTheInventory) {
    session.m_inventoryList = {Item(1, kTart, 5), Item(2, kCard, 1)};
    EXPECT_TRUE(session.IsSellListCovered()) << "empty sell list";
    // Selling exactly the held amount is still covered; the limit is inclusive.
    session.m_sellList = {Item(1, kTart, 5)};
    EXPECT_TRUE(session.IsSellListCovered());
    session.m_sellList = {Item(1, kTart, 6)};
    EXPECT_FALSE(session.IsSellListCovered()) << "more than held";
    // Index 3 carries the same id as the held index 1, yet it is refused: cover is judged by item
    // index, not by id.
    session.m_sellList = {Item(3, kTart, 1)};
    EXPECT_FALSE(session.IsSellListCovered()) << "not held";
}

TEST_F(ItemLookups, TheTradeOfferMergesAndDropsTheEleventh) {
    // Two adds with index 1 share a slot, 2 + 3 = 5, and leave nine slots free.
    session.AddToExchangeOffer(Item(1, kTart, 2));
    session.AddToExchangeOffer(Item(1, kTart, 3));
    EXPECT_EQ(session.GetExchangeOfferItem(0).m_num, 5) << "same index: one slot";
    // Ten more indexes for nine free slots: 2 to 10 fill slots 1 to 9, and 11 finds no room.
    for (int index = 2; index <= 11; ++index) session.AddToExchangeOffer(Item(index, kCard, 1));
    EXPECT_EQ(session.GetExchangeOfferItem(9).m_itemIndex, 10);
    EXPECT_EQ(session.GetMyExchangeItemCount(), 10);
    for (int slot = 0; slot < 10; ++slot) EXPECT_NE(session.GetExchangeOfferItem(slot).m_itemIndex, 11);
    // Two merging adds and ten further ones make twelve refreshes, the dropped one included.
    EXPECT_EQ(windows.calls, std::vector<std::string>(12, "exchange")) << "the eleventh still refreshes";
    for (int slot : {-1, 10, 15}) {
        EXPECT_EQ(session.GetExchangeOfferItem(slot).m_itemIndex, 0) << slot;
        EXPECT_EQ(session.GetExchangePartnerItem(slot).m_itemIndex, 0) << slot;
    }
    // The partner's side has its own slots: this lands in slot 0 although our own offer is full.
    session.AddToExchangePartner(Item(7, kSword, 1));
    EXPECT_EQ(session.GetExchangePartnerItem(0).m_itemIndex, 7);
}

TEST_F(ItemLookups, WornItemForALocation) {
    ITEM_INFO worn = Item(20, kSword, 1);
    session.m_equipment[3] = worn;
    session.m_costumeEquipment[8] = Item(21, kCard, 1);
    ITEM_INFO candidate = Item(22, kSword, 1);
    // 136 is 128 + 8 and leads to equipment slot 3. Further down 128 alone leads to no slot.
    candidate.m_wearableLocation = 136;
    const ITEM_INFO* found = session.GetWornItemForLocation(candidate);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->m_itemIndex, 20);
    // 3072 is 1024 + 2048 and leads to costume slot 8, so the mask also chooses which of the two
    // tables is read.
    candidate.m_wearableLocation = 3072;
    ASSERT_NE(session.GetWornItemForLocation(candidate), nullptr);
    EXPECT_EQ(session.GetWornItemForLocation(candidate)->m_itemIndex, 21);
    candidate.m_wearableLocation = 128;
    EXPECT_EQ(session.GetWornItemForLocation(candidate), nullptr) << "mask 128 has no slot";
    candidate.m_wearableLocation = 1;
    EXPECT_EQ(session.GetWornItemForLocation(candidate), nullptr) << "empty slot";
    candidate.m_wearableLocation = 136;
    // A non-zero location says the candidate is itself being worn, so there is nothing to compare
    // it with, although slot 3 is still filled.
    candidate.m_location = 136;
    EXPECT_EQ(session.GetWornItemForLocation(candidate), nullptr) << "a worn item";

    ITEM_INFO arrows = Item(40, kCard, 99);
    // With location 0x8000 the answer comes from the ammunition index instead of an equipment
    // slot, and this location does not rule the candidate out as 136 did above.
    arrows.m_location = 0x8000;
    session.m_inventoryList = {Item(41, kCard, 50), arrows};
    session.m_ammoItemIndex = 41;
    ASSERT_NE(session.GetWornItemForLocation(arrows), nullptr);
    EXPECT_EQ(session.GetWornItemForLocation(arrows)->m_itemIndex, 41);
    session.m_ammoItemIndex = 40;
    EXPECT_EQ(session.GetWornItemForLocation(arrows), nullptr) << "its own index";
    session.m_ammoItemIndex = 77;
    EXPECT_EQ(session.GetWornItemForLocation(arrows), nullptr) << "absent";
}

TEST_F(ItemLookups, MarksFlagsAndShopSetUp) {
    session.m_inventoryList = {Item(1, kTart, 5), Item(2, kCard, 1)};
    session.m_inventoryList.back().m_flagB = 1;
    session.MarkInventoryItem(2);
    session.MarkInventoryItem(9);  // none: nothing told
    // The cart is empty, so this misses as well; the single "items" call below belongs to the mark
    // on index 2.
    session.MarkCartItem(1);
    EXPECT_EQ(session.m_inventoryList.back().m_stackFlag, 1);
    EXPECT_EQ(windows.calls, std::vector<std::string>{"items"});
    session.ClearNewItemFlags();
    EXPECT_EQ(session.m_inventoryList.back().m_flagB, 0);

    session.m_shopMakeList = {Item(1, kTart, 5)};
    session.SetShopMakePrice(0, 1200);
    session.SetShopMakeAmount(0, 3);
    // The list has one entry, so positions 1 and -1 are outside it and both calls must leave the
    // entry alone.
    session.SetShopMakePrice(1, 99);
    session.SetShopMakeAmount(-1, 99);
    EXPECT_EQ(session.GetShopMakeItemAt(0).m_price2, 1200);
    // The setter took position 0, while this getter takes the item index 1; both reach the same
    // entry.
    EXPECT_EQ(session.GetShopMakeAmount(1), 3);
}

TEST_F(ItemLookups, PartyFriendsAndIgnoredActors) {
    // Wren keeps the default state 0 and Ash gets 1, which is what the state count below
    // separates.
    MEMBER_INFO wren, ash;
    wren.m_aid = 2000010;
    wren.m_gid = 150010;
    wren.m_name = "Wren";
    ash.m_aid = 2000011;
    ash.m_name = "Ash";
    ash.m_state = 1;
    session.m_partyList = {wren, ash};
    session.m_friendList = {wren};
    EXPECT_EQ(session.GetPartyMemberAidByName("Ash"), 2000011);
    EXPECT_EQ(session.GetPartyMemberAidByName("Rowan"), 0);
    EXPECT_EQ(session.FindPartyMember(2000010).m_name, "Wren");
    EXPECT_TRUE(session.GetPartyMemberAt(2).m_name.empty());
    EXPECT_EQ(session.CountPartyMembersInState0(), 1);
    session.SetPartyMemberRole(2000011, 0);
    EXPECT_EQ(session.GetPartyMemberAt(1).m_role, 0);
    EXPECT_TRUE(session.HasFriendNamed("Wren"));
    EXPECT_FALSE(session.HasFriendNamed("Wre"));

    session.m_isLoginOutMsg = 1;
    // Account id and character id must both match; a miss returns 0 and tells no window.
    EXPECT_EQ(session.SetFriendOnline(2000010, 999, 1), 0) << "the character id differs";
    EXPECT_EQ(session.SetFriendOnline(2000010, 150010, 1), 1);
    EXPECT_EQ(session.GetFriendAt(0).m_state, 1);
    session.m_isLoginOutMsg = 0;
    // With the message switched off the state change still goes through and returns 1, but no chat
    // line is added.
    EXPECT_EQ(session.SetFriendOnline(2000010, 150010, 0), 1);
    ASSERT_EQ(windows.calls.size(), 1u) << "one chat line while /loginout is on";
    // Searching backwards from position 0 can match just at the start, so this is a prefix test.
    EXPECT_EQ(windows.calls[0].rfind("ui 1", 0), 0u) << windows.calls[0];

    // The ignore list keeps duplicates: two entries for actor 5 need two removals or a clear.
    session.IgnoreActorChat(5);
    session.IgnoreActorChat(5);
    session.UnignoreActorChat(5);
    EXPECT_TRUE(session.IsActorChatIgnored(5)) << "only the first is removed";
    session.ClearIgnoredActors();
    EXPECT_FALSE(session.IsActorChatIgnored(5));
    session.m_ignoredWhisperNames = {"Rowan"};
    EXPECT_TRUE(session.IsWhisperNameIgnored("Rowan"));
    EXPECT_FALSE(session.IsWhisperNameIgnored("rowan"));
}

TEST_F(ItemLookups, BuyingStoreCandidatesFromTheWritersLists) {
    const std::vector<std::string> lists = tables::SampleBuyingStoreItemLists();
    ASSERT_EQ(lists.size(), 4u);
    // The card with index 0 shares its id with index 3 but is never offered as a candidate, as
    // index 0 stands for no item.
    session.m_inventoryList = {Item(1, kTart, 5), Item(0, kCard, 1), Item(2, kSword, 1), Item(3, kCard, 2)};
    struct Case {
        size_t list;
        std::vector<int32_t> ids;
        std::vector<int32_t> candidates;  // item indexes
    };
    // Candidates follow inventory order, not list order: ids 7401, 0, 7001 give indexes 1, 3. The
    // id 0 stays in the list and matches nothing.
    for (const Case& c : {Case{0, {}, {}}, Case{1, {kTart}, {1}}, Case{2, {kTart, kSword, kCard}, {1, 2, 3}},
                          Case{3, {kCard, 0, kTart}, {1, 3}}}) {
        // One session serves all four lists, so each read and each build must replace the former
        // result.
        session.ReadBuyingStoreItemList(lists[c.list].data(), lists[c.list].size());
        EXPECT_EQ(session.m_buyingStoreItemIds, c.ids) << c.list;
        session.BuildBuyingStoreCandidates();
        std::vector<int32_t> indexes;
        for (const ITEM_INFO& item : session.m_buyingStoreCandidates) indexes.push_back(item.m_itemIndex);
        EXPECT_EQ(indexes, c.candidates) << c.list;
    }
    // The candidates of the last list are still in place; this looks up item index 3, not a
    // position.
    EXPECT_EQ(session.GetBuyingStoreCandidateAmount(3), 2);
    EXPECT_EQ(session.FindBuyingStoreCandidate(1).GetItemId(), kTart);

    // Fifty ids more than the bound: the surplus is dropped and the read keeps the first part.
    std::vector<int> many(CSession::kMaxBuyingStoreIds + 50, kTart);
    const std::string big = tables::WriteBuyingStoreItemList(many);
    session.ReadBuyingStoreItemList(big.data(), big.size());
    EXPECT_EQ(session.m_buyingStoreItemIds.size(), CSession::kMaxBuyingStoreIds) << "held to the bound";
    // Both numbers exceed even 64 bits; they stop at the ends of the 32-bit range instead of
    // wrapping.
    const std::string huge = tables::WriteFieldTable({{"99999999999999999999"}, {"-99999999999999999999"}});
    session.ReadBuyingStoreItemList(huge.data(), huge.size());
    EXPECT_EQ(session.m_buyingStoreItemIds, (std::vector<int32_t>{INT32_MAX, INT32_MIN}));
}

TEST_F(ItemLookups, TheSampleWorldsListComesBackFromItsArchive) {
    TempDir dir;
    ASSERT_FALSE(dir.Path().empty());
    // The file manager is shared by the whole process, so leftovers of other tests go before the
    // missing-file check.
    GetFileMgr().Clear();
    GetFileMgr().SetBaseFolder(dir.Path());
    EXPECT_FALSE(session.LoadBuyingStoreItemList()) << "no file";
    EXPECT_TRUE(session.m_buyingStoreItemIds.empty());

    archive::PakWriter pak(0x200);
    for (const sampleworld::SampleFile& file : sampleworld::SampleBuyingStoreList()) {
        ASSERT_EQ(file.path, "data/BuyingStoreItemList.txt");
        // The sample path uses a forward slash, the archive entry a backslash; the load below must
        // find the entry under the backslash form.
        pak.Add("data\\BuyingStoreItemList.txt", file.bytes, 1);
    }
    ASSERT_TRUE(pak.WriteFile(dir / "data.lmf"));
    // The archive is named relative to the base folder set above, which is where it was just
    // written.
    ASSERT_TRUE(GetFileMgr().AddPak("data.lmf"));
    EXPECT_TRUE(session.LoadBuyingStoreItemList());
    EXPECT_EQ(session.m_buyingStoreItemIds, (std::vector<int32_t>{kTart, kCard}));
    // Let go of the archive before dir is destroyed, and do not leave the shared manager pointing
    // at a folder that is gone.
    GetFileMgr().Clear();
    GetFileMgr().SetBaseFolder("");
}

} // namespace
