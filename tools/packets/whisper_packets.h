#pragma once
// Whispers, their results, ignore results, broadcasts and the special-item
// news, as the zone server sends them.
#include <cstdint>
#include <string>

#include "packets/packet_writer.h"

namespace packets {

// 0x0097: the sender's 24-byte name field, the priority flag (u32) and the
// text; `terminate` adds the text's zero.
Bytes Whisper(const std::string& sender, const std::string& text, uint32_t priority = 0, bool terminate = true);
// 0x09DE: the sender's character id before the name, a one-byte flag.
Bytes WhisperWithId(uint32_t senderId, const std::string& sender, const std::string& text, uint8_t priority = 0,
                    bool terminate = true);
// 0x09DF: what became of the user's whisper (0 delivered), with the
// partner's character id.
Bytes WhisperResult(uint8_t result, uint32_t partnerId);
// 0x00D1: the answer to an ignore (kind 0) or stop-ignoring (1) request.
Bytes IgnoreResult(uint8_t kind, uint8_t result);
// 0x009A: a broadcast text as it stands; `terminate` adds its zero.
Bytes Broadcast(const std::string& text, bool terminate = true);
// 0x07FD: a player obtained an item. Kind 0 names a source item, kind 1 a
// source text, kind 2 nothing. The length bytes are written as given
// (`nameLength` / `sourceLength` below 0: the texts' own lengths), so a
// packet may claim more than it holds.
Bytes SpecialItem(uint8_t kind, uint16_t itemId, const std::string& name, uint16_t sourceItemId = 0,
                  const std::string& source = {}, int nameLength = -1, int sourceLength = -1);

} // namespace packets
