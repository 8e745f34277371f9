// The zone script's skill-up and cooldown answers: where the lines may stand,
// the raises granted from the skills and points the server sent while the
// points last, and the delay of the skill a use request names.
#include <gtest/gtest.h>

#include "packets/character_packets_params.h"
#include "packets/companion_packets.h"
#include "packets/skill_list_packets.h"
#include "testserver/char_script.h"
#include "testserver/script_rules.h"
#include "testserver/zone_skill_points.h"

namespace {

using packets::Bytes;
using testserver::ParseZoneScript;

Bytes RaiseRequest(uint16_t skill) { return {0x12, 0x01, uint8_t(skill), uint8_t(skill >> 8)}; }
Bytes UseOnActor(uint16_t skill) { return {0xA1, 0x08, 1, 0, uint8_t(skill), uint8_t(skill >> 8), 0x71, 0xAD, 0x01, 0x00}; }

TEST(ZoneSkillPoints, TheLinesStandOnlyInOnLines) {
    const struct {
        const char* line;
        const char* error;  // "" when taken
    } cases[] = {
        {"on 0x112 skill-up\n", ""},
        {"on 0x8a1 u16@4=40 cooldown 2500\n", ""},
        {"at 0 skill-up\n", "line 1: skill-up answers a request: it stands only in an on line"},
        {"every 1000 cooldown 500\n", "line 1: cooldown answers a skill use: it stands only in an on line"},
        {"on-contact 110002 skill-up\n", "line 1: skill-up answers a request: it stands only in an on line"},
        {"on 0x112 skill-up 40\n", "line 1: expected: skill-up"},
        {"on 0x8a1 cooldown 0\n", "line 1: expected: cooldown <ms> (1 to 86400000)"},
        {"on 0x8a1 cooldown\n", "line 1: expected: cooldown <ms> (1 to 86400000)"},
        {"on 0x8a1 cooldown 86400001\n", "line 1: expected: cooldown <ms> (1 to 86400000)"},
    };
    for (const auto& c : cases) {
        std::string error;
        const auto script = ParseZoneScript(c.line, &error);
        EXPECT_EQ(error, c.error) << c.line;
        EXPECT_EQ(script.has_value(), *c.error == '\0') << c.line;
    }
}

TEST(ZoneSkillPoints, ASkillUseIsAnsweredWithTheDelayOfItsSkill) {
    std::string error;
    const auto script = ParseZoneScript("on 0x8a1 cooldown 2500\non 0x88c cooldown 900\n", &error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(testserver::Answers(script->rules, UseOnActor(40)), std::vector<Bytes>{packets::SkillDelay(40, 2500)});
    const Bytes onCell = {0x8C, 0x08, 1, 0, 42, 0, 18, 0, 10, 0};
    EXPECT_EQ(testserver::Answers(script->rules, onCell), std::vector<Bytes>{packets::SkillDelay(42, 900)});
    EXPECT_TRUE(testserver::Answers(script->rules, Bytes{0xA1, 0x08, 1, 0, 40}).empty());  // cut short
}

TEST(ZoneSkillPoints, RaisesAreGrantedFromWhatWasSentWhileThePointsLast) {
    testserver::ZoneSkillBook book;
    EXPECT_TRUE(book.Raise(RaiseRequest(40)).empty());  // nothing sent yet
    book.Observe(packets::SkillList(0x010F, {{1, 0, 1, 0, 1, 0}, {40, 1, 0, 8, 9, 1}}));
    EXPECT_TRUE(book.Raise(RaiseRequest(40)).empty());  // no points yet
    book.Observe(packets::ParamLine(12, 2));
    book.Observe(packets::ParamLine(5, 120));  // another parameter changes nothing
    book.Observe(packets::SkillLearned({28, 0, 4, 14, 1, 1}));
    EXPECT_EQ(book.Points(), 2);

    const struct {
        uint16_t skill;
        std::vector<Bytes> answer;
    } raises[] = {
        {77, {}},  // never sent: refused, the points kept
        {40, {packets::SkillChanged({40, 1, 1, 8, 9, 1}), packets::ParamLine(12, 1)}},
        {28, {packets::SkillChanged({28, 0, 5, 14, 1, 1}), packets::ParamLine(12, 0)}},
        {40, {}},  // no point left
    };
    for (const auto& r : raises) EXPECT_EQ(book.Raise(RaiseRequest(r.skill)), r.answer) << r.skill;
    EXPECT_EQ(book.Level(40), 1);
    EXPECT_TRUE(book.Raise(Bytes{0x12, 0x01, 40}).empty());  // cut short
}

// The homunculus's raise spends its own points (those of its first status),
// answers with its skill and its status, and every later status keeps the
// points left and the name the user gave it.
TEST(ZoneSkillPoints, TheHomunculusRaisesWithItsOwnPointsAndKeepsItsNewName) {
    testserver::ZoneSkillBook book;
    book.Observe(packets::ParamLine(12, 0));  // the user has no point
    packets::HomunStatusArgs pip = packets::NamedHomun("Pip", 30);
    pip.skillPoints = 1;
    book.Observe(packets::HomunStatus(pip));
    EXPECT_TRUE(book.Raise(RaiseRequest(8001)).empty());  // no homunculus list yet: the user's skills, no point
    book.Observe(packets::SkillList(0x0235, {{8001, 1, 1, 10, 1, 1}, {8002, 4, 0, 13, 1, 1}}));
    EXPECT_EQ(book.HomunPoints(), 1);
    packets::HomunStatusArgs spent = pip;
    spent.skillPoints = 0;
    EXPECT_EQ(book.Raise(RaiseRequest(8001)),
              (std::vector<Bytes>{packets::HomunSkillChanged(8001, 2, 10, 1, 1), packets::HomunStatus(spent)}));
    EXPECT_TRUE(book.Raise(RaiseRequest(8002)).empty());  // no point left
    // A later hunger status (one point, by the script) goes out with none.
    Bytes later = packets::HomunStatus(packets::NamedHomun("Pip", 25));
    later[67] = 1;
    book.Restate(later);
    packets::HomunStatusArgs expected = packets::NamedHomun("Pip", 25);
    EXPECT_EQ(later, packets::HomunStatus(expected));
    // Renamed (0x0231, 24-byte name field): the name and the named mark.
    Bytes rename = {0x31, 0x02};
    const std::string name = "Pipkin";
    rename.insert(rename.end(), name.begin(), name.end());
    rename.resize(26, 0);
    book.Renamed(Bytes(rename.begin(), rename.begin() + 10));  // cut short: nothing
    book.Restate(later);
    EXPECT_EQ(later, packets::HomunStatus(expected));
    book.Renamed(rename);
    book.Restate(later);
    expected.name = "Pipkin";
    expected.state = 1;
    EXPECT_EQ(later, packets::HomunStatus(expected));
}

TEST(ZoneSkillPoints, TheOnLineHandsTheRaiseToTheServer) {
    std::string error;
    const auto script = ParseZoneScript("on 0x112 skill-up\non 0x112 send 0101\n", &error);
    ASSERT_TRUE(script) << error;
    int asked = 0;
    const auto raise = [&asked](const Bytes&) {
        ++asked;
        return std::vector<Bytes>{Bytes{0xE1, 0x07}};
    };
    EXPECT_EQ(testserver::Answers(script->rules, RaiseRequest(40), raise), (std::vector<Bytes>{{0xE1, 0x07}, {0x01, 0x01}}));
    EXPECT_EQ(asked, 1);
    // Without a server's book the line answers nothing.
    EXPECT_EQ(testserver::Answers(script->rules, RaiseRequest(40)), (std::vector<Bytes>{Bytes{0x01, 0x01}}));
}

} // namespace
