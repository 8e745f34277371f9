// The read and small update operations on the item, party, friend and
// ignore lists: every search is a walk from the head, the first match wins,
// and a miss gives the empty record, null, false or 0.
#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "session/session.h"
#include "session/session_windows.h"
#include "text/checked_format.h"
#include "text/msg_str.h"
#include "shell/ui_messages.h"

namespace {

// CopySlot accepts slots 0 to 9 against this bound, and the slot column of kRows stays within the
// same range.
constexpr int kSlots = 10;        // equipment, costume and trade arrays
// Not a position in the arrays: GetEquipSlotItem tests for 15 before the range check and answers
// from the inventory through m_ammoItemIndex.
constexpr int kAmmoSlot = 15;     // the equipped ammunition
// Compared with the whole of m_location, while the rows of kRows are matched against
// m_wearableLocation.
constexpr int32_t kAmmoLocation = 0x8000;

// The constness of the list carries over to the iterator, so the same search serves the read-only
// lookups and the updates that write through the result. A miss is list.end(), which the caller
// must test before dereferencing.
template <class List, class Pred>
auto FindFirst(List& list, Pred pred) {
    return std::find_if(list.begin(), list.end(), pred);
}

// Gives a copy, so changing the result leaves the list as it was. A miss is a default-built
// ITEM_INFO, not an error.
template <class Pred>
ITEM_INFO CopyFirst(const ITEM_LIST& list, Pred pred) {
    auto it = FindFirst(list, pred);
    return it == list.end() ? ITEM_INFO{} : *it;
}

// Reads one entry and does not add up duplicates: entries of 3 and 5 that both match give 3. A
// result of 0 can mean a miss or an entry whose m_num is 0.
template <class Pred>
int32_t CountOfFirst(const ITEM_LIST& list, Pred pred) {
    auto it = FindFirst(list, pred);
    return it == list.end() ? 0 : it->m_num;
}

// With three entries, positions 0 to 2 give a record, and -1 or 3 gives a default one. The list is
// walked node by node, so the cost grows with the position.
template <class Entry>
Entry CopyAt(const std::list<Entry>& list, int i) {
    if (i < 0 || i >= int(list.size())) return Entry{};
    return *std::next(list.begin(), i);
}

auto ByIndex(int32_t itemIndex) {
    return [itemIndex](const ITEM_INFO& entry) { return entry.m_itemIndex == itemIndex; };
}

// m_itemName holds the item id as text and is compared as a number, so "0501" matches 501. Text
// with no leading digits reads as 0.
auto ById(int32_t itemId) {
    return [itemId](const ITEM_INFO& entry) { return std::atoi(entry.m_itemName.c_str()) == itemId; };
}

// Compares the text exactly, so "0501" and "501" differ here although ById treats them alike. The
// predicate keeps a reference to idText, which must outlive it; the callers use it within a single
// expression.
auto ByIdText(const std::string& idText) {
    return [&idText](const ITEM_INFO& entry) { return entry.m_itemName == idText; };
}

ITEM_INFO CopySlot(const EQUIP_ARRAY& slots, int slot) {
    if (slot < 0 || slot >= kSlots) return ITEM_INFO{};
    return slots[size_t(slot)];
}

// The equipment or costume slot an unworn item of that location mask would
// take (array 0 equipment, 1 costume), or -1.
int SlotForLocationMask(int32_t mask, int& array) {
    struct Row {
        int32_t mask;
        int array, slot;
    };
    // A mask must equal a row as a whole; bits are not tested one by one. So 32 alone goes to
    // equipment slot 5, but 34 (32 + 2) goes to slot 1, and 136 (128 + 8) has a row while 8 and
    // 128 alone have none. A new combination of locations needs its own row.
    static constexpr Row kRows[] = {
        {1, 0, 0},       {2, 0, 1},       {34, 0, 1},     {4, 0, 2},      {136, 0, 3},    {16, 0, 4},
        {32, 0, 5},      {64, 0, 6},      {256, 0, 8},    {257, 0, 8},    {768, 0, 8},    {769, 0, 8},
        {512, 0, 9},     {513, 0, 9},     {4096, 1, 0},   {131072, 1, 1}, {8192, 1, 2},   {1048576, 1, 3},
        {65536, 1, 4},   {262144, 1, 5},  {524288, 1, 6}, {2097152, 1, 7}, {1024, 1, 8},  {3072, 1, 8},
        {5120, 1, 8},    {7168, 1, 8},    {2048, 1, 9},   {6144, 1, 9},
    };
    for (const Row& row : kRows)
        if (row.mask == mask) {
            // Written only on a match, so after -1 the caller's value is unchanged.
            array = row.array;
            return row.slot;
        }
    return -1;
}

} // namespace

