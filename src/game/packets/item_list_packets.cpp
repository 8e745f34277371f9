// The inventory lists (normal items and equipment, each in five record
// formats) and the equipment another character wears, which the equipment
// window's viewing mode draws.
#include "game/packets/item_list_packets.h"

#include "game/game_neighbours.h"
#include "game/packet_reader.h"
#include "game/packets/item_records.h"
#include "data/items/item_info.h"
#include "session/fixed_text.h"
#include "session/session.h"
#include "ui/manager/window_id.h"

namespace {

using game::ItemRecordFormat;

constexpr int kListHeader = 4, kViewedHeader = 45;

// What an equipment list clears and where its worn items go.
enum class EquipKind {
    Normal,         // normal items only
    WithoutCostume, // equipment; costume masks fold onto the base slots
    WithCostume,    // equipment, the costume slots too
};

struct InventoryList {
    uint16_t id;
    ItemRecordFormat format;
    EquipKind kind;
};

constexpr InventoryList kInventoryLists[] = {
    {0x00A3, ItemRecordFormat::N10, EquipKind::Normal},
    {0x01EE, ItemRecordFormat::N18, EquipKind::Normal},
    {0x02E8, ItemRecordFormat::N22, EquipKind::Normal},
    {0x0900, ItemRecordFormat::F22, EquipKind::Normal},
    {0x0991, ItemRecordFormat::F24, EquipKind::Normal},
    {0x00A4, ItemRecordFormat::E20, EquipKind::WithoutCostume},
    {0x0295, ItemRecordFormat::E24, EquipKind::WithoutCostume},
    {0x02D0, ItemRecordFormat::E28, EquipKind::WithCostume},
    {0x0901, ItemRecordFormat::E27, EquipKind::WithCostume},
    {0x0992, ItemRecordFormat::E31, EquipKind::WithCostume},
};

// The 43-byte form of 0x02D7 has no room for records: they start at 45 as
// in 0x0859, so a list that short only sets the header.
constexpr std::pair<uint16_t, ItemRecordFormat> kViewedLists[] = {
    {0x0997, ItemRecordFormat::E31},
    {0x0906, ItemRecordFormat::E27},
    {0x02D7, ItemRecordFormat::E28},
    {0x0859, ItemRecordFormat::E28},
};

void StoreNormalItems(const uint8_t* packet, int length, ItemRecordFormat format) {
    g_session.ClearNormalInventoryItems();
    game::ForEachItemRecord(packet, length, kListHeader, format,
                            [](const ITEM_INFO& item) { g_session.SetInventoryItem(item); });
}

void StoreEquipment(const uint8_t* packet, int length, ItemRecordFormat format, bool withCostume) {
    g_session.ClearEquipInventoryItems();
    g_session.ClearEquipment();
    if (withCostume) g_session.ClearCostumeEquipment();
    game::ForEachItemRecord(packet, length, kListHeader, format, [withCostume](const ITEM_INFO& item) {
        if (CSession::IsPetEggItem(item.GetItemId()) && item.m_hideFlag) g_session.m_petEggIndex = item.m_itemIndex;
        if (item.m_location == 0) {
            g_session.AddInventoryItem(item);
            g_session.SetInventoryItem(item);
        } else if (withCostume && CSession::IsCostumeLocation(item.m_location)) {
            g_session.SetCostumeEquipItem(item);
        } else {
            g_session.SetEquipItem(item);
        }
    });
}

void StoreViewedEquipment(const uint8_t* packet, int length, ItemRecordFormat format, game::IGameWindows& windows) {
    g_session.ClearViewedEquipment();
    g_session.ClearViewedCostumeEquipment();
    game::ForEachItemRecord(packet, length, kViewedHeader, format, [](const ITEM_INFO& item) {
        if (item.m_location == 0) return;
        if (CSession::IsCostumeLocation(item.m_location)) g_session.SetViewedCostumeEquipItem(item);
        else g_session.SetViewedEquipItem(item);
    });
    const game::PacketReader r(packet, length);
    VIEWED_CHARACTER& viewed = g_session.m_viewedChar;
    viewed.m_words[0] = r.I16(28);  // job
    viewed.m_words[1] = r.I16(30);  // head
    viewed.m_words[2] = r.I16(40);  // hair palette
    viewed.m_words[3] = r.I16(42);  // body palette
    viewed.m_words[4] = r.U8(44);   // sex
    SetFixedText(viewed.m_name, r.Text(4, 24).c_str());
    // A second look closes the open window.
    if (windows.HasWindow(window_ids::kViewedEquipWnd)) windows.CloseWindow(window_ids::kViewedEquipWnd);
    else windows.OpenWindow(window_ids::kViewedEquipWnd);
}

} // namespace

namespace game {

// Ids with the record format and kind each list has: kInventoryLists and
// kViewedLists above.
void ItemListPackets::Register(CPacketPump& pump) {
    for (const InventoryList& list : kInventoryLists)
        pump.On(list.id, [&context = m_context, list](const uint8_t* p, int n) {
            ItemListPackets(context).OnInventoryList(list.format, list.kind != EquipKind::Normal,
                                                     list.kind == EquipKind::WithCostume, p, n);
        });
    for (const auto& [id, format] : kViewedLists)
        pump.On(id, [&context = m_context, format = format](const uint8_t* p, int n) {
            ItemListPackets(context).OnViewedEquipment(format, p, n);
        });
}

void ItemListPackets::OnInventoryList(ItemRecordFormat format, bool equipment, bool withCostume,
                                      const uint8_t* packet, int length) {
    if (!equipment) StoreNormalItems(packet, length, format);
    else StoreEquipment(packet, length, format, withCostume);
}

void ItemListPackets::OnViewedEquipment(ItemRecordFormat format, const uint8_t* packet, int length) {
    StoreViewedEquipment(packet, length, format, m_context.windows);
}

} // namespace game
