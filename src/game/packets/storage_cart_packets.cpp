// The storage and cart item lists, their single additions and removals, and
// the named storage lists that carry the storage's name before the records.
#include "game/packets/storage_cart_packets.h"

#include "game/game_neighbours.h"
#include "game/packet_reader.h"
#include "game/packets/item_records.h"
#include "data/items/item_info.h"
#include "session/session.h"
#include "ui/manager/window_id.h"

namespace {

using game::ItemRecordFormat;

// Offsets of the first item record. A plain list has them at 4; a named list has the 24-byte name
// at 4 to 27, which moves them to 4 + 24 = 28.
constexpr int kListHeader = 4, kNamedListHeader = 28, kStorageNameBytes = 24;

// Tells the shared helpers which of the session's two item lists to fill.
enum class Store { Storage, Cart };

// Ties a packet id to the layout of its records and to the list they belong in, so one handler can
// serve the ids of kStoreLists.
struct StoreList {
    uint16_t id;
    ItemRecordFormat format;
    Store store;
};

// The layout is chosen by the id alone, not by anything inside the packet. 0x0123, for example,
// reaches OnStoreList with N10 and `storage` false. A wrong format here would make the record walk
// read fields at the wrong offsets.
constexpr StoreList kStoreLists[] = {
    {0x00A5, ItemRecordFormat::N10, Store::Storage}, {0x01F0, ItemRecordFormat::N18, Store::Storage},
    {0x02EA, ItemRecordFormat::N22, Store::Storage}, {0x0904, ItemRecordFormat::F22, Store::Storage},
    {0x00A6, ItemRecordFormat::E20, Store::Storage}, {0x0296, ItemRecordFormat::E24, Store::Storage},
    {0x02D1, ItemRecordFormat::E28, Store::Storage}, {0x0905, ItemRecordFormat::E27, Store::Storage},
    {0x0123, ItemRecordFormat::N10, Store::Cart},    {0x01EF, ItemRecordFormat::N18, Store::Cart},
    {0x02E9, ItemRecordFormat::N22, Store::Cart},    {0x0902, ItemRecordFormat::F22, Store::Cart},
    {0x0993, ItemRecordFormat::F24, Store::Cart},    {0x0122, ItemRecordFormat::E20, Store::Cart},
    {0x0297, ItemRecordFormat::E24, Store::Cart},    {0x02D2, ItemRecordFormat::E28, Store::Cart},
    {0x0903, ItemRecordFormat::E27, Store::Cart},    {0x0994, ItemRecordFormat::E31, Store::Cart},
};

// The storage lists with the storage's name in a 24-byte field at 4.
constexpr std::pair<uint16_t, ItemRecordFormat> kNamedStorageLists[] = {
    {0x0995, ItemRecordFormat::F24}, {0x09D2, ItemRecordFormat::F24}, {0x0975, ItemRecordFormat::F22},
    {0x0996, ItemRecordFormat::E31}, {0x09D3, ItemRecordFormat::E31}, {0x0976, ItemRecordFormat::E27},
};

// Changes the session's list without asking for a window refresh. OnStoreList does that once after
// its last record.
void AddTo(Store store, const ITEM_INFO& item) {
    if (store == Store::Storage) g_session.AddStorageItem(item);
    else g_session.AddCartItem(item);
}

// 0x01C4, 0x01C5 and the older 0x0124, which has no type byte.
void AddSingle(const uint8_t* packet, int length, Store store, bool withType) {
    const game::PacketReader r(packet, length);
    // Without the type byte everything after the item id moves up by one. With it the flags are at
    // 11, 12 and 13 and the slots at 14, 16, 18 and 20; without it the flags are at 10, 11 and 12
    // and the slots at 13, 15, 17 and 19.
    const int flags = withType ? 11 : 10;  // identified, damaged, refine level, then the slots
    ITEM_INFO item;
    item.m_itemIndex = r.I16(2);
    item.m_num = r.I32(4);
    item.SetItemId(r.U16(8));
    // The older packet has no type to give, so 0 stands in for it.
    item.m_type = withType ? r.U8(10) : 0;
    item.m_isIdentified = r.U8(flags);
    item.m_hideFlag = r.U8(flags + 1);
    item.m_refiningLevel = r.U8(flags + 2);
    // The four 16-bit slots start right after the three flag bytes, hence flags + 3.
    for (int i = 0; i < 4; ++i) item.m_slot[i] = r.U16(flags + 3 + 2 * i);
    AddTo(store, item);
}

} // namespace

