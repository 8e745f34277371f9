#pragma once
// The zone server's look, state-word, overhead-display and member-mark
// packets, and its zone-entry accepts: one encoder per layout.
#include <cstdint>
#include <string>

#include "packets/packet_writer.h"

namespace packets {

// Look changes: an 8-bit (0x00C3) and a 32-bit value (0x01D7).
Bytes LookChange(uint32_t id, int type, uint8_t value);      // 0x00C3
Bytes LookChange32(uint32_t id, int type, int32_t value);    // 0x01D7

struct StateWordsArgs {
    uint32_t id = 0;
    int32_t bodyState = 0, healthState = 0, effectState = 0;
    int32_t flag = 0;
};
Bytes StateWords(const StateWordsArgs& a);    // 0x0119 (16-bit effect state)
Bytes StateWords32(const StateWordsArgs& a);  // 0x0229

Bytes MonsterClass(uint32_t id, int32_t job);                                 // 0x01B0
Bytes ActorParameter(uint32_t id, int type, int32_t value);                   // 0x01AB
Bytes ActorEmblem(uint32_t id, int32_t guildId, int version);                 // 0x01B4
Bytes ActorTeam(uint32_t id, const std::string& name, int team);              // 0x02DD
Bytes ActorFont(uint32_t id, int font);                                       // 0x02EF
Bytes ComboDelay(uint32_t id, int32_t delayMs);                               // 0x01D2
// Shop titles in their 80-byte field, cut to it (no zero when it fills it).
Bytes VendingTitle(uint32_t id, const std::string& title);                    // 0x0131
Bytes VendingTitleGone(uint32_t id);                                          // 0x0132
Bytes BuyingTitle(uint32_t id, const std::string& title);                     // 0x0814
Bytes BuyingTitleGone(uint32_t id);                                           // 0x0816
Bytes ActorHp(uint32_t id, int32_t hp, int32_t maxHp);                        // 0x0A0E
Bytes ActorHpNamed(uint32_t id, const std::string& name, int hp, int maxHp);  // 0x02E0
Bytes MemberHp(uint32_t id, int hp, int maxHp);                               // 0x0106
Bytes MemberHp32(uint32_t id, int32_t hp, int32_t maxHp);                     // 0x080E
Bytes PartyMemberCell(uint32_t id, const std::string& name, int x, int y);    // 0x02DF
Bytes GuildMemberCell(uint32_t id, int x, int y);                             // 0x01EB
// The map name in its 16-byte field, cut to it.
Bytes GuildMemberMap(uint32_t id, const std::string& map);                    // 0x01EC

// Zone entry accepted: server tick and the packed cell; the newer form adds
// the balloon font.
Bytes ZoneAccept(uint32_t tick, int x, int y, int dir);                       // 0x0073
Bytes ZoneAcceptFont(uint32_t tick, int x, int y, int dir, int font);         // 0x02EB

} // namespace packets
