#pragma once
// Whispers received, what became of the user's own whisper, and the
// answers to ignore requests.
#include <cstdint>
#include <string>

#include "game/packet_context.h"

namespace game {

class WhisperPackets {
public:
    explicit WhisperPackets(PacketContext& context) : m_context(context) {}
    void Register(CPacketPump& pump);

    void OnWhisper(const uint8_t* packet, int length);
    void OnWhisperWithId(const uint8_t* packet, int length);
    void OnWhisperResult(const uint8_t* packet, int length);
    void OnIgnoreResult(const uint8_t* packet, int length);

private:
    void OnWhisperReceived(uint32_t partnerId, const std::string& name, const std::string& text, bool priority);
    // The away answer to a whisper from `name`, unless it is one itself.
    void AnswerWhisperAway(const std::string& name, const std::string& text);
    void ShowWhisperBalloon(const std::string& line);
    void ShowWhisperResult(int32_t result, uint32_t partnerId);

    static constexpr uint32_t kAwayAnswerGapMs = 60000;

    PacketContext& m_context;
};

} // namespace game
