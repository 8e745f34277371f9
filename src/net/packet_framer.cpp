#include "net/packet_framer.h"

int PacketSizeFor(const CPacketLenTable& table, int id) {
    if (id == 0x02BF) return 12;
    if (id == 0x02C0) return 4;
    const int size = table.Find(id).second;
    return size <= 2 ? 2 : size;
}
