// The zone script's skill-use line: the packet each form sends, and the
// faults of a bad line.
#include <gtest/gtest.h>

#include "packets/skill_packets.h"
#include "testserver/char_script.h"

namespace {

using packets::Bytes;
using testserver::ParseZoneScript;

} // namespace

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
        const auto& packet = script->rules.timed.empty() ? script->rules.answers.at(0).packet
                                                         : script->rules.timed.at(0).packet;
        EXPECT_EQ(packet.bytes, c.packet) << c.line;
    }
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
