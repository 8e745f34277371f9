/*
 * Encodes the numbers that a player sees about their own character, from single parameters to
 * whole tables. Simple packets are one chain of writes; the tables loop over arrays whose sizes
 * set the packet length. ParamLine chooses between two of the other encoders here, and the rest
 * stand alone. No state is shared, so calls can come in any order.
 */
#include "packets/character_packets_params.h"

namespace packets {

Bytes ParamChange(int type, int32_t value) { return PacketWriter(0x00B0).U16(uint32_t(type)).I32(value).Finish(); }
Bytes Param32Change(int type, int32_t value) { return PacketWriter(0x00B1).U16(uint32_t(type)).I32(value).Finish(); }

// Both targets write a 16-bit type and a 32-bit value, so only the packet id differs: type 1 goes
// out as 0x00B1, type 5 as 0x00B0.
Bytes ParamLine(int type, int32_t value) {
    const bool wide = type == 1 || type == 2 || type == 20 || type == 22 || type == 23;
    return wide ? Param32Change(type, value) : ParamChange(type, value);
}

Bytes StatRaiseResult(int type, bool success, uint8_t value) {
    return PacketWriter(0x00BC).U16(uint32_t(type)).U8(success ? 1 : 0).U8(value).Finish();
}

Bytes AllStatsPacket(const AllStats& stats) {
    PacketWriter w(0x00BD);
    w.I16(stats.statusPoints);
    // Values and costs are held in separate arrays but alternate on the wire: stats[0], costs[0],
    // stats[1] and so on, 12 bytes in all.
    for (size_t i = 0; i < 6; ++i) w.U8(stats.stats[i]).U8(stats.costs[i]);
    for (int16_t value : stats.combat) w.I16(value);
    return w.Finish();
}

Bytes StatCost(int type, uint8_t cost) { return PacketWriter(0x00BE).U16(uint32_t(type)).U8(cost).Finish(); }

Bytes StatBaseBonus(uint32_t type, int32_t base, int32_t bonus) {
    return PacketWriter(0x0141).U32(type).I32(base).I32(bonus).Finish();
}

// Unlike AllStatsPacket, this takes the pairs already interleaved and writes them in the order
// given. The 2-byte id and 12 pair bytes put the combat values at offset 14.
Bytes StatsText(const std::array<uint8_t, 12>& pairs, const std::array<int16_t, 14>& combat) {
    PacketWriter w(0x0214);
    for (uint8_t value : pairs) w.U8(value);
    for (int16_t value : combat) w.I16(value);
    return w.Finish();
}

Bytes TakeOffResult(uint16_t index, uint16_t location, uint8_t success) {
    return PacketWriter(0x00AC).U16(index).U16(location).U8(success).Finish();
}
Bytes TakeOffResult2(uint16_t index, uint16_t location, uint8_t result) {
    return PacketWriter(0x08D1).U16(index).U16(location).U8(result).Finish();
}
// The location grows to 32 bits, so the result byte moves from offset 6 to 8.
Bytes TakeOffResult3(uint16_t index, uint32_t location, uint8_t result) {
    return PacketWriter(0x099A).U16(index).U32(location).U8(result).Finish();
}

Bytes AmmoEquipped(int16_t index) { return PacketWriter(0x013C).I16(index).Finish(); }
Bytes AmmoFailure(int16_t reason) { return PacketWriter(0x013B).I16(reason).Finish(); }

Bytes InventoryRemoved(int16_t reason, uint16_t index, int16_t count) {
    return PacketWriter(0x07FA).I16(reason).U16(index).I16(count).Finish();
}

Bytes RentalTimeLeft(uint16_t itemId, uint32_t seconds) { return PacketWriter(0x0298).U16(itemId).U32(seconds).Finish(); }
Bytes RentalExpired(int16_t index, uint16_t itemId) { return PacketWriter(0x0299).I16(index).U16(itemId).Finish(); }

// A zero long precedes the value here, while EquipShownByte sends its single byte alone.
Bytes EquipShown(int32_t value) { return PacketWriter(0x02D9).U32(0).I32(value).Finish(); }
Bytes EquipShownByte(uint8_t value) { return PacketWriter(0x02DA).U8(value).Finish(); }

// The flag alone sets both the id and the slot count, so the length never depends on the vector:
// 27 slots of 7 bytes make 189 after the id, 38 make 266. Slots beyond the count are dropped.
Bytes ShortcutSlots(const std::vector<ShortcutSlot>& slots, bool allSlots) {
    const size_t count = allSlots ? 38 : 27;
    PacketWriter w(allSlots ? 0x07D9 : 0x02B9);
    for (size_t i = 0; i < count; ++i) {
        // A short vector is padded with default slots, so 10 given slots are followed by 17 zeroed
        // ones in the smaller form.
        const ShortcutSlot slot = i < slots.size() ? slots[i] : ShortcutSlot{};
        w.U8(slot.kind).U32(slot.id).U16(slot.count);
    }
    return w.Finish();
}

} // namespace packets
