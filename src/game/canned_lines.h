#pragma once
// The canned-line files of the "scream" and "joke" chat lines: lines end at
// carriage returns (the text before the first is line 0); a line's line
// feeds and tabs are dropped. Under service type 0 the files are stored
// enciphered by a byte substitution of this project's own, undone line by
// line. tools/chat writes both forms.
#include <cstdint>
#include <string>
#include <vector>

namespace game {

// Line n of the file's bytes; empty when the file has fewer lines.
std::string CannedLine(const std::vector<uint8_t>& file, int n);

// The byte substitution of the stored files, and its inverse. Every byte
// value maps to another one, so any file deciphers to some text; carriage
// returns, line feeds and tabs keep their values, so the line breaks stay
// readable in both forms.
uint8_t EncipherCannedByte(uint8_t plain);
uint8_t DecipherCannedByte(uint8_t stored);
std::string DecipherCannedLine(const std::string& stored);

} // namespace game
