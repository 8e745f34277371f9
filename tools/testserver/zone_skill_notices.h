#pragma once
// The zone script's skill-hit, recovery and status lines, packet lines of
// the at, every and on lines (script_rules.h):
//   skill-hit <skill id> <source id> <target id> [damage <n>] [level <n>]
//                             0x01DE: a skill of the source hit the target
//                             (damage 0 and level 1 unless given; both may
//                             be negative)
//   recovery <kind> <amount>  0x013D: the user recovered HP (kind 5) or SP (7)
//   status <type> <object id> on <remaining ms> [total <ms>] [value <n>]
//   status <type> <object id> off
//                             0x0983: a status starts on the object for the
//                             time given (the total is that time unless
//                             given; 9999 means no limit) or ends
//   taming-result <result>    0x01A0: the taming machine's answer (0 not
//                             tamed, 1..255 tamed), best on an on 0x19f line
//   collection-result <result>
//                             0x08B6: the collection machine's answer (0
//                             failed, 1..255 collected), on an on 0x8b5 line
#include <optional>
#include <string>
#include <vector>

#include "packets/packet_writer.h"

namespace testserver {

// Takes a skill-hit, recovery, status or slot-machine result line (its words, the line's name first)
// into `out`: an empty text, or the fault; nothing for another line.
std::optional<std::string> ReadSkillNoticeLine(const std::vector<std::string>& words, packets::Bytes& out);

} // namespace testserver
