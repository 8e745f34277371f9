// The item, party and friend lists change only here: an entry is found by
// its key, merged or lowered, appended or removed, and the window showing
// the list is told. Entries keep their arrival order; a merge never moves
// one.
#include <algorithm>
#include <climits>
#include <cstdint>

#include "session/session.h"
#include "session/session_windows.h"
#include "ui/manager/window_id.h"
#include "ui/manager/window_messages.h"

namespace {

// Indexed by the candidate kind 0, 1 or 2; the callers turn any other kind into 0.
constexpr int kCandidateWnds[3] = {42, 175, 179};  // the item-offer window first

// Counts come from the server: a sum past the int range stays at its end.
int32_t AddCounts(int32_t a, int64_t b) {
    // The sum is made in 64 bits before it is clamped, so 2147483647 plus 1 stays 2147483647. The
    // second count is 64 bits wide so that callers can negate any int32_t, even INT32_MIN, without
    // overflow.
    return int32_t(std::clamp<int64_t>(int64_t(a) + b, INT32_MIN, INT32_MAX));
}

bool SameIndex(const ITEM_INFO& a, const ITEM_INFO& b) { return a.m_itemIndex == b.m_itemIndex; }
bool SameIdText(const ITEM_INFO& a, const ITEM_INFO& b) { return a.m_itemName == b.m_itemName; }
// Compares the ids as numbers, so "0501" and "501" are the same item here but two different ones
// for SameIdText.
bool SameIdNumber(const ITEM_INFO& a, const ITEM_INFO& b) {
    return SaturatingAtoi(a.m_itemName.c_str()) == SaturatingAtoi(b.m_itemName.c_str());
}

using SameKey = bool (*)(const ITEM_INFO&, const ITEM_INFO&);

ITEM_LIST::iterator Find(ITEM_LIST& list, const ITEM_INFO& key, SameKey same) {
    return std::find_if(list.begin(), list.end(), [&](const ITEM_INFO& entry) { return same(entry, key); });
}

ITEM_LIST::iterator FindIndex(ITEM_LIST& list, int32_t itemIndex) {
    return std::find_if(list.begin(), list.end(), [&](const ITEM_INFO& e) { return e.m_itemIndex == itemIndex; });
}

// Adds the count to the entry of the same key, or appends a copy: true when
// appended.
bool Merge(ITEM_LIST& list, const ITEM_INFO& item, SameKey same) {
    const auto found = Find(list, item, same);
    if (found == list.end()) {
        list.push_back(item);
        return true;
    }
    // Only the count grows; every other field keeps the value of the entry that came first.
    found->m_num = AddCounts(found->m_num, item.m_num);
    return false;
}

// Lowers the entry of the same key by the count and removes it at 0 or
// below: true when an entry matched.
bool Lower(ITEM_LIST& list, const ITEM_INFO& item, SameKey same) {
    const auto found = Find(list, item, same);
    if (found == list.end()) return false;
    // The entry goes as soon as nothing is left, even when more is taken than it had: 5 less 7
    // gives -2 and is erased. The erase ends the life of the iterator, so nothing may read it
    // afterwards.
    found->m_num = AddCounts(found->m_num, -int64_t(item.m_num));
    if (found->m_num <= 0) list.erase(found);
    return true;
}

// The first entry left with the index leads its stack again.
void ClearStackFlag(ITEM_LIST& list, int32_t itemIndex) {
    const auto next = FindIndex(list, itemIndex);
    if (next != list.end()) next->m_stackFlag = 0;
}

// Builds a key with just the two fields that SameIndex and Lower read. After a partial removal the
// flag cleared is that of the lowered entry itself; after a full one it is that of the next entry
// with the same index, if there is one.
bool LowerByIndex(ITEM_LIST& list, int32_t itemIndex, int32_t count) {
    ITEM_INFO key;
    key.m_itemIndex = itemIndex;
    key.m_num = count;
    const bool matched = Lower(list, key, SameIndex);
    if (matched) ClearStackFlag(list, itemIndex);
    return matched;
}

// Equipment types are 4 to 15, except 6, 7 and 10.
bool IsEquipmentType(int32_t type) { return type >= 4 && type <= 15 && type != 6 && type != 7 && type != 10; }

// A re-added member keeps its place and the colour of it: answers the
// colour then, else 0 (the member is appended with the next place's colour).
uint32_t AddMember(std::list<MEMBER_INFO>& list, MEMBER_INFO member) {
    // The member is passed by value, so shortening the map name here leaves the caller's record as
    // it was.
    if (member.m_mapName.size() > 4) member.m_mapName = CSession::GetRswFileName(member.m_mapName);
    size_t position = 0;
    for (MEMBER_INFO& entry : list) {
        // The name is the key here, although RemoveFriend looks for m_gid. A member who returns
        // with new ids under the same name therefore updates the old entry.
        if (entry.m_name == member.m_name) {
            entry.m_isFound = member.m_isFound;
            entry.m_aid = member.m_aid;
            entry.m_gid = member.m_gid;
            entry.m_mapName = member.m_mapName;
            entry.m_role = member.m_role;
            entry.m_state = member.m_state;
            // The colour follows the entry's present place, counted from 0. Removing a member
            // recolours nobody, so those behind keep their old colour until they are added again.
            entry.m_colour = CSession::GetPartyMemberColor(int(position));
            return entry.m_colour;
        }
        ++position;
    }
    // The size is read before the append, so it is the new member's own place: the first gets
    // colour 0, and from the seventeenth on the number stays at 16.
    member.m_colour = CSession::GetPartyMemberColor(list.size() < 16 ? int(list.size()) : 16);
    list.push_back(std::move(member));
    return 0;
}

}  // namespace

