// Single inventory changes the zone server reports: items obtained, used,
// worn and removed, two small notices on inventory items, and the answers
// of the identify, card, pet-egg, refine, upgrade and feeding dialogues.
// Results print as chat lines; the obtained notice and the choice windows
// are filled by window messages.
#include <algorithm>
#include <string>

#include "actors/able_to_make_effect.h"
#include "actors/player.h"
#include "data/items/item_info.h"
#include "game/game_chat_neighbours.h"
#include "game/game_neighbours.h"
#include "game/packet_reader.h"
#include "game/packets/item_result_packets.h"
#include "platform/core/clock.h"
#include "session/session.h"
#include "session/session_windows.h"
#include "text/checked_format.h"
#include "world/world.h"
#include "ui/manager/window_id.h"
#include "shell/ui_messages.h"

namespace {

using game::PacketReader;

constexpr uint32_t kRed = 0x0000FF, kYellow = 0xFFFF00, kFeedColour = 0x1E1EF5, kNoticeColour = 0x6EFFFF;
constexpr int kUiIdentified = 76, kUiCountAndName = 36, kUiRecord = 34;
constexpr int kUiEmptyList = 75, kUiAddEntry = 31, kUiListDone = 60, kUiCardSource = 77;
constexpr int kObtainedMsg = 153, kRemovedMsg = 1609, kItemNoticeMsg = 1328;
// GainedItem stores this as the worn-at mask of obtained ammunition; other obtained items get 0
// there, the value the inventory lists use for an item that is not worn.
constexpr int kAmmoLocation = 0x8000;
// Wear puts the stored request time this far behind the clock, so the last item request already
// counts as one full gap old.
constexpr uint32_t kItemRequestGapMs = 2000;
constexpr int kHealActorMsg = 20, kEmotionActorMsg = 21, kFedEmotion = 4, kFedHomunState = 29;

// Where the fields of the three item-obtained packets lie.
struct GainLayout {
    uint16_t id;
    int locationWidth;  // 2 or 4 bytes at 19
    int typeAt, resultAt, expireAt, bindAt;  // bindAt -1: none
    // It also bounds the lookup in kGainFailTexts, which has entries for 0 to 7. A layout with a
    // higher value here needs more texts first.
    int lastResult;  // results above it print nothing
    bool newMark;
};

// GainItem picks a row by position, so the order matters. The third packet widens the location at
// 19 from two bytes to four, which moves each later field by two: the type from 21 to 23, the
// rental end from 23 to 25.
constexpr GainLayout kGainLayouts[] = {
    {0x029A, 2, 21, 22, 23, -1, 6, false},
    {0x02D4, 2, 21, 22, 23, 27, 7, true},
    {0x0990, 4, 23, 24, 25, 29, 7, true},
};
// OnItemGained, OnItemGainedBound and OnItemGainedWide pass 0, 1 and 2 as row numbers. This stops
// the build when the rows are reordered without them.
static_assert(kGainLayouts[0].id == 0x029A && kGainLayouts[1].id == 0x02D4 && kGainLayouts[2].id == 0x0990);

// The refusal text of each failed result (index = result).
constexpr int kGainFailTexts[] = {0, 53, 52, 0, 220, 279, 53, 1418};

// These types get kAmmoLocation as their worn-at mask when obtained. Type 10 lies inside the
// equipment range below and is excluded there, so no type is both.
bool IsAmmunition(int32_t type) { return type == 10 || type == 16 || type == 17 || type == 19; }
// Accepts 4, 5, 8, 9 and 11 to 15. GainItem clears the wearable location of the other types when
// the packet reports a new total.
bool IsEquipmentType(int32_t type) { return type >= 4 && type <= 15 && type != 6 && type != 7 && type != 10; }

// Fills a record from an item-obtained packet. Bytes 2 to 18 lie the same in all three packets;
// from the location at 19 on, the layout row gives the width and offsets.
ITEM_INFO GainedItem(const PacketReader& r, const GainLayout& layout) {
    ITEM_INFO item;
    item.m_type = r.U8(layout.typeAt);
    item.m_wearableLocation = int32_t(layout.locationWidth == 4 ? r.U32(19) : r.U16(19));
    item.m_itemIndex = r.U16(2);
    item.m_location = IsAmmunition(item.m_type) ? kAmmoLocation : 0;
    item.m_num = r.U16(4);
    item.SetItemId(r.U16(6));
    // Four two-byte card ids at 11, 13, 15 and 17, ending just before the location.
    for (int i = 0; i < 4; ++i) item.m_slot[i] = r.U16(11 + 2 * i);
    item.m_isIdentified = r.U8(8);
    item.m_hideFlag = r.U8(9);  // damaged
    item.m_refiningLevel = r.U8(10);
    item.m_packetValue = int32_t(r.U32(layout.expireAt));  // rental end
    // Without a bind field the member keeps the value a new ITEM_INFO starts with; reading at
    // offset -1 must not happen.
    if (layout.bindAt >= 0) item.m_wearState = r.U16(layout.bindAt);
    return item;
}

// A record holding only an item id, identified: its shown name.
std::string ItemIdName(int32_t itemId) {
    ITEM_INFO item;
    item.SetItemId(itemId);
    item.m_isIdentified = 1;
    return item.GetDisplayName();
}

// Changes one held item by editing a local copy and storing it back, so an edit takes effect
// through the final SetInventoryItem. An entry with index 0 means the item is not held, and then
// nothing is edited or stored.
template <class Edit> void EditInventoryItem(int32_t index, Edit edit) {
    ITEM_INFO entry = g_session.FindInventoryItem(index);
    if (entry.m_itemIndex == 0) return;
    edit(entry);
    g_session.SetInventoryItem(entry);
}

// The removal of a use answer: the entry's count less the count left;
// below 1 (a count left at or above the count held) nothing is removed.
void RemoveUsedItems(int32_t index, int16_t countLeft) {
    const ITEM_INFO entry = g_session.FindInventoryItem(index);
    if (entry.m_itemIndex == 0) return;
    // Worked out in 64 bits, so the subtraction cannot overflow. With 10 held and 7 left, 3 are
    // removed; a negative count left, say -1, gives 11, which the next line limits to the 10 held.
    const int64_t used = int64_t(entry.m_num) - countLeft;
    if (used >= 1) g_session.RemoveInventoryItem(index, int32_t(std::min<int64_t>(used, entry.m_num)));
}

// The refine, upgrade and feeding answers' effects and texts.
struct RefineOutcome {
    int effect, text;
};
// The row is the result code: 0 shows effect 154 with text 498, while 1 and 2 share effect 155 and
// differ in text.
constexpr RefineOutcome kRefineOutcomes[] = {{154, 498}, {155, 499}, {155, 1537}};

struct UpgradeKind {
    int text;
    uint32_t colour;
};
// The row is the kind number from the packet, checked against the table's size in OnUpgradeNotice.
constexpr UpgradeKind kUpgradeKinds[] = {{911, 0xFFFF00}, {912, 0xCDCD00}, {913, 0xC8C8FF}, {914, 0xC8C8FF}};

} // namespace

