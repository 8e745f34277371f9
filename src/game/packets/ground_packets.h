#pragma once
// Items lying on the ground and skill units coming into sight: the object
// of the packet's id is found or made and given its record.
#include <cstdint>
#include <string>

#include "game/packet_context.h"

namespace game {

class GroundPackets {
public:
    explicit GroundPackets(PacketContext& context) : m_context(context) {}
    void Register(CPacketPump& pump);

    // The ground item or skill unit of a packet of that layout's id.
    void OnGroundItem(uint16_t id, const uint8_t* packet, int length);
    void OnSkillUnit(uint16_t id, const uint8_t* packet, int length);

private:
    void PlaceGraffiti(int32_t unitId, const std::string& text, int32_t x, int32_t y);
    CWorld* World() const { return m_context.mode.World(); }
    PacketContext& m_context;
};

} // namespace game
