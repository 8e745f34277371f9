#pragma once
// The mode messages that become requests of chat rooms, the party, the
// guild, friends and family. Made over the packet handlers' context for
// each message, with the two things of the game mode's own it keeps: the
// guild emblems still wanted and when the last chat room join went out.
#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <utility>
#include <vector>

#include "game/packet_context.h"

struct CHATROOM_INFO;

namespace game {

class SocialRequests {
public:
    SocialRequests(PacketContext& context, std::list<int32_t>& emblemRequests, uint32_t& lastChatJoinTime)
        : m_context(context), m_emblemRequests(emblemRequests), m_lastChatJoinTime(lastChatJoinTime) {}

    // The message's request; false for any other id.
    bool OnMessage(int msg, intptr_t a1, intptr_t a2, intptr_t a3);
    // At each map entry: the guild's rights, information and member list,
    // as the guild window's member tab asks for them when it is made.
    void AskForGuildData();

private:
    bool SendForward(int msg, intptr_t a1, intptr_t a2, intptr_t a3);
    std::string TaggedText(const std::string& text, size_t field);
    void SendChatRoomSettings(uint16_t id, const CHATROOM_INFO& room);
    // The room just set up, as a client event of the replay while it records.
    void RecordChatRoomForReplay();
    void JoinChatRoom(int32_t roomId, const std::string& password);
    void StartPartyCreation(int msg, const std::string& name);
    void InviteToParty(const std::string& name);
    void SendGuildEdits(int msg, intptr_t data, size_t size);
    void DissolveGuild(const std::string& name);
    void LeaveOrExpelGuild(int msg, intptr_t a1, intptr_t a2);
    void CreateGuild(const std::string& name);
    void RequestGuildByName(const std::string& name);
    void Send(std::vector<uint8_t> packet) { SendRequest(m_context.mode, std::move(packet)); }

    PacketContext& m_context;
    std::list<int32_t>& m_emblemRequests;
    uint32_t& m_lastChatJoinTime;
};

} // namespace game
