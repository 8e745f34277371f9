#pragma once
// The short packets the pump works itself: actors stopping and acting, the
// end of a wait for the server, a party member's place, a skill object
// going, the attack range, the guild rights, the battleground scores, the
// store-search position and the bargain sale's end.
#include <cstdint>

#include "game/packet_context.h"

namespace game {

class PumpWorkPackets {
public:
    explicit PumpWorkPackets(PacketContext& context) : m_context(context) {}
    void Register(CPacketPump& pump);

    void OnActorStopAt(const uint8_t* packet, int length);
    void OnActorStopAtV2(const uint8_t* packet, int length);
    void OnActorAction(const uint8_t* packet, int length);
    void OnActorActionWide(const uint8_t* packet, int length);
    void OnActorActionFlagged(const uint8_t* packet, int length);
    void OnServerWaitOver(const uint8_t* packet, int length);
    void OnPartyMemberPosition(const uint8_t* packet, int length);
    void OnSkillObjectRemoved(const uint8_t* packet, int length);
    void OnAttackRange(const uint8_t* packet, int length);
    void OnGuildMenuMask(const uint8_t* packet, int length);
    void OnGuildRights(const uint8_t* packet, int length);
    void OnNoEncryption(const uint8_t* packet, int length);
    void OnBattlegroundScores(const uint8_t* packet, int length);
    void OnStoreSearchPosition(const uint8_t* packet, int length);
    void OnBargainSaleClosed(const uint8_t* packet, int length);

private:
    // The actor of `id` stops at cell (x, y); flag 1 for the newer packet.
    void StopActorAt(int32_t id, int32_t x, int32_t y, int32_t flag);
    // An attack or other action of one actor on another, unpacked by its id.
    void Act(uint16_t id, const uint8_t* packet, int length);

    PacketContext& m_context;
};

} // namespace game
