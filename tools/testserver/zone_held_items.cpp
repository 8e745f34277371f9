/*
 * Models the user's inventory from the packets the server sends. HeldAtStart seeds a bag from the
 * script's timed lines, Observe then applies later packets, and Add and At serve code that changes
 * the bag directly. Worn equipment is kept only as indices, so that new items do not land on them.
 * Stacks that run out stay as entries with a count of zero.
 */
#include "testserver/zone_held_items.h"

#include <algorithm>
#include <limits>

namespace testserver {
namespace {

constexpr uint16_t kItemList = 0x0991, kEquipmentList = 0x0992, kItemGained = 0x0990, kItemsRemoved = 0x00AF,
                   kItemUsed = 0x01C8, kSoldToStore = 0x081C;
constexpr size_t kItemRecord = 24, kEquipmentRecord = 31;
constexpr int32_t kMostInStack = std::numeric_limits<int16_t>::max();
// A new index stays below this (the client's indices are signed 16 bits).
constexpr int kMostIndex = 0x7fff;

uint16_t U16(const std::vector<uint8_t>& p, size_t at) { return uint16_t(p[at] | p[at + 1] << 8); }

} // namespace

void ZoneBag::Observe(const std::vector<uint8_t>& p) {
    if (p.size() < 2) return;
    const uint16_t id = U16(p, 0);
    // The list's own length field, capped at the bytes present, bounds the records: a length of 52
    // holds two of 24 bytes after the 4-byte header. A partial last record is dropped.
    if (id == kItemList && p.size() >= 4) {
        m_items.clear();
        m_worn.clear();
        const size_t end = std::min<size_t>(U16(p, 2), p.size());
        for (size_t at = 4; at + kItemRecord <= end; at += kItemRecord)
            m_items.push_back({U16(p, at), U16(p, at + 2), int16_t(U16(p, at + 5))});
        // The inventory line sends the equipment right after the bag.
        if (end >= 4 && end + 4 <= p.size() && U16(p, end) == kEquipmentList) {
            const size_t last = std::min<size_t>(end + U16(p, end + 2), p.size());
            for (size_t at = end + 4; at + kEquipmentRecord <= last; at += kEquipmentRecord) m_worn.push_back(U16(p, at));
        }
    } else if (id == kItemGained && p.size() >= 8) {
        Add(U16(p, 6), U16(p, 4), U16(p, 2));
    } else if ((id == kItemsRemoved || id == kSoldToStore) && p.size() >= 6) {
        if (ZoneHeldItem* held = At(U16(p, 2))) held->count = std::max(0, held->count - int16_t(U16(p, 4)));
    } else if (id == kItemUsed && p.size() >= 13 && p[12] != 0) {
        // The packet gives the count left, not the amount used, so a use the bag has already taken
        // off changes nothing here. The upper bound keeps this packet from raising a count.
        if (ZoneHeldItem* held = At(U16(p, 2))) held->count = std::clamp<int32_t>(int16_t(U16(p, 10)), 0, held->count);
    }
}

// The pointer goes into the vector, so it must not be kept across an Add or a new item list.
ZoneHeldItem* ZoneBag::At(int index) {
    const auto held = std::find_if(m_items.begin(), m_items.end(), [&](const ZoneHeldItem& h) { return h.index == index; });
    return held == m_items.end() ? nullptr : &*held;
}

const ZoneHeldItem* ZoneBag::At(int index) const { return const_cast<ZoneBag*>(this)->At(index); }

// Entries with no pieces left are passed over as stacks but still reserve their index. With other
// items at 2 and 5 and equipment at 7, a new item gets 8.
uint16_t ZoneBag::IndexFor(uint16_t itemId) const {
    uint16_t next = 2;
    const auto after = [&](uint16_t index) { next = std::max<uint16_t>(next, uint16_t(std::min(index + 1, kMostIndex))); };
    for (const ZoneHeldItem& held : m_items) {
        if (held.itemId == itemId && held.count > 0) return held.index;
        after(held.index);
    }
    for (const uint16_t index : m_worn) after(index);
    return next;
}

uint16_t ZoneBag::Add(uint16_t itemId, int32_t count, uint16_t index) {
    if (index == 0) index = IndexFor(itemId);
    ZoneHeldItem* entry = At(index);
    if (!entry) {
        m_items.push_back({index, itemId, 0});
        entry = &m_items.back();
    }
    entry->itemId = itemId;
    // The sum is made in 64 bits so it cannot overflow before the clamp: 32760 plus 10 stays at
    // 32767.
    entry->count = int32_t(std::clamp<int64_t>(int64_t(entry->count) + count, 0, kMostInStack));
    return index;
}

ZoneBag HeldAtStart(const ScriptRules& rules) {
    ZoneBag bag;
    for (const ScriptTimed& timed : rules.timed) {
        const std::vector<uint8_t>& bytes = timed.packet.bytes;
        // Only a one-time line of plain bytes can seed the bag, and the size check covers the id
        // and length fields.
        if (timed.repeats || timed.packet.kind != PacketLine::Kind::Bytes || bytes.size() < 4 ||
            U16(bytes, 0) != kItemList)
            continue;
        // A packet line may hold several packets; the inventory line starts
        // with its list of normal items.
        bag.Observe(bytes);
        break;
    }
    return bag;
}

} // namespace testserver
