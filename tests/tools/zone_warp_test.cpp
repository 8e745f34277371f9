// The zone script's maps and warps: a grid per map, warp cells that move
// the user to another map once their walk ends there, and the actors of
// the map the user is on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "packets/move_packets.h"
#include "platform/core/fs.h"
#include "testserver/char_script.h"
#include "testserver/script_sections.h"
#include "testserver/zone_moves.h"
#include "testserver/zone_warp.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The local world's zone server `number` (1: "[zone]", 2: "[zone 2]").
std::string LocalWorldZone(int number = 1) {
    const char* source = std::getenv("QV_SOURCE_DIR");
    const auto text = platform::ReadTextFile(std::string(source ? source : ".") + "/tools/testserver/local-world.txt");
    if (!text) return {};
    return testserver::SectionText(*text, testserver::ZoneSectionName(number)).value_or("");
}

// Two maps on one zone server, each edge leading to the other.
constexpr const char* kTwoMaps = "cell 18 10 4\ngrid tarnwick01\nwarp 23 10 tarnwick02 2 6\n"
                                 "grid tarnwick02\nwarp 0 6 tarnwick01 22 10\n";

// The map file name and cell of a map change.
struct MapChange {
    std::string file;
    int x = 0, y = 0;
};
MapChange Unpack(const Bytes& p) {
    EXPECT_EQ(p.size(), 22u);
    if (p.size() != 22) return {};
    EXPECT_EQ(p[0] | p[1] << 8, 0x0091);
    return {std::string(reinterpret_cast<const char*>(p.data() + 2), strnlen(reinterpret_cast<const char*>(p.data() + 2), 16)),
            p[18] | p[19] << 8, p[20] | p[21] << 8};
}

TEST(ZoneWarp, LinesAndTheirFaults) {
    std::string error;
    const auto script = testserver::ParseZoneScript(
        "grid tarnwick01\nwarp 23 10 tarnwick02 2 6\nappear stand 7 1002 20 12\n"
        "grid tarnwick02\nwarp 0 6 tarnwick01 22 10 server 2\nappear stand 8 1002 5 5\n", &error);
    ASSERT_TRUE(script) << error;
    const testserver::ZoneMaps& maps = script->moves.maps;
    EXPECT_EQ(maps.current, "tarnwick01");  // the user starts on the first grid's map
    EXPECT_EQ(maps.grids.size(), 2u);
    ASSERT_EQ(maps.warps.size(), 2u);
    EXPECT_EQ(maps.warps[0].fromMap, "tarnwick01");
    EXPECT_EQ(maps.warps[1].fromMap, "tarnwick02");
    EXPECT_EQ(maps.warps[1].toX, 22);
    EXPECT_EQ(maps.warps[0].server, 0);  // this server
    EXPECT_EQ(maps.warps[1].server, 2);
    EXPECT_EQ(script->appears[0].map, "tarnwick01");
    EXPECT_EQ(script->appears[1].map, "tarnwick02");

    const struct { std::string text, error; } faults[] = {
        {"warp 1 1 tarnwick02 2 6\n", "line 1: a grid line must come before warp"},
        {"grid tarnwick01\nwarp 1 1 tarnwick02 2\n", "line 2: expected: warp <x> <y> <map> <x> <y> [server <n>]"},
        {"grid tarnwick01\nwarp 1 1 tarnwick02 2 1024\n", "line 2: expected: warp <x> <y> <map> <x> <y> [server <n>]"},
        {"grid tarnwick01\nwarp 1 1 ../x 2 6\n", "line 2: warp: ../x is not a plain map name"},
        {"grid tarnwick01\nwarp 1 1 abcdefghijklm 2 6\n", "line 2: warp: abcdefghijklm is not a plain map name"},
        {"grid tarnwick01\nwarp 1 1 tarnwick02 2 6\nwarp 1 1 tarnwick02 3 6\n",
         "line 3: a warp stands on that cell already"},
        {"grid tarnwick01\ngrid tarnwick01\n", "line 2: map tarnwick01 has a grid line already"},
        {"grid tarnwick01\nwarp 1 1 tarnwick02 2 6 server 0\n", "line 2: expected: warp <x> <y> <map> <x> <y> [server <n>]"},
        {"grid tarnwick01\nwarp 1 1 tarnwick02 2 6 server 10\n", "line 2: expected: warp <x> <y> <map> <x> <y> [server <n>]"},
        {"grid tarnwick01\nwarp 1 1 tarnwick02 2 6 host 2\n", "line 2: expected: warp <x> <y> <map> <x> <y> [server <n>]"},
        {"grid tarnwick01\nwarp 1 1 tarnwick02 2 6 server\n", "line 2: expected: warp <x> <y> <map> <x> <y> [server <n>]"},
    };
    for (const auto& f : faults) {
        EXPECT_FALSE(testserver::ParseZoneScript(f.text, &error)) << f.text;
        EXPECT_EQ(error, f.error);
    }
}

