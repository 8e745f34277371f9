#pragma once
// The storage and cart item lists, their single additions and removals, and
// the named storage lists.
#include <cstdint>

#include "game/packet_context.h"
#include "game/packets/item_records.h"

namespace game {

class StorageCartPackets {
public:
    explicit StorageCartPackets(PacketContext& context) : m_context(context) {}
    void Register(CPacketPump& pump);

    // A whole storage list (the storage window opens) or cart list; a
    // storage list whose records follow the storage's name.
    void OnStoreList(ItemRecordFormat format, bool storage, const uint8_t* packet, int length);
    void OnNamedStorageList(ItemRecordFormat format, const uint8_t* packet, int length);
    void OnStorageItemAdded(const uint8_t* packet, int length);
    void OnCartItemAdded(const uint8_t* packet, int length);
    void OnCartItemAddedOld(const uint8_t* packet, int length);  // without the type byte
    void OnStorageItemRemoved(const uint8_t* packet, int length);
    void OnCartItemRemoved(const uint8_t* packet, int length);

private:
    PacketContext& m_context;
};

} // namespace game