// --- Emptying ---------------------------------------------------------------

void CSession::ClearInventory() {
    m_inventoryList.clear();
    // There may be no window manager; the list is changed all the same, and only the redraw is
    // left out. The same holds for the other refreshes in this file.
    if (Windows()) Windows()->RefreshItemWindows();
}

void CSession::ClearNormalInventoryItems() {
    // Together with ClearEquipInventoryItems this splits the list in two by IsEquipmentType, so
    // one half can be replaced while the other stays.
    m_inventoryList.remove_if([](const ITEM_INFO& item) { return !IsEquipmentType(item.m_type); });
    if (Windows()) Windows()->RefreshItemWindows();
}

void CSession::ClearEquipInventoryItems() {
    m_inventoryList.remove_if([](const ITEM_INFO& item) { return IsEquipmentType(item.m_type); });
    if (Windows()) Windows()->RefreshItemWindows();
}

void CSession::ClearPurchaseList() { m_purchaseList.clear(); }

void CSession::ClearShopLists() {
    m_purchaseList.clear();
    m_sellList.clear();
    m_shopItemList.clear();
}

void CSession::ClearVendorLists() {
    m_vendorPurchaseList.clear();
    m_vendorItemList.clear();
}

void CSession::ClearVendorPurchaseList() { m_vendorPurchaseList.clear(); }
void CSession::ClearVendorItemList() { m_vendorItemList.clear(); }
void CSession::ClearShopMakeItems() { m_shopMakeList.clear(); }
void CSession::ClearCartItems() { m_cartList.clear(); }
void CSession::ClearStorageItems() { m_storageList.clear(); }
void CSession::ClearMyShopItems() { m_myShopList.clear(); }
void CSession::ClearCandidateList() { m_buyingStoreCandidates.clear(); }

void CSession::ClearCashShopLists() {
    for (ITEM_LIST& list : m_cashShopLists) list.clear();
}

void CSession::ClearCashShopList(int category) {
    // A category outside 0 to 9 is ignored. The sign is tested before the cast to size_t, which
    // would turn -1 into a huge index.
    if (category >= 0 && category < int(m_cashShopLists.size())) m_cashShopLists[size_t(category)].clear();
}

void CSession::ClearPartyList() {
    m_partyList.clear();
    // The leader mark and the party name belong to the party that is gone and must not outlive its
    // members.
    m_isPartyLeader = 0;
    m_partyName.clear();
}

void CSession::ClearFriendList() { m_friendList.clear(); }

// Equipment is an array of fixed slots, so each record is emptied in place and not removed. Unlike
// ClearInventory, this tells no window.
void CSession::ClearItemsAndEquipment() {
    m_inventoryList.clear();
    m_pingSamples.clear();
    for (ITEM_INFO& item : m_equipment) item.Clear();
}

// Drops the shop, storage, friend, party and skill lists and both exchange offers. The inventory
// and the worn equipment are left to ClearItemsAndEquipment.
void CSession::ResetCharacterState() {
    ClearShopLists();
    m_storageList.clear();
    m_friendList.clear();
    ClearPartyList();
    m_skillList.clear();
    ClearMyExchangeOffer();
    ClearOtherExchangeOffer();
}

