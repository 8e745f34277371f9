#pragma once
// The zone server's answer to the user's emotion: as a real zone server
// does, it shows the emotion over the user (0x00C0 with the user's account
// id), so the client draws the bubble it asked for.
#include <cstdint>
#include <vector>

namespace testserver {

// 0x00C0 for an emotion request 0x00BF (its id unmasked); nothing for any
// other packet.
std::vector<uint8_t> AnswerEmotion(uint32_t accountId, const std::vector<uint8_t>& request);

} // namespace testserver
