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
#include <string>
#include <vector>

#include "packets/packet_writer.h"
#include "testserver/zone_appear.h"
#include "testserver/zone_held_items.h"

namespace testserver {

struct ZoneStored {
    uint16_t index = 0, itemId = 0;
    uint8_t type = 0;
    int32_t count = 0;
};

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

private:
    std::vector<packets::Bytes> Open(ZoneStorageKeeper& keeper);
    std::vector<packets::Bytes> Deposit(int index, int64_t count);
    std::vector<packets::Bytes> Withdraw(int index, int64_t count);
    packets::Bytes Fill() const;

    std::vector<ZoneStorageKeeper> m_keepers;  // each keeper's storage as it is now
    ZoneBag& m_held;
    ZoneStorageKeeper* m_open = nullptr;
    ZoneStorageKeeper* m_last = nullptr;
};

} // namespace testserver