// The user walks from the entry cell onto the sample map's east edge,
// crosses to the small map, and walks back over its west edge.
TEST(ZoneWarp, TheEastEdgeLeadsToTheSecondMapAndBack) {
    std::string error;
    auto script = testserver::ParseZoneScript(kTwoMaps, &error);
    ASSERT_TRUE(script) << error;
    testserver::ZoneMoves& moves = script->moves;
    int x = script->x, y = script->y;
    const auto walk = [&](int toX, int toY, uint32_t tick) {
        const auto answers = testserver::AnswerZoneMoves(moves, packets::WalkRequest(toX, toY), tick, x, y);
        ASSERT_FALSE(answers.empty()) << toX << "," << toY;
        EXPECT_EQ(answers[0][0], 0x87);
    };

    uint32_t tick = 100000;
    EXPECT_FALSE(testserver::DueWarp(moves, tick, x, y));  // no walk yet
    walk(23, 10, tick);
    const uint32_t end = moves.userRoute.GetEndTime();
    EXPECT_FALSE(testserver::DueWarp(moves, end - 1, x, y));  // still walking
    auto warp = testserver::DueWarp(moves, end, x, y);
    ASSERT_TRUE(warp);
    MapChange change = Unpack(*warp);
    EXPECT_EQ(change.file, "tarnwick02.gat");
    EXPECT_EQ(change.x, 2);
    EXPECT_EQ(change.y, 6);
    EXPECT_EQ(moves.maps.current, "tarnwick02");
    EXPECT_EQ(moves.grid, moves.maps.grids.at("tarnwick02"));
    EXPECT_EQ(x, 2);
    EXPECT_EQ(y, 6);
    EXPECT_FALSE(testserver::DueWarp(moves, end + 5000, x, y));  // once

    // The small map's grid routes the walks now: its wall is closed.
    tick = end + 10000;
    EXPECT_TRUE(testserver::AnswerZoneMoves(moves, packets::WalkRequest(7, 3), tick, x, y).empty());
    walk(0, 6, tick);
    warp = testserver::DueWarp(moves, moves.userRoute.GetEndTime(), x, y);
    ASSERT_TRUE(warp);
    change = Unpack(*warp);
    EXPECT_EQ(change.file, "tarnwick01.gat");
    EXPECT_EQ(change.x, 22);
    EXPECT_EQ(change.y, 10);
    EXPECT_EQ(moves.maps.current, "tarnwick01");
    EXPECT_EQ(moves.maps.warpsSent, 2);

    // A walk that ends beside the warp cell moves nobody.
    walk(21, 10, tick + 20000);
    EXPECT_FALSE(testserver::DueWarp(moves, moves.userRoute.GetEndTime(), x, y));
}

TEST(ZoneWarp, OnlyTheActorsOfTheUsersMapAppearAndWander) {
    std::string error;
    const auto script = testserver::ParseZoneScript(LocalWorldZone(), &error);
    ASSERT_TRUE(script) << error;
    testserver::ZoneMaps maps = script->moves.maps;
    ASSERT_FALSE(script->appears.empty());
    for (const testserver::ZoneAppear& appear : script->appears) EXPECT_EQ(appear.map, "tarnwick01");
    EXPECT_TRUE(testserver::OnCurrentMap(maps, "tarnwick01"));
    EXPECT_TRUE(testserver::OnCurrentMap(maps, ""));
    maps.current = "tarnwick02";
    EXPECT_FALSE(testserver::OnCurrentMap(maps, "tarnwick01"));

    testserver::ZoneWandering wandering(script->wanderers);
    wandering.Start(0);
    // The small map is the second zone server's.
    const auto secondServer = testserver::ParseZoneScript(LocalWorldZone(2), &error);
    ASSERT_TRUE(secondServer) << error;
    EXPECT_TRUE(secondServer->appears.empty());
    EXPECT_FALSE(script->moves.maps.grids.count("tarnwick02"));
    testserver::ZoneGrid& second = *secondServer->moves.maps.grids.at("tarnwick02");
    EXPECT_TRUE(wandering.Due(600000, second, "tarnwick02").empty());
    // The monster and Corwen Ashby walk.
    EXPECT_EQ(wandering.Due(600000, *script->moves.maps.grids.at("tarnwick01"), "tarnwick01").size(), 2u);
}

} // namespace
