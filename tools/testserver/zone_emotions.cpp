/*
 * Checks the length and the little-endian packet id, then echoes the emotion byte unchanged,
 * whatever its value, with the account id.
 */
#include "testserver/zone_emotions.h"

#include "packets/move_packets.h"

namespace testserver {

std::vector<uint8_t> AnswerEmotion(uint32_t accountId, const std::vector<uint8_t>& request) {
    constexpr uint16_t kEmotionRequest = 0x00BF;
    if (request.size() < 3 || (request[0] | request[1] << 8) != kEmotionRequest) return {};
    return packets::ActorEmotion(accountId, request[2]);
}

} // namespace testserver
