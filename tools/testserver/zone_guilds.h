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
// And packet lines:
//   friend-state <id> <state>           0x0206: the friend goes off line (0) or comes on line (1)
// The user's own guild (answers to the guild requests; each is one packet
// line, so `on <request> ...` lines send them):
//   guild-found-refused                 0x0167 result 2: a guild of that name exists
//   guild-invite <guild id> "<guild name>"
//                                       0x016A: the user is invited into that guild
//   guild-joined <guild id> <emblem version> <rights> <master 0|1> <tab mask> "<guild name>"
//                                       0x0169 result 2 (the invitation accepted), 0x016C
//                                       (the user's guild and rights), 0x014E (its tabs)
//   guild-info <guild id> "<guild name>" "<master>" <members> <most members> <average level>
//                                       0x0150: the guild's information
//   guild-positions <id> "<name>" [<id> "<name>"]...
//                                       0x0166: the position names
//   guild-members "<name>" <account id> <character id> <position> <on line 0|1> <job>
//                 <level> <sex> <head> [...]
//                                       0x0154: the member list, nine words a member
//   guild-position-rights <id> <rights> <rank> <share> [...]
//                                       0x0160: the positions' rights (0x01 invite, 0x10 expel,
//                                       0x100 storage), rank and share of experience, four words each
//   guild-expelled "<name>" "<reason>" [...]
//                                       0x0163: the expelled characters with their reasons
//   guild-left "<name>"                 in an answer to 0x0159 only: 0x015A, the user (of
//                                       that name) left with the reason the request gives
//   guild-member-of <guild id> <emblem version> <rights> <master 0|1> <tab mask> "<guild name>"
//                                       0x016C (the user's guild and rights) and 0x014E (its
//                                       tabs), for a character who is in the guild already
//   guild-allies "<name>" <guild id> <kind 0|1> [...]
//                                       0x014C: the related guilds, allied (0) or rival (1)
//   guild-skills <points> <skill id> <use type> <level> <sp> <raisable 0|1> [...]
//                                       0x0162: the guild's skills and its free skill points
//   guild-info may go on with level <n>, exp <n>, points <n>, standing <x> <y> and
//   emblem <version>.
// Answers made of the request itself (each only in an answer to its request):
//   guild-emblem-upload <guild id> <version>
//                                       to 0x0153: 0x0152, the uploaded emblem as that version
//   guild-positions-echo                to 0x0161: 0x0174, the positions as the request set them
//   guild-notice-echo                   to 0x016E: 0x016F, the notice the request sends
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
// A guild packet line (words from the helper on) into `out`: nothing when
// the line is none, else an empty text or the fault.
std::optional<std::string> ReadGuildPacketLine(const std::vector<std::string>& words, PacketLine& out);
// The answer of a guild echo line (PacketLine::Kind::GuildEcho) to its
// request; empty for another request or one that does not fit its packet.
std::vector<uint8_t> GuildEchoAnswer(const PacketLine& line, const std::vector<uint8_t>& request);
// The fault of a guild echo line anywhere but in an answer to its request.
std::string GuildEchoOnly(const PacketLine& line);
// The answer to a leave request (0x0159, its bytes): 0x015A with the name
// and the request's reason; nothing for another request or one too short.
std::vector<uint8_t> GuildLeftAnswer(const std::vector<uint8_t>& request, const std::string& name);

} // namespace testserver
