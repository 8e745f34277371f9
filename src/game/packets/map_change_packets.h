#pragma once
// The zone server moves the user on a map and answers the tick request.
#include <cstdint>

#include "game/packet_context.h"

namespace game {

class MapChangePackets {
public:
    explicit MapChangePackets(PacketContext& context) : m_context(context) {}
    void Register(CPacketPump& pump);

    void OnMapMove(const uint8_t* packet, int length);
    void OnServerTick(const uint8_t* packet, int length);

private:
    PacketContext& m_context;
};

} // namespace game
