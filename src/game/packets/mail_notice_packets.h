#pragma once
// Mail content, mail and auction results, party and guild notices and rank
// points.
#include <cstdint>

#include "game/packet_context.h"

namespace game {

class MailNoticePackets {
public:
    explicit MailNoticePackets(PacketContext& context) : m_context(context) {}
    void Register(CPacketPump& pump);

    void OnMailContent(const uint8_t* packet, int length);
    void OnMailAttachResult(const uint8_t* packet, int length);
    void OnAuctionItemResult(const uint8_t* packet, int length);
    void OnPartyItemFound(const uint8_t* packet, int length);
    void OnPartyLeaderChanged(const uint8_t* packet, int length);
    void OnGuildMemberOnline(const uint8_t* packet, int length);
    void OnGuildMemberLook(const uint8_t* packet, int length);
    void OnRankPoints(const uint8_t* packet, int length);

private:
    // The member's state (0x016D) or look (0x01F2) in the guild list, and
    // the notices that follow.
    void OnGuildMemberState(uint16_t id, const uint8_t* packet, int length);

    PacketContext& m_context;
};

} // namespace game
