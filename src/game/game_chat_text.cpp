/*
 * Builds chat packets as byte vectors with their 16-bit numbers low byte first, and shortens chat
 * text to a byte limit. The length a chat packet carries counts the whole packet, so it has to
 * change together with the layout.
 */
#include "game/game_chat_text.h"

#include <algorithm>

#include "render/text/code_page.h"

namespace game {

std::string CutChatText(const std::string& text, size_t maxBytes) {
    if (text.size() <= maxBytes) return text;
    return text.substr(0, CutAtCharBoundary(0, text.data(), text.size(), maxBytes));
}

namespace {
void PutU16(std::vector<uint8_t>& bytes, uint16_t value) {
    bytes.push_back(uint8_t(value));
    bytes.push_back(uint8_t(value >> 8));
}
} // namespace

std::vector<uint8_t> ChatTextPacket(uint16_t id, const std::string& text) {
    std::vector<uint8_t> bytes;
    PutU16(bytes, id);
    // The 5 is two bytes of id, two of length and the closing zero, so "hello" gives 10.
    PutU16(bytes, uint16_t(text.size() + 5));
    bytes.insert(bytes.end(), text.begin(), text.end());
    bytes.push_back(0);
    return bytes;
}

std::vector<uint8_t> WhisperPacket(const std::string& name, const std::string& text) {
    constexpr size_t kNameField = 24;
    std::vector<uint8_t> bytes;
    PutU16(bytes, 0x0096);
    PutU16(bytes, uint16_t(text.size() + 29));
    const size_t nameBytes = std::min(name.size(), kNameField);
    bytes.insert(bytes.end(), name.begin(), name.begin() + long(nameBytes));
    // Pads a short name with zeros up to byte 28, where the text starts; a name of 24 bytes or
    // more fills the field without a zero.
    bytes.resize(4 + kNameField, 0);
    bytes.insert(bytes.end(), text.begin(), text.end());
    bytes.push_back(0);
    return bytes;
}

std::vector<uint8_t> FixedPacket(uint16_t id, std::initializer_list<std::pair<int, uint32_t>> fields) {
    std::vector<uint8_t> bytes;
    PutU16(bytes, id);
    // No length is written here, and a width goes up to 4 because a value has 32 bits.
    for (auto [width, value] : fields)
        for (int i = 0; i < width; ++i) bytes.push_back(uint8_t(value >> (8 * i)));
    return bytes;
}

} // namespace game
