/*
 * Hands the packet's bytes to SpokenLine and returns its text.
 */
#include "testserver/zone_chat.h"

#include "testserver/script_rules.h"

namespace testserver {

std::string SpokenText(const ReceivedPacket& packet) { return SpokenLine(packet.bytes); }

} // namespace testserver
