#pragma once
// Places the zone server points the player at and the music it chooses.
#include <cstdint>

#include "game/packet_context.h"

namespace game {

class MapMarkPackets {
public:
    explicit MapMarkPackets(PacketContext& context) : m_context(context) {}
    void Register(CPacketPump& pump);

    void OnCompassMark(const uint8_t* packet, int length);
    void OnQuestMark(const uint8_t* packet, int length);
    void OnServerMusic(const uint8_t* packet, int length);

private:
    PacketContext& m_context;
};

} // namespace game