namespace game {

void ItemResultPackets::Register(CPacketPump& pump) {
    static constexpr PacketRoute<ItemResultPackets> kRoutes[] = {
        {0x029A, &ItemResultPackets::OnItemGained},         // 0x029A
        {0x02D4, &ItemResultPackets::OnItemGainedBound},    // 0x02D4
        {0x0990, &ItemResultPackets::OnItemGainedWide},     // 0x0990
        {0x00A8, &ItemResultPackets::OnItemUsed},           // 0x00A8
        {0x01C8, &ItemResultPackets::OnItemUsedBy},         // 0x01C8
        {0x00AA, &ItemResultPackets::OnWearResult},         // 0x00AA
        {0x08D0, &ItemResultPackets::OnWearResultNewer},    // 0x08D0
        {0x0999, &ItemResultPackets::OnWearResultWide},     // 0x0999
        {0x00AF, &ItemResultPackets::OnItemRemoved},        // 0x00AF
        {0x02D3, &ItemResultPackets::OnItemNotice},         // 0x02D3
        {0x0908, &ItemResultPackets::OnItemTabChanged},     // 0x0908
        {0x0177, &ItemResultPackets::OnIdentifyList},       // 0x0177
        {0x017B, &ItemResultPackets::OnCardTargetList},     // 0x017B
        {0x01A6, &ItemResultPackets::OnPetEggList},         // 0x01A6
        {0x0179, &ItemResultPackets::OnIdentifyResult},     // 0x0179
        {0x017D, &ItemResultPackets::OnCardInserted},       // 0x017D
        {0x0188, &ItemResultPackets::OnRefineResult},       // 0x0188
        {0x0223, &ItemResultPackets::OnUpgradeNotice},      // 0x0223
        {0x022F, &ItemResultPackets::OnHomunFed},           // 0x022F
    };
    RegisterRoutes(pump, m_context, kRoutes);
}

// The number is the row of kGainLayouts; all three packets share GainItem from there.
void ItemResultPackets::OnItemGained(const uint8_t* p, int n) { GainItem(0, p, n); }
void ItemResultPackets::OnItemGainedBound(const uint8_t* p, int n) { GainItem(1, p, n); }
void ItemResultPackets::OnItemGainedWide(const uint8_t* p, int n) { GainItem(2, p, n); }

void ItemResultPackets::OnItemUsed(const uint8_t* p, int n) {
    const PacketReader r(p, n);
    if (r.U8(6) != 0) {
        // Looked up before the removal below, which may take the last of the item and leave
        // nothing to test.
        const bool heal = g_session.FindInventoryItem(r.U16(2)).IsIdIn501To599();
        RemoveUsedItems(r.U16(2), r.I16(4));
        CWorld* world = m_context.mode.World();
        if (heal && world && world->m_player) world->m_player->SendMsg(nullptr, kHealActorMsg);
    }
    // Cleared after a refusal as well, since either answer ends the pending use.
    m_context.state.m_itemUsePending = 0;
}

void ItemResultPackets::OnItemUsedBy(const uint8_t* p, int n) {
    const PacketReader r(p, n);
    const int result = r.U8(12);
    // Someone else's use leaves the pending mark and the inventory alone and goes straight to the
    // effect. For the player's own use the mark is cleared before the result is tested, so a
    // failure ends the wait too.
    if (r.I32(6) == g_session.m_aid) {
        m_context.state.m_itemUsePending = 0;
        if (result == 0) return;
        RemoveUsedItems(r.U16(2), r.I16(10));
    }
    if (result != 0) m_context.mode.PlayItemUseEffect(r.U16(4), r.I32(6));
}

// Wear results: the success value and the texts of the failures.
void ItemResultPackets::OnWearResult(const uint8_t* p, int n) {
    const PacketReader r(p, n);
    const int result = r.U8(8);
    // Here 1 means worn, and 0 and 2 print text 372. Other values pass 0 as the text, which Wear
    // treats as nothing to print.
    Wear(r.U16(2), r.U16(4), r.U16(6), result == 1, result == 0 || result == 2 ? 372 : 0);
}

void ItemResultPackets::OnWearResultNewer(const uint8_t* p, int n) {
    const PacketReader r(p, n);
    const int result = r.U8(8);
    // The fields lie as in OnWearResult but the meaning of the result is turned round: 0 is
    // success and 1 is a failure.
    Wear(r.U16(2), r.U16(4), r.U16(6), result == 0, result == 1 ? 1953 : 0);
}

void ItemResultPackets::OnWearResultWide(const uint8_t* p, int n) {
    const PacketReader r(p, n);
    const int result = r.U8(10);
    // The location takes four bytes here, so the look moves to 8 and the result to 10. Success is
    // 0, as in OnWearResultNewer.
    Wear(r.U16(2), r.U32(4), r.U16(8), result == 0, result == 1 ? 1953 : result == 2 ? 372 : 0);
}

void ItemResultPackets::OnItemRemoved(const uint8_t* p, int n) {
    const PacketReader r(p, n);
    const int32_t index = r.U16(2), count = r.I16(4);
    ModePacketState& state = m_context.state;
    // A removal that arrives during an exchange also ends the exchange state and drops the
    // player's own offer.
    if (state.m_exchangeActive) {
        state.m_exchangeActive = 0;
        g_session.ClearMyExchangeOffer();
    }
    // Copied before the removal because the chat line needs the item's name. An unknown index or a
    // count below 1 prints no line.
    const ITEM_INFO entry = g_session.FindInventoryItem(index);
    if (entry.m_itemIndex != 0 && count > 0)
        m_context.mode.ShowChatLine(
            text::CheckedFormat(m_context.client.MsgStr(kRemovedMsg), {entry.GetDisplayName(), count}), kYellow,
            false, 5);
    g_session.RemoveInventoryItem(index, count);
    state.m_itemDropPending = 0;
}

void ItemResultPackets::OnItemNotice(const uint8_t* p, int n) {
    const ITEM_INFO entry = g_session.FindInventoryItem(PacketReader(p, n).U16(2));
    if (entry.m_itemIndex != 0)
        m_context.mode.ShowChatLine(
            text::CheckedFormat(m_context.client.MsgStr(kItemNoticeMsg), {entry.GetDisplayName()}), kNoticeColour,
            false, 0);
}

void ItemResultPackets::OnItemTabChanged(const uint8_t* p, int n) {
    const PacketReader r(p, n);
    // The byte is inverted: 0 sets the flag and any other value clears it. In the item lists a set
    // tab bit sets the same flag.
    EditInventoryItem(r.U16(2), [&](ITEM_INFO& entry) { entry.m_flagA = r.U8(4) == 0 ? 1 : 0; });  // fourth tab
}

void ItemResultPackets::GainItem(int format, const uint8_t* packet, int length) {
    const GainLayout& layout = kGainLayouts[format];
    ModePacketState& state = m_context.state;
    const PacketReader r(packet, length);
    // Any answer settles the pickup requests, so they are cleared before the result is looked at.
    state.m_pickupRequested.clear();
    const int result = r.U8(layout.resultAt);
    // Two results deliver an item: 0 adds the packet's count to the inventory, 3 carries the new
    // total for the entry. All others are refusals.
    if (result != 0 && result != 3) {
        if (result > layout.lastResult) return;
        // Results 0 and 3 never get here, so their entries are placeholders; result 4 also has
        // text 0 only if the table says so, and then stays silent.
        const int text = kGainFailTexts[result];
        if (text) m_context.mode.ShowChatLine(m_context.client.MsgStr(text), kRed, true, 0);
        return;
    }
    ITEM_INFO item = GainedItem(r, layout);
    int32_t shown = item.m_num;
    if (result == 0) {
        if (layout.newMark) item.m_flagB = 1;
        g_session.AddInventoryItem(item);
    } else {
        if (!IsEquipmentType(item.m_type)) item.m_wearableLocation = 0;
        // The packet holds the total here, so the notice shows the difference: with 5 held and a
        // total of 8 it shows 3. This must run before SetInventoryItem below replaces the held
        // count. An item not held yet shows the full total.
        const ITEM_INFO held = g_session.FindInventoryItem(item.m_itemIndex);
        if (held.m_itemIndex != 0) shown = item.m_num - held.m_num;
    }
    m_context.mode.ShowChatLine(
        text::CheckedFormat(m_context.client.MsgStr(kObtainedMsg), {item.GetDisplayName(), shown}), kYellow, false, 5);
    m_context.windows.OpenWindow(window_ids::kItemObtainedWnd);
    m_context.windows.SendWindowMsg(window_ids::kItemObtainedWnd, kUiIdentified, item.m_isIdentified);
    // This message and the next hand over addresses inside the local item, which are valid only
    // until this method returns.
    m_context.windows.SendWindowMsg(window_ids::kItemObtainedWnd, kUiCountAndName, 0, shown,
                                    reinterpret_cast<intptr_t>(item.m_itemName.c_str()));
    m_context.windows.SendWindowMsg(window_ids::kItemObtainedWnd, kUiRecord, reinterpret_cast<intptr_t>(&item));
    if (result == 3) {
        if (state.m_exchangeActive) {
            state.m_exchangeActive = 0;
            g_session.ClearMyExchangeOffer();
        }
        // Stores the record with its new total, where result 0 went through AddInventoryItem
        // above.
        g_session.SetInventoryItem(item);
    }
}

// The shared end of the three wear answers, which have already turned their result codes into a
// success flag and a text number. A text of 0 means a silent failure.
void ItemResultPackets::Wear(int32_t index, uint32_t location, int32_t look, bool worn, int failText) {
    // The answer frees the next item request at once.
    m_context.state.m_itemReqTime = m_context.clock.NowMs() - kItemRequestGapMs;
    if (worn) {
        ITEM_INFO entry = g_session.FindInventoryItem(index);
        // Success for an item that is not held changes nothing and prints nothing.
        if (entry.m_itemIndex == 0) return;
        entry.m_equipValue = look;  // the look the item gives its wearer
        entry.m_location = int32_t(location);
        g_session.EquipItem(entry);
    } else if (failText) {
        m_context.mode.ShowChatLine(m_context.client.MsgStr(failText), kRed, false, 6);
    }
}


void ItemResultPackets::OnIdentifyList(const uint8_t* p, int n) { FillChoiceList(window_ids::kIdentifyWnd, p, n); }
void ItemResultPackets::OnCardTargetList(const uint8_t* p, int n) {
    FillChoiceList(window_ids::kItemCompositionWnd, p, n);
}
void ItemResultPackets::OnPetEggList(const uint8_t* p, int n) { FillChoiceList(window_ids::kPetEggListWnd, p, n); }

void ItemResultPackets::OnIdentifyResult(const uint8_t* p, int n) {
    const PacketReader r(p, n);
    const int result = r.U8(4);
    if (result == 0) {
        m_context.mode.ShowChatLine(m_context.client.MsgStr(491), kYellow, false, 0);
        EditInventoryItem(r.U16(2), [](ITEM_INFO& entry) { entry.m_isIdentified = 1; });
        // Refreshed after the edit, so that the windows find the item already identified.
        if (g_session.Windows()) g_session.Windows()->RefreshItemWindows();
    } else if (result == 1) {
        m_context.mode.ShowChatLine(m_context.client.MsgStr(492), kRed, false, 0);
    }
}

void ItemResultPackets::OnCardInserted(const uint8_t* p, int n) {
    const PacketReader r(p, n);
    const int result = r.U8(6);
    if (result == 1) m_context.mode.ShowChatLine(m_context.client.MsgStr(494), kRed, false, 0);
    // Result 1 has printed its failure text by now; other nonzero results end here without a line.
    if (result != 0) return;
    m_context.mode.ShowChatLine(m_context.client.MsgStr(493), kYellow, false, 0);
    ITEM_INFO equipment = g_session.FindInventoryItem(r.I16(2));
    const ITEM_INFO card = g_session.FindInventoryItem(r.I16(4));
    if (equipment.m_itemIndex == 0 || card.m_itemIndex == 0) return;
    // A zero marks a free slot, and the card's id goes into the first one: slots holding 4001, 0,
    // 0, 0 get the new card second.
    int32_t* freeSlot = std::find(std::begin(equipment.m_slot), std::end(equipment.m_slot), 0);
    if (freeSlot != std::end(equipment.m_slot)) *freeSlot = card.GetItemId();
    // The equipment is a local copy, so removing the card does not disturb the slot just filled;
    // storing the copy afterwards makes the change take effect.
    g_session.RemoveInventoryItem(card.m_itemIndex, 1);
    g_session.SetInventoryItem(equipment);
}

void ItemResultPackets::OnRefineResult(const uint8_t* p, int n) {
    const PacketReader r(p, n);
    const int result = r.I16(2);
    // Results outside 0 to 2 show no effect and no text, but the refining level below is still
    // stored.
    if (result >= 0 && result < int(std::size(kRefineOutcomes))) {
        const RefineOutcome& outcome = kRefineOutcomes[result];
        CWorld* world = m_context.mode.World();
        if (world && world->m_player) world->m_player->LaunchEffect(outcome.effect, 0, 0, 0, 0);
        m_context.mode.ShowChatLine(m_context.client.MsgStr(outcome.text), kYellow, false, 0);
    }
    const int16_t level = r.I16(6);
    EditInventoryItem(r.I16(4), [level](ITEM_INFO& entry) { entry.m_refiningLevel = level; });
}

void ItemResultPackets::OnUpgradeNotice(const uint8_t* p, int n) {
    const PacketReader r(p, n);
    const uint32_t kind = r.U32(2);
    // The kind is unsigned, so this single test keeps the table index in range.
    if (kind >= std::size(kUpgradeKinds)) return;
    const UpgradeKind& shown = kUpgradeKinds[kind];
    m_context.mode.ShowChatLine(text::CheckedFormat(m_context.client.MsgStr(shown.text), {ItemIdName(r.U16(6))}),
                                shown.colour, false, 0);
}

void ItemResultPackets::OnHomunFed(const uint8_t* p, int n) {
    const PacketReader r(p, n);
    // A nonzero byte means the feeding worked and just sets the state. Zero prints the food's name
    // in a chat line and makes the homun show an emotion.
    if (r.U8(2) != 0) {
        g_session.m_homunState = kFedHomunState;
        return;
    }
    const std::string line = text::CheckedFormat(m_context.client.MsgStr(591), {ItemIdName(r.U16(3))});
    m_context.mode.ShowChatLine(line, kFeedColour, false, 0);
    m_context.chat.ChatUiMessage(ui_msg::kChatLineAlt, line, kFeedColour, 0);
    CWorld* world = m_context.mode.World();
    if (!world) return;
    if (CAbleToMakeEffect* homun = world->GetGameActorById(g_session.m_homunId))
        homun->SendMsg(nullptr, kEmotionActorMsg, kFedEmotion);
}

// A choice list: the window emptied, the held indexes in order, the end.
void ItemResultPackets::FillChoiceList(int window, const uint8_t* packet, int length) {
    const PacketReader r(packet, length);
    // The count comes from the length actually received, never past it.
    const int declared = r.I16(2);
    // Four header bytes, then two per index. A declared length of 10 with 8 bytes received gives
    // (8 - 4) / 2 = 2 entries; a length below the header gives none.
    const int entries = std::max(0, (std::min(declared, length) - 4) / 2);
    m_context.windows.OpenWindow(window);
    // Emptied before the entries are added, so that those of an earlier list do not stay.
    m_context.windows.SendWindowMsg(window, kUiEmptyList);
    if (window == window_ids::kItemCompositionWnd)
        m_context.windows.SendWindowMsg(window, kUiCardSource, m_context.state.m_cardSourceIndex);
    for (int i = 0; i < entries; ++i) {
        const ITEM_INFO entry = g_session.FindInventoryItem(r.U16(4 + 2 * i));
        // Indexes the inventory does not hold are left out of the window.
        if (entry.m_itemIndex == 0) continue;
        // The name belongs to this pass's local entry, so its address is valid only until the pass
        // ends.
        m_context.windows.SendWindowMsg(window, kUiAddEntry, reinterpret_cast<intptr_t>(entry.m_itemName.c_str()),
                                entry.m_itemIndex);
    }
    // Sent even when no entry was added.
    m_context.windows.SendWindowMsg(window, kUiListDone);
}

} // namespace game
