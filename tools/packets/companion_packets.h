#pragma once
// Encoders of the companion packets (pet, homunculus, mercenary, the
// companion of kind 10), the map kinds and properties, ground cells and the
// memorial dungeon. Names go into their 24-byte fields, cut there and
// without a zero when they fill them.
#include <cstdint>
#include <string>

#include "packets/packet_writer.h"

namespace packets {

Bytes PetValue(uint8_t kind, uint32_t petId, int32_t value);  // 0x01A4
struct PetStatusArgs {
    std::string name;
    uint8_t nameChanged = 0;
    int16_t level = 1, fullness = 50, intimacy = 250;
    uint16_t accessory = 0;
    int16_t job = 1002;
};
Bytes PetStatus(const PetStatusArgs& pet);                  // 0x01A2
Bytes PetTalk(uint32_t petId, int32_t value);               // 0x01AA

struct HomunStatusArgs {
    std::string name;
    uint8_t state = 0;
    int16_t level = 1, hunger = 50, intimacy = 250;
    uint16_t accessory = 0;
    int16_t combat[8] = {};
    int32_t hp = 100, maxHp = 100;
    int16_t sp = 20, maxSp = 20;
    int32_t exp = 0, nextExp = 100;
    int16_t skillPoints = 0, range = 1;
};
// A homunculus of that name and hunger, every other value as above.
HomunStatusArgs NamedHomun(const std::string& name, int16_t hunger);
Bytes HomunStatus(const HomunStatusArgs& homun);      // 0x022E (16-bit hit points)
Bytes HomunStatusWide(const HomunStatusArgs& homun);  // 0x09F7 (32-bit hit points)
Bytes HomunState(uint8_t kind, uint32_t homunId, int32_t value);  // 0x0230
// 0x07DB (homunculus), 0x02A2 (mercenary), 0x081E (companion of kind 10).
Bytes CompanionParam(uint16_t packetId, uint16_t type, int32_t value);
Bytes SpiritStatus(uint32_t id, int32_t hp, int32_t maxHp, int32_t sp, int32_t maxSp);  // 0x081D

// A monster the user inspected (0x018C, 29 bytes).
struct MonsterInfoArgs {
    uint16_t monsterClass = 0, level = 0, size = 0;
    uint32_t hp = 0;
    uint16_t def = 0, race = 0, mdef = 0, element = 0;
    uint8_t resist[9] = {};
};
Bytes MonsterInfo(const MonsterInfoArgs& monster);
// One homunculus skill changed (0x0239).
Bytes HomunSkillChanged(uint16_t skillId, int16_t level, int16_t spCost, int16_t range, uint8_t upgradable);

Bytes MapKindNotice(int16_t kind);                        // 0x0199
Bytes MapKind(int16_t mapType);                           // 0x01D6
Bytes MapProperties(int16_t mapType, uint32_t flags);     // 0x099B
Bytes CellType(int16_t x, int16_t y, int16_t type, const std::string& map = "");  // 0x0192
Bytes MemorialPriority(int16_t value);                    // 0x02CC
Bytes MemorialResult(int32_t result, int32_t time);       // 0x02CE
Bytes MemorialGone();                                     // 0x02D5

} // namespace packets
