#pragma once
// The zone script's guild and friend lines:
//   guild <id> "<name>" emblem <version> <file>
//       answers the client's emblem request (0x0151) for that guild with its
//       emblem (0x0152): <file> names one of the emblems the server draws
//       itself with the bitmap writers ("lantern.ebm").
//   friend <id> "<name>"
//       a friend of the user, in the friend list (0x0201) sent as the zone
//       entry is accepted; the friend's account and character ids are both
//       <id> (the `friend-state` packet line names it the same way).
// And a packet line:
//   friend-state <id> <state>           0x0206: the friend goes off line (0) or comes on line (1)
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace testserver {

struct ScriptRules;
struct PacketLine;

// The emblem file the server draws under that name; none for another name.
std::optional<std::vector<uint8_t>> WriterEmblem(const std::string& file);
// Takes a guild or friend line into `rules`: nothing when the line is
// neither, else an empty text or what is wrong with it.
std::optional<std::string> ReadSocialLine(const std::vector<std::string>& words, ScriptRules& rules);
// The friend-state packet line (words from the helper on); an empty text or the fault.
std::string ReadFriendStateLine(const std::vector<std::string>& words, std::vector<uint8_t>& out);

} // namespace testserver
