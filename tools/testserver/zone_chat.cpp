#include "testserver/zone_chat.h"

#include <algorithm>

#include "packets/chat_packets.h"

namespace testserver {

std::string SpokenText(const ReceivedPacket& packet) {
    if (packet.id != 0x00F3 || packet.bytes.size() <= 4) return {};
    const auto begin = packet.bytes.begin() + 4;
    return std::string(begin, std::find(begin, packet.bytes.end(), uint8_t(0)));
}

std::optional<std::vector<uint8_t>> ChatEcho(const ReceivedPacket& packet, uint32_t speaker) {
    if (packet.id != 0x00F3 || speaker == 0) return std::nullopt;
    return packets::ActorSpeech(speaker, SpokenText(packet));
}

} // namespace testserver
