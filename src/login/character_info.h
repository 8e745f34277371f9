#pragma once
// The character record of the character server's lists (144 bytes on the
// wire, little-endian, packed) and a selectable map of a character.
#include <cstdint>

#pragma pack(push, 1)
struct CHARACTER_INFO {
    uint32_t charId;
    uint32_t baseExp;
    uint32_t money;
    uint32_t jobExp;
    uint32_t jobLevel;
    uint32_t bodyState;
    uint32_t healthState;
    uint32_t optionBits;
    uint32_t statusValues[2];  // kept in the session
    uint16_t statusPoints;
    uint32_t hp;
    uint32_t maxHp;
    uint16_t sp;
    uint16_t maxSp;
    uint16_t walkSpeed;
    uint16_t job;
    uint16_t hairStyle;
    uint16_t weapon;
    uint16_t baseLevel;
    uint16_t skillPoints;
    uint16_t accessory1;
    uint16_t shield;
    uint16_t accessory2;
    uint16_t accessory3;
    uint16_t hairColor;
    uint16_t clothesColor;
    char name[24];
    uint8_t stats[6];
    uint8_t slot;
    uint8_t sessionByte;  // kept in the session
    uint8_t unused[2];
    char mapName[16];
    uint32_t deleteTime;
    uint32_t robe;
    uint32_t slotMovesLeft;
    uint32_t renamesLeft;
};
#pragma pack(pop)
static_assert(sizeof(CHARACTER_INFO) == 144);

namespace login {

// A selectable map of a character: its entry's index in the server's list
// and its 16-byte map file name.
struct MapState {
    int index = 0;
    char mapName[16] = {};
};

} // namespace login
