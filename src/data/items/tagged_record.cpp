/*
 * Packs a tag, a length and the data into one byte vector; shifting the numbers out byte by byte
 * makes the layout independent of the host's byte order.
 */
#include "data/items/tagged_record.h"

#include <cstring>

std::vector<uint8_t> MakeTaggedRecord(uint16_t tag, const void* data, uint32_t length)
{
    std::vector<uint8_t> out(kTaggedRecordHeader + length);
    out[0] = static_cast<uint8_t>(tag);
    out[1] = static_cast<uint8_t>(tag >> 8);
    for (int i = 0; i < 4; ++i)
        out[2 + i] = static_cast<uint8_t>(length >> (8 * i));
    // With length 0 the data pointer is not touched and may be null.
    if (length > 0)
        std::memcpy(out.data() + kTaggedRecordHeader, data, length);
    return out;
}
