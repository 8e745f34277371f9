#pragma once
// The zone script's item merge lines (script_rules.h):
//   merge-offer <index> ...   0x096D: the inventory indices that can be
//                             merged (none: an empty offer, which the
//                             client turns down at once)
//   merge-result <index> <count> <result>
//                             0x096F: the merge's answer: the surviving
//                             index and its new count, result 0 merged,
//                             1 refused, 2 nothing to merge
#include <optional>
#include <string>
#include <vector>

#include "packets/packet_writer.h"

namespace testserver {

// Takes a merge line (words[from] names it): nothing when it is not one,
// else the fault or an empty text.
std::optional<std::string> ReadMergeLine(const std::vector<std::string>& words, size_t from, packets::Bytes& out);

} // namespace testserver
