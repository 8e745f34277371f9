// The zone script's skill-use line: the packet each form sends, and the
// faults of a bad line.
#include <gtest/gtest.h>

#include "packets/skill_cast_packets.h"
#include "packets/skill_packets.h"
#include "testserver/char_script.h"
#include "testserver/script_rules.h"

namespace {

using packets::Bytes;
using testserver::ParseZoneScript;

} // namespace

// The line names the source before the target, but the expected arguments run skill, level,
// target, source, result: "16 110001 2000001 level 3" becomes {16, 3, 2000001, 110001, 1}. Left
// out, level and result are both 1. The word wide selects the other packet, which takes a level as
// high as 2147483647.
TEST(ZoneSkillUse, ASkillUseLineSendsItsNotice) {
    const struct {
        std::string line;
        Bytes packet;
    } cases[] = {
        {"every 8000 skill-use 16 110001 2000001 level 3\n", packets::SkillUse({16, 3, 2000001, 110001, 1})},
        {"at 0 skill-use 28 5 6\n", packets::SkillUse({28, 1, 6, 5, 1})},
        {"at 0 skill-use 28 5 6 level -5 result 0\n", packets::SkillUse({28, -5, 6, 5, 0})},
        {"at 0 skill-use 61 5 6 level 2147483647 wide\n", packets::SkillUseWide({61, 2147483647, 6, 5, 1})},
        {"on 0xf3 skill-use 9 5 6 level 150\n", packets::SkillUse({9, 150, 6, 5, 1})},
    };
    for (const auto& c : cases) {
        std::string error;
        const auto script = ParseZoneScript(c.line, &error);
        ASSERT_TRUE(script) << error;
        // Lines with at or every are stored in timed and lines with on in answers, so the packet
        // is taken from whichever list the case filled. If both were empty, at(0) would throw
        // instead of reading past the end.
        const auto& packet = script->rules.timed.empty() ? script->rules.answers.at(0).packet
                                                         : script->rules.timed.at(0).packet;
        EXPECT_EQ(packet.bytes, c.packet) << c.line;
    }
    // Level 40000 is a readable number but does not fit a signed 16-bit level, so the fault asks
    // for wide, whereas "many" is no number and is a bad level. Result 256 is one more than a byte
    // can hold.
    const struct {
        std::string line, error;
    } bad[] = {
        {"at 0 skill-use 16 1\n", "line 1: expected: skill-use <skill id> <source id> <target id> [level <n>] "
                                  "[result <n>] [wide]"},
        {"at 0 skill-use 70000 1 2\n", "line 1: expected: skill-use <skill id> <source id> <target id> [level <n>] "
                                       "[result <n>] [wide]"},
        {"at 0 skill-use 16 1 2 level many\n", "line 1: skill-use: bad level many"},
        {"at 0 skill-use 16 1 2 result 256\n", "line 1: skill-use: bad result 256"},
        {"at 0 skill-use 16 1 2 level 40000\n", "line 1: skill-use: a level beyond 16 bits needs wide"},
        {"at 0 skill-use 16 1 2 loudly\n", "line 1: skill-use: unknown field loudly"},
    };
    for (const auto& c : bad) {
        std::string error;
        EXPECT_FALSE(ParseZoneScript(c.line, &error)) << c.line;
        EXPECT_EQ(error, c.error) << c.line;
    }
}

TEST(ZoneSkillUse, ASkillCastLineSendsItsNotice) {
    // The order here is caster, target, skill, while the script line starts with the skill. Cell,
    // element and quiet keep their defaults unless a case sets them afterwards.
    const auto cast = [](uint32_t caster, uint32_t target, uint16_t skill, uint32_t ms) {
        packets::SkillCastArgs args;
        args.casterId = caster, args.targetId = target, args.skillId = skill, args.castMs = ms;
        return args;
    };
    // A cast on the ground is written with target 0 and the cell given as an optional field.
    packets::SkillCastArgs onCell = cast(5, 0, 2032, 900);
    onCell.cellX = 30, onCell.cellY = 41, onCell.element = 3;
    packets::SkillCastArgs quiet = cast(5, 6, 28, 1500);
    // The word quiet both sets this field and selects another packet builder, so the case needs
    // both to match.
    quiet.quiet = 1;
    const struct {
        std::string line;
        Bytes packet;
    } cases[] = {
        {"at 0 skill-cast 16 110001 2000001 1500\n", packets::SkillCast(cast(110001, 2000001, 16, 1500))},
        {"at 0 skill-cast 2032 5 0 900 cell 30 41 element 3\n", packets::SkillCast(onCell)},
        {"at 0 skill-cast 28 5 6 1500 quiet\n", packets::SkillCastQuiet(quiet)},
    };
    for (const auto& c : cases) {
        std::string error;
        const auto script = ParseZoneScript(c.line, &error);
        ASSERT_TRUE(script) << error;
        EXPECT_EQ(script->rules.timed.at(0).packet.bytes, c.packet) << c.line;
    }
    // "cell 70000 1" has its two numbers and is faulted for their range, but "cell 7" lacks one
    // and is reported as an unknown field. The last row fails in the every prefix, so its message
    // names every and not skill-cast.
    const struct {
        std::string line, error;
    } bad[] = {
        {"at 0 skill-cast 16 1 2\n", "line 1: expected: skill-cast <skill id> <caster id> <target id> <cast ms> "
                                     "[cell <x> <y>] [element <n>] [quiet]"},
        {"at 0 skill-cast 16 1 2 100 cell 70000 1\n", "line 1: skill-cast: bad cell 70000 1"},
        {"at 0 skill-cast 16 1 2 100 cell 7\n", "line 1: skill-cast: unknown field cell"},
        {"at 0 skill-cast 16 1 2 100 loudly\n", "line 1: skill-cast: unknown field loudly"},
        {"every 8000 from soon skill-cast 16 1 2 100\n", "line 1: every: expected from <ms> (0 to 86400000)"},
    };
    for (const auto& c : bad) {
        std::string error;
        EXPECT_FALSE(ParseZoneScript(c.line, &error)) << c.line;
        EXPECT_EQ(error, c.error) << c.line;
    }
}

// "every ... from": the first beat at its own time, then every period.
TEST(ZoneSkillUse, AnEveryLineFromALaterTimeKeepsItsPeriod) {
    std::string error;
    const auto script = ParseZoneScript("every 8000 from 6500 skill-cast 16 1 2 1500\n", &error);
    ASSERT_TRUE(script) << error;
    testserver::ScriptClock clock(script->rules.timed);
    // Starting at 1000 instead of 0 shows that the beats are counted from the start and not from
    // the clock's zero.
    clock.Start(1000);
    std::vector<uint32_t> beats;
    // The steps of 100 ms land exactly on each beat: 6500, then 6500 + 8000 = 14500, then 22500;
    // the next, 30500, is past the end. A beat handed out twice would show up as an extra entry
    // such as 6600.
    for (uint32_t t = 0; t <= 24000; t += 100)
        if (!clock.Due(1000 + t).empty()) beats.push_back(t);
    EXPECT_EQ(beats, (std::vector<uint32_t>{6500, 14500, 22500}));
}
