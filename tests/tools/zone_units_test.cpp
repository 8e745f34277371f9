// The zone script's unit and drop lines: the packets they send, the map a
// unit lies on, and the faults of a bad line.
#include <gtest/gtest.h>

#include "packets/ground_packets.h"
#include "packets/move_packets.h"
#include "testserver/char_script.h"

namespace {

using packets::Bytes;
using testserver::ParseZoneScript;

} // namespace

// Each expected packet is built by the same SkillUnit builder the test names an opcode for, so
// what is checked is which layout a line's options select and which fields they fill.
TEST(ZoneUnits, UnitLinesLayTrapsAndGraffiti) {
    std::string error;
    const auto script = ParseZoneScript("unit 120001 143 11 9\nunit 120002 176 4 12 \"Mind the frogs\"\n", &error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->units.size(), 2u);
    packets::SkillUnitArgs trap;
    trap.unitId = 120001;
    trap.unitType = 143;
    trap.x = 11;
    trap.y = 9;
    EXPECT_EQ(script->units[0].packet, packets::SkillUnit(0x011F, trap));
    packets::SkillUnitArgs graffiti;
    graffiti.unitId = 120002;
    graffiti.unitType = 176;
    graffiti.x = 4;
    graffiti.y = 12;
    graffiti.graffitiFlag = 1;
    graffiti.text = "Mind the frogs";
    EXPECT_EQ(script->units[1].packet, packets::SkillUnit(0x01C9, graffiti));
    // The literal size is checked apart from the comparison above, which would still pass if the
    // builder itself got the length wrong on both sides.
    EXPECT_EQ(script->units[1].packet.size(), 97u);

    // With a range: the layout that carries it.
    const auto ranged = ParseZoneScript("unit 120001 252 11 9 range 2\n", &error);
    ASSERT_TRUE(ranged) << error;
    packets::SkillUnitArgs cells;
    cells.unitId = 120001;
    cells.unitType = 252;
    cells.x = 11;
    cells.y = 9;
    cells.range = 2;
    ASSERT_EQ(ranged->units.size(), 1u);
    EXPECT_EQ(ranged->units[0].packet, packets::SkillUnit(0x099F, cells));

    // With a variant too (the trap's size): the layout that carries both.
    const auto varied = ParseZoneScript("unit 120003 260 13 12 range 0 variant 2\n", &error);
    ASSERT_TRUE(varied) << error;
    packets::SkillUnitArgs binding;
    binding.unitId = 120003;
    binding.unitType = 260;
    binding.x = 13;
    binding.y = 12;
    // The range is left at its default here although the line says range 0, so the match also
    // needs an unset range to encode as zero.
    binding.variant = 2;
    EXPECT_EQ(varied->units.at(0).packet, packets::SkillUnit(0x09CA, binding));

    // A unit takes the map of the grid line before it: unit 1 comes before any grid line and gets
    // an empty name, unit 2 gets tarnwick02.
    const auto mapped = ParseZoneScript("unit 1 143 1 1\ngrid tarnwick02\nunit 2 143 1 1\n", &error);
    ASSERT_TRUE(mapped) << error;
    EXPECT_EQ(mapped->units[0].map, "");
    EXPECT_EQ(mapped->units[1].map, "tarnwick02");
}

TEST(ZoneUnits, ADropTakesTheLastOneAwayAndDropsItAnew) {
    std::string error;
    const auto script = ParseZoneScript("every 40000 drop 130001 7001 21 12\n", &error);
    ASSERT_TRUE(script) << error;
    packets::GroundItemArgs tart;
    tart.objectId = 130001;
    tart.itemId = 7001;
    tart.x = 21;
    tart.y = 12;
    // The order matters: the notice for object 130001 goes first, then the item under the same id.
    // The other way round, each repeat would remove the item it had just dropped.
    EXPECT_EQ(script->rules.timed.at(0).packet.bytes,
              packets::Join({packets::IdNotice(0x00A1, 130001), packets::GroundItem(0x009E, tart)}));
    EXPECT_TRUE(script->rules.timed.at(0).repeats);
}

// Several rows sit one past a limit: 81 bytes of text, range 128, variant 256, type 256. A bad
// type or id gives the usage line, while a bad text, range or variant has its own message.
TEST(ZoneUnits, BadLinesNameTheirFault) {
    const struct {
        std::string script, error;
    } bad[] = {
        {"unit 1 143 1\n", "line 1: expected: unit <id> <type> <x> <y> [\"text\" | range <cells> [variant <n>]]"},
        {"unit 0 143 1 1\n", "line 1: expected: unit <id> <type> <x> <y> [\"text\" | range <cells> [variant <n>]]"},
        {"unit 1 256 1 1\n", "line 1: expected: unit <id> <type> <x> <y> [\"text\" | range <cells> [variant <n>]]"},
        {"unit 1 176 1 1 \"" + std::string(81, 'x') + "\"\n", "line 1: a unit's text takes at most 80 bytes"},
        {"unit 1 252 1 1 range 128\n", "line 1: a unit's range is 0 to 127 cells"},
        {"unit 1 252 1 1 range two\n", "line 1: a unit's range is 0 to 127 cells"},
        {"unit 1 260 1 1 range 0 variant 256\n", "line 1: a unit's variant is 0 to 255"},
        {"unit 1 260 1 1 range 0 kind 2\n", "line 1: expected: unit <id> <type> <x> <y> [\"text\" | range <cells> [variant <n>]]"},
        {"unit 1 252 1 1 reach 2\n", "line 1: expected: unit <id> <type> <x> <y> [\"text\" | range <cells> [variant <n>]]"},
        {"every 40000 drop 1 7001 2\n", "line 1: expected: drop <object id> <item id> <x> <y>"},
        {"every 40000 drop 1 70000 2 2\n", "line 1: expected: drop <object id> <item id> <x> <y>"},
    };
    for (const auto& c : bad) {
        // A new string for each row keeps one row's message from satisfying the next. The checks
        // are EXPECT, not ASSERT, so a failing row prints its script and the rest still run.
        std::string error;
        EXPECT_FALSE(ParseZoneScript(c.script, &error)) << c.script;
        EXPECT_EQ(error, c.error) << c.script;
    }
}
