#pragma once
// The user's party in the zone script:
//   party "<name>" <id> "<member>" [<id> "<member>"]...
// Once the client's map is loaded (0x7d) the zone server sends the whole
// party (0x00FB): the first member leads, every member stands on the
// user's map. Timed packet lines (script_rules.h) then change it:
//   party-mark <actor id>                       0x0107: the member's minimap mark,
//                                               on the cell it stands on as it is sent
//   party-leave <id> "<member>"                 0x0105: the member left
//   party-join "<party>" <id> "<member>" "<map>"  0x0104: the member (re)joined
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "packets/party_packets.h"

namespace testserver {

struct ZoneParty {
    std::string name;
    std::vector<std::pair<uint32_t, std::string>> members;  // account id and name
};

// Takes the party line (its words, "party" first); the fault, or an empty
// text when the line was taken.
std::string ReadPartyLine(const std::vector<std::string>& words, std::optional<ZoneParty>& party);
// The whole party on map `map` (without extension).
packets::Bytes PartyStream(const ZoneParty& party, const std::string& map);
// A party-mark, party-leave or party-join packet line from words[from]
// (its helper word); nothing when the helper is none of these.
std::optional<std::string> ReadPartyPacketLine(const std::vector<std::string>& words, size_t from,
                                               packets::Bytes& bytes, uint32_t& actor);
// A party mark (0x0107) of `actor` moved to its cell.
void PlacePartyMark(packets::Bytes& mark, int x, int y);
// The actor whose mark a packet is, or 0 for any other packet.
uint32_t PartyMarkActor(const packets::Bytes& packet);
// The member a party-leave packet (0x0105) or a party-join packet (0x0104)
// names, or 0 for any other packet.
uint32_t PartyLeaver(const packets::Bytes& packet);
uint32_t PartyJoiner(const packets::Bytes& packet);

} // namespace testserver
