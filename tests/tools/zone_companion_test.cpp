// The zone script's companion line and the homunculus and skill packet
// lines: what each sends, the hunger lowered on each sending down to 0, and
// the faults of a bad line; the companion walking as the client's AI asks.
#include <gtest/gtest.h>

#include "packets/appear_packets.h"
#include "packets/character_packets_requests.h"
#include "packets/companion_packets.h"
#include "packets/move_packets.h"
#include "packets/skill_list_packets.h"
#include "packets/vanish_packets.h"
#include "testserver/char_script.h"
#include "testserver/script_rules.h"
#include "testserver/zone_companion.h"
#include "testserver/zone_grid.h"

namespace {

using packets::Bytes;
using testserver::ParseZoneScript;

constexpr const char* kInspectUsage =
    "line 1: expected: inspect <actor id> job <n> [level|size|hp|def|race|mdef|element <n>]... [resist <n> x9]";

} // namespace

// The stream is compared as one joined run of bytes, so the order matters as much as the content:
// the actor appears, then its state, then its status with the name and a hunger of 100.
TEST(ZoneCompanion, TheHomunculusComesBesideTheUser) {
    std::string error;
    const auto script = ParseZoneScript("companion homunculus 110004 \"Pip\" job 6001\n", &error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->companions.size(), 1u);
    // Fields not set here keep their defaults, and the whole packet is compared, so a change to
    // what the server fills in for a companion shows up here.
    packets::AppearArgs appear;
    appear.id = 110004;
    appear.job = 6001;
    // One cell east of the user: the stream is asked for with the user on (18, 10), so Pip stands
    // on (19, 10).
    appear.x = 19;
    appear.y = 10;
    EXPECT_EQ(testserver::CompanionStream(script->companions[0], 18, 10),
              packets::Join({packets::ActorStanding(appear), packets::HomunState(0, 110004, 0),
                             packets::HomunStatus(packets::NamedHomun("Pip", 100))}));
}

