#pragma once
// Party booking advertisements the local world holds:
//   booking "<name>" level <n> map <code> jobs <job>...
//                                     one advertisement (1 to 6 job codes, 1..63)
//                                     in the answer (0x0805) to each search of the
//                                     user (0x0804), after those of the lines before
//   booking-registered                the user's own advertisement (0x0950) is taken
//                                     (0x0803, result 0) and its withdrawal (0x0806)
//                                     answered (0x0807, result 0)
// Packet line for the timed lines (script_rules.h):
//   booking-arrives "<name>" level <n> map <code> jobs <job>...
//                                     0x0809: a new advertisement, as another player
//                                     registers it while the user may be searching
#include <optional>
#include <string>
#include <vector>

#include "packets/packet_writer.h"
#include "testserver/script_rules.h"

namespace testserver {

// Takes a booking line into `rules`: nothing when the line is none, else the
// fault or an empty text.
std::optional<std::string> ReadBookingLine(const std::vector<std::string>& words, ScriptRules& rules);
// A booking-arrives packet line from words[from]; nothing for another helper.
std::optional<std::string> ReadBookingPacketLine(const std::vector<std::string>& words, size_t from,
                                                 packets::Bytes& bytes);

} // namespace testserver
