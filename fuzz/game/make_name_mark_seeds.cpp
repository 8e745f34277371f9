// Writes the name answers, guild lists, map marks and music choices with
// the project's own encoders as seeds of the packet pump's fuzzer: names
// and texts filling their fields, lists one byte short of their last entry
// or of no entries, marks of every kind and icons past the effect kinds.
//   fuzz_make_name_mark_seeds PUMP-FOLDER
#include <filesystem>
#include <string>
#include <vector>

#include "packets/map_mark_packets.h"
#include "packets/name_answer_packets.h"
#include "pump_seed_files.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const std::filesystem::path pump = argv[1];
    using namespace packets;
    const std::string full(24, 'N');
    GuildMemberFields member;
    member.accountId = 0xFFFFFFFF;
    member.charId = 7;
    member.shorts = {-1, 32767, -32768, 0, 99};
    member.longs = {0xFFFFFFFF, 1, 0x7FFFFFFF};
    member.memo = std::string(50, 'm');
    member.name = full;
    const std::vector<GuildPositionFields> positions = {{0, 0x111, 1, 100, full}, {0xFFFFFFFF, 0xFFFFFFFF, 0, 0, ""}};
    const std::vector<Bytes> streams = {
        Join({ActorName(1, full), ActorName(0, ""), CharName(0xFFFFFFFF, full),
              ActorTitles(2, full, full, full, full), ActorTitles(3, "", "", "", "")}),
        Join({GuildRelations({}), GuildRelations({{0, 1, full}, {1, 2, "b"}}),
              OneByteShort(GuildRelations({{0, 1, full}, {7, 3, ""}})), GuildRelationAdded({9, 0xFFFFFFFF, full})}),
        Join({GuildBanList({{full, std::string(40, 'r')}}), OneByteShort(GuildBanList({{"a", "b"}, {"c", "d"}})),
              GuildPositionNames(positions), OneByteShort(GuildPositionNames(positions)),
              GuildPositionsChanged(positions), OneByteShort(GuildPositionsChanged(positions)),
              GuildPositions(positions), OneByteShort(GuildPositions(positions)), GuildMemberAdded(member)}),
        Join({CompassMark(1, 0, 0xFFFFFFFF, 0x7FFFFFFF, 255, 0xFFFFFFFF), CompassMark(1, 1, 5, 5, 0, 0),
              CompassMark(1, 2, 0, 0, 0, 0), CompassMark(1, 2, 0, 0, 9, 0), QuestMark(1, -1, -1, 9999, 0),
              QuestMark(1, 32767, -32768, -32768, 32767), QuestMark(0xFFFFFFFF, 5, 5, 17, 1), QuestMark(2, 5, 5, 18, -1),
              ServerMusic(full), ServerMusic(""), ServerMusic("..\\..\\x"), ServerMusic("%s%n")}),
    };
    WritePumpSeeds(pump, "name_mark", streams);
    return 0;
}
