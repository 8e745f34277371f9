#pragma once
// The skill lists and the skills' cool-downs, production results, damaged
// equipment and a special item gone to a player.
#include <cstdint>

#include "game/packet_context.h"

namespace game {

class SkillListPackets {
public:
    explicit SkillListPackets(PacketContext& context) : m_context(context) {}
    void Register(CPacketPump& pump);

    void OnPlayerSkillList(const uint8_t* packet, int length);
    void OnHomunSkillList(const uint8_t* packet, int length);
    void OnMerSkillList(const uint8_t* packet, int length);
    void OnGuildSkillList(const uint8_t* packet, int length);
    void OnSkillDelay(const uint8_t* packet, int length);
    void OnSkillDelayList(const uint8_t* packet, int length);
    void OnSkillDelayListTotal(const uint8_t* packet, int length);
    void OnSkillChanged(const uint8_t* packet, int length);
    void OnSkillLearned(const uint8_t* packet, int length);
    void OnItemSkill(const uint8_t* packet, int length);
    void OnProductionResult(const uint8_t* packet, int length);
    void OnEquipmentDamaged(const uint8_t* packet, int length);
    void OnSpecialItemGone(const uint8_t* packet, int length);

private:
    // One member for the player's (0x010F), the homunculus's (0x0235) and
    // the mercenary's (0x029D) list.
    void OnSkillList(uint16_t id, const uint8_t* packet, int length);
    void StartSkillDelay(int skillId, uint32_t delay);
    void ShowProductionResult(int result);
    void ShowEquipmentDamaged(uint32_t location, int32_t accountId);

    PacketContext& m_context;
};

} // namespace game
