#pragma once
// The zone server's chat: what the user said, for the report. Answers to a
// spoken line (0x00F3) are the script's `on 0xf3` lines (script_rules.h).
#include <string>

#include "testserver/test_server.h"

namespace testserver {

// The text of a received 0x00F3 (empty for any other packet).
std::string SpokenText(const ReceivedPacket& packet);

} // namespace testserver
