#pragma once
// A skill used by anyone in sight.
#include <cstdint>

#include "game/packet_context.h"

namespace game {

class SkillUsePackets {
public:
    explicit SkillUsePackets(PacketContext& context) : m_context(context) {}
    void Register(CPacketPump& pump);

    void OnSkillUsed(const uint8_t* packet, int length);
    void OnSkillUsedWide(const uint8_t* packet, int length);

private:
    // The user's motion, shout and facing, then, when the use succeeded, the
    // skill's effects and sounds.
    void OnSkillUse(uint16_t skillId, int32_t level, uint32_t sourceId, uint32_t targetId, uint8_t result);
    void ActOutSkillUse(uint16_t skillId, int32_t level, uint32_t targetId, CGameActor& source);

    PacketContext& m_context;
};

} // namespace game
