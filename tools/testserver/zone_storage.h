#pragma once
// The zone script's storage keepers:
//   storage <npc id> <item id> <count> [type <n>] [<item id> <count> [type <n>]]...
// The NPC of an earlier appear line keeps the user's storage, which starts
// with these items (type 0 unless given). Talking to the NPC (0x0090)
// opens it: the storage list (0x01F0) and its fill (0x00F2, of at most 600
// entries). While it is open the client's moves are answered:
//   0x07E4 into storage   the pieces leave the bag (0x00AF) and join the
//                         storage (0x01C4), when the bag holds them
//   0x0952 out of storage the pieces leave the storage (0x00F6) and join the
//                         bag (0x0990), when the storage holds them
//   0x0193 close          the storage closes (0x00F8)
// each move followed by the fill. Moves the holder cannot cover change
// nothing and are not answered. The items taken and given are the user's
// bag that the shops share (zone_held_items.h).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "packets/item_list_packets.h"
#include "packets/packet_writer.h"
#include "testserver/zone_appear.h"
#include "testserver/zone_held_items.h"

namespace testserver {

struct ZoneStored {
    uint16_t index = 0, itemId = 0;
    uint8_t type = 0;
    int32_t count = 0;
};

// The wire record of a stored (or carried, zone_cart.h) entry.
packets::WireItem StoredWire(const ZoneStored& item);
// Reads "<item id> <count> [type <n>]..." from words[from...] into `out`,
// numbered from 1, at most `most` entries; the fault, or an empty text.
std::string ReadStoredItems(const std::vector<std::string>& words, size_t from, size_t most,
                            std::vector<ZoneStored>& out);

struct ZoneStorageKeeper {
    uint32_t npcId = 0;
    std::vector<ZoneStored> items;
};

// Takes one storage line (its words, "storage" first) of an NPC of an
// earlier appear line; the fault, or an empty text when the line was taken.
std::string ReadStorageLine(const std::vector<std::string>& words, const std::vector<ZoneAppear>& appears,
                            std::vector<ZoneStorageKeeper>& out);

class ZoneStorage {
public:
    // `held` is the user's bag, shared with the shops (it outlives this).
    ZoneStorage(std::vector<ZoneStorageKeeper> keepers, ZoneBag& held) : m_keepers(std::move(keepers)), m_held(held) {}
    // The answers to one client packet.
    std::vector<packets::Bytes> Answer(const std::vector<uint8_t>& packet);
    // The storage of the keeper last talked to (none: empty).
    const std::vector<ZoneStored>& Stored() const;
    // --- moves between the storage and the cart (zone_cart.h) ---
    bool IsOpen() const { return m_open != nullptr; }
    // While a storage is open: `count` pieces of `itemId` join it, answered
    // by its addition (0x01C4) and the fill; nothing when it cannot take them.
    std::vector<packets::Bytes> PutIn(uint16_t itemId, uint8_t type, int64_t count);
    // While a storage is open: `count` pieces of entry `index` leave it,
    // answered by its removal (0x00F6); the entry as it was, or nothing when
    // it does not hold them. The fill goes after the caller's answers.
    std::optional<ZoneStored> TakeOut(int index, int64_t count, std::vector<packets::Bytes>& answers);
    packets::Bytes Fill() const;
    // --- end of moves between the storage and the cart ---

private:
    std::vector<packets::Bytes> Open(ZoneStorageKeeper& keeper);
    std::vector<packets::Bytes> Deposit(int index, int64_t count);
    std::vector<packets::Bytes> Withdraw(int index, int64_t count);

    std::vector<ZoneStorageKeeper> m_keepers;  // each keeper's storage as it is now
    ZoneBag& m_held;
    ZoneStorageKeeper* m_open = nullptr;
    ZoneStorageKeeper* m_last = nullptr;
};

} // namespace testserver
