#pragma once
// The records the appear, move and status packets hand an actor with its
// numbered messages. Every field is a 32-bit integer read by name; the
// sender owns the record and it is valid only during the call.
#include <cstdint>

// A standing actor coming into sight or refreshed (messages 3 and 4).
struct ACTOR_APPEAR_INFO {
    int32_t id;
    int32_t job;
    int32_t sex;
    int32_t cellX;
    int32_t cellY;
    int32_t direction;  // 0..7
    int32_t moveSpeed;  // milliseconds per cell
    int32_t xSize;
    int32_t ySize;
    int32_t head;
    int32_t weapon;
    int32_t accessory1;
    int32_t stance;  // 0 standing, 1 dead, 2 sitting
    int32_t bodyState;
    int32_t healthState;
    int32_t effectState;
    int32_t pickTag;
    int32_t shield;      // job 722: the emblem version
    int32_t accessory2;  // job 722: the guild id's high half
    int32_t accessory3;  // job 722: the guild id's low half
    int32_t headPalette;
    int32_t bodyPalette;
    int32_t playerData;  // head direction
    int32_t guildId;
    int32_t emblemVersion;
    int32_t markValue;
    int32_t secondMarkValue;
    int32_t unused[2];  // robe and character id
};
static_assert(sizeof(ACTOR_APPEAR_INFO) == 29 * 4);

// An actor seen walking (messages 5, 6, 122 and 123).
struct ACTOR_APPEAR_MOVE_INFO {
    int32_t id;
    int32_t job;
    int32_t sex;
    int32_t pathStartTime;  // server milliseconds
    int32_t srcCellX;
    int32_t srcCellY;
    int32_t srcSubX;  // sixteenths of a cell, 0..15
    int32_t srcSubY;
    int32_t destCellX;
    int32_t destCellY;
    int32_t moveSpeed;
    int32_t head;
    int32_t weapon;
    int32_t accessory1;
    int32_t bodyState;
    int32_t healthState;
    int32_t effectState;
    int32_t pickTag;
    int32_t shield;
    int32_t accessory2;
    int32_t accessory3;
    int32_t headPalette;
    int32_t bodyPalette;
    int32_t headDir;  // the standing record's playerData
    int32_t guildId;
    int32_t emblemVersion;
    int32_t markValue;
    int32_t secondMarkValue;
    int32_t robe;
    int32_t characterId;
};
static_assert(sizeof(ACTOR_APPEAR_MOVE_INFO) == 30 * 4);

// A walk of a known actor (message 0).
struct ACTOR_PATH_INFO {
    int32_t startTime;  // server milliseconds
    int32_t srcCellX;
    int32_t srcCellY;
    int32_t srcSubX;
    int32_t srcSubY;
    int32_t destCellX;
    int32_t destCellY;
};
static_assert(sizeof(ACTOR_PATH_INFO) == 7 * 4);

// The three status words and the pick tag (message 43).
struct ACTOR_STATE_WORDS {
    int32_t bodyState;
    int32_t effectState;
    int32_t healthState;
    int32_t pickTag;
};
static_assert(sizeof(ACTOR_STATE_WORDS) == 4 * 4);

// --- movement and action packets ---
// An actor acting on a target or a cell (message 11).
struct ACTOR_ACTION_INFO {
    int32_t damage;
    int32_t secondDamage;
    uint32_t action;  // the action type
    uint32_t targetId;
    uint32_t serverTime;
    int32_t count;  // hits
    int32_t cellX;  // -1 when none
    int32_t cellY;
    int32_t attackMotion;  // milliseconds
    int32_t damageMotion;
    uint8_t flag;  // 0 or 1
};
// --- end of movement and action packets ---
