// Equipment and trade slots: the player's and a viewed character's worn
// and costume items by slot, and both sides of a trade by position.
#include <iterator>
#include <utility>

#include "session/session.h"
#include "session/session_windows.h"
#include "text/msg_str.h"
#include "shell/ui_messages.h"
#include "ui/manager/window_id.h"
#include "ui/manager/window_messages.h"

namespace {

// Keeps worn items in arrays indexed by slot, where an item filling several slots is stored once
// in each. Location masks are turned into slots by GetEquipSlotsByLocation, which both Wear and
// TakeOff rely on, so putting on and taking off agree. EquipItem and UnequipItem move items
// between these arrays and the inventory, then tell the windows. Ammunition is kept apart as a
// single item index. In the trade arrays a position counts as filled while its m_num is non-zero.
constexpr int32_t kAmmoMask = 0x8000;
// Lies outside 0..9, so the range checks in ForEachSlot and TakeOff keep it from being used as an
// array index.
constexpr int kAmmoSlot = 15;
constexpr int kItemChatChannel = 6;
constexpr int kWornMsg = 170, kTakenOffMsg = 171;
constexpr uint32_t kWornColour = 0xC8FF00, kTakenOffColour = 0x0000FF;

// Costume masks and the base location bits they stand for.
constexpr std::pair<int32_t, int32_t> kCostumeMasks[] = {
    {0x0400, 0x0100},   {0x0800, 0x0200},   {0x0C00, 0x0300},   {0x1000, 0x0001},
    {0x1400, 0x0101},   {0x1800, 0x0201},   {0x1C00, 0x0301},   {0x2000, 0x0004},
    {0x4000, 0x0002},   {0x20000, 0x0002},  {0x10000, 0x0010},  {0x40000, 0x0020},
    {0x80000, 0x0040},  {0x100000, 0x0008}, {0x200000, 0x0080},
};

int32_t BaseLocation(int32_t location)
{
    // The whole value is compared, not single bits: 0x0C00 gives 0x0300, but a combination absent
    // from the table comes back unchanged.
    for (const auto& [mask, base] : kCostumeMasks)
        if (location == mask)
            return base;
    return location;
}

// Calls f with each array slot (0..9) a location fills.
template <class F>
void ForEachSlot(int32_t location, F f)
{
    int slots[3];
    CSession::GetEquipSlotsByLocation(location, slots);
    for (int slot : slots)
        if (slot >= 0 && slot <= 9)
            f(slot);
}

void ClearAll(EQUIP_ARRAY& items)
{
    for (ITEM_INFO& item : items)
        item.Clear();
}

void Wear(EQUIP_ARRAY& items, const ITEM_INFO& item)
{
    ForEachSlot(item.m_location, [&](int slot) {
        items[size_t(slot)] = item;
        // IsItemEquipped looks for a count of exactly 1, so the incoming count is overridden in
        // each slot.
        items[size_t(slot)].m_num = 1;
    });
}

ITEM_INFO SlotCopy(const EQUIP_ARRAY& items, int slot)
{
    ITEM_INFO item;
    if (slot >= 0 && slot < int(items.size()))
        return items[size_t(slot)];
    // A slot out of range yields a cleared item, so callers need no bounds check of their own.
    item.Clear();
    return item;
}

void ZeroOffer(EQUIP_ARRAY& items, int32_t& money)
{
    money = 0;
    // Only the count is reset; the other fields keep old data, so a reader must check m_num before
    // trusting a position.
    for (ITEM_INFO& item : items)
        item.m_num = 0;
}

}  // namespace

void CSession::GetEquipSlotsByLocation(int32_t location, int (&slots)[3])
{
    slots[0] = slots[1] = slots[2] = -1;
    // Tested before the bit scan, which stops at bit 9 and would find no slot for this mask.
    if (location == kAmmoMask) {
        slots[0] = kAmmoSlot;
        return;
    }
    const int32_t base = BaseLocation(location);
    int found = 0;
    // Slots come out lowest first and unused places stay -1. Costume mask 0x0C00 becomes 0x0300,
    // giving 8, 9, -1. A fourth set bit would be ignored.
    for (int bit = 0; bit < 10 && found < 3; ++bit)
        if (base & (1 << bit))
            slots[found++] = bit;
}

void CSession::ClearEquipment()
{
    ClearAll(m_equipment);
    RedrawPlayerInfoWnds();
}

bool CSession::SetEquipItem(const ITEM_INFO& item)
{
    // Overwrites what the slots held without returning it to the inventory; TakeOff is the path
    // that does that.
    Wear(m_equipment, item);
    RedrawPlayerInfoWnds();
    return true;
}

void CSession::ClearViewedEquipment() { ClearAll(m_viewedEquipment); }

bool CSession::SetViewedEquipItem(const ITEM_INFO& item)
{
    Wear(m_viewedEquipment, item);
    return true;
}

void CSession::ClearCostumeEquipment()
{
    ClearAll(m_costumeEquipment);
    RedrawPlayerInfoWnds();
}

bool CSession::SetCostumeEquipItem(const ITEM_INFO& item)
{
    Wear(m_costumeEquipment, item);
    RedrawPlayerInfoWnds();
    return true;
}

void CSession::ClearViewedCostumeEquipment() { ClearAll(m_viewedCostumeEquipment); }

bool CSession::SetViewedCostumeEquipItem(const ITEM_INFO& item)
{
    Wear(m_viewedCostumeEquipment, item);
    return true;
}

