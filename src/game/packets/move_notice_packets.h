#pragma once
// Notices over actors and skill objects: skill objects talking, rank
// notices of a ranking map, devotion links and progress bars.
#include <cstdint>

#include "game/packet_context.h"

namespace game {

class MoveNoticePackets {
public:
    explicit MoveNoticePackets(PacketContext& context) : m_context(context) {}
    void Register(CPacketPump& pump);

    void OnSkillObjectTalk(const uint8_t* packet, int length);
    void OnSkillObjectNotice(const uint8_t* packet, int length);
    void OnRankNotice(const uint8_t* packet, int length);
    void OnDevotionLinks(const uint8_t* packet, int length);
    void OnProgressBar(const uint8_t* packet, int length);
    void OnActorProgressBar(const uint8_t* packet, int length);
    void OnProgressBarEnd(const uint8_t* packet, int length);

private:
    PacketContext& m_context;
};

} // namespace game
