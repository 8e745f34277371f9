#pragma once
// The zone script's companion line and the packet lines of the user's
// homunculus and skills.
//   companion homunculus <id> "<name>" job <n> [points <n>]
// Once the client's map is loaded, the user's homunculus comes into sight on
// the cell east of the user's (0x0078), is named the user's (0x0230 kind 0)
// and reports its status (0x022E: the name, hunger 100, its skill points).
// Packet lines of the at, every and on lines (script_rules.h):
//   homun-hunger "<name>" from <n> by <step>
//       0x022E with hunger <n> the first time it goes, <step> less each time
//       after, down to 0 (which it then keeps)
//   skill-grant <skill id> level <n> [type <n>] [sp <n>] [range <n>]
//                                                          0x0111: a skill learned
//   skill-fail <skill id> <cause> [extra <n>]              0x0110: a skill use refused
//   homun-skills <skill id> level <n> [type <n>] [sp <n>] [range <n>] [up] ...
//                                                          0x0235: the homunculus's skill list
//   inspect <actor id> job <n> [level|size|hp|def|race|mdef|element <n>]... [resist <n> x9]
//                                                          0x018C: the monster the user inspected
//   skill-list <skill id> level <n> [type <n>] [sp <n>] [range <n>] [up] ...
//                                                          0x010F: the user's whole skill list
// The walking line of a companion (of a companion line above):
//   companion-walk <id>
// The companion walks as the client's AI asks: a move request (0x0232) for
// it is answered with its walk (0x0086) from where it stands to the cell
// asked, a call back to the owner (0x0234) with its walk to the cell east of
// the user's. With a grid the walk is the client's own route, timed at the
// companion's speed, and starts from the cell it has reached by then; a cell
// the route cannot reach is refused.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "packets/packet_writer.h"
#include "world/path/path_info.h"

namespace testserver {

struct PacketLine;

struct ZoneCompanion {
    uint32_t id = 0;
    std::string name;
    int32_t job = 0;
    int16_t skillPoints = 0;
    // --- the companion's walks ---
    bool walks = false;        // a companion-walk line names it
    int x = 0, y = 0;          // the cell it stands on, or set off from
    CPathInfo route;           // its last walk, timed in server ticks
    // --- end of the companion's walks ---
};

class ZoneGrid;

// Takes one companion line (its words, "companion" first); the fault, or an
// empty text when the line was taken.
std::string ReadCompanionLine(const std::vector<std::string>& words, std::vector<ZoneCompanion>& out);
// What the server sends of a companion once the map is loaded, the user
// standing on (x, y).
packets::Bytes CompanionStream(const ZoneCompanion& companion, int x, int y);
// The same with the status (0x022E) given; CompanionStatus is the one it
// sends by itself.
packets::Bytes CompanionStream(const ZoneCompanion& companion, int x, int y, const packets::Bytes& status);
packets::Bytes CompanionStatus(const ZoneCompanion& companion);
// The packet lines above (words[from] names the line): nothing when the
// line is none of them, else the fault or an empty text.
std::optional<std::string> ReadCompanionPacketLine(const std::vector<std::string>& words, size_t from,
                                                   PacketLine& out);

// --- the companion's walks ---
// Takes one companion-walk line for a companion of `companions`; the fault,
// or an empty text when the line was taken.
std::string ReadCompanionWalkLine(const std::vector<std::string>& words, std::vector<ZoneCompanion>& companions);
// The companion comes into sight beside the user standing on (x, y).
void PlaceCompanion(ZoneCompanion& companion, int x, int y);
// The walks answering a client packet (nothing for another packet or
// companion), the user standing on (userX, userY) at server tick `tick`.
std::vector<packets::Bytes> AnswerCompanionWalk(std::vector<ZoneCompanion>& companions,
                                                const std::vector<uint8_t>& packet, uint32_t tick, int userX,
                                                int userY, ZoneGrid* grid);
// --- end of the companion's walks ---

} // namespace testserver