namespace game {

// The lambdas hold the context by reference and make a short-lived StorageCartPackets for each
// packet. The object that registers may therefore go away, but the context must outlive the pump's
// use of the handlers. The table row is captured by copy.
void StorageCartPackets::Register(CPacketPump& pump) {
    // The ids of kStoreLists and kNamedStorageLists above, each with its format.
    for (const StoreList& list : kStoreLists)
        pump.On(list.id, [&context = m_context, list](const uint8_t* p, int n) {
            StorageCartPackets(context).OnStoreList(list.format, list.store == Store::Storage, p, n);
        });
    // `format = format` is needed because a structured binding cannot be captured by its plain
    // name before C++20.
    for (const auto& [id, format] : kNamedStorageLists)
        pump.On(id, [&context = m_context, format = format](const uint8_t* p, int n) {
            StorageCartPackets(context).OnNamedStorageList(format, p, n);
        });
    static constexpr PacketRoute<StorageCartPackets> kRoutes[] = {
        {0x01C4, &StorageCartPackets::OnStorageItemAdded},    // 0x01C4
        {0x01C5, &StorageCartPackets::OnCartItemAdded},       // 0x01C5
        {0x0124, &StorageCartPackets::OnCartItemAddedOld},    // 0x0124
        {0x00F6, &StorageCartPackets::OnStorageItemRemoved},  // 0x00F6
        {0x0125, &StorageCartPackets::OnCartItemRemoved},     // 0x0125
    };
    RegisterRoutes(pump, m_context, kRoutes);
}

// Serves both stores. The window is opened before the first record is added, and the refresh comes
// once after the last, so a long list does not cause one per item. A cart list opens no window and
// only refreshes.
void StorageCartPackets::OnStoreList(ItemRecordFormat format, bool storage, const uint8_t* packet, int length) {
    const Store store = storage ? Store::Storage : Store::Cart;
    if (storage) m_context.windows.OpenWindow(window_ids::kStorageWnd);
    game::ForEachItemRecord(packet, length, kListHeader, format, [&](const ITEM_INFO& item) { AddTo(store, item); });
    if (storage) g_session.RefreshItemStoreWnd();
    else g_session.RefreshMerchantItemWnd();
}

// Works like the storage side of OnStoreList, with the name kept in the shared state in between.
// OnStoreList does not touch m_storageName.
void StorageCartPackets::OnNamedStorageList(ItemRecordFormat format, const uint8_t* packet, int length) {
    m_context.windows.OpenWindow(window_ids::kStorageWnd);
    // The storage window puts the name in its title once it is built.
    m_context.state.m_storageName = game::PacketReader(packet, length).Text(4, kStorageNameBytes);
    game::ForEachItemRecord(packet, length, kNamedListHeader, format,
                            [](const ITEM_INFO& item) { g_session.AddStorageItem(item); });
    g_session.RefreshItemStoreWnd();
}

void StorageCartPackets::OnStorageItemAdded(const uint8_t* packet, int length) {
    // Both newer additions carry the type byte, so their flags start at 11; only the store
    // differs.
    AddSingle(packet, length, Store::Storage, true);
}
void StorageCartPackets::OnCartItemAdded(const uint8_t* packet, int length) {
    AddSingle(packet, length, Store::Cart, true);
}
void StorageCartPackets::OnCartItemAddedOld(const uint8_t* packet, int length) {
    AddSingle(packet, length, Store::Cart, false);
}

// A removal answers a move request: the windows may send the next one.
void StorageCartPackets::OnStorageItemRemoved(const uint8_t* packet, int length) {
    // Both removals have the same layout: a signed 16-bit item index at 2 and the 32-bit count to
    // take away at 4.
    const game::PacketReader r(packet, length);
    g_session.RemoveStorageItem(r.I16(2), r.I32(4));
    m_context.state.m_itemMoveReady = 1;
}
void StorageCartPackets::OnCartItemRemoved(const uint8_t* packet, int length) {
    const game::PacketReader r(packet, length);
    g_session.RemoveCartItem(r.I16(2), r.I32(4));
    // Set whatever index and count came in; leaving it out would keep the windows waiting after a
    // cart move.
    m_context.state.m_itemMoveReady = 1;
}

} // namespace game
