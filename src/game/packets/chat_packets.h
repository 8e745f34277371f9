#pragma once
// Chat lines received: speech of actors and of the player, party and guild
// lines, announcements, experience notices and coloured lines.
#include <cstdint>
#include <string>

#include "game/packet_context.h"

namespace game {

class ChatPackets {
public:
    explicit ChatPackets(PacketContext& context) : m_context(context) {}
    void Register(CPacketPump& pump);

    void OnActorSpeech(const uint8_t* packet, int length);
    void OnOwnSpeech(const uint8_t* packet, int length);
    void OnPartyLine(const uint8_t* packet, int length);
    void OnGuildLine(const uint8_t* packet, int length);
    void OnNamedSpeech(const uint8_t* packet, int length);
    void OnAnnouncement(const uint8_t* packet, int length);
    void OnExpNotice(const uint8_t* packet, int length);
    void OnColouredLine(const uint8_t* packet, int length);

private:
    // The speaker's balloon (actor message 7), when it is in sight.
    void SayOverActor(int32_t id, const std::string& text);

    PacketContext& m_context;
};

} // namespace game