// --- Adding with merge --------------------------------------------------------

void CSession::SetInventoryItem(const ITEM_INFO& item) {
    // The record given is the new state and not an amount to add: it replaces the held entry
    // whole, and a count of 0 removes it. AddInventoryItem is the one that sums counts.
    const auto found = Find(m_inventoryList, item, SameIndex);
    if (found == m_inventoryList.end())
        m_inventoryList.push_back(item);
    else if (item.m_num == 0)
        m_inventoryList.erase(found);
    else
        *found = item;
    if (Windows()) Windows()->RefreshItemWindows();
}

bool CSession::AddInventoryItem(const ITEM_INFO& item) {
    const auto found = Find(m_inventoryList, item, SameIndex);
    const bool appended = found == m_inventoryList.end();
    if (appended) {
        m_inventoryList.push_back(item);
    } else {
        found->m_num = AddCounts(found->m_num, item.m_num);
        // Apart from the count, this is the one field a merge takes from the newer record, which
        // is why the shared Merge is not used here.
        found->m_flagB = item.m_flagB;
    }
    if (Windows()) Windows()->RefreshItemWindows();
    return appended;
}

// Purchases join by id text, so two rows of the same item become one even when their indexes
// differ. Vendor purchases join by index and keep such rows apart.
void CSession::AddPurchaseItem(const ITEM_INFO& item) { Merge(m_purchaseList, item, SameIdText); }
void CSession::AddVendorPurchaseItem(const ITEM_INFO& item) { Merge(m_vendorPurchaseList, item, SameIndex); }

bool CSession::AddCartItem(const ITEM_INFO& item) {
    const bool appended = Merge(m_cartList, item, SameIndex);
    RefreshMerchantItemWnd();
    return appended;
}

bool CSession::AddStorageItem(const ITEM_INFO& item) {
    const bool appended = Merge(m_storageList, item, SameIndex);
    RefreshItemStoreWnd();
    return appended;
}

// This and AddShopItemByIndex fill the same list with different keys, so the one chosen decides
// whether equal items with different indexes share an entry.
void CSession::AddShopItemById(const ITEM_INFO& item) { Merge(m_shopItemList, item, SameIdText); }
void CSession::AddShopItemByIndex(const ITEM_INFO& item) { Merge(m_shopItemList, item, SameIndex); }
void CSession::AddMyShopItem(const ITEM_INFO& item) { Merge(m_myShopList, item, SameIndex); }
void CSession::AddVendorItem(const ITEM_INFO& item) { Merge(m_vendorItemList, item, SameIndex); }

// --- Removing an amount --------------------------------------------------------

void CSession::RemoveInventoryItem(int32_t itemIndex, int32_t count) {
    const auto found = FindIndex(m_inventoryList, itemIndex);
    if (found != m_inventoryList.end()) {
        // Comparing before subtracting means a positive count never leaves an entry at 0 or below:
        // 5 less 3 leaves 2, while 5 less 5 erases it.
        if (count < found->m_num)
            found->m_num -= count;
        else
            m_inventoryList.erase(found);
        // Has to follow the erase, because it looks the index up again: it finds the lowered entry
        // or, once that is gone, the next one with the same index.
        ClearStackFlag(m_inventoryList, itemIndex);
    }
    if (Windows()) Windows()->RefreshItemWindows();
}

void CSession::RemovePurchaseItem(const ITEM_INFO& item) { Lower(m_purchaseList, item, SameIdText); }
void CSession::RemoveVendorPurchaseItem(const ITEM_INFO& item) { Lower(m_vendorPurchaseList, item, SameIndex); }
void CSession::RemoveSellItem(const ITEM_INFO& item) { Lower(m_sellList, item, SameIndex); }
void CSession::RemoveShopItem(const ITEM_INFO& item) { Lower(m_shopItemList, item, SameIndex); }
void CSession::RemoveShopItemById(const ITEM_INFO& item) { Lower(m_shopItemList, item, SameIdNumber); }
void CSession::RemoveVendorItem(const ITEM_INFO& item) { Lower(m_vendorItemList, item, SameIndex); }

bool CSession::RemoveCartItem(int32_t itemIndex, int32_t count) {
    const bool matched = LowerByIndex(m_cartList, itemIndex, count);
    // The window is told even when no entry matched, and RemoveStorageItem does the same; the
    // return value alone tells the caller about a miss.
    RefreshMerchantItemWnd();
    return matched;
}

