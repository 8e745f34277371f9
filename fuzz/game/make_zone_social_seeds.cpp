// Writes the chat-room sign, join answer, clan, ranking, server sound, small
// notice and rate packets with the project's own encoders as seeds of the
// packet pump's fuzzer: one of each, names filling their fields, counts
// that promise more than the packet holds, wave names that are paths, and
// packets one byte short of their length.
//   fuzz_make_zone_social_seeds PUMP-FOLDER
#include <array>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "packets/zone_social_packets.h"
#include "pump_seed_files.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const std::filesystem::path pump = argv[1];
    using namespace packets;
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    const std::string full(24, 'N');
    // One byte short: the next packet's first byte completes it.
    auto shortOf = [](Bytes packet) {
        packet.pop_back();
        return packet;
    };
    Bytes hostileClan = ClanInfo(7, full, full, std::string(16, 'M'), {"Millfolk"}, {});
    hostileClan[72] = 0xFF;
    hostileClan[73] = 0xFF;
    Bytes hugeSign = ChatRoomSign(0x00D7, 1, 2, 20, 1, 1, "Lantern fair talk");
    hugeSign[2] = 0xFF;
    hugeSign[3] = 0x7F;
    const std::array<std::string, 10> names = {"Wren Tallow", full};
    std::vector<std::pair<int32_t, std::string>> roomMembers = {{0, "Corwen Ashby"}};
    for (int i = 1; i < 21; ++i) roomMembers.emplace_back(1, "Member " + std::to_string(i));
    const std::array<int32_t, 10> points = {kMax, -1};
    // The chat lines, balloons and aims these packets make cost the
    // sanitized pump tens of milliseconds each: the seeds hold a few of
    // each kind, and the fuzzer finds the other variants from them.
    const std::vector<Bytes> streams = {
        Join({ChatRoomSign(0x00D7, 110031, 501, 20, 1, 1, "Lantern fair talk"),
              ChatRoomSign(0x00D7, 1, 2, -1, -1, 255, std::string(80, 'T')), hugeSign, ChatRoomClosed(501),
              ChatRoomClosed(-1), ChatRoomSign(0x00DF, 110031, 501, 20, 2, 1, ""), JoinAnswer(full, 2),
              JoinAnswer("", 255), JoinAnswerWide(full, 0xFFFFFFFF), JoinAnswerWide("%s%n", 8),
              shortOf(JoinAnswer("Corwen Ashby", 6))}),
        // A full room's members after its sign: twenty-one names, the
        // owner first.
        Join({ChatRoomSign(0x00D7, 110031, 501, 20, 1, 1, "Lantern fair talk"), ChatRoomMembers(501, roomMembers)}),
        Join({ClanInfo(77, "Reedwardens", "Isel Brookhollow", "meadow", {"Millfolk"}, {"Bogwights"}), hostileClan,
              ClanCounts(0xFFFF, 0xFFFF), ClanLeave(), ClanChat("Reedwardens : to the mill"),
              ClanChat(std::string(220, 'c')), ClanChat(std::string(221, 'c')), shortOf(ClanCounts(1, 2))}),
        Join({Ranking(0, names, points, kMax), shortOf(Ranking(3, names, points, 0))}),
        Join({SoundEffect("mill_bell.wav", 1, 30000, 0), SoundEffect("mill_bell.wav", 1, 0, -1),
              SoundEffect("mill_bell.wav", 2, 0, 0), SoundEffect("..\\a", 0, 0, 0), SoundEffect(full, 0, 0, 0),
              SoundEffect("gong.wav", 255, 0xFFFFFFFF, kMax), shortOf(SoundEffect("gong.wav", 0, 0, 0))}),
        Join({EmptyNotice(0x019E), EmptyNotice(0x08CE),
              SkillCallText(full), MergeResult(0xFFFF, 0xFFFF, 0), MergeResult(1, 2, 5), MileageInfo(1, -128, 0, 0xFFFFFFFF),
              DynamicNpcResult(3), DynamicNpcResult(0xFFFFFFFF), shortOf(MergeResult(1, 2, 0))}),
        Join({RateInfo(0x08CB, kMax, -1, std::numeric_limits<int32_t>::min(), {{255, kMax, kMax, kMax}, {3, -1, -1, -1}}),
              shortOf(RateInfo(0x097B, 1, 1, 1, {{0, 1, 1, 1}}))}),
    };
    WritePumpSeeds(pump, "zone_social", streams);
    return 0;
}
