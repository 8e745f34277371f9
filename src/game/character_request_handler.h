#pragma once
// The mode messages of talking to non-player characters, of companions and
// of the character itself, as requests. Made over the packet handlers'
// context for each message, with when the last emotion went out (the game
// mode keeps it).
#include <cstdint>

#include "game/character_requests.h"
#include "game/packet_context.h"

namespace game {

class CharacterRequests {
public:
    CharacterRequests(PacketContext& context, uint32_t& lastEmotionTime)
        : m_context(context), m_lastEmotionTime(lastEmotionTime) {}

    // The message's request; false for any other id.
    bool OnMessage(int msg, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4);

private:
    // A request of fixed length whose fields are the message's arguments,
    // from the table of character_request_handler.cpp; false for another id.
    bool SendPlainRequest(int msg, intptr_t a1, intptr_t a2);
    void ContactNpc(const NpcContact& contact);
    void SendEmotion(intptr_t emotion);

    PacketContext& m_context;
    uint32_t& m_lastEmotionTime;
};

} // namespace game
