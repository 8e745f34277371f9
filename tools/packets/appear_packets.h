#pragma once
// The zone server's appear packets: an actor coming into sight standing,
// spawning or walking. One encoder per layout; the arguments are shared,
// and each layout writes the fields it carries.
#include <cstdint>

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

// The encoder of an appear packet id; empty bytes for any other id.
Bytes Appear(uint16_t id, const AppearArgs& a);
// The twelve appear packet ids.
inline constexpr uint16_t kAppearIds[] = {0x0078, 0x0079, 0x007B, 0x007C, 0x01D8, 0x01D9,
                                         0x01DA, 0x022A, 0x022B, 0x022C, 0x02ED, 0x02EE};

} // namespace packets
