#pragma once
// The zone script's shortcut bar line (script_rules.h):
//   shortcuts <slot> <kind> <id> <level> ...
//                    0x02B9: the user's shortcut slots, each a slot number
//                    (0 to 26), a kind (0 item, 1 skill), an item or skill
//                    id and the level a skill is used at (0 for an item);
//                    the other slots go empty
#include <optional>
#include <string>
#include <vector>

#include "packets/packet_writer.h"

namespace testserver {

// Takes a shortcuts line (words[from] names it): nothing when it is not one,
// else the fault or an empty text.
std::optional<std::string> ReadShortcutsLine(const std::vector<std::string>& words, size_t from, packets::Bytes& out);

} // namespace testserver
