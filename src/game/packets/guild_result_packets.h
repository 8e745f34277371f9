#pragma once
// The guild as the zone server reports it: emblems, member positions,
// disbanding, creation, invitations, alliances, hostility and guild money.
#include <cstdint>

#include "game/packet_context.h"

namespace game {

class GuildResultPackets {
public:
    explicit GuildResultPackets(PacketContext& context) : m_context(context) {}
    void Register(CPacketPump& pump);

    void OnGuildEmblem(const uint8_t* packet, int length);
    void OnMemberPositions(const uint8_t* packet, int length);
    void OnDisbandResult(const uint8_t* packet, int length);
    void OnMemberLeft(const uint8_t* packet, int length);
    void OnCreateResult(const uint8_t* packet, int length);
    void OnInvitationResult(const uint8_t* packet, int length);
    void OnJoinInvitation(const uint8_t* packet, int length);
    void OnAllyInvitation(const uint8_t* packet, int length);
    void OnAllianceResult(const uint8_t* packet, int length);
    void OnHostilityResult(const uint8_t* packet, int length);
    void OnRelationRemoved(const uint8_t* packet, int length);
    void OnMoneyResult(const uint8_t* packet, int length);

private:
    // An invitation to join the guild or to ally with it, in its window.
    void OnInvitation(const uint8_t* packet, int length, int window, int message);

    PacketContext& m_context;
};

} // namespace game
