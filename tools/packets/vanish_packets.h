#pragma once
// Encoder of an actor leaving the user's sight.
#include <cstdint>

#include "packets/packet_writer.h"

namespace packets {

// Why an actor leaves sight; any other byte just removes it.
enum class VanishReason : uint8_t { OutOfSight = 0, Died = 1, LoggedOut = 2, Teleported = 3 };

Bytes ActorVanished(uint32_t actorId, uint8_t reason);  // 0x0080
inline Bytes ActorVanished(uint32_t actorId, VanishReason reason) { return ActorVanished(actorId, uint8_t(reason)); }

} // namespace packets
