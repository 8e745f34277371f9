#pragma once
// The user's party in the zone script:
//   party "<name>" <id> "<member>" [<id> "<member>"]...
// Once the client's map is loaded (0x7d) the zone server sends the whole
// party (0x00FB): the first member leads, every member stands on the
// user's map. Timed packet lines (script_rules.h) then change it:
//   party-mark <actor id>                       0x0107: the member's minimap mark,
//                                               on the cell it stands on as it is sent
//   party-leave <id> "<member>"                 0x0105: the member left
//   party-join "<party>" <id> "<member>" "<map>" [leads]
//                                               0x0104: the member (re)joined (as the
//                                               party's leader with "leads")
//   invite <id> party "<name>"                  0x02C6: actor <id> invites the user
//                                               into the script's party (the party
//                                               line above names it)
// A party another player leads and advertises on the booking board:
//   booking-party "<party>" <id> "<leader>" [<id> "<member>"]...
//                                               a whisper of the user to the
//                                               leader (0x0096 naming the first
//                                               member) is answered with the
//                                               leader's invitation into it (0x02C6)
// The user's answer to an invitation sent (0x02C7 with the same id) is
// followed: accepted (1), the whole party it invites into comes as at the
// start (0x00FB) and is the user's party from then on (sent again at each
// map load); refused, nothing. An answer to no invitation is ignored.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "packets/party_packets.h"
#include "testserver/script_rules.h"

namespace testserver {

struct ZoneParty {
    std::string name;
    std::vector<std::pair<uint32_t, std::string>> members;  // account id and name
};

// Takes the party line (its words, "party" first); the fault, or an empty
// text when the line was taken.
std::string ReadPartyLine(const std::vector<std::string>& words, std::optional<ZoneParty>& party);
// Takes a booking-party line: the party into `booked`, the answer to the
// whisper into `answers`; the fault, or an empty text.
std::string ReadBookingPartyLine(const std::vector<std::string>& words, std::vector<ZoneParty>& booked,
                                 std::vector<ScriptAnswer>& answers);
// The party of that name: the user's own (`own`) or a booked one; null for none.
const ZoneParty* FindParty(const std::optional<ZoneParty>& own, const std::vector<ZoneParty>& booked,
                           const std::string& name);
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

struct PartyInvite {
    uint32_t inviter = 0;
    std::string party;
};
// The invitation a packet (0x02C6) is, or nothing.
std::optional<PartyInvite> PartyInvitationOf(const packets::Bytes& packet);
// An invitation line's fault: it invites into a party other than the
// script's (`party`, the party line read so far). Empty for any other packet.
std::string CheckInvitation(const packets::Bytes& packet, const std::optional<ZoneParty>& party);

// The invitations sent and the user's answers to them.
class PartyInvitations {
public:
    // Notes a packet the server sends; only invitations count.
    void Sent(const packets::Bytes& packet);
    // The user's answer (0x02C7): true when it accepts an invitation sent
    // into `party` (the invitation is then answered).
    bool Accepts(const std::vector<uint8_t>& answer, const std::string& party);
    // The party an answer accepts the invitation into; nothing for a
    // refusal or an answer to no invitation (the invitation is then answered).
    std::optional<std::string> Accepted(const std::vector<uint8_t>& answer);

private:
    std::vector<PartyInvite> m_pending;
};

} // namespace testserver