// --- By position ---

ITEM_INFO CSession::GetInventoryItemAt(int i) const { return CopyAt(m_inventoryList, i); }
ITEM_INFO CSession::GetPurchaseItemAt(int i) const { return CopyAt(m_purchaseList, i); }
ITEM_INFO CSession::GetVendorPurchaseItemAt(int i) const { return CopyAt(m_vendorPurchaseList, i); }
ITEM_INFO CSession::GetSellItemAt(int i) const { return CopyAt(m_sellList, i); }
ITEM_INFO CSession::GetShopMakeItemAt(int i) const { return CopyAt(m_shopMakeList, i); }
ITEM_INFO CSession::GetCartItemAt(int i) const { return CopyAt(m_cartList, i); }
ITEM_INFO CSession::GetBuyingStoreCandidateAt(int i) const { return CopyAt(m_buyingStoreCandidates, i); }
ITEM_INFO CSession::GetStorageItemAt(int i) const { return CopyAt(m_storageList, i); }
ITEM_INFO CSession::GetShopItemAt(int i) const { return CopyAt(m_shopItemList, i); }
ITEM_INFO CSession::GetMyShopItemAt(int i) const { return CopyAt(m_myShopList, i); }
ITEM_INFO CSession::GetVendorItemAt(int i) const { return CopyAt(m_vendorItemList, i); }

// The category is checked here, before it is used as an index; the position within the category is
// checked by CopyAt.
ITEM_INFO CSession::GetCashItemAt(int category, int i) const {
    if (category < 0 || category >= int(m_cashShopLists.size())) return ITEM_INFO{};
    return CopyAt(m_cashShopLists[size_t(category)], i);
}

// --- By key ---

ITEM_INFO CSession::FindInventoryItem(int32_t itemIndex) const { return CopyFirst(m_inventoryList, ByIndex(itemIndex)); }

// The identified test is part of the predicate, so the walk goes on past unidentified entries:
// with an unidentified 501 first and an identified one after it, identifiedOnly returns the
// second.
ITEM_INFO CSession::FindInventoryItemById(int32_t itemId, bool identifiedOnly) const {
    return CopyFirst(m_inventoryList, [&](const ITEM_INFO& entry) {
        return ById(itemId)(entry) && (!identifiedOnly || entry.m_isIdentified);
    });
}

ITEM_INFO CSession::GetPurchaseItemById(const std::string& idText) const {
    return CopyFirst(m_purchaseList, ByIdText(idText));
}
ITEM_INFO CSession::FindVendorPurchaseItem(const std::string& idText) const {
    return CopyFirst(m_vendorPurchaseList, ByIdText(idText));
}
ITEM_INFO CSession::FindVendorPurchaseItemByIndex(int32_t itemIndex) const {
    return CopyFirst(m_vendorPurchaseList, ByIndex(itemIndex));
}
ITEM_INFO CSession::FindVendorPurchaseSnapshotItem(int32_t itemIndex) const {
    return CopyFirst(m_vendorPurchaseSnapshot, ByIndex(itemIndex));
}
ITEM_INFO CSession::FindSellItem(int32_t itemIndex) const { return CopyFirst(m_sellList, ByIndex(itemIndex)); }
ITEM_INFO CSession::FindShopMakeItem(int32_t itemIndex) const { return CopyFirst(m_shopMakeList, ByIndex(itemIndex)); }
ITEM_INFO CSession::FindCartItem(int32_t itemIndex) const { return CopyFirst(m_cartList, ByIndex(itemIndex)); }
ITEM_INFO CSession::FindBuyingStoreCandidate(int32_t itemIndex) const {
    return CopyFirst(m_buyingStoreCandidates, ByIndex(itemIndex));
}
ITEM_INFO CSession::FindStorageItem(int32_t itemIndex) const { return CopyFirst(m_storageList, ByIndex(itemIndex)); }
ITEM_INFO CSession::FindMyShopItem(int32_t itemIndex) const { return CopyFirst(m_myShopList, ByIndex(itemIndex)); }
ITEM_INFO CSession::FindMyShopItemById(int32_t itemId) const { return CopyFirst(m_myShopList, ById(itemId)); }

