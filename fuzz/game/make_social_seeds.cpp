// Writes the party, booking, guild, friend, family, chat-room and
// whisper-block packets with the project's own encoders as seeds of the
// packet pump's fuzzer: emblems truncated, at the reader's limit and past
// it, lists of odd lengths, names filling their fields and results past
// their tables.
//   fuzz_make_social_seeds PUMP-FOLDER
#include <filesystem>
#include <string>
#include <vector>

#include "packets/friend_packets.h"
#include "packets/guild_packets.h"
#include "pump_seed_files.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const std::filesystem::path pump = argv[1];
    using namespace packets;
    // An emblem whose length word says less than it holds: the rest is read
    // as the next packet.
    Bytes shortWord = GuildEmblem(7001, 2, Bytes(64, 0x78));
    shortWord[2] = 20;
    Bytes oddBlockList = WhisperBlockList({"Corwen Ashby", std::string(24, 'W')});
    oddBlockList.insert(oddBlockList.end(), 11, 'x');
    oddBlockList[2] = uint8_t(oddBlockList.size());
    const int16_t jobs[6] = {-1, 0x7FFF, 4001, -32768, 0, 7};
    const std::vector<Bytes> streams = {
        Join({GuildEmblem(7001, 1, Bytes(8192, 0x78)), GuildEmblem(7001, 2, Bytes(8193, 0x78)),
              GuildEmblem(7001, 0, {}), GuildEmblem(-1, -1, Bytes(3, 1)), shortWord}),
        Join({GuildMemberPositions({}), GuildMemberPositions({{1, 2, 3}, {-1, -1, 0x7FFFFFFF}}), GuildDisbanded(0),
              GuildDisbanded(1), GuildDisbanded(-1), GuildLeaveText(std::string(40, 'L')), GuildResult(0x0167, 255),
              GuildResult(0x0169, 4), GuildResult(0x0173, 5), GuildResult(0x0181, 3), GuildResult(0x01B8, 1),
              GuildInvitation(7001, std::string(24, 'G')), AllianceRequest(-1, ""), GuildRelationRemoved(7001, 9)}),
        Join({FriendList({{2000020, 2000020, "Tamsin Weir"}}), FriendRequest(1, 2, std::string(24, 'F')),
              FriendOnline(2000020, 2000020, 1), FriendOnline(5, 5, 255), FriendRemoved(2000020, 2000020),
              PartnerNotice("%s%s%n"), FamilyRequest(0x01E2, 1, 2, std::string(24, 'M')),
              FamilyRequest(0x01F6, -1, -1, ""), SocialByte(0x0253, 255)}),
        Join({SocialByte(0x00FA, 0), SocialByte(0x00FA, 200), PartyExpShare(-1), PartyExpShare(2),
              PartyOptions(2, 5, 1), PartyOptions(-7, 255, 255), SocialByte(0x02C9, 1), BookingResult(0x0803, 2),
              BookingResult(0x0803, 0), BookingResult(0x0807, -1), BookingResults(1, Bytes(48 * 2 + 17, 0xEE)),
              BookingResults(0, {}), BookingNew(Bytes(48, 0xFF)), BookingRemoved(-1), BookingJobs(3, jobs)}),
        Join({SocialByte(0x00D6, 0), SocialByte(0x00D6, 9), ChatRoomRole(-1, std::string(24, 'R')),
              SocialByte(0x00DA, 7), WhisperBlockResult(1, 1), WhisperBlockResult(9, 9), WhisperBlockList({}),
              oddBlockList, ColouredTalk(2000010, 0xFFFFFFFF, std::string(400, 'c'), false),
              ColouredTalk(0, 0, "")}),
    };
    WritePumpSeeds(pump, "social", streams);
    return 0;
}
