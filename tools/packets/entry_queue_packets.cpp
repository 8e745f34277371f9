/*
 * Encodes the steps of queueing for a battleground: applying, waiting, cancelling, being called
 * and entering. The queue's name is in every packet but the reset, so a receiver can tell which
 * queue is meant. Answers made of a result and a name share one helper.
 */
#include "packets/entry_queue_packets.h"

namespace packets {

namespace {

constexpr int kNameBytes = 24;

// The result byte comes before the name, so the name starts at offset 3; in QueueWaitStatus and
// QueueNotice it starts at 2.
Bytes ResultAndName(uint16_t id, uint8_t result, const std::string& queue) {
    PacketWriter w(id);
    w.U8(result).Fixed(queue, kNameBytes);
    return w.Finish();
}

} // namespace

Bytes QueueApplyResult(uint8_t result, const std::string& queue) { return ResultAndName(0x08D8, result, queue); }

Bytes QueueWaitStatus(const std::string& queue, uint32_t place) {
    PacketWriter w(0x08D9);
    w.Fixed(queue, kNameBytes).U32(place);
    return w.Finish();
}

Bytes QueueCancelResult(uint8_t result, const std::string& queue) { return ResultAndName(0x08DB, result, queue); }

Bytes QueueNotice(const std::string& queue) {
    PacketWriter w(0x08DC);
    w.Fixed(queue, kNameBytes);
    return w.Finish();
}

Bytes QueueError(uint8_t result, const std::string& queue) { return ResultAndName(0x08DE, result, queue); }

Bytes QueueEntryRequest(const std::string& queue, const std::string& map) {
    PacketWriter w(0x08DF);
    // The map name gets the same 24 bytes as the queue name here, not the 16 used by MapChange.
    w.Fixed(queue, kNameBytes).Fixed(map, kNameBytes);
    return w.Finish();
}

// Same two names as QueueEntryRequest, moved one byte on by the result in front.
Bytes QueueEntryProgress(uint8_t result, const std::string& queue, const std::string& map) {
    PacketWriter w(0x08E1);
    w.U8(result).Fixed(queue, kNameBytes).Fixed(map, kNameBytes);
    return w.Finish();
}

Bytes QueueReset() { return PacketWriter(0x090E).Finish(); }

} // namespace packets
