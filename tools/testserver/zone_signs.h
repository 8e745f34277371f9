#pragma once
// Packet lines of the zone server's social notices (script_rules.h):
//   chat-room <owner id> <room id> <members> <limit> "<title>"
//                                     0x00D7: a chat room's sign over its owner
//   clan <clan id> "<name>" "<master>" "<map>" [ally "<name>"]... [hostile "<name>"]...
//                                     0x098A: the user's clan
//   clan-chat "<text>"                0x098E: a line of clan chat
//   ranking <kind> <own points> ("<name>" <points>)...
//                                     0x097D: up to ten ranked names
//   sound "<wave>" <act> <interval ms> <object id>
//                                     0x01D3: a wave played once (act 0), repeated
//                                     (1) or stopped (2)
//   rates <rate 1> <rate 2> <rate 3> (<kind> <rate 1> <rate 2> <rate 3>)...
//                                     0x097B: the user's rates in thousandths
//   room-members <room id> (<role> "<name>")...
//                                     0x00DB: the members of the room the user enters
//                                     (role 0 the owner, 1 the others)
//   room-created <result>             0x00D6: the user's room made (0) or refused
//   room-joined <members> "<name>"    0x00DC: someone came into the user's room
//   room-left <members> "<name>" <kind>
//                                     0x00DD: someone left it (0) or was sent out (1)
//   room-role <role> "<name>"         0x00E1: a member's new role (0: the owner)
//   vendor-sign <id> "<title>"        0x0131: a player's vending shop sign
//   vendor-goods <owner id> <shop id> (<index> <item id> <type> <count> <price>)...
//                                     0x0800: the goods of a vending shop visited
//   buying-sign <id> "<title>"        0x0814: a player's buying-store sign
//   buying-wants <owner id> <store id> <limit> (<item id> <type> <count> <price>)...
//                                     0x0818: what a buying store visited wants, up to
//                                     <limit> Coin
//   buying-sold <inventory index> <count> <price>
//                                     0x081C: the user's items sold to a buying store
//   mileage <shown 0|1> <picture> <points> <elapsed seconds>
//                                     0x0A15: the mileage badge shown (1) or hidden (0)
//   storage-log <result> (<kind> <item id> <count> <red 0|1> "<name>" "<time>")...
//                                     0x09DA: a page of the guild storage log (result 0:
//                                     more pages follow, 1: the last, 2: refused);
//                                     kind 1 put in, else taken out; red 1 draws the row red
//   memorial waiting "<dungeon>" <place>
//                                     0x02CB: the party's memorial dungeon waits in the
//                                     queue at that place
//   memorial place <place>            0x02CC: its new place in the queue
//   memorial cancelled                0x02CC: the reservation is cancelled (place -1)
//   memorial ready "<dungeon>" <mission seconds> <entry seconds>
//                                     0x02CD: the dungeon may be entered (entry 0: it
//                                     runs); its limits lie that many seconds after the
//                                     script is read
#include <optional>
#include <string>
#include <vector>

#include "packets/packet_writer.h"

namespace testserver {

// One of the lines above from words[from] (its helper word); nothing when
// the helper is none of them, else the fault or an empty text.
std::optional<std::string> ReadSignPacketLine(const std::vector<std::string>& words, size_t from,
                                              packets::Bytes& bytes);

} // namespace testserver
