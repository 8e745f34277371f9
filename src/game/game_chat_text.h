#pragma once
// Small helpers of the game mode's chat: texts cut at a whole character of
// the client code page, and the chat packets' byte layouts.
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <string>
#include <vector>

namespace game {

// The text cut to at most `maxBytes` without splitting a two-byte character.
std::string CutChatText(const std::string& text, size_t maxBytes);

// A chat packet: the id, the total length and the text with its zero.
std::vector<uint8_t> ChatTextPacket(uint16_t id, const std::string& text);
// The whisper 0x0096: the receiver's 24-byte name field before the text.
std::vector<uint8_t> WhisperPacket(const std::string& name, const std::string& text);
// A fixed packet of little-endian fields: the id, then each value in its width.
std::vector<uint8_t> FixedPacket(uint16_t id, std::initializer_list<std::pair<int, uint32_t>> fields);

} // namespace game
