/*
 * Turns two kinds of packet into feedback for the user: one into chat lines, the other into
 * balloon text with effects.
 */
#pragma once
// Skill-use failures and the star-place notices.
#include <cstdint>
#include <string>

#include "game/packet_context.h"

namespace game {

class SkillFailPackets {
public:
    explicit SkillFailPackets(PacketContext& context) : m_context(context) {}
    void Register(CPacketPump& pump);

    void OnSkillFailure(const uint8_t* packet, int length);
    void OnStarPlaceNotice(const uint8_t* packet, int length);

private:
    void ShowSkillFailLine(int msgId);
    CWorld* World() const { return m_context.mode.World(); }
    // Held by reference, so the context must outlive this object.
    PacketContext& m_context;
};

} // namespace game
