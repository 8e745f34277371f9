// The zone script's skill-hit, recovery, status and slot-machine result
// lines, and every ...
// after: the packets they stand for, the faults that name their line, and
// the later beat of a shifted every line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "packets/skill_notice_packets.h"
#include "packets/status_packets.h"
#include "testserver/script_rules.h"
#include "testserver/char_script.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The arguments follow the order of the script line, skill, source, target, except that damage
// comes before level here, while the line takes these two in either order: the -70000 case writes
// level first.
packets::SkillHitArgs Hit(uint16_t skill, uint32_t from, uint32_t to, int32_t damage, int16_t level) {
    packets::SkillHitArgs hit;
    hit.skillId = skill, hit.sourceId = from, hit.targetId = to, hit.damage = damage, hit.level = level;
    return hit;
}

// A status line can name one value, so only the first of the three slots is filled and the other
// two are zero. Both times are in milliseconds, and the off case passes zero for both.
packets::StatusReport Status(int16_t type, uint32_t id, uint8_t on, uint32_t remaining, uint32_t total,
                             int32_t value) {
    packets::StatusReport s;
    s.type = type, s.id = id, s.on = on, s.remaining = remaining, s.total = total, s.values = {value, 0, 0};
    return s;
}

const std::string kStatusUsage =
    "line 1: expected: status <type> <object id> on <remaining ms> [total <ms>] [value <n>] | status <type> "
    "<object id> off";

// Each good line is parsed alone and its packet compared byte for byte with the builder's. The
// short forms pin the defaults: skill-hit without options means damage 0 and level 1, and "on
// 5000" without a total uses 5000 for both times.
TEST(ZoneSkillNotices, EachLineSendsItsPacket) {
    const struct {
        std::string line;
        Bytes packet;
    } cases[] = {
        {"at 0 skill-hit 16 110001 2000001 damage 9\n", packets::SkillHitWide(Hit(16, 110001, 2000001, 9, 1))},
        {"at 0 skill-hit 141 5 6 level -1 damage -70000\n", packets::SkillHitWide(Hit(141, 5, 6, -70000, -1))},
        {"at 0 skill-hit 7 1 2\n", packets::SkillHitWide(Hit(7, 1, 2, 0, 1))},
        {"at 0 recovery 5 6\n", packets::Recovery(5, 6)},
        {"at 0 recovery 7 -3\n", packets::Recovery(7, -3)},
        {"at 0 status 19 2000001 on 5000\n", packets::StatusChangeTotal(Status(19, 2000001, 1, 5000, 5000, 0))},
        {"at 0 status 252 7 on 60000 total 90000 value -4\n",
         packets::StatusChangeTotal(Status(252, 7, 1, 60000, 90000, -4))},
        {"at 0 status -2 7 off\n", packets::StatusChangeTotal(Status(-2, 7, 0, 0, 0, 0))},
        {"at 0 taming-result 1\n", packets::WindowResult(0x01A0, 1)},
        {"at 0 taming-result 0\n", packets::WindowResult(0x01A0, 0)},
        {"at 0 collection-result 255\n", packets::WindowResult(0x08B6, 255)},
    };
    for (const auto& c : cases) {
        std::string error;
        const auto script = testserver::ParseZoneScript(c.line, &error);
        ASSERT_TRUE(script) << error;
        // This stops the test before the next line would index an empty list.
        ASSERT_EQ(script->rules.timed.size(), 1u);
        EXPECT_EQ(script->rules.timed[0].packet.bytes, c.packet) << c.line;
    }
    // A bad positional word, such as skill id 70000 that does not fit 16 bits, brings the usage
    // text, while a bad optional field is named itself, as with "bad level 40000", which is beyond
    // a signed 16-bit level. The row "off total 5" shows that off takes no further fields.
    const struct {
        std::string line, error;
    } faults[] = {
        {"at 0 skill-hit 16 1\n", "line 1: expected: skill-hit <skill id> <source id> <target id> [damage <n>] [level <n>]"},
        {"at 0 skill-hit 70000 1 2\n", "line 1: expected: skill-hit <skill id> <source id> <target id> [damage <n>] [level <n>]"},
        {"at 0 skill-hit 16 1 2 level 40000\n", "line 1: skill-hit: bad level 40000"},
        {"at 0 skill-hit 16 1 2 damage\n", "line 1: skill-hit: damage takes a number"},
        {"at 0 skill-hit 16 1 2 speed 3\n", "line 1: skill-hit: unknown field speed"},
        {"at 0 recovery 5\n", "line 1: expected: recovery <kind> <amount>"},
        {"at 0 recovery 5 40000\n", "line 1: expected: recovery <kind> <amount>"},
        {"at 0 status 19 2000001\n", kStatusUsage},
        {"at 0 status 19 2000001 on\n", kStatusUsage},
        {"at 0 status 40000 1 on 5\n", kStatusUsage},
        {"at 0 status 19 1 off total 5\n", kStatusUsage},
        {"at 0 status 19 1 on 5 colour 3\n", "line 1: status: unknown field colour"},
        {"at 0 status 19 1 on 5 total x\n", "line 1: status: bad total x"},
        {"at 0 taming-result\n", "line 1: expected: taming-result <result 0..255>"},
        {"at 0 taming-result 256\n", "line 1: expected: taming-result <result 0..255>"},
        {"at 0 collection-result 1 2\n", "line 1: expected: collection-result <result 0..255>"},
    };
    for (const auto& f : faults) {
        std::string error;
        EXPECT_FALSE(testserver::ParseZoneScript(f.line, &error)) << f.line;
        // The whole message is compared, since a line refused for the wrong reason would pass the
        // check above.
        EXPECT_EQ(error, f.error) << f.line;
    }
}


} // namespace
