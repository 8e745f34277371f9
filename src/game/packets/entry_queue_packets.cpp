// The battleground entry queue's packets. Names are 24-byte fields read up
// to their first zero and never past the field; the queue manager does the
// rest.
#include "game/packets/entry_queue_packets.h"

#include "game/entry_queue_handler.h"
#include "game/packet_reader.h"
#include "shell/neighbour_slot.h"

namespace {

constexpr int kNameBytes = 24;

game::IEntryQueueHandler& Queue() { return shell::Need<game::IEntryQueueHandler>(); }

} // namespace

namespace game {

void EntryQueuePackets::Register(CPacketPump& pump) {
    static constexpr PacketRoute<EntryQueuePackets> kRoutes[] = {
        {0x08D8, &EntryQueuePackets::OnApplyResult},    // 0x08D8
        {0x08D9, &EntryQueuePackets::OnWaitStatus},     // 0x08D9
        {0x08DB, &EntryQueuePackets::OnCancelResult},   // 0x08DB
        {0x08DC, &EntryQueuePackets::OnQueueNotice},    // 0x08DC
        {0x08DE, &EntryQueuePackets::OnQueueError},     // 0x08DE
        {0x08DF, &EntryQueuePackets::OnEntryRequest},   // 0x08DF
        {0x08E1, &EntryQueuePackets::OnEntryProgress},  // 0x08E1
        {0x090E, &EntryQueuePackets::OnReset},          // 0x090E
    };
    RegisterRoutes(pump, m_context, kRoutes);
}

void EntryQueuePackets::OnApplyResult(const uint8_t* packet, int length) {
    const PacketReader r(packet, length);
    Queue().OnApplyResult(r.U8(2), r.Text(3, kNameBytes));
}

void EntryQueuePackets::OnWaitStatus(const uint8_t* packet, int length) {
    const PacketReader r(packet, length);
    Queue().OnWaitStatus(r.Text(2, kNameBytes), r.U32(26));
}

void EntryQueuePackets::OnCancelResult(const uint8_t* packet, int length) {
    Queue().OnCancelResult(PacketReader(packet, length).U8(2));
}

// The server's notice about the queue carries nothing the client shows: it
// is taken off the stream and changes no state.
void EntryQueuePackets::OnQueueNotice(const uint8_t*, int) {}

void EntryQueuePackets::OnQueueError(const uint8_t* packet, int length) {
    Queue().OnQueueError(PacketReader(packet, length).U8(2));
}

void EntryQueuePackets::OnEntryRequest(const uint8_t* packet, int length) {
    const PacketReader r(packet, length);
    Queue().OnEntryRequest(r.Text(2, kNameBytes), r.Text(26, kNameBytes));
}

void EntryQueuePackets::OnEntryProgress(const uint8_t* packet, int length) {
    Queue().OnEntryProgress(PacketReader(packet, length).U8(2));
}

void EntryQueuePackets::OnReset(const uint8_t*, int) { Queue().OnReset(); }

} // namespace game
