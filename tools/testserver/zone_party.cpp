/*
 * Reads the script's party lines and follows party packets between server and client.
 * ReadPartyLine and ReadBookingPartyLine store parties, ReadPartyPacketLine builds packets from
 * script words, and later functions recognise such packets again by id and exact length.
 * PartyInvitations joins the two directions: Sent notes an invitation going out, and Accepted
 * matches the client's answer to it by the inviter's id. Sent has to run first, or the answer
 * finds nothing.
 */
#include "testserver/zone_party.h"

#include <algorithm>

#include "testserver/script_words.h"

namespace testserver {
namespace {

constexpr uint16_t kPartyMark = 0x0107, kPartyLeft = 0x0105, kPartyMember = 0x0104;
constexpr size_t kMostMembers = 12;
constexpr uint16_t kInvitation = 0x02C6, kInvitationAnswer = 0x02C7;
constexpr size_t kInvitationLength = 30, kNameField = 24;
constexpr uint8_t kJoins = 1;
// Invitations kept unanswered at most; the oldest goes first.
constexpr size_t kMostPending = 8;

// Zero is refused because MemberOf uses 0 to say that a packet does not match.
std::optional<uint32_t> AccountId(const std::string& word) {
    const auto id = Number(word);
    return id && *id != 0 ? id : std::nullopt;
}

// The party's name and members from words[1] on; the fault in `fault`.
std::optional<ZoneParty> ReadMembers(const std::vector<std::string>& w, const std::string& usage, std::string& fault) {
    // The usage text is set first so that the early returns carry it, and cleared just before a
    // party is returned. The line's first word, the party's name and whole pairs make an even
    // count of at least four.
    fault = usage;
    if (w.size() < 4 || w.size() % 2 != 0 || w[1].empty()) return std::nullopt;
    ZoneParty read{w[1], {}};
    for (size_t i = 2; i + 1 < w.size(); i += 2) {
        const auto id = AccountId(w[i]);
        if (!id || w[i + 1].empty()) return std::nullopt;
        read.members.push_back({*id, w[i + 1]});
    }
    fault = "a party has " + std::to_string(kMostMembers) + " members at most";
    if (read.members.size() > kMostMembers) return std::nullopt;
    fault.clear();
    return read;
}

} // namespace

std::string ReadPartyLine(const std::vector<std::string>& w, std::optional<ZoneParty>& party) {
    std::string fault;
    const auto read = ReadMembers(w, "expected: party \"<name>\" <id> \"<member>\" [<id> \"<member>\"]...", fault);
    if (read && party) return "the script has a party already";
    if (read) party = read;
    return fault;
}

std::string ReadBookingPartyLine(const std::vector<std::string>& w, std::vector<ZoneParty>& booked,
                                 std::vector<ScriptAnswer>& answers) {
    constexpr uint16_t kUserWhisper = 0x0096;
    constexpr size_t kWhisperNameAt = 4;
    constexpr const char* kUsage =
        "expected: booking-party \"<party>\" <id> \"<leader>\" [<id> \"<member>\"]... (names of 23 bytes at most)";
    std::string fault;
    const auto read = ReadMembers(w, kUsage, fault);
    if (!read) return fault;
    const std::string& leader = read->members.front().second;
    // The name fields are 24 bytes with the closing zero, which leaves 23 for the text.
    if (read->name.size() >= kNameField || leader.size() >= kNameField) return kUsage;
    if (std::any_of(booked.begin(), booked.end(), [&](const ZoneParty& p) { return p.name == read->name; }))
        return "booking-party: \"" + read->name + "\" is booked already";
    // A whisper to the leader: the receiver's name field holds the name and its zero.
    ScriptMatch to{kWhisperNameAt, std::vector<uint8_t>(leader.begin(), leader.end())};
    // The zero makes the match exact: for a leader named "Abc" the bytes are 41 62 63 00, so a
    // whisper to "Abcd" does not match.
    to.bytes.push_back(0);
    ScriptAnswer invitation{kUserWhisper, {to}, {}, {}};
    invitation.packet.bytes = packets::PartyInvitation(read->members.front().first, read->name);
    // Both lists grow together after the last check, so a refused line leaves no party without its
    // invitation.
    booked.push_back(*read);
    answers.push_back(invitation);
    return {};
}

const ZoneParty* FindParty(const std::optional<ZoneParty>& own, const std::vector<ZoneParty>& booked,
                           const std::string& name) {
    // The user's own party wins over a booked one of the same name. The pointer leads into the
    // caller's containers, so adding to `booked` can make it invalid.
    if (own && own->name == name) return &*own;
    const auto found = std::find_if(booked.begin(), booked.end(), [&](const ZoneParty& p) { return p.name == name; });
    return found == booked.end() ? nullptr : &*found;
}

packets::Bytes PartyStream(const ZoneParty& party, const std::string& map) {
    // The first member gets 0 and the rest 1, since the list is still empty when the first entry
    // is built. The "leads" form of party-join uses the same 0, so the leader must stand first in
    // the party.
    std::vector<packets::PartyMember> members;
    for (const auto& [id, name] : party.members)
        members.push_back({id, name, map + ".gat", uint8_t(members.empty() ? 0 : 1), 0});
    return packets::PartyList(party.name, members);
}

std::optional<std::string> ReadPartyPacketLine(const std::vector<std::string>& w, size_t from, packets::Bytes& bytes,
                                               uint32_t& actor) {
    const std::string helper = from < w.size() ? w[from] : "";
    // Clamped so that a `from` past the end gives 0 instead of wrapping: 3 words with `from` 1
    // leave one argument, with `from` 5 none.
    const size_t args = w.size() - std::min(from + 1, w.size());
    if (helper == "party-mark") {
        const auto id = args == 1 ? AccountId(w[from + 1]) : std::nullopt;
        if (!id) return "expected: party-mark <actor id>";
        bytes = packets::PartyMemberMark(*id, 0, 0);
        actor = *id;
        return std::string();
    }
    if (helper == "party-leave") {
        const auto id = args == 2 ? AccountId(w[from + 1]) : std::nullopt;
        if (!id) return "expected: party-leave <id> \"<member>\"";
        bytes = packets::PartyMemberLeft(*id, w[from + 2], 0);
        return std::string();
    }
    if (helper == "party-join") {
        const bool leads = args == 5 && w[from + 5] == "leads";
        const auto id = args == 4 || leads ? AccountId(w[from + 2]) : std::nullopt;
        if (!id) return "expected: party-join \"<party>\" <id> \"<member>\" \"<map>\" [leads]";
        bytes = packets::PartyMemberUpdate(w[from + 1], {*id, w[from + 3], w[from + 4], uint8_t(leads ? 0 : 1), 0});
        return std::string();
    }
    if (helper == "invite") {
        const auto id = args == 3 && w[from + 2] == "party" ? AccountId(w[from + 1]) : std::nullopt;
        const std::string& name = args == 3 ? w[from + 3] : helper;
        if (!id || name.empty() || name.size() >= kNameField) return "expected: invite <id> party \"<name>\" (23 bytes at most)";
        bytes = packets::PartyInvitation(*id, name);
        actor = *id;
        return std::string();
    }
    return std::nullopt;
}

// The account id at 2 of a packet of that id and length, or 0.
uint32_t MemberOf(const packets::Bytes& p, uint16_t id, size_t length) {
    // The length is tested first, so the indexing stays inside the packet. A longer or shorter
    // packet with the same id does not match.
    if (p.size() != length || (p[0] | p[1] << 8) != id) return 0;
    return uint32_t(p[2] | p[3] << 8 | p[4] << 16 | uint32_t(p[5]) << 24);
}

uint32_t PartyMarkActor(const packets::Bytes& p) { return MemberOf(p, kPartyMark, 10); }
uint32_t PartyLeaver(const packets::Bytes& p) { return MemberOf(p, kPartyLeft, 31); }
uint32_t PartyJoiner(const packets::Bytes& p) { return MemberOf(p, kPartyMember, 79); }

// party-mark builds the packet with the cell 0, 0; this fills in the real one, low byte first, so
// x = 300 becomes 2C 01. Other packets are left alone.
void PlacePartyMark(packets::Bytes& mark, int x, int y) {
    if (!PartyMarkActor(mark)) return;
    mark[6] = uint8_t(x), mark[7] = uint8_t(x >> 8);
    mark[8] = uint8_t(y), mark[9] = uint8_t(y >> 8);
}

std::optional<PartyInvite> PartyInvitationOf(const packets::Bytes& p) {
    const uint32_t inviter = MemberOf(p, kInvitation, kInvitationLength);
    if (inviter == 0) return std::nullopt;
    const auto name = reinterpret_cast<const char*>(p.data() + 6);
    // The name ends at the first zero or after 24 bytes, so a field without a zero is not overrun.
    return PartyInvite{inviter, std::string(name, std::find(name, name + kNameField, '\0'))};
}

std::string CheckInvitation(const packets::Bytes& packet, const std::optional<ZoneParty>& party) {
    const auto invite = PartyInvitationOf(packet);
    // Other packets pass with an empty text, so the caller need not sort them first. Booked
    // parties are not looked at.
    if (!invite) return {};
    if (!party) return "invite: a party line must come first";
    if (invite->party != party->name) return "invite: the script's party is \"" + party->name + "\"";
    return {};
}

void PartyInvitations::Sent(const packets::Bytes& packet) {
    const auto invite = PartyInvitationOf(packet);
    if (!invite) return;
    if (m_pending.size() == kMostPending) m_pending.erase(m_pending.begin());
    m_pending.push_back(*invite);
}

// Takes the invitation off the list even if it was for another party, so ask either this or
// Accepted about a packet, not both.
bool PartyInvitations::Accepts(const std::vector<uint8_t>& p, const std::string& party) {
    const std::optional<std::string> joined = Accepted(p);
    return joined && *joined == party;
}

std::optional<std::string> PartyInvitations::Accepted(const std::vector<uint8_t>& p) {
    if (p.size() < 7 || (p[0] | p[1] << 8) != kInvitationAnswer) return std::nullopt;
    const uint32_t id = uint32_t(p[2] | p[3] << 8 | p[4] << 16 | uint32_t(p[5]) << 24);
    const auto sent = std::find_if(m_pending.begin(), m_pending.end(), [&](const PartyInvite& i) { return i.inviter == id; });
    if (sent == m_pending.end()) return std::nullopt;
    std::optional<std::string> joined;
    // The name is copied before the erase, which invalidates `sent`. A refusal also removes the
    // invitation, and of two from one inviter the older is taken first.
    if (p[6] == kJoins) joined = sent->party;
    m_pending.erase(sent);
    return joined;
}

} // namespace testserver
