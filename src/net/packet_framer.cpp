#include "net/packet_framer.h"

int PacketSizeFor(const CPacketLenTable& table, int id) {
    if (id == 0x02BF) return 12;
    if (id == 0x02C0) return 4;
    const int size = table.Find(id).second;
    return size <= 2 ? 2 : size;
}

Frame FramePacket(const CPacketLenTable& table, const uint8_t* data, size_t available) {
    Frame f;
    if (available < 2) return f;
    f.id = ReadU16(data);
    const auto [kind, size] = table.Find(f.id);
    if (kind == CPacketLenTable::kFixed) {
        f.length = PacketSizeFor(table, f.id);
    } else {
        if (available < 4) return f;
        f.length = ReadU16(data + 2);
        // The length counts the 4 header bytes; a variable id's fixed
        // fields need its least length.
        const int least = kind == CPacketLenTable::kVariable && size > 4 ? size : 4;
        if (f.length < least) {
            f.status = FrameStatus::Invalid;
            return f;
        }
    }
    if (available < static_cast<size_t>(f.length)) return f;
    f.status = FrameStatus::Whole;
    return f;
}
