#pragma once
// The zone server's notices: message texts, fixed notices by kind, counts,
// the hunting list, the boss mark, the digit timer and the account's
// billing and play-time texts.
#include <cstdint>
#include <string>

#include "game/packet_context.h"

namespace game {

class NoticePackets {
public:
    explicit NoticePackets(PacketContext& context) : m_context(context) {}
    void Register(CPacketPump& pump);

    void OnMsgNotice(const uint8_t* packet, int length);
    void OnColouredMsgNotice(const uint8_t* packet, int length);
    void OnNumberNotice(const uint8_t* packet, int length);
    void OnTextArgsNotice(const uint8_t* packet, int length);
    void OnSkillMsgNotice(const uint8_t* packet, int length);
    void OnFixedNotice(const uint8_t* packet, int length);
    void OnResultNotice(const uint8_t* packet, int length);
    void OnNamedResult(const uint8_t* packet, int length);
    void OnQuitAnswer(const uint8_t* packet, int length);
    void OnRestartAnswer(const uint8_t* packet, int length);
    void OnUserCount(const uint8_t* packet, int length);
    void OnTwoTextNotice(const uint8_t* packet, int length);
    void OnRedTextNotice(const uint8_t* packet, int length);
    void OnItemListNotice(const uint8_t* packet, int length);
    void OnHuntingList(const uint8_t* packet, int length);
    void OnBossNotice(const uint8_t* packet, int length);
    void OnPlayerJobNotice(const uint8_t* packet, int length);
    void OnDigitTimer(const uint8_t* packet, int length);
    void OnBillingNotice(const uint8_t* packet, int length);
    void OnPlayTimeLeft(const uint8_t* packet, int length);
    void OnPlayTimeBalloon(const uint8_t* packet, int length);

private:
    // A message text (0x0291 white, 0x09CD in the packet's colour; a few
    // warnings red).
    void OnMsgNoticeOf(uint16_t id, const uint8_t* packet, int length);
    // A line as UI message 1 and as UI message 19, the chat window shown first.
    void ShowNoticeLine(const std::string& text, uint32_t colour, bool show);

    PacketContext& m_context;
};

} // namespace game