TEST(ZoneCompanion, TheHomunculusComesWithItsSkillPoints) {
    std::string error;
    const auto script = ParseZoneScript("companion homunculus 110004 \"Pip\" job 6001 points 3\n", &error);
    ASSERT_TRUE(script) << error;
    // Starts from the same status as a companion without points and changes one field, which shows
    // that the points option touches nothing else in the packet.
    packets::HomunStatusArgs status = packets::NamedHomun("Pip", 100);
    status.skillPoints = 3;
    EXPECT_EQ(testserver::CompanionStatus(script->companions[0]), packets::HomunStatus(status));
    // The monster record is the packet's 29 bytes: class, level, size, HP, ...
    const Bytes monster = packets::MonsterInfo({.monsterClass = 1002, .level = 5, .size = 1, .hp = 0x01020304,
                                                .def = 4, .race = 2, .mdef = 3, .element = 22, .resist = {9}});
    // Numbers go low byte first: 1002 is 0x03EA, so EA 03, and the HP 0x01020304 comes out as 4,
    // 3, 2, 1. Its four differing bytes would reveal a swapped order. The nine resist values take
    // one byte each, and those not given are 0.
    EXPECT_EQ(monster, (Bytes{0x8C, 0x01, 0xEA, 0x03, 5, 0, 1, 0, 4, 3, 2, 1, 4, 0, 2, 0, 3, 0, 22, 0,
                              9, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(ZoneCompanion, HungerFallsOnEachSendingAndStaysAtZero) {
    std::string error;
    const auto script = ParseZoneScript("every 8000 homun-hunger \"Pip\" from 12 by 5\n", &error);
    ASSERT_TRUE(script) << error;
    // One clock serves all five rounds, because the hunger of each sending depends on how many
    // went before it.
    testserver::ScriptClock clock(script->rules.timed);
    // Nothing is expected at the start itself: with a start at 1000 and a period of 8000, the
    // first sending is due at 9000 and the fifth at 41000.
    clock.Start(1000);
    // The first sending carries the starting value unlowered. After 2, a step of 5 would give -3,
    // which is held at 0, and the line goes on sending.
    const int16_t hungers[] = {12, 7, 2, 0, 0};
    for (size_t i = 0; i < std::size(hungers); ++i) {
        const auto due = clock.Due(1000 + 8000 * uint32_t(i + 1));
        // Exactly one packet per period; the assertion also guards the read of the first element
        // below.
        ASSERT_EQ(due.size(), 1u) << i;
        EXPECT_EQ(due[0], packets::HomunStatus(packets::NamedHomun("Pip", hungers[i]))) << i;
    }
}

TEST(ZoneCompanion, SkillGrantAndFailureLines) {
    // The skill records read id, type, level, sp, range, up. A range left out becomes 1 and the
    // other options 0, as in the row for skill 28. In a list, options belong to the skill id
    // before them: "40 level 0 type 1 sp 8 range 9 up" gives {40, 1, 0, 8, 9, 1}.
    const struct {
        std::string line;
        Bytes packet;
    } cases[] = {
        {"at 60000 skill-grant 1 level 3 sp 0 range 1\n", packets::SkillLearned({1, 0, 3, 0, 1, 0})},
        {"at 0 skill-grant 28 level 10 sp 14\n", packets::SkillLearned({28, 0, 10, 14, 1, 0})},
        // A skill used on the user herself (target kind 4).
        {"at 60000 skill-grant 44 level 1 type 4\n", packets::SkillLearned({44, 4, 1, 0, 1, 0})},
        {"at 70000 skill-fail 1 0 extra 2\n", packets::SkillFailed({1, 2, 0, 0, 0})},
        {"on 0xf3 skill-fail 28 5\n", packets::SkillFailed({28, 0, 0, 0, 5})},
        {"at 0 skill-list 1 level 1 28 level 10\n",
         packets::SkillList(0x010F, {{1, 0, 1, 0, 1, 0}, {28, 0, 10, 0, 1, 0}})},
        {"at 0 skill-list 1 level 1 40 level 0 type 1 sp 8 range 9 up 43 level 2 up\n",
         packets::SkillList(0x010F, {{1, 0, 1, 0, 1, 0}, {40, 1, 0, 8, 9, 1}, {43, 0, 2, 0, 1, 1}})},
        {"at 35000 vanish 110003 3\n", packets::ActorVanished(110003, packets::VanishReason::Teleported)},
        // The homunculus's list, and a monster inspected.
        {"on 0x965 homun-skills 8001 level 1 type 1 sp 10 up 8003 level 0 up\n",
         packets::SkillList(0x0235, {{8001, 1, 1, 10, 1, 1}, {8003, 0, 0, 0, 1, 1}})},
        {"on 0x8a1 inspect 110001 job 1002 level 5 hp 70000 race 2 element 22 resist 0 25 0 0 10 0 0 0 255\n",
         packets::MonsterInfo({.monsterClass = 1002, .level = 5, .hp = 70000, .race = 2, .element = 22,
                               .resist = {0, 25, 0, 0, 10, 0, 0, 0, 255}})},
    };
    for (const auto& c : cases) {
        std::string error;
        const auto script = ParseZoneScript(c.line, &error);
        ASSERT_TRUE(script) << error;
        // Each script holds a single line, so its packet is in one of two places: "at" lines fill
        // the timed rules, "on" lines the answers.
        const auto& packet = script->rules.timed.empty() ? script->rules.answers.at(0).packet
                                                         : script->rules.timed.at(0).packet;
        // The bytes are already complete after parsing, so neither a clock nor a request is
        // needed. The times and request ids of these lines are therefore not checked here.
        EXPECT_EQ(packet.bytes, c.packet) << c.line;
    }
    // The rows cover missing values, unknown words, an option before any skill id, a zero hunger
    // step and numbers too large for their field, such as job 70000 or a resist of 256. A fault in
    // form or range gets the usage text; the overlong name has its own message, and at 25 bytes it
    // is one past the limit.
    const struct {
        std::string line, error;
    } bad[] = {
        {"companion pet 5 \"Pip\" job 6001\n", "line 1: expected: companion homunculus <id> \"<name>\" job <n> [points <n>]"},
        {"companion homunculus 0 \"Pip\" job 6001\n", "line 1: expected: companion homunculus <id> \"<name>\" job <n> [points <n>]"},
        {"companion homunculus 5 \"Pip\" job 6001 points\n",
         "line 1: expected: companion homunculus <id> \"<name>\" job <n> [points <n>]"},
        {"companion homunculus 5 \"Pip\" job 6001 skill 1\n",
         "line 1: expected: companion homunculus <id> \"<name>\" job <n> [points <n>]"},
        {"on 0x965 homun-skills 8001 level\n",
         "line 1: expected: homun-skills <skill id> level <n> [<skill id> level <n> ...]"},
        {"on 0x8a1 inspect 110001 level 5\n", kInspectUsage},
        {"on 0x8a1 inspect 110001 job 70000\n", kInspectUsage},
        {"on 0x8a1 inspect 110001 job 1002 colour 3\n", kInspectUsage},
        {"on 0x8a1 inspect 110001 job 1002 level 70000\n", kInspectUsage},
        {"on 0x8a1 inspect 110001 job 1002 resist 1 2 3\n", kInspectUsage},
        {"on 0x8a1 inspect 110001 job 1002 resist 1 2 3 4 5 6 7 8 256\n", kInspectUsage},
        {"companion homunculus 5 \"Pipkin of the Long Reeds!\" job 6001\n",
         "line 1: companion: a name has at most 24 bytes"},
        {"every 8000 homun-hunger \"Pip\" from 30 by 0\n",
         "line 1: expected: homun-hunger \"<name>\" from <n> by <step>"},
        {"every 8000 homun-hunger \"Pip\" from 300 by 5\n",
         "line 1: expected: homun-hunger \"<name>\" from <n> by <step>"},
        {"at 0 skill-grant 1 sp 3\n", "line 1: expected: skill-grant <skill id> level <n> [type <n>] [sp <n>] [range <n>]"},
        {"at 0 skill-grant 1 level 3 sp\n", "line 1: expected: skill-grant <skill id> level <n> [type <n>] [sp <n>] [range <n>]"},
        {"at 0 skill-fail 1 300\n", "line 1: expected: skill-fail <skill id> <cause> [extra <n>]"},
        {"at 0 skill-list 1 level 1 28 level\n",
         "line 1: expected: skill-list <skill id> level <n> [<skill id> level <n> ...]"},
        {"at 0 skill-list 1 rank 1\n", "line 1: expected: skill-list <skill id> level <n> [<skill id> level <n> ...]"},
        {"at 0 skill-list 40 level 0 type\n", "line 1: expected: skill-list <skill id> level <n> [<skill id> level <n> ...]"},
        {"at 0 skill-list 40 level 0 colour 3\n",
         "line 1: expected: skill-list <skill id> level <n> [<skill id> level <n> ...]"},
        {"at 0 skill-list up 40 level 0\n", "line 1: expected: skill-list <skill id> level <n> [<skill id> level <n> ...]"},
        {"at 0 vanish 110003 256\n", "line 1: expected: vanish <actor id> <reason>"},
    };
    for (const auto& c : bad) {
        // A fresh string for each row, so a message left by an earlier row can't satisfy the
        // comparison.
        std::string error;
        EXPECT_FALSE(ParseZoneScript(c.line, &error)) << c.line;
        // The full message is compared, so rewording a usage text in the parser means changing
        // these rows too.
        EXPECT_EQ(error, c.error) << c.line;
    }
}

// Beside the user on (18, 10), Pip walks where its AI asks and back to the
// user; another companion's requests, and a cell past the map's ridge, get
// no walk.
TEST(ZoneCompanion, TheCompanionWalksAsItsAIAsks) {
    std::string error;
    auto script = ParseZoneScript("companion homunculus 110004 \"Pip\" job 6001\ncompanion-walk 110004\n", &error);
    ASSERT_TRUE(script) << error;
    // A reference, not a copy: placing and walking change the companion's cell, and the rows below
    // build on each other.
    auto& companions = script->companions;
    // Puts Pip on (19, 10), the cell the first walk starts from, so this has to come before any
    // request.
    testserver::PlaceCompanion(companions[0], 18, 10);
    const auto grid = testserver::ZoneGrid::SampleMap("tarnwick01");
    // Without the map the last row would pass a null grid, and with a null grid walks are granted,
    // as the first two rows show.
    ASSERT_TRUE(grid);
    // The order of the rows matters. The first walk ends on (21, 10) and the second starts there,
    // although both are asked at 5000: the companion counts as being on its goal as soon as the
    // walk is answered.
    const struct {
        const char* what;
        Bytes request;
        testserver::ZoneGrid* grid;
        std::vector<Bytes> walks;
    } rows[] = {
        {"a walk asked", packets::CompanionMove(110004, 21, 10), nullptr,
         {packets::ActorMove(110004, {19, 10, 21, 10, 8, 8, 5000})}},
        {"back to the owner", packets::CompanionToOwner(110004), nullptr,
         {packets::ActorMove(110004, {21, 10, 17, 12, 8, 8, 5000})}},
        {"another companion", packets::CompanionMove(110005, 21, 10), nullptr, {}},
        {"an attack is no walk", packets::CompanionAttack(110004, 110001), nullptr, {}},
        {"onto the ridge", packets::CompanionMove(110004, 16, 2), grid.get(), {}},
    };
    for (const auto& row : rows) {
        // The user has moved since the placing, so the way back must use the present cell: one
        // east of (16, 12) is (17, 12), not (19, 10).
        const int userX = 16, userY = 12;
        // The time passed in, 5000, comes back as the last field of the move. A refused request
        // gives an empty list rather than a walk on the spot.
        EXPECT_EQ(testserver::AnswerCompanionWalk(companions, row.request, 5000, userX, userY, row.grid), row.walks)
            << row.what;
    }
    // A walk line must follow the companion line it names. The second script fails on its second
    // line, which shows that the number in the message counts script lines.
    const struct {
        std::string script, error;
    } bad[] = {
        {"companion-walk 110004\n", "line 1: companion-walk: no companion line above names 110004"},
        {"companion homunculus 110004 \"Pip\" job 6001\ncompanion-walk\n", "line 2: expected: companion-walk <id>"},
    };
    for (const auto& c : bad) {
        EXPECT_FALSE(ParseZoneScript(c.script, &error)) << c.script;
        EXPECT_EQ(error, c.error) << c.script;
    }
}