bool CSession::RemoveStorageItem(int32_t itemIndex, int32_t count) {
    const bool matched = LowerByIndex(m_storageList, itemIndex, count);
    RefreshItemStoreWnd();
    return matched;
}

// The item goes both ways: its index and count say what to take, and its name is filled in from
// the list. The name is copied before Lower, which may erase the entry. Without a match the item
// is left untouched.
void CSession::RemoveMyShopItem(ITEM_INFO& item) {
    const auto found = Find(m_myShopList, item, SameIndex);
    if (found == m_myShopList.end()) return;
    item.m_itemName = found->m_itemName;
    Lower(m_myShopList, item, SameIndex);
}

void CSession::RemoveMyShopItemById(ITEM_INFO& item) {
    const auto found = Find(m_myShopList, item, SameIdNumber);
    if (found == m_myShopList.end()) return;
    // The caller's id text is replaced by the stored one, which may be written differently though
    // the number is equal. Lower uses the same key and so reaches the same first entry.
    item.m_itemName = found->m_itemName;
    Lower(m_myShopList, item, SameIdNumber);
}

// --- Shop entries from packets and windows -------------------------------------

void CSession::AddShopItem(const ITEM_SUMMARY& summary, bool fromInventory) {
    ITEM_INFO entry;
    if (fromInventory) {
        // An item of one's own starts as a copy of the held entry, and the summary is then laid
        // over it; an index the inventory lacks adds nothing.
        const auto held = FindIndex(m_inventoryList, summary.m_itemIndex);
        if (held == m_inventoryList.end()) return;
        entry = *held;
    } else {
        entry.Clear();
    }
    entry.SetFromSummary(summary);
    entry.SetItemId(SaturatingAtoi(entry.m_itemName.c_str()));
    // Appends without looking for a match, so the same summary given twice makes two entries,
    // unlike AddShopItemByIndex.
    m_shopItemList.push_back(std::move(entry));
}

void CSession::AddShopItemWithCount(const ITEM_SUMMARY& summary, int32_t count, int16_t value) {
    ITEM_INFO entry;
    entry.SetFromSummary(summary);
    // These fields are set after SetFromSummary so that the values given here win over what it
    // wrote.
    entry.m_num = count;
    entry.m_extraShort = value;
    entry.m_refiningLevel = 0;
    entry.m_hideFlag = 0;
    entry.SetItemId(SaturatingAtoi(entry.m_itemName.c_str()));
    m_shopItemList.push_back(std::move(entry));
}

int32_t CSession::AddSellItem(const ITEM_INFO& item) {
    // A negative count would pass the test against the inventory and then lower the selling entry,
    // so anything below 1 is refused first.
    if (item.m_num < 1) return 0;
    const auto held = FindIndex(m_inventoryList, item.m_itemIndex);
    if (held == m_inventoryList.end()) return 0;
    const auto selling = Find(m_sellList, item, SameIndex);
    const int64_t already = selling == m_sellList.end() ? 0 : selling->m_num;
    // An offer is taken whole or not at all. With 10 held and 6 already selling, 4 more are
    // accepted and 5 more give 0 with nothing changed. The inventory itself is not lowered here.
    if (int64_t(held->m_num) < already + item.m_num) return 0;  // more than the inventory holds
    if (selling == m_sellList.end())
        m_sellList.push_back(item);
    else
        selling->m_num = AddCounts(selling->m_num, item.m_num);
    return item.m_num;
}

int32_t CSession::MoveShopItemToSellList(const ITEM_INFO& item) {
    if (!HasShopItem(item.m_itemIndex)) return 0;
    ITEM_INFO taken = item;
    // The accepted count, not the one asked for, is what leaves the shop list, so the two lists
    // stay in balance.
    taken.m_num = AddSellItem(item);
    // Goods the sell list refused stay on the counter.
    if (taken.m_num > 0) RemoveShopItem(taken);
    return taken.m_num;
}

bool CSession::AddShopMakeItem(const ITEM_INFO& item, bool second) {
    const auto found = Find(m_shopMakeList, item, SameIndex);
    if (found != m_shopMakeList.end()) {
        // In the second mode an item can be listed once: a repeat changes nothing and sends no
        // message. In the first mode it adds to the count, yet still answers false, because true
        // means appended.
        if (!second) {
            found->m_num = AddCounts(found->m_num, item.m_num);
            SendToWindow(window_ids::kVendingMakeWnd, window_msg::kReread);
        }
        return false;
    }
    m_shopMakeList.push_back(item);
    SendToWindow(second ? window_ids::kBuyingMakeWnd : window_ids::kVendingMakeWnd, window_msg::kReread);
    return true;
}

