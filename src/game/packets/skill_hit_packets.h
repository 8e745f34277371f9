/*
 * Reads one kind of hit packet, passes its record to the source and plays the effects of
 * particular skills.
 */
#pragma once
// Skill hits with 32-bit damage.
#include <cstdint>
#include <string>

#include "game/packet_context.h"

namespace game {

class SkillHitPackets {
public:
    explicit SkillHitPackets(PacketContext& context) : m_context(context) {}
    void Register(CPacketPump& pump);

    void OnSkillDamage2(const uint8_t* packet, int length);

private:
    PacketContext& m_context;
};

} // namespace game
