// Writes the party, guild record, friend, mail, memorial dungeon and
// minimap marker packets with the project's own encoders as seeds of the
// packet pump's fuzzer: names filling their fields, lists cut inside an
// entry, members leaving by every result and the player's own name.
//   fuzz_make_party_seeds PUMP-FOLDER
#include <filesystem>
#include <string>
#include <vector>

#include "packets/friend_packets.h"
#include "packets/guild_notice_packets.h"
#include "packets/party_packets.h"
#include "pump_seed_files.h"

namespace {

// A list packet padded or cut to `length`, its length word set to match.
packets::Bytes Resized(packets::Bytes bytes, size_t length) {
    // Works on its own copy of the packet. Growing fills the new bytes with 0x41, shrinking drops
    // the tail. The length must be at least 4, as bytes 2 and 3 are written next, and must fit 16
    // bits.
    bytes.resize(length, 0x41);
    // The low byte goes first: a length of 211 is stored as 0xD3 0x00.
    bytes[2] = uint8_t(length);
    bytes[3] = uint8_t(length >> 8);
    return bytes;
}

} // namespace

// Sets up party members, a guild record and a guild member once, then reuses them across five
// streams, so that the same entry appears whole, resized and in single-record packets.
// WritePumpSeeds receives all the streams together.
int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const std::filesystem::path pump = argv[1];
    using namespace packets;
    const std::string full24(24, 'N'), full16(16, 'm');
    const PartyMember corwen{2000010, "Corwen Ashby", "millbrook.gat", 0, 0};
    // Both texts have no zero within their 24 and 16 characters, and the numbers are all ones in
    // their widths.
    const PartyMember odd{0xFFFFFFFF, full24, full16, 255, 255};
    const PartyMember shortMap{7, "Ash", "a", 1, 1};
    GuildInfoFields guild;
    guild.guildId = 77;
    guild.numbers = {0xFFFFFFFF, 0, 0x7FFFFFFF, 1, 2, 3, 4, 5, 6};
    guild.name = full24;
    guild.masterName = full24;
    guild.manageText = full16;
    // Fields not set here keep the defaults of GuildMemberFields.
    GuildMemberFields member;
    member.accountId = 2000010;
    member.memo = std::string(50, 'o');
    member.name = full24;
    member.longs = {0xFFFFFFFF, 1, 0};
    // The sums passed to Resized read as head, one whole entry, then an entry lacking its last
    // byte. For the party, 28 + 46 + 45 = 119 cuts the second member one byte short of 120. The
    // guild and friend lists hold a single entry, so 4 + 104 + 103 = 211 and 4 + 32 + 31 = 67
    // lengthen them, and the incomplete second entry is made of 0x41 filler. Lists without entries
    // get a few stray bytes after the head: one for the party and guild, three for the friends.
    const std::vector<Bytes> streams = {
        Join({PartyList("Mill Wardens", {corwen, odd, shortMap}), PartyList(full24, {}),
              Resized(PartyList("Mill Wardens", {corwen, odd}), 28 + 46 + 45), Resized(PartyList("x", {}), 29),
              PartyMemberUpdate(full24, odd), PartyMemberUpdate("Mill Wardens", shortMap),
              PartyMemberSettings("Mill Wardens", corwen, 255, 0), PartyMemberSettings(full24, odd, 1, 1),
              PartyMemberMark(2000010, -1, 32767)}),
        Join({PartyMemberLeft(2000010, "Corwen Ashby", 0), PartyMemberLeft(0, full24, 1),
              PartyMemberLeft(7, "Ash", 2), PartyMemberLeft(7, "Ash", 3), PartyMemberLeft(7, "Ash", 255),
              PartyInvitation(0xFFFFFFFF, full24), PartyInvitation(1, ""), PartyInvitation(2, full24, 0x00FE)}),
        Join({GuildInfo(guild), GuildInfoWithMoney(guild, 0xFFFFFFFF), GuildMembers({member, member}),
              GuildMembers({}), Resized(GuildMembers({member}), 4 + 104 + 103), Resized(GuildMembers({}), 5),
              GuildMemberGone(0x015A, full24, std::string(40, 'r')), GuildMemberGone(0x0839, full24, ""),
              GuildNotice(std::string(60, 's'), std::string(120, 't')), GuildNotice("", "")}),
        Join({FriendList({{1, 2, full24}, {3, 4, "Tamsin Weir"}}), FriendList({}),
              Resized(FriendList({{1, 2, "Tamsin Weir"}}), 4 + 32 + 31), Resized(FriendList({}), 7),
              FriendAnswer(0, {5, 6, full24}), FriendAnswer(1, {5, 6, ""}), FriendAnswer(2, {}),
              FriendAnswer(3, {5, 6, "Tamsin Weir"}), FriendAnswer(65535, {})}),
        Join({MailDeleted(0, 0), MailDeleted(0xFFFFFFFF, 1), MemorialWaiting(std::string(61, 'D'), -1),
              MemorialReady(std::string(61, 'D'), 0xFFFFFFFF, 0), MemorialReady("", 0, 0xFFFFFFFF),
              MinimapMarker(0xFFFFFFFF, -32768, 32767), MinimapMarker(9, 0, 0), MinimapMarker(9, 5, 5)}),
    };
    WritePumpSeeds(pump, "party", streams);
    return 0;
}
