#pragma once
// The zone server's chat: a line the client speaks (0x00F3, "name : line")
// comes back as 0x008D spoken by the actor the script names with
// `chat-echo <actor id>` — the client shows speech of actors in its actor
// list only, which never holds its own character. Without the line nothing
// is echoed.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "testserver/test_server.h"

namespace testserver {

// The 0x008D echo of a received 0x00F3; none for any other packet or
// without a speaker.
std::optional<std::vector<uint8_t>> ChatEcho(const ReceivedPacket& packet, uint32_t speaker);
// The text of a received 0x00F3 (empty for any other packet).
std::string SpokenText(const ReceivedPacket& packet);

} // namespace testserver
