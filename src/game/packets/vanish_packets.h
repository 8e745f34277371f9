#pragma once
// Actors leaving the user's sight, the user's own death among them.
#include <cstdint>

#include "game/packet_context.h"

namespace game {

class VanishPackets {
public:
    explicit VanishPackets(PacketContext& context) : m_context(context) {}
    void Register(CPacketPump& pump);

    void OnActorVanished(const uint8_t* packet, int length);

private:
    void Vanish(int32_t id, int reason);
    void RemoveVanishedActor(int32_t id);
    // The user's own death: the game locks and the restart menu toggles.
    void OnUserDied();

    PacketContext& m_context;
};

} // namespace game