// --- Counts and flags ---

bool CSession::HasInventoryItem(int32_t itemIndex) const {
    // Tests presence only: an entry with an m_num of 0 still counts as held.
    return FindFirst(m_inventoryList, ByIndex(itemIndex)) != m_inventoryList.end();
}
bool CSession::HasShopItem(int32_t itemIndex) const {
    return FindFirst(m_shopItemList, ByIndex(itemIndex)) != m_shopItemList.end();
}
int32_t CSession::GetPurchaseAmountById(const std::string& idText) const {
    return CountOfFirst(m_purchaseList, ByIdText(idText));
}
int32_t CSession::GetVendorPurchaseAmountById(const std::string& idText) const {
    return CountOfFirst(m_vendorPurchaseList, ByIdText(idText));
}
int32_t CSession::GetVendorPurchaseAmount(int32_t itemIndex) const {
    return CountOfFirst(m_vendorPurchaseList, ByIndex(itemIndex));
}
int32_t CSession::GetSellAmount(int32_t itemIndex) const { return CountOfFirst(m_sellList, ByIndex(itemIndex)); }
int32_t CSession::GetShopMakeAmount(int32_t itemIndex) const { return CountOfFirst(m_shopMakeList, ByIndex(itemIndex)); }
int32_t CSession::GetCartAmount(int32_t itemIndex) const { return CountOfFirst(m_cartList, ByIndex(itemIndex)); }
int32_t CSession::GetBuyingStoreCandidateAmount(int32_t itemIndex) const {
    return CountOfFirst(m_buyingStoreCandidates, ByIndex(itemIndex));
}
int32_t CSession::GetStorageAmount(int32_t itemIndex) const { return CountOfFirst(m_storageList, ByIndex(itemIndex)); }
int32_t CSession::GetShopItemAmount(int32_t itemIndex) const { return CountOfFirst(m_shopItemList, ByIndex(itemIndex)); }

// Matches on the numeric id in the name of the given item; its m_itemIndex plays no part.
int32_t CSession::GetShopItemAmountById(const ITEM_INFO& item) const {
    return CountOfFirst(m_shopItemList, ById(std::atoi(item.m_itemName.c_str())));
}

// An item the shop does not list costs 0, so it adds nothing to GetPurchaseAltTotal.
int16_t CSession::GetShopItemAltPrice(const ITEM_INFO& item) const {
    auto it = FindFirst(m_shopItemList, ById(std::atoi(item.m_itemName.c_str())));
    return it == m_shopItemList.end() ? int16_t(0) : it->m_extraShort;
}

int64_t CSession::GetPurchaseTotal() const {
    // In 64 bits: a 32-bit sum past 2,147,483,647 would turn into a small or
    // negative price.
    int64_t total = 0;
    // The cast comes before the multiplication, so the product is widened too: 2,000,000 times
    // 2,000 is 4,000,000,000, already past the 32-bit limit for a single entry.
    for (const ITEM_INFO& entry : m_purchaseList) total += int64_t(entry.m_price2) * entry.m_num;
    return total;
}

