#pragma once
// Effects on one actor: an effect by id and the effect-flag update.
#include <cstdint>

#include "game/packet_context.h"

namespace game {

class ActorEffectPackets {
public:
    explicit ActorEffectPackets(PacketContext& context) : m_context(context) {}
    void Register(CPacketPump& pump);

    void OnActorEffect(const uint8_t* packet, int length);
    void OnActorEffectFlags(const uint8_t* packet, int length);

private:
    PacketContext& m_context;
};

} // namespace game