bool CSession::RemoveShopMakeItem(const ITEM_INFO& item, bool second) {
    const auto found = Find(m_shopMakeList, item, SameIndex);
    if (found == m_shopMakeList.end()) {
        SendToWindow(second ? window_ids::kBuyingMakeWnd : window_ids::kVendingMakeWnd, window_msg::kReread);
        return false;
    }
    // The second mode removes the whole entry whatever its count; the first lowers it and erases
    // it at 0 or below.
    if (second) {
        m_shopMakeList.erase(found);
        SendToWindow(window_ids::kBuyingMakeWnd, window_msg::kReread);
        return true;
    }
    found->m_num = AddCounts(found->m_num, -int64_t(item.m_num));
    intptr_t position = 0;  // 1-based place of a removed entry
    if (found->m_num <= 0) {
        // The place must be measured before the erase makes the iterator invalid. If the third
        // entry runs out the window receives 3, and 0 tells it that the entry is still there.
        position = std::distance(m_shopMakeList.begin(), found) + 1;
        m_shopMakeList.erase(found);
    }
    if (Windows()) Windows()->SendWindowMessage(window_ids::kVendingMakeWnd, window_msg::kReread, position, 0);
    return true;
}

bool CSession::AddCandidateItem(const ITEM_INFO& item, int kind) {
    const int window = kCandidateWnds[kind == 1 || kind == 2 ? kind : 0];
    const auto found = Find(m_buyingStoreCandidates, item, SameIndex);
    if (found == m_buyingStoreCandidates.end()) {
        m_buyingStoreCandidates.push_back(item);
        SendToWindow(window, window_msg::kReread);
        return true;
    }
    // Kind 1 leaves an item already listed as it is and sends nothing; kinds 0 and 2 add the
    // counts.
    if (kind == 0 || kind == 2) {
        found->m_num = AddCounts(found->m_num, item.m_num);
        SendToWindow(window, window_msg::kReread);
    }
    return false;
}

bool CSession::RemoveCandidateItem(const ITEM_INFO& item, int kind) {
    const auto found = Find(m_buyingStoreCandidates, item, SameIndex);
    if (found == m_buyingStoreCandidates.end()) {
        SendToWindow(kCandidateWnds[kind == 1 || kind == 2 ? kind : 0], window_msg::kReread);
        return false;
    }
    // Kind 1 takes the entry out whole, matching AddCandidateItem, which does not sum counts for
    // it. The other kinds go through Lower and keep what is left.
    if (kind == 1) {
        m_buyingStoreCandidates.erase(found);
        SendToWindow(kCandidateWnds[1], window_msg::kReread);
        return true;
    }
    Lower(m_buyingStoreCandidates, item, SameIndex);
    SendToWindow(kCandidateWnds[kind == 2 ? 2 : 0], window_msg::kReread);
    return true;
}

// The old candidates are replaced by copies, so later changes to them do not touch the cart. No
// window is told here.
void CSession::CopyCartToCandidates() { m_buyingStoreCandidates = m_cartList; }

void CSession::SnapshotVendorPurchaseList() { m_vendorPurchaseSnapshot = m_vendorPurchaseList; }

// --- Party and friends ----------------------------------------------------------

uint32_t CSession::AddPartyMember(const MEMBER_INFO& member) { return AddMember(m_partyList, member); }
void CSession::AddFriend(const MEMBER_INFO& member) { AddMember(m_friendList, member); }

void CSession::RemovePartyMember(const std::string& name) {
    const auto found = std::find_if(m_partyList.begin(), m_partyList.end(),
                                    [&](const MEMBER_INFO& entry) { return entry.m_name == name; });
    // AddMember keeps one entry per name, so a single erase is enough. The party name and leader
    // mark stay until ClearPartyList.
    if (found != m_partyList.end()) m_partyList.erase(found);
}

bool CSession::RemoveFriend(int32_t characterId) {
    const auto found = std::find_if(m_friendList.begin(), m_friendList.end(),
                                    [&](const MEMBER_INFO& entry) { return entry.m_gid == characterId; });
    // Friends are looked up by m_gid and not by name; false means nobody had that id and the list
    // is unchanged.
    if (found == m_friendList.end()) return false;
    m_friendList.erase(found);
    return true;
}
