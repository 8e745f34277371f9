#pragma once
// The text forms of the character and zone servers' scripts, one directive
// a line ('#' starts a comment; a text in double quotes may hold blanks).
// Character server:
//   account-id <n>                      the greeting's 4 bytes (2000001)
//   list classic|plain|paged|unified    the list form (classic)
//   pin-state <n>                       the 0x8b9 state after a classic list (0)
//   pin-seed <n>                        the keypad seed of that 0x8b9 (0x5eed)
//   pin <dddd>                          the account's PIN, checked in 0x8b8
//   char <id> <slot> "<name>" "<map>" [job <n>] [level <n>] [job-level <n>] [exp <n>]
//        [hp <n>] [sp <n>] [stats <str> <agi> <vit> <int> <dex> <luk>] [delete <seconds>]
//                                       a character of the list (level 1, job level 1, 100 hit
//                                       and 50 spell points, every statistic 5 unless given);
//                                       a zone server of the same world tells it these
//                                       numbers again as it enters (ZoneServer::KnowCharacters)
//   zone <a.b.c.d> <port>               the zone server of 0x71 (port 0: the one beside it)
//   zone-map "<map>"                    the map of 0x71 (the character's own by default)
//   map-state <state> "<map>"           an entry of 0x840, sent for 0x66 instead of 0x71
//   create refuse <code> | delete refuse <code> | rename <result>   (0x290's result)
//   rename <character id> allowed [answer <code>]   the character may be renamed (0x8fc),
//                                       answered by 0x8fd with <code> (0: renamed)
//   account <account id>                the list, char and rename lines below belong to the
//                                       account that greets with this id (up to the next one)
// Zone server:
//   accept 0x73|0x2eb [balloon <n>]
//   tick <n>
//   cell <x> <y> <dir>
//   expect <id>                         a packet the client must send after the entry (repeatable)
//   appear <kind> <id> <job> <x> <y> ...  an actor shown after 0x7d (zone_appear.h)
//   grid <map>                          walks follow the sample world map's grid (zone_moves.h)
//   wander <id> every <ms> within <cells> [seed <n>]   an actor walking about (zone_wander.h)
//   fight <id> damage <min> <max> [seed <n>]   an actor fighting back (zone_fight.h)
//       [hp <n>] [exp <base> <job>] [drop <item id> <count>]   ... and dying
//   heal <item id> <hp>                 a healing item (zone_heal.h)
//   party "<name>" <id> "<member>" ...  the user's party, sent after 0x7d (zone_party.h)
//   booking-party "<party>" <id> "<leader>" ...
//                                       a party the user joins by whispering its leader (zone_party.h)
//   at, every, on                       packets on the clock from the entry, answers to
//                                       requests after it (script_rules.h)
//   npc <id> ... end                    the appear, wander, fight, at, every and on lines of one
//                                       actor; every actor they name must be <id>
// Nothing and *error (with the line number) on a fault.
#include <optional>
#include <string>

#include "testserver/char_server.h"

namespace testserver {

std::optional<CharScript> ParseCharScript(const std::string& text, std::string* error = nullptr);
std::optional<ZoneScript> ParseZoneScript(const std::string& text, std::string* error = nullptr);

} // namespace testserver
