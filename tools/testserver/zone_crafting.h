#pragma once
// The zone script's crafting, refine and repair lists, packet lines:
//   craft-list <item id>...             0x018D: what the user can make
//   refine-list <index> <item id> ...   0x0221: the user's items offered to refine
//   repair-list <index> <item id> ...   0x01FC: the user's items offered to repair
// Each takes one to eight entries (an index and an item id a pair for the
// last two). The requests they lead to (0x018E, 0x0222, 0x01FD) are
// answered by `on` lines, a refining among them by
//   refine-result <index> <result> level <n>
//                                       0x0188: the refining of the bag's item at
//                                       <index> ended (0 succeeded, 1 failed, 2 the
//                                       level went down) at refine level <n> (0..255)
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace testserver {

// The three packet lines (words from the helper on): nothing for another
// helper, else an empty text or the fault.
std::optional<std::string> ReadCraftingPacketLine(const std::vector<std::string>& words, std::vector<uint8_t>& out);

} // namespace testserver
