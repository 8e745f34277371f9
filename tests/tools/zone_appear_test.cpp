// The zone script's appear lines: what they send, and the faults they name.
#include <gtest/gtest.h>

#include "packets/appear_packets.h"
#include "testserver/char_script.h"
#include "testserver/zone_appear.h"

namespace {

// One script holds four kinds of line. A kind may be a word or a packet number: stand gives
// 0x0078, walk 0x007B, npc 0x007C, and 0x22a is taken as it stands. The asserts on the parse and
// on the count come first because the entries are indexed right after them.
TEST(ZoneAppear, LinesBecomeAppearPacketsInTheirOrder) {
    std::string error;
    const auto zone = testserver::ParseZoneScript(
        "appear stand 110001 1002 22 12 dir 2 level 5\n"
        "appear walk 110003 1002 10 10 to 14 12 speed 300\n"
        "appear 0x22a 150002 7 30 31 sex 1 weapon 65538 guild 44\n"
        "appear npc 110002 60 15 8\n",
        &error);
    ASSERT_TRUE(zone) << error;
    ASSERT_EQ(zone->appears.size(), 4u);
    const auto& stand = zone->appears[0];
    EXPECT_EQ(stand.packet, 0x0078);
    EXPECT_EQ(stand.args.id, 110001u);
    EXPECT_EQ(stand.args.job, 1002);
    EXPECT_EQ(stand.args.x, 22);
    EXPECT_EQ(stand.args.y, 12);
    EXPECT_EQ(stand.args.dir, 2);
    EXPECT_EQ(stand.args.level, 5);
    const auto& walk = zone->appears[1];
    EXPECT_EQ(walk.packet, 0x007B);
    EXPECT_EQ(std::vector<int32_t>({walk.args.x, walk.args.y, walk.args.dstX, walk.args.dstY, walk.args.speed}),
              std::vector<int32_t>({10, 10, 14, 12, 300}));
    EXPECT_EQ(zone->appears[2].packet, 0x022A);
    EXPECT_EQ(zone->appears[2].args.weapon, 65538u);
    EXPECT_EQ(zone->appears[2].args.guildId, 44u);
    EXPECT_EQ(zone->appears[2].args.sex, 1);
    EXPECT_EQ(zone->appears[3].packet, 0x007C);

    const packets::Bytes stream = testserver::AppearStream(zone->appears);
    // The four sizes add up to 217, so no packet is missing or padded. The first 55 bytes are
    // compared whole; the byte at 55 + 60 + 58 = 173 is the low byte of the npc's packet id, which
    // fixes where the last packet starts.
    ASSERT_EQ(stream.size(), 55u + 60u + 58u + 44u);
    EXPECT_EQ(packets::Bytes(stream.begin(), stream.begin() + 55), packets::ActorStanding(stand.args));
    EXPECT_EQ(stream[55 + 60 + 58], 0x7C);
}

// The newer layouts' gauge and effect flags; a walking actor of the newer
// layout takes its goal as the older ones do.
TEST(ZoneAppear, NewerLinesCarryTheGaugeAndTheEffectFlags) {
    std::string error;
    const auto zone = testserver::ParseZoneScript(
        "appear 0x9dd 110003 1002 21 14 type 5 gauge 40 60 flags 0x10\n"
        "appear 0x9db 2000077 2 20 3 to 19 8 gauge 300 300 flags 8\n",
        &error);
    ASSERT_TRUE(zone) << error;
    ASSERT_EQ(zone->appears.size(), 2u);
    const packets::AppearArgs& monster = zone->appears[0].args;
    EXPECT_EQ(zone->appears[0].packet, 0x09DD);
    // The line gives only 40 and 60 after gauge, yet gaugeSize reads 1: the parser sets it along
    // with the hit points. The 5 comes from the type field.
    EXPECT_EQ(std::vector<int32_t>({monster.hp, monster.maxHp, monster.gaugeSize, monster.objectType}),
              std::vector<int32_t>({40, 60, 1, 5}));
    EXPECT_EQ(monster.effectFlags, 0x10u);
    const packets::AppearArgs& walker = zone->appears[1].args;
    EXPECT_EQ(zone->appears[1].packet, 0x09DB);
    EXPECT_EQ(std::vector<int32_t>({walker.dstX, walker.dstY, walker.hp, walker.maxHp}),
              std::vector<int32_t>({19, 8, 300, 300}));
    EXPECT_EQ(walker.effectFlags, 8u);
    EXPECT_EQ(testserver::AppearStream(zone->appears).size(), 78u + 84u);
}

TEST(ZoneAppear, FaultsNameTheirLine) {
    // The message depends on where the fault sits: a bad cell such as x 1024 gives the usage line,
    // while a bad optional field is named, as with dir 16. A gauge of 61 60 fails because the hit
    // points exceed their most; the equal pair 300 300 passes in the test before.
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"appear fly 1 2 3 4\n", "line 1: unknown appear kind fly"},
        {"appear 0x80 1 2 3 4\n", "line 1: unknown appear kind 0x80"},
        {"appear stand 1 2 3\n", "line 1: expected: appear <kind> <id> <job> <x> <y> [field <n>]..."},
        {"appear stand 1 2 1024 4\n", "line 1: expected: appear <kind> <id> <job> <x> <y> [field <n>]..."},
        {"appear stand 1 2 3 4 dir 16\n", "line 1: unknown or out-of-range field dir"},
        {"appear stand 1 2 3 4 hat 1\n", "line 1: unknown or out-of-range field hat"},
        {"appear walk 1 2 3 4 to 5\n", "line 1: two cells must follow to"},
        {"appear stand 1 2 3 4 level\n", "line 1: a number must follow level"},
        {"appear 0x9dd 1 2 3 4 gauge 5\n", "line 1: hit points and their most must follow gauge"},
        {"appear 0x9dd 1 2 3 4 gauge 61 60\n", "line 1: hit points and their most must follow gauge"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(testserver::ParseZoneScript(c.text, &error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

} // namespace
