/*
 * Turns a list of lines into one byte buffer; the line ends stay plain even when the text bytes
 * are enciphered.
 */
#include "chat/canned_line_writer.h"

#include "game/canned_lines.h"

namespace chatdata {

std::vector<uint8_t> WriteCannedLines(const std::vector<std::string>& lines, bool enciphered) {
    std::vector<uint8_t> bytes;
    for (const std::string& line : lines) {
        for (const char c : line) bytes.push_back(enciphered ? game::EncipherCannedByte(uint8_t(c)) : uint8_t(c));
        bytes.push_back('\r');
        bytes.push_back('\n');
    }
    return bytes;
}

} // namespace chatdata
