#include "testserver/zone_held_items.h"

#include <algorithm>
#include <limits>

namespace testserver {
namespace {

constexpr uint16_t kInventoryList = 0x0991;
constexpr size_t kInventoryRecord = 24;

uint16_t U16(const std::vector<uint8_t>& b, size_t at) { return uint16_t(b[at] | b[at + 1] << 8); }

} // namespace

ZoneHeldItems HeldAtStart(const ScriptRules& rules) {
    ZoneHeldItems held;
    for (const ScriptTimed& timed : rules.timed) {
        const std::vector<uint8_t>& bytes = timed.packet.bytes;
        if (timed.repeats || timed.packet.kind != PacketLine::Kind::Bytes || bytes.size() < 4 ||
            U16(bytes, 0) != kInventoryList)
            continue;
        // A packet line may hold several packets; the inventory line starts
        // with its list of normal items.
        const size_t end = std::min<size_t>(U16(bytes, 2), bytes.size());
        for (size_t at = 4; at + kInventoryRecord <= end; at += kInventoryRecord)
            held.push_back({int16_t(U16(bytes, at)), U16(bytes, at + 2), int16_t(U16(bytes, at + 5))});
        break;
    }
    return held;
}

ZoneHeldItem* FindHeld(ZoneHeldItems& held, int index) {
    const auto found = std::find_if(held.begin(), held.end(), [&](const ZoneHeldItem& h) { return h.index == index; });
    return found == held.end() ? nullptr : &*found;
}

int16_t AddHeld(ZoneHeldItems& held, uint16_t itemId, int32_t count, int16_t index) {
    ZoneHeldItem* entry = index != 0 ? FindHeld(held, index) : nullptr;
    if (index == 0) {
        const auto same =
            std::find_if(held.begin(), held.end(), [&](const ZoneHeldItem& h) { return h.itemId == itemId; });
        if (same != held.end()) entry = &*same;
    }
    if (!entry) {
        if (index == 0) {
            index = kFirstNewIndex;
            for (const ZoneHeldItem& h : held) index = std::max<int16_t>(index, int16_t(h.index + 1));
        }
        held.push_back({index, itemId, 0});
        entry = &held.back();
    }
    entry->itemId = itemId;
    entry->count = int32_t(std::min<int64_t>(int64_t(entry->count) + count, std::numeric_limits<int16_t>::max()));
    return entry->index;
}

} // namespace testserver
