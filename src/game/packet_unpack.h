#pragma once
// The packets whose fields the pump unpacks before it calls a handler: the
// newer, wider layouts give the same arguments as the older ones.
#include <cstdint>

namespace game {

// 0x008A, 0x02E1 and 0x08C8: one actor acting on another.
struct ActorActionArgs {
    uint32_t sourceId = 0, targetId = 0, serverTime = 0;
    uint32_t sourceMotionTime = 0, targetMotionTime = 0;
    int32_t damage = 0;
    uint16_t count = 0;
    uint8_t action = 0;
    int32_t secondDamage = 0;
    uint8_t flag = 0;
};
ActorActionArgs UnpackActorAction(uint16_t id, const uint8_t* packet, int length);

// 0x016C: the player's guild and rights.
struct GuildRightsArgs {
    uint32_t guildId = 0, emblemVersion = 0;
    bool canInvite = false, canExpel = false, isMaster = false;
};
GuildRightsArgs UnpackGuildRights(const uint8_t* packet, int length);

} // namespace game
