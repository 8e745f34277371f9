#pragma once
// The zone server's packets of the player's own numbers: parameters,
// statistics and combat values, take-off results, ammunition, rental items,
// the shown-equipment setting and the shortcut-bar slots.
#include <array>
#include <string>
#include <vector>

#include "packets/packet_writer.h"

namespace packets {

Bytes ParamChange(int type, int32_t value);    // 0x00B0
Bytes Param32Change(int type, int32_t value);  // 0x00B1
// The packet the test server's `param` line sends: 0x00B1 for the 32-bit
// parameters (1, 2, 20, 22, 23), else 0x00B0.
Bytes ParamLine(int type, int32_t value);
Bytes StatRaiseResult(int type, bool success, uint8_t value);  // 0x00BC
// 0x00BD: status points; six (statistic, cost) pairs; fourteen combat values.
struct AllStats {
    int16_t statusPoints = 0;
    std::array<uint8_t, 6> stats{}, costs{};
    std::array<int16_t, 14> combat{};
};
Bytes AllStatsPacket(const AllStats& stats);
Bytes StatCost(int type, uint8_t cost);                         // 0x00BE
Bytes StatBaseBonus(uint32_t type, int32_t base, int32_t bonus);  // 0x0141
// 0x0214: six (value, standard) pairs, then the combat values at 14..41.
Bytes StatsText(const std::array<uint8_t, 12>& pairs, const std::array<int16_t, 14>& combat);
Bytes TakeOffResult(uint16_t index, uint16_t location, uint8_t success);    // 0x00AC
Bytes TakeOffResult2(uint16_t index, uint16_t location, uint8_t result);    // 0x08D1
Bytes TakeOffResult3(uint16_t index, uint32_t location, uint8_t result);    // 0x099A
Bytes AmmoEquipped(int16_t index);                                           // 0x013C
Bytes AmmoFailure(int16_t reason);                                           // 0x013B
Bytes InventoryRemoved(int16_t reason, uint16_t index, int16_t count);      // 0x07FA
Bytes RentalTimeLeft(uint16_t itemId, uint32_t seconds);                     // 0x0298
Bytes RentalExpired(int16_t index, uint16_t itemId);                         // 0x0299
Bytes EquipShown(int32_t value);                                             // 0x02D9
Bytes EquipShownByte(uint8_t value);                                         // 0x02DA
// A shortcut-bar slot: kind, id, count or level.
struct ShortcutSlot {
    uint8_t kind = 0;
    uint32_t id = 0;
    uint16_t count = 0;
};
// 0x02B9 carries 27 slots, 0x07D9 38; missing ones are written empty.
Bytes ShortcutSlots(const std::vector<ShortcutSlot>& slots, bool allSlots);

} // namespace packets
