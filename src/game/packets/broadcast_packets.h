#pragma once
// Broadcasts of the zone server and the news of a special item obtained.
#include <cstdint>
#include <string>

#include "game/packet_context.h"

class UITransBalloonText;

namespace game {

class BroadcastPackets {
public:
    explicit BroadcastPackets(PacketContext& context) : m_context(context) {}
    void Register(CPacketPump& pump);

    void OnBroadcast(const uint8_t* packet, int length);
    void OnSpecialItemObtained(const uint8_t* packet, int length);

private:
    void FillTopBalloon(UITransBalloonText& balloon, const std::string& text, uint32_t colour);

    PacketContext& m_context;
};

} // namespace game
