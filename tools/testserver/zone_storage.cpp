/*
 * Keeps the storages of the script's NPCs and moves items between them and the user's bag. A
 * contact opens one keeper's storage, and deposits, withdrawals and the close act on that storage
 * until it is closed or another keeper is contacted. Deposit and Withdraw are built on PutIn and
 * TakeOut, which check everything before they change anything, so a refused move leaves both sides
 * alone.
 */
#include "testserver/zone_storage.h"

#include <algorithm>

#include "packets/item_list_packets.h"
#include "packets/item_result_packets.h"
#include "packets/trade_packets.h"
#include "testserver/script_words.h"

namespace testserver {
namespace {

constexpr uint16_t kContact = 0x0090, kDeposit = 0x07E4, kWithdraw = 0x0952, kClose = 0x0193, kClosed = 0x00F8,
                   kStorageList = 0x01F0, kItemGained = 0x0990;
constexpr int16_t kMostEntries = 600;
constexpr int32_t kMostPieces = 30000;

// Reads `width` bytes low byte first; those past the packet's end count as zero.
uint32_t Field(const std::vector<uint8_t>& p, size_t at, size_t width) {
    uint32_t value = 0;
    for (size_t i = 0; i < width && at + i < p.size(); ++i) value |= uint32_t(p[at + i]) << (8 * i);
    return value;
}

} // namespace

packets::WireItem StoredWire(const ZoneStored& item) {
    packets::WireItem wire;
    wire.index = int16_t(item.index);
    wire.id = item.itemId;
    wire.type = item.type;
    // The count is held at 32767, the most the signed 16-bit wire field can carry, so it cannot
    // turn negative.
    wire.count = int16_t(std::min<int32_t>(item.count, 0x7FFF));
    return wire;
}

std::string ReadStoredItems(const std::vector<std::string>& w, size_t from, size_t most,
                            std::vector<ZoneStored>& out) {
    for (size_t i = from; i < w.size();) {
        const auto id = Number(w[i]);
        const auto count = i + 1 < w.size() ? Number(w[i + 1]) : std::nullopt;
        if (!id || *id == 0 || *id > 0xFFFF || !count || *count == 0 || *count > uint64_t(kMostPieces))
            return "expected: <item id> <count> [type <n>] ...";
        // The number follows from what `out` already holds: the first entry of an empty list gets
        // 1. An item id given twice makes two entries.
        ZoneStored item{uint16_t(out.size() + 1), uint16_t(*id), 0, int32_t(*count)};
        i += 2;
        if (i + 1 < w.size() && w[i] == "type") {
            const auto type = Number(w[i + 1]);
            if (!type || *type > 0xFF) return "expected: type <n> (0 to 255)";
            item.type = uint8_t(*type);
            i += 2;
        }
        // Entries read before a fault stay in `out`, so a caller that must not keep them has to
        // pass a list it can throw away.
        if (out.size() >= most) return "at most " + std::to_string(most) + " entries";
        out.push_back(item);
    }
    return {};
}

std::string ReadStorageLine(const std::vector<std::string>& w, const std::vector<ZoneAppear>& appears,
                            std::vector<ZoneStorageKeeper>& out) {
    constexpr const char* kUsage = "expected: storage <npc id> <item id> <count> [type <n>] ...";
    if (w.size() < 4) return kUsage;
    const auto npc = Number(w[1]);
    if (!npc) return kUsage;
    if (std::none_of(appears.begin(), appears.end(), [&](const ZoneAppear& a) { return a.args.id == *npc; }))
        return "no appear line before this one names npc " + w[1];
    if (std::any_of(out.begin(), out.end(), [&](const ZoneStorageKeeper& k) { return k.npcId == *npc; }))
        return "npc " + w[1] + " keeps a storage already";
    // The keeper is built aside and joins `out` only when its items have all been read.
    ZoneStorageKeeper keeper{*npc, {}};
    if (const std::string fault = ReadStoredItems(w, 2, size_t(kMostEntries), keeper.items); !fault.empty())
        return "storage: " + fault;
    out.push_back(std::move(keeper));
    return {};
}

const std::vector<ZoneStored>& ZoneStorage::Stored() const {
    // Static because a reference to it is returned.
    static const std::vector<ZoneStored> kNone;
    return m_last ? m_last->items : kNone;
}

packets::Bytes ZoneStorage::Fill() const {
    return packets::StorageCount(int16_t(m_open ? m_open->items.size() : 0), kMostEntries);
}

std::vector<packets::Bytes> ZoneStorage::Answer(const std::vector<uint8_t>& packet) {
    if (packet.size() < 2) return {};
    const uint16_t id = uint16_t(Field(packet, 0, 2));
    // Contacts are handled before the check for an open storage, since they are what opens one. A
    // contact with an NPC that keeps none leaves the open storage open.
    if (id == kContact && packet.size() >= 6) {
        const uint32_t npc = Field(packet, 2, 4);
        for (ZoneStorageKeeper& keeper : m_keepers)
            if (keeper.npcId == npc) return Open(keeper);
        return {};
    }
    if (!m_open) return {};
    switch (id) {
    case kDeposit:
        if (packet.size() < 8) return {};
        return Deposit(int16_t(Field(packet, 2, 2)), int64_t(Field(packet, 4, 4)));
    case kWithdraw:
        if (packet.size() < 8) return {};
        return Withdraw(int16_t(Field(packet, 2, 2)), int64_t(Field(packet, 4, 4)));
    case kClose:
        // m_last is left set, so Stored still shows this storage after the close.
        m_open = nullptr;
        return {packets::PacketWriter(kClosed).Finish()};
    default: return {};
    }
}

std::vector<packets::Bytes> ZoneStorage::Open(ZoneStorageKeeper& keeper) {
    // Both pointers lead into m_keepers, which must not be resized or reordered from here on.
    m_open = m_last = &keeper;
    std::vector<packets::WireItem> wires;
    for (const ZoneStored& item : keeper.items) wires.push_back(StoredWire(item));
    return {packets::ItemList(kStorageList, packets::ItemFormat::N18, wires), Fill()};
}

std::vector<packets::Bytes> ZoneStorage::PutIn(uint16_t itemId, uint8_t type, int64_t count) {
    if (!m_open || count <= 0) return {};
    std::vector<ZoneStored>& items = m_open->items;
    auto stored = std::find_if(items.begin(), items.end(), [&](const ZoneStored& s) { return s.itemId == itemId; });
    // The sum is taken in 64 bits, so a large count cannot wrap past the limit: 29990 stored and
    // 20 more are refused.
    if (stored != items.end() && stored->count + count > kMostPieces) return {};
    if (stored == items.end()) {
        if (items.size() >= size_t(kMostEntries) || count > kMostPieces) return {};
        uint16_t next = 1;
        // The new index is one above the highest in use, not the size plus one, because removed
        // entries leave gaps. With 1 and 3 left the next is 4, where the size would give 3 again.
        for (const ZoneStored& s : items) next = std::max<uint16_t>(next, uint16_t(s.index + 1));
        // The entry starts with no pieces, as the shared addition below supplies them for new and
        // old entries alike. The push may move the items, hence the fresh iterator.
        items.push_back({next, itemId, type, 0});
        stored = items.end() - 1;
    }
    stored->count += int32_t(count);
    return {packets::StorageItemAdded(StoredWire(*stored), int32_t(count)), Fill()};
}

std::optional<ZoneStored> ZoneStorage::TakeOut(int index, int64_t count, std::vector<packets::Bytes>& answers) {
    if (!m_open) return std::nullopt;
    std::vector<ZoneStored>& items = m_open->items;
    auto stored = std::find_if(items.begin(), items.end(), [&](const ZoneStored& s) { return s.index == index; });
    if (stored == items.end() || count <= 0 || count > stored->count) return std::nullopt;
    // Copied before the change, because the entry may be erased. Its count is therefore the one
    // before the removal, not the pieces taken.
    const ZoneStored taken = *stored;
    stored->count -= int32_t(count);
    if (stored->count == 0) items.erase(stored);
    answers.push_back(packets::StorageItemRemoved(int16_t(index), int32_t(count)));
    return taken;
}

std::vector<packets::Bytes> ZoneStorage::Deposit(int index, int64_t count) {
    ZoneHeldItem* held = m_held.At(index);
    if (!held || count <= 0 || count > held->count) return {};
    // The storage is asked first, since it may still refuse. An empty answer means it did, and the
    // bag has not been touched yet.
    std::vector<packets::Bytes> stored = PutIn(held->itemId, 0, count);
    if (stored.empty()) return {};
    held->count -= int32_t(count);
    // The client hears of the loss from the bag before the gain in storage. PutIn accepts at most
    // 30000 pieces, so the count fits 16 bits.
    stored.insert(stored.begin(), packets::ItemsRemoved(uint16_t(index), int16_t(count)));
    return stored;
}

std::vector<packets::Bytes> ZoneStorage::Withdraw(int index, int64_t count) {
    std::vector<packets::Bytes> answers;
    // On success `answers` already holds the storage's removal, so the gain in the bag follows it
    // and the fill comes last.
    const std::optional<ZoneStored> taken = TakeOut(index, count, answers);
    if (!taken) return {};
    packets::GainedItem gained;
    gained.itemId = taken->itemId;
    gained.type = taken->type;
    // The requested count is used, as taken->count is the whole former entry: 5 out of 8 gives the
    // bag 5 and leaves 3.
    gained.count = uint16_t(count);
    gained.index = m_held.Add(taken->itemId, int32_t(count));
    answers.push_back(packets::ItemGained(kItemGained, gained));
    answers.push_back(Fill());
    return answers;
}

} // namespace testserver
