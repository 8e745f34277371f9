#pragma once
// Encoders of the battleground queue's zone packets. Queue and map names go
// into their 24-byte fields, cut there and without a zero when they fill
// them.
#include <cstdint>
#include <string>

#include "packets/packet_writer.h"

namespace packets {

Bytes QueueApplyResult(uint8_t result, const std::string& queue);                        // 0x08D8
Bytes QueueWaitStatus(const std::string& queue, uint32_t place);                          // 0x08D9
Bytes QueueCancelResult(uint8_t result, const std::string& queue);                       // 0x08DB
Bytes QueueNotice(const std::string& queue);                                              // 0x08DC
Bytes QueueError(uint8_t result, const std::string& queue);                              // 0x08DE
Bytes QueueEntryRequest(const std::string& queue, const std::string& map);               // 0x08DF
Bytes QueueEntryProgress(uint8_t result, const std::string& queue, const std::string& map);  // 0x08E1
Bytes QueueReset();                                                                       // 0x090E

} // namespace packets
