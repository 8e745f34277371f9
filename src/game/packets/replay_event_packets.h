#pragma once
// The client events of a played replay (pseudo-packet 0x08AE), acted out
// again: window commands and drops, edit texts, the trade count, the chat
// room set up, the taming skill, whispers, shop titles, windows opened and
// the route finder's requests and lists.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/packet_context.h"

namespace game {

class ReplayEventPackets {
public:
    explicit ReplayEventPackets(PacketContext& context) : m_context(context) {}
    void Register(CPacketPump& pump);

    void OnReplayEvent(const uint8_t* packet, int length);

private:
    void ReplayNavigation(const uint8_t* record, size_t size);
    void ReplayDropOnWindow(const uint8_t* record, size_t size);
    void ReplayChatRoomEvent(const uint8_t* record, size_t size);

    PacketContext& m_context;
};

// A replay's shop-title event (window 41 or 174) restores the last shop
// title; the title ends at its zero byte or at the record's end.
void RestoreShopTitleFromReplay(const std::vector<uint8_t>& record);

} // namespace game
