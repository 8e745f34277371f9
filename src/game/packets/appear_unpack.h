#pragma once
// The appear packets: an actor coming into sight standing, spawning or
// walking. Each packet id has one row giving where its fields lie and what
// its handler does with them (appear_packets.cpp); the fields fill the
// actors' appear records.
#include <cstdint>
#include <string>

#include "actors/actor_records.h"

namespace game {

class PacketReader;

// A packed standing position: 10-bit cell x and y and a 4-bit facing.
struct PackedCell {
    int32_t x = 0, y = 0, dir = 0;
};
PackedCell DecodePackedCell(uint8_t b0, uint8_t b1, uint8_t b2);

// A packed walk: start cell, destination cell and the position inside the
// start cell in sixteenths.
struct PackedMove {
    int32_t srcX = 0, srcY = 0, dstX = 0, dstY = 0, subX = 0, subY = 0;
};
PackedMove DecodePackedMove(const uint8_t bytes[6]);

// The sex a job forces, or `sex` for every other job.
int32_t SexForJob(int32_t job, int32_t sex);

// One appear packet: the offsets of its fields (-1 when it has none), the
// widths that differ between the packets, and its handling.
struct AppearPacket {
    uint16_t id = 0;
    bool moving = false;  // the record is ACTOR_APPEAR_MOVE_INFO
    int foundMsg = 3, newMsg = 4;
    int secondPar = 0;  // the second parameter of the messages
    // Field offsets; -1 where the packet has no such field.
    int objectType = -1, actorId = -1, speed = -1, bodyState = -1, healthState = -1, effectState = -1, job = -1,
        head = -1, weapon = -1, accessory = -1, moveStartTime = -1, shield = -1, accessory2 = -1, accessory3 = -1,
        headPalette = -1, bodyPalette = -1, headDir = -1, guildId = -1, emblemVersion = -1, markValue = -1,
        effectFlags = -1, flag = -1, sex = -1, position = -1, xSize = -1, ySize = -1, posture = -1, level = -1,
        font = -1;
    bool wide = false;        // 32-bit weapon (weapon and shield together); minimap marks, no monster guild step
    bool wideEffect = false;  // 32-bit effect state and extra effect bits
    bool npcOnly = false;     // always a non-player actor; no companion, pet, emblem or common-entry steps
    bool spawn = false;       // a new player character gets the appear effect
    bool keepsObjectType = false;
    bool type9IsNpc = false;      // object type 9 makes a non-player actor
    bool levelBeforeMsg = false;  // the level goes to the actor before its message
    bool levelAfterMsg = false;   // ... or after it
    // --- the newer layouts ---
    // Where the object type chooses player or not, the messages and the
    // second parameter (`spawn`: 1 for a new non-player actor, 2 for a new
    // player); the level, font, gauge and kind steps follow the message.
    bool typed = false;
    bool older = false;     // the older typed forms: level before the message, no gauge or champion
    bool champion = false;  // a new champion monster shows its effect
    bool shieldIsEmblem = false;  // a non-player record's shield is the emblem version
    int charId = -1, robe = -1, maxHp = -1, hp = -1, gaugeSize = -1;
    // The trailing name from `nameFrom` to the packet's length, and where it goes.
    enum class Names : uint8_t { None, Actor, ActorIfEmpty, CharAndActor, CharAndActorIfEmpty };
    Names names = Names::None;
    int nameFrom = -1;
    // --- end of the newer layouts ---
};

// The row of a packet id, or null for an id that is no appear packet.
const AppearPacket* FindAppearPacket(uint16_t id);

// What a packet gives beyond its record.
struct AppearExtras {
    int32_t objectType = 0;
    int32_t level = 0;
    int32_t font = 0;
    int32_t maxHp = 0, hp = 0, gaugeSize = 0;
};

// The trailing name of a packet whose row has one: the bytes from the
// fixed part to the packet's length (up to a zero byte); empty when the
// packet ends there.
std::string AppearName(const AppearPacket& row, const PacketReader& r);

// The records of a packet, with the job's forced sex already applied.
ACTOR_APPEAR_INFO UnpackStanding(const AppearPacket& row, const PacketReader& r, AppearExtras& extras);
ACTOR_APPEAR_MOVE_INFO UnpackMoving(const AppearPacket& row, const PacketReader& r, AppearExtras& extras);

} // namespace game