uint64_t CSession::GetVendorPurchaseTotal() const {
    uint64_t total = 0;
    // Both factors are widened first, so the product and the sum are formed in unsigned 64 bits.
    // An empty list totals 0.
    for (const ITEM_INFO& entry : m_vendorPurchaseList) total += uint64_t(entry.m_price2) * uint64_t(entry.m_num);
    return total;
}

// The price is taken from m_shopItemList by item id, not from the purchase entry. The sum is kept
// modulo 65,536 in unsigned steps and returned as a signed 16-bit value: 300 for each of 100
// pieces gives 30,000, while 400 each makes 40,000, which reads back as -25,536.
int16_t CSession::GetPurchaseAltTotal() const {
    uint16_t total = 0;
    for (const ITEM_INFO& entry : m_purchaseList)
        total = uint16_t(total + uint32_t(uint16_t(GetShopItemAltPrice(entry))) * uint32_t(entry.m_num));
    return int16_t(total);
}

// Each sell entry needs an inventory entry of the same index holding at least its amount: selling
// 5 passes with 7 held and fails with 4 or with none. An empty sell list counts as covered.
bool CSession::IsSellListCovered() const {
    return std::all_of(m_sellList.begin(), m_sellList.end(), [&](const ITEM_INFO& sell) {
        auto held = FindFirst(m_inventoryList, ByIndex(sell.m_itemIndex));
        return held != m_inventoryList.end() && held->m_num >= sell.m_num;
    });
}

// Unlike the copying lookups, this points at the entry inside the session's list, so writes
// through it change the shop data. The pointer is valid only while that entry stays in the list.
ITEM_INFO* CSession::FindCashItem(int category, int32_t itemId) {
    if (category < 0 || category >= int(m_cashShopLists.size())) return nullptr;
    ITEM_LIST& list = m_cashShopLists[size_t(category)];
    auto it = FindFirst(list, ById(itemId));
    return it == list.end() ? nullptr : &*it;
}

// The last category is chosen by position, and back() needs at least one category to exist.
bool CSession::IsInLastCashCategory(int32_t itemId) const {
    const ITEM_LIST& last = m_cashShopLists.back();
    return FindFirst(last, ById(itemId)) != last.end();
}

// --- Updates ---

namespace {
// Returns true when the entry exists, even if it was already marked, so the callers refresh the
// windows in that case too.
bool MarkFirst(ITEM_LIST& list, int32_t itemIndex) {
    auto it = FindFirst(list, ByIndex(itemIndex));
    if (it == list.end()) return false;
    it->m_stackFlag = 1;
    return true;
}
} // namespace

// The mark is made before Windows() is tested, so it is kept even when there are no windows to
// refresh. An unknown index causes no refresh.
void CSession::MarkInventoryItem(int32_t itemIndex) {
    if (MarkFirst(m_inventoryList, itemIndex) && Windows()) Windows()->RefreshItemWindows();
}
void CSession::MarkStorageItem(int32_t itemIndex) {
    if (MarkFirst(m_storageList, itemIndex) && Windows()) Windows()->RefreshItemWindows();
}
void CSession::MarkCartItem(int32_t itemIndex) {
    if (MarkFirst(m_cartList, itemIndex) && Windows()) Windows()->RefreshItemWindows();
}

void CSession::ClearNewItemFlags() {
    // Only the value 1 is reset; an m_flagB of any other value is left as it is.
    for (ITEM_INFO& entry : m_inventoryList)
        if (entry.m_flagB == 1) entry.m_flagB = 0;
}

// The price goes into both m_price and m_price2, which keeps the two equal for this entry. A
// position outside the list changes nothing.
void CSession::SetShopMakePrice(int i, int32_t price) {
    if (i < 0 || i >= int(m_shopMakeList.size())) return;
    ITEM_INFO& entry = *std::next(m_shopMakeList.begin(), i);
    entry.m_price = price;
    entry.m_price2 = price;
}

// Takes a position in the list, whereas the one-argument GetShopMakeAmount takes an item index.
void CSession::SetShopMakeAmount(int i, int32_t count) {
    if (i < 0 || i >= int(m_shopMakeList.size())) return;
    std::next(m_shopMakeList.begin(), i)->m_num = count;
}

