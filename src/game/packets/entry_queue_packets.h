#pragma once
// The battleground entry queue's packets: apply and cancel results, the
// place in the queue, the call to enter and the reset.
#include <cstdint>

#include "game/packet_context.h"

namespace game {

class EntryQueuePackets {
public:
    explicit EntryQueuePackets(PacketContext& context) : m_context(context) {}
    void Register(CPacketPump& pump);

    void OnApplyResult(const uint8_t* packet, int length);
    void OnWaitStatus(const uint8_t* packet, int length);
    void OnCancelResult(const uint8_t* packet, int length);
    void OnQueueNotice(const uint8_t* packet, int length);
    void OnQueueError(const uint8_t* packet, int length);
    void OnEntryRequest(const uint8_t* packet, int length);
    void OnEntryProgress(const uint8_t* packet, int length);
    void OnReset(const uint8_t* packet, int length);

private:
    PacketContext& m_context;
};

} // namespace game
