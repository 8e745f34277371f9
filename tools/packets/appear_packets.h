#pragma once
// The zone server's appear packets: an actor coming into sight standing,
// spawning or walking. One encoder per layout; the arguments are shared,
// and each layout writes the fields it carries.
#include <cstdint>
#include <string>

#include "packets/packet_writer.h"

namespace packets {

struct AppearArgs {
    uint32_t id = 0;
    int32_t job = 0;
    int32_t sex = 0;
    int32_t x = 0, y = 0, dir = 0;           // a standing actor's cell and facing
    int32_t dstX = 0, dstY = 0;              // a walking actor's goal (x, y is its start)
    int32_t subX = 0, subY = 0;              // sixteenths of the start cell
    uint32_t moveStartTime = 0;              // server tick
    int32_t speed = 150;
    int32_t bodyState = 0, healthState = 0;
    uint32_t effectState = 0;                // 16 bits in the older layouts
    int32_t head = 0;
    uint32_t weapon = 0;                     // 32 bits (weapon and shield) in the newer layouts
    int32_t accessory = 0, accessory2 = 0, accessory3 = 0;
    int32_t shield = 0;
    int32_t headPalette = 0, bodyPalette = 0, headDir = 0;
    uint32_t guildId = 0;
    int32_t emblemVersion = 0, markValue = 0;
    uint32_t effectFlags = 0;                // 16 bits in the older layouts
    int32_t flag = 0;
    int32_t xSize = 0, ySize = 0;
    int32_t posture = 0;                     // 1 dead, 2 sitting
    int32_t objectType = 0;
    int32_t level = 1;
    int32_t font = 0;
    // The newer layouts: character id, robe, hit points, gauge size and the
    // trailing name (written as it stands, no terminator).
    uint32_t charId = 0;
    int32_t robe = 0;
    int32_t maxHp = 0, hp = 0;
    int32_t gaugeSize = 0;
    std::string name;
};

// Standing, 16-bit weapon.
Bytes ActorStanding(const AppearArgs& a);      // 0x0078 (object type, posture)
Bytes ActorSpawned(const AppearArgs& a);       // 0x0079
Bytes NpcStanding(const AppearArgs& a);        // 0x007C (the short form)
Bytes ActorWalking(const AppearArgs& a);       // 0x007B
// 32-bit weapon.
Bytes ActorStanding32(const AppearArgs& a);    // 0x01D8
Bytes ActorSpawned32(const AppearArgs& a);     // 0x01D9
Bytes ActorWalking32(const AppearArgs& a);     // 0x01DA
// 32-bit weapon and effect words.
Bytes ActorStandingWide(const AppearArgs& a);  // 0x022A
Bytes ActorSpawnedWide(const AppearArgs& a);   // 0x022B
Bytes ActorWalkingWide(const AppearArgs& a);   // 0x022C (object type)
Bytes ActorSpawnedFont(const AppearArgs& a);   // 0x02ED
Bytes ActorStandingFont(const AppearArgs& a);  // 0x02EE

// The newer layouts: a length word, object type, 32-bit option, weapon and
// effect flags, robe, level and font; `posture` is the idle forms' state
// byte. Standing, with hit points and gauge size:
Bytes ActorSpawnedNewer(const AppearArgs& a);   // 0x090F
Bytes ActorIdleNewer(const AppearArgs& a);      // 0x0915 (state byte)
Bytes ActorSpawnedCharId(const AppearArgs& a);  // 0x09DC (character id)
Bytes ActorIdleCharId(const AppearArgs& a);     // 0x09DD (character id, state byte)
// Walking, with hit points and gauge size:
Bytes ActorWalkingNewer(const AppearArgs& a);   // 0x0914
Bytes ActorWalkingCharId(const AppearArgs& a);  // 0x09DB (character id)
// Without hit points: standing (0x07F8 and 0x0858 spawn, 0x07F9 and 0x0857
// idle) and walking (0x02EC stops before the level: 67 bytes, no name).
Bytes ActorStandingOlder(uint16_t id, const AppearArgs& a);
Bytes ActorWalkingOlder(uint16_t id, const AppearArgs& a);

// The encoder of an appear packet id; empty bytes for any other id.
Bytes Appear(uint16_t id, const AppearArgs& a);
// The appear packet ids.
inline constexpr uint16_t kAppearIds[] = {0x0078, 0x0079, 0x007B, 0x007C, 0x01D8, 0x01D9, 0x01DA,
                                         0x022A, 0x022B, 0x022C, 0x02ED, 0x02EE, 0x090F, 0x0915,
                                         0x09DC, 0x09DD, 0x0914, 0x09DB, 0x07F8, 0x0858, 0x07F9,
                                         0x0857, 0x02EC, 0x07F7, 0x0856};

} // namespace packets
