#pragma once
// The zone script's skill-use and skill-cast lines, packet lines of the at,
// every and on lines (script_rules.h): an actor uses a skill on another.
//   skill-use <skill id> <source id> <target id> [level <n>] [result <n>] [wide]
// 0x011A, or 0x09CB with `wide`; the level (1 unless given) may be negative,
// the result (1 unless given) 0 for a use that failed.
//   skill-cast <skill id> <caster id> <target id> <cast ms> [cell <x> <y>] [element <n>] [quiet]
// 0x013E, or 0x07FB with `quiet` (no chat notice): the caster starts casting
// on the target, or, for target 0, on the cell.
#include <string>
#include <vector>

#include "packets/packet_writer.h"

namespace testserver {

// Takes one skill-use line (its words, "skill-use" first) into `out`; the
// fault, or an empty text when the line was taken.
std::string ReadSkillUseLine(const std::vector<std::string>& words, packets::Bytes& out);
// The same for one skill-cast line ("skill-cast" first).
std::string ReadSkillCastLine(const std::vector<std::string>& words, packets::Bytes& out);

} // namespace testserver
