// Writes zone streams of the look, state-word, title, hit-point and
// member-mark packets and the zone-entry accepts, made with the packet
// encoders, as seeds of the packet pump's fuzzer: an actor appears first so
// that the packets find it. Hostile values included: titles and map names
// that fill their fields, negative and out-of-range look types and values.
// Each seed starts with the pump fuzzer's piece byte.
//   fuzz_make_character_seeds_looks FOLDER
#include <string>
#include <vector>

#include "packets/appear_packets.h"
#include "packets/character_packets_looks.h"
#include "pump_seed_files.h"

using packets::Bytes;

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    using namespace packets;
    const uint32_t user = 0, other = 900;
    AppearArgs appear;
    appear.id = other;
    appear.job = 7;
    appear.x = appear.y = 10;
    const Bytes seen = ActorStanding32(appear);
    const std::vector<Bytes> streams = {
        Join({seen, LookChange(other, 0, 255), LookChange(other, 2, 7), LookChange(user, 0, 8),
              LookChange32(other, 2, int32_t(0x08390458)), LookChange32(user, 0, 4002), LookChange32(other, 11, -1),
              LookChange32(other, 255, int32_t(0x80000000)), LookChange(4242, 0, 3)}),
        Join({seen, StateWords({other, -1, 0x7FFF, -32768, 255}), StateWords32({user, 1, 2, -1, 1}),
              MonsterClass(other, -5), ActorParameter(other, 4, int32_t(0x7FFFFFFF)), ActorEmblem(other, -1, -1)}),
        Join({seen, ActorTeam(other, std::string(24, 't'), 0xFFFF), ActorTeam(user, "", 3), ActorFont(other, -1),
              ActorFont(user, 0x1234), ComboDelay(other, -1), ComboDelay(user, int32_t(0x7FFFFFFF))}),
        Join({seen, VendingTitle(other, std::string(80, 'v')), BuyingTitle(other, std::string(200, 'b')),
              VendingTitleGone(other), BuyingTitleGone(other), VendingTitle(4242, "")}),
        Join({seen, ActorHp(other, -1, 0), ActorHpNamed(other, std::string(24, 'n'), -32768, 0), MemberHp(other, 1, 2),
              MemberHp32(other, int32_t(0x80000000), -1)}),
        Join({seen, PartyMemberCell(other, "Moss", 1023, -1), GuildMemberCell(other, -32768, 32767),
              GuildMemberMap(other, std::string(16, 'm')), GuildMemberMap(other, "../x.gat")}),
        Join({ZoneAccept(0xFFFFFFFF, 1023, 1023, 15), ZoneAcceptFont(0, 0, 0, 0, 0xFFFF), seen}),
    };
    WritePumpSeeds(argv[1], "looks", streams);
    return 0;
}