// --- Equipment and trade slots ---

ITEM_INFO CSession::GetEquipSlotItem(int slot) const {
    // Ammunition is looked up in the inventory at each call, so its amount is the current one. If
    // m_ammoItemIndex matches no entry, the result is a default record.
    if (slot == kAmmoSlot) return FindInventoryItem(m_ammoItemIndex);
    return CopySlot(m_equipment, slot);
}

ITEM_INFO CSession::GetViewedEquipSlotItem(int slot) const { return CopySlot(m_viewedEquipment, slot); }

// Finds what is now worn in the place the given unworn item would take, or null. The pointer leads
// into the session's own list or arrays, so it should not be kept across a change to them.
const ITEM_INFO* CSession::GetWornItemForLocation(const ITEM_INFO& item) const {
    // Has to come before the test for a nonzero m_location below, which would otherwise turn
    // ammunition away. The ammunition already equipped has no counterpart and gives null.
    if (item.m_location == kAmmoLocation) {
        if (m_ammoItemIndex == item.m_itemIndex) return nullptr;
        auto it = FindFirst(m_inventoryList, ByIndex(m_ammoItemIndex));
        return it == m_inventoryList.end() ? nullptr : &*it;
    }
    // A nonzero m_location here means the item is itself worn, so there is nothing to look up.
    if (item.m_location != 0) return nullptr;
    int array = 0;
    const int slot = SlotForLocationMask(item.m_wearableLocation, array);
    if (slot < 0) return nullptr;
    // Mask 34 leads to m_equipment[1], mask 4096 to m_costumeEquipment[0].
    const ITEM_INFO& worn = (array == 0 ? m_equipment : m_costumeEquipment)[size_t(slot)];
    // An m_num of 0 marks an empty slot, whatever else the record still holds.
    return worn.m_num != 0 ? &worn : nullptr;
}

ITEM_INFO CSession::GetExchangeOfferItem(int slot) const { return CopySlot(m_myExchangeItems, slot); }
ITEM_INFO CSession::GetExchangePartnerItem(int slot) const { return CopySlot(m_otherExchangeItems, slot); }

void CSession::AddToExchangeOffer(const ITEM_INFO& item) {
    // The amount is tested as well as the index, so an empty slot that still carries an old index
    // is not taken for a match.
    auto same = std::find_if(m_myExchangeItems.begin(), m_myExchangeItems.end(), [&](const ITEM_INFO& slot) {
        return slot.m_num != 0 && slot.m_itemIndex == item.m_itemIndex;
    });
    if (same != m_myExchangeItems.end()) {
        // More of an item already offered joins its slot: 3 and then 4 become 7 in one slot.
        same->m_num += item.m_num;
    } else {
        auto free = std::find_if(m_myExchangeItems.begin(), m_myExchangeItems.end(),
                                 [](const ITEM_INFO& slot) { return slot.m_num == 0; });
        // With every slot taken, nothing is stored; the window is refreshed all the same.
        if (free != m_myExchangeItems.end()) free->CopyFrom(item);
    }
    if (Windows()) Windows()->RefreshExchangeWindow();
}

void CSession::AddToExchangePartner(const ITEM_INFO& item) {
    // The partner's side does not merge: each call fills the first empty slot, even for an index
    // already shown.
    auto free = std::find_if(m_otherExchangeItems.begin(), m_otherExchangeItems.end(),
                             [](const ITEM_INFO& slot) { return slot.m_num == 0; });
    if (free != m_otherExchangeItems.end()) *free = item;
    if (Windows()) Windows()->RefreshExchangeWindow();
}

// --- Party and friends ---

namespace {
// The counterpart of CopyFirst for party members: a copy of the first match, or a default
// MEMBER_INFO.
template <class Pred>
MEMBER_INFO CopyMember(const std::list<MEMBER_INFO>& list, Pred pred) {
    auto it = std::find_if(list.begin(), list.end(), pred);
    return it == list.end() ? MEMBER_INFO{} : *it;
}
} // namespace

