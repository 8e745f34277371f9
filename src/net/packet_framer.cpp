#include "net/packet_framer.h"

int PacketSizeFor(const CPacketLenTable& table, int id) {
    if (id == 0x02BF) return 12;
    if (id == 0x02C0) return 4;
    const int size = table.Find(id).second;
    return size <= 2 ? 2 : size;
}

Frame FrameLongPacket(const CPacketLenTable& table, const uint8_t* data, size_t available) {
    Frame f;
    if (available < 2) return f;
    f.id = ReadU16(data);
    const int entry = table.ExactEntry(f.id);
    if (available < 4) {
        if (entry > 0) {
            f.length = entry;
            if (available >= static_cast<size_t>(entry)) f.status = FrameStatus::Whole;
        }
        return f;
    }
    const int field = ReadU16(data + 2);
    f.length = entry > 0 ? entry : field;
    if (field + entry < 0) {
        f.status = FrameStatus::Invalid;
    } else if (available >= static_cast<size_t>(f.length)) {
        f.status = FrameStatus::Whole;
    }
    return f;
}
