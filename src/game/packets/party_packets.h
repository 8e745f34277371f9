#pragma once
// The player's party: the member list, member updates, members leaving and
// invitations.
#include <cstdint>

#include "game/packet_context.h"

namespace game {

class PacketReader;

class PartyPackets {
public:
    explicit PartyPackets(PacketContext& context) : m_context(context) {}
    void Register(CPacketPump& pump);

    void OnPartyList(const uint8_t* packet, int length);
    void OnMemberUpdate(const uint8_t* packet, int length);
    void OnMemberUpdateWithSettings(const uint8_t* packet, int length);
    void OnMemberLeft(const uint8_t* packet, int length);
    void OnInvitation(const uint8_t* packet, int length);

private:
    void OnPartyMember(const PacketReader& r, bool withSettings);

    PacketContext& m_context;
};

} // namespace game