MEMBER_INFO CSession::FindPartyMemberByName(const std::string& name) const {
    return CopyMember(m_partyList, [&](const MEMBER_INFO& m) { return m.m_name == name; });
}
MEMBER_INFO CSession::FindPartyMember(int32_t accountId) const {
    return CopyMember(m_partyList, [&](const MEMBER_INFO& m) { return m.m_aid == accountId; });
}
MEMBER_INFO CSession::GetPartyMemberAt(int i) const { return CopyAt(m_partyList, i); }
MEMBER_INFO CSession::GetFriendAt(int i) const { return CopyAt(m_friendList, i); }

// A miss returns the m_aid of a default MEMBER_INFO, so the caller gets no separate sign that the
// name is unknown.
int32_t CSession::GetPartyMemberAidByName(const std::string& name) const {
    return FindPartyMemberByName(name).m_aid;
}

void CSession::SetPartyMemberRole(int32_t accountId, int32_t role) {
    auto it = std::find_if(m_partyList.begin(), m_partyList.end(),
                           [&](const MEMBER_INFO& m) { return m.m_aid == accountId; });
    if (it != m_partyList.end()) it->m_role = role;
}

int CSession::CountPartyMembersInState0() const {
    return int(std::count_if(m_partyList.begin(), m_partyList.end(), [](const MEMBER_INFO& m) { return m.m_state == 0; }));
}

bool CSession::HasFriendNamed(const std::string& name) const {
    return std::any_of(m_friendList.begin(), m_friendList.end(), [&](const MEMBER_INFO& m) { return m.m_name == name; });
}

// Both the account and the character id must match. The result is 1 when the friend was found,
// whether or not a notice was shown, and 0 otherwise.
int CSession::SetFriendOnline(int32_t accountId, int32_t charId, uint8_t online) {
    constexpr int kLoggedOffMsg = 1041, kLoggedOnMsg = 1042;
    constexpr intptr_t kNoticeColour = 0xFFFF00;
    constexpr size_t kChatLineBytes = 255;
    auto it = std::find_if(m_friendList.begin(), m_friendList.end(),
                           [&](const MEMBER_INFO& m) { return m.m_aid == accountId && m.m_gid == charId; });
    if (it == m_friendList.end()) return 0;
    // Stored before the notice is considered, so the state is right even with notices turned off
    // or no windows.
    it->m_state = online;
    if (m_isLoginOutMsg == 1 && Windows()) {
        // The table's text is filled as a checked format, kept within a line.
        const std::string& friendName = it->m_name;
        std::string line = text::CheckedFormat(MsgStr(online ? kLoggedOnMsg : kLoggedOffMsg), {friendName});
        if (line.size() > kChatLineBytes) line.resize(kChatLineBytes);
        // The message carries a pointer into the local string, so the text is valid only for the
        // duration of this call.
        Windows()->SendUiMessage(ui_msg::kChatLine, reinterpret_cast<intptr_t>(line.c_str()), kNoticeColour, 0);
    }
    return 1;
}

// --- Ignore lists ---

bool CSession::IsWhisperNameIgnored(const std::string& name) const {
    return std::find(m_ignoredWhisperNames.begin(), m_ignoredWhisperNames.end(), name) != m_ignoredWhisperNames.end();
}
bool CSession::IsActorChatIgnored(int32_t actorId) const {
    return std::find(m_ignoredChatActors.begin(), m_ignoredChatActors.end(), actorId) != m_ignoredChatActors.end();
}
void CSession::IgnoreActorChat(int32_t actorId) { m_ignoredChatActors.push_back(actorId); }
// Removes one entry per call. IgnoreActorChat adds without looking for duplicates, so an actor
// added twice stays ignored until removed twice.
void CSession::UnignoreActorChat(int32_t actorId) {
    auto it = std::find(m_ignoredChatActors.begin(), m_ignoredChatActors.end(), actorId);
    if (it != m_ignoredChatActors.end()) m_ignoredChatActors.erase(it);
}
void CSession::ClearIgnoredActors() { m_ignoredChatActors.clear(); }
