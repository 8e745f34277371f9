#pragma once
// The zone server ends the user's stay on it: a move to another zone
// server, or a refusal.
#include <cstdint>

#include "game/packet_context.h"

namespace game {

class ZoneChangePackets {
public:
    explicit ZoneChangePackets(PacketContext& context) : m_context(context) {}
    void Register(CPacketPump& pump);

    void OnZoneServerChange(const uint8_t* packet, int length);
    void OnRefused(const uint8_t* packet, int length);

private:
    PacketContext& m_context;
};

} // namespace game
