#pragma once
// Casts and ground skills seen in sight.
#include <cstdint>

#include "game/packet_context.h"

namespace game {

class SkillCastPackets {
public:
    explicit SkillCastPackets(PacketContext& context) : m_context(context) {}
    void Register(CPacketPump& pump);

    void OnCastStart(const uint8_t* packet, int length);
    // The same with a flag that keeps the chat notice quiet.
    void OnCastStartQuiet(const uint8_t* packet, int length);
    void OnGroundSkill(const uint8_t* packet, int length);

private:
    void OnSkillCast(const uint8_t* packet, int length, int variant);
    void ShowCastNotice(uint32_t casterId, uint32_t targetId, bool targetPresent, int skillId);
    void StartCastLook(CGameActor& caster, uint32_t targetId, int skillId, int effectId, uint32_t castMs);
    void AimCastAt(CGameActor& caster, CGameActor& target, uint32_t targetId, int skillId, uint32_t castMs);
    void PlaceCastScope(CGameActor& caster, uint32_t casterId, int16_t cellX, int16_t cellY, int skillId,
                        uint32_t castMs);
    // A cell's centre at the height of the map's ground there.
    void GroundPoint(int32_t cellX, int32_t cellY, float point[3]);

    PacketContext& m_context;
};

} // namespace game
