#pragma once
// The zone server accepts the entry to a map after a move to it.
#include <cstdint>

#include "game/packet_context.h"

namespace game {

class ZoneEntryPackets {
public:
    explicit ZoneEntryPackets(PacketContext& context) : m_context(context) {}
    void Register(CPacketPump& pump);

    void OnEnterAccepted(const uint8_t* packet, int length);
    void OnEnterAcceptedWithFont(const uint8_t* packet, int length);

private:
    // `withFont` also moves the replay recorder on and keeps the balloon font.
    void OnZoneEnterAccepted(const uint8_t* packet, int length, bool withFont);

    PacketContext& m_context;
};

} // namespace game
