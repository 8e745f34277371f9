#pragma once
// Trades between two players as the server reports them, and the members
// coming into and leaving the chat room the player sits in.
#include <cstdint>
#include <string>

#include "game/packet_context.h"

struct CHATROOM_INFO;

namespace game {

// The last chat room created or changed, as the record the chat room
// window takes.
CHATROOM_INFO ChatRoomRecord(const ModePacketState& state);

class TradePackets {
public:
    explicit TradePackets(PacketContext& context) : m_context(context) {}
    void Register(CPacketPump& pump);

    void OnChatRoomMemberJoined(const uint8_t* packet, int length);
    void OnChatRoomMemberLeft(const uint8_t* packet, int length);
    void OnTradeRequested(const uint8_t* packet, int length);
    void OnTradeRequestedWithDetails(const uint8_t* packet, int length);
    void OnTradeAnswer(const uint8_t* packet, int length);
    void OnOwnTradeAdd(const uint8_t* packet, int length);
    void OnPartnerTradeAdd(const uint8_t* packet, int length);
    void OnTradeLocked(const uint8_t* packet, int length);
    void OnTradeCancelled(const uint8_t* packet, int length);
    void OnTradeEnded(const uint8_t* packet, int length);
    void OnTradeGivenBack(const uint8_t* packet, int length);

private:
    void OnChatRoomMember(const uint8_t* packet, int length, bool joined);
    void OnTradeRequest(const std::string& name, const intptr_t* details);

    PacketContext& m_context;
};

} // namespace game
