#pragma once
// The zone script's skill-use line, a packet line of the at, every and on
// lines (script_rules.h): an actor uses a skill on another.
//   skill-use <skill id> <source id> <target id> [level <n>] [result <n>] [wide]
// 0x011A, or 0x09CB with `wide`; the level (1 unless given) may be negative,
// the result (1 unless given) 0 for a use that failed.
#include <string>
#include <vector>

#include "packets/packet_writer.h"

namespace testserver {

// Takes one skill-use line (its words, "skill-use" first) into `out`; the
// fault, or an empty text when the line was taken.
std::string ReadSkillUseLine(const std::vector<std::string>& words, packets::Bytes& out);

} // namespace testserver
