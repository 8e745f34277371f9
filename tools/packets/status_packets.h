#pragma once
// Encoders of statuses starting and ending on an object: the four timed
// reports and the short on/off notice.
#include <array>
#include <cstdint>

#include "packets/packet_writer.h"

namespace packets {

// A timed status report. `on` is carried by the older layouts only (the
// newer ones always start a status); `total` by the ones with a total.
struct StatusReport {
    int16_t type = 0;
    uint32_t id = 0;
    uint8_t on = 1;
    uint32_t remaining = 0;  // ms; 9999 for no limit
    std::array<int32_t, 3> values{};
    uint32_t total = 0;  // ms
};

Bytes StatusChange(const StatusReport& s);        // 0x043F, 25 bytes
Bytes StatusChangeTotal(const StatusReport& s);   // 0x0983, 29 bytes
Bytes StatusStart(const StatusReport& s);         // 0x08FF, 24 bytes
Bytes StatusStartTotal(const StatusReport& s);    // 0x0984, 28 bytes
Bytes StatusOnOff(int16_t type, uint32_t id, uint8_t on);  // 0x0196, 9 bytes

} // namespace packets