bool CSession::IsItemEquipped(int32_t itemIndex) const
{
    // Index 0 means no item. Without this test it would match m_ammoItemIndex whenever no
    // ammunition is set.
    if (itemIndex == 0)
        return false;
    if (itemIndex == m_ammoItemIndex)
        return true;
    // Costume items are not searched, so a worn costume alone does not count as equipped here.
    for (const ITEM_INFO& item : m_equipment)
        if (item.m_num == 1 && item.m_itemIndex == itemIndex)
            return true;
    return false;
}

void CSession::ClearMyExchangeOffer() { ZeroOffer(m_myExchangeItems, m_myExchangeMoney); }
void CSession::ClearOtherExchangeOffer() { ZeroOffer(m_otherExchangeItems, m_otherExchangeMoney); }

int CSession::GetMyExchangeItemCount() const
{
    int count = 0;
    // Counts filled positions, not pieces: a stack of 50 adds one.
    for (const ITEM_INFO& item : m_myExchangeItems)
        count += item.m_num != 0;
    return count;
}

bool CSession::IsMyExchangeFull() const { return GetMyExchangeItemCount() == int(m_myExchangeItems.size()); }

bool CSession::IsItemInMyExchange(int32_t itemIndex) const
{
    for (const ITEM_INFO& item : m_myExchangeItems)
        if (item.m_num != 0 && item.m_itemIndex == itemIndex)
            return true;
    return false;
}

void CSession::SetMyExchangeMoney(int32_t money)
{
    // Stored before the message goes out, so a window that reads the amount while handling it gets
    // the new one.
    m_myExchangeMoney = money;
    if (Windows())
        Windows()->SendWindowMessage(window_ids::kTradeWnd, 23, 0, 0);
}

void CSession::SetOtherExchangeMoney(int32_t money)
{
    m_otherExchangeMoney = money;
    if (Windows())
        Windows()->SendWindowMessage(window_ids::kTradeWnd, 23, 0, 0);
}

// --- Costumes, wearing and taking off ------------------------------------------

bool CSession::IsCostumeLocation(int32_t location)
{
    for (const auto& [mask, base] : kCostumeMasks)
        if (location == mask)
            return true;
    return false;
}

ITEM_INFO CSession::GetCostumeEquipSlotItem(int slot) const { return SlotCopy(m_costumeEquipment, slot); }
ITEM_INFO CSession::GetViewedCostumeEquipSlotItem(int slot) const { return SlotCopy(m_viewedCostumeEquipment, slot); }

void CSession::ShowItemChatLine(const ITEM_INFO& item, int msgId, uint32_t colour)
{
    if (!Windows())
        return;
    const char* tail = MsgStr(msgId);
    // A missing message text leaves just the item name.
    const std::string line = item.GetDisplayName() + (tail ? tail : "");
    // The text belongs to a local string and is gone once this method returns, so a receiver that
    // keeps it must copy it.
    Windows()->SendUiMessage(ui_msg::kChatLine, reinterpret_cast<intptr_t>(line.c_str()), intptr_t(colour),
                             kItemChatChannel);
}

void CSession::TakeOff(EQUIP_ARRAY& items, int32_t location)
{
    if (location == kAmmoMask) {
        // Taking off ammunition only resets the index; no chat line is shown and nothing is added
        // to the inventory.
        SetAmmoItemIndex(0);
        return;
    }
    int slots[3];
    GetEquipSlotsByLocation(location, slots);
    // Slots are filled from the front, so a first entry of -1 means the location has none at all.
    if (slots[0] < 0 || slots[0] > 9)
        return;
    // Each slot of the item holds the same copy, so the first one stands for all. An item over
    // slots 8 and 9 goes back to the inventory once, and then both slots are cleared.
    ITEM_INFO item = items[size_t(slots[0])];
    ShowItemChatLine(item, kTakenOffMsg, kTakenOffColour);
    item.m_location = 0;
    AddInventoryItem(item);
    for (int slot : slots)
        if (slot >= 0 && slot <= 9)
            items[size_t(slot)].Clear();
}

bool CSession::UnequipCostumeItem(int32_t location)
{
    TakeOff(m_costumeEquipment, location);
    RedrawPlayerInfoWnds();
    SendToWindow(window_ids::kItemParamWnd, window_msg::kRefresh);
    return true;
}

bool CSession::UnequipItem(int32_t location)
{
    TakeOff(m_equipment, location);
    RedrawPlayerInfoWnds();
    SendToWindow(window_ids::kItemInfoWnd, window_msg::kRefresh);
    return true;
}

bool CSession::EquipItem(const ITEM_INFO& item)
{
    ShowItemChatLine(item, kWornMsg, kWornColour);
    // Working on a copy leaves the caller's item untouched and keeps the index usable for the
    // inventory removal below.
    ITEM_INFO worn = item;
    // Only state 1 becomes 2; other values pass through as they are.
    if (worn.m_wearState == 1)
        worn.m_wearState = 2;
    // Must match the tables GetEquipSlotsByLocation uses: costume and ordinary items share slot
    // numbers, and only the choice of array keeps them apart.
    if (IsCostumeLocation(worn.m_location))
        SetCostumeEquipItem(worn);
    else
        SetEquipItem(worn);
    RemoveInventoryItem(worn.m_itemIndex, 1);
    SendToWindow(window_ids::kItemInfoWnd, window_msg::kRefresh);
    return true;
}

void CSession::SetAmmoItemIndex(int32_t itemIndex)
{
    m_ammoItemIndex = itemIndex;
    RedrawPlayerInfoWnds();
    // Outside game mode only the index and the player windows change; the ammunition display is
    // told on or off by whether the index is non-zero.
    if (InGameMode())
        Windows()->ShowAmmoState(itemIndex != 0);
}
