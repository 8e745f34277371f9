#pragma once
// The user's inventory as the zone server sends it: the packet line
//   inventory [item <id> <type> <count>]... [worn|gear <id> <type> <location mask> [look <n>]]...
// sends the normal items as one 0x0991 list and the equipment as one 0x0992
// list: worn at its location mask, or (gear) wearable there and in the bag,
// with the look it gives its wearer (0 unless given);
// inventory indices from 2 in the line's order.
#include <cstdint>
#include <string>
#include <vector>

namespace testserver {

// The two lists of the line's words[from...] into `bytes`; an empty text or
// what is wrong with the line.
std::string ReadInventoryLine(const std::vector<std::string>& words, size_t from, std::vector<uint8_t>& bytes);

} // namespace testserver
