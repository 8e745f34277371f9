// The zone server's fighting actors: the fight line read, and each attack
// request answered with both hits, the user's hit points and the grey
// status every fifth hit.
#include <gtest/gtest.h>

#include "testserver/char_script.h"
#include "testserver/zone_fight.h"

namespace {

using Bytes = std::vector<uint8_t>;
using testserver::ZoneFighting;

constexpr uint32_t kUser = 2000001, kMonster = 110001;

uint16_t U16(const Bytes& p, size_t at) { return uint16_t(p[at] | p[at + 1] << 8); }
uint32_t U32(const Bytes& p, size_t at) { return uint32_t(U16(p, at)) | uint32_t(U16(p, at + 2)) << 16; }

Bytes Attack(uint32_t target) {
    return {0x91, 0x08, uint8_t(target), uint8_t(target >> 8), uint8_t(target >> 16), uint8_t(target >> 24), 7};
}

const char* kScript = "appear stand 110001 1002 22 12\nfight 110001 damage 4 18 seed 9\n";

TEST(ZoneFight, TheLineNeedsAnActorThatAppearedAndARange) {
    struct Row {
        const char* script;
        bool reads;
    };
    for (const Row& row : {Row{kScript, true},
                           Row{"appear stand 110001 1002 22 12\nfight 110001 damage 4 18\n", true},
                           Row{"fight 110001 damage 4 18\n", false},
                           Row{"appear stand 110001 1002 22 12\nfight 110001 damage 18 4\n", false},
                           Row{"appear stand 110001 1002 22 12\nfight 110001 damage 4 40000\n", false},
                           Row{"appear stand 110001 1002 22 12\nfight 110001 hurt 4 18\n", false},
                           Row{"appear stand 110001 1002 22 12\nfight 110001 damage 4 18\nfight 110001 damage 1 2\n", false},
                           Row{"npc 110001\nappear stand 110001 1002 22 12\nfight 110001 damage 4 18\nend\n", true},
                           Row{"npc 7\nappear stand 110001 1002 22 12\nfight 110001 damage 4 18\nend\n", false}}) {
        std::string error;
        EXPECT_EQ(testserver::ParseZoneScript(row.script, &error).has_value(), row.reads) << row.script << error;
    }
}

TEST(ZoneFight, EachAttackIsAnsweredByBothHitsAndTheStatusEveryFifth) {
    const auto script = testserver::ParseZoneScript(kScript);
    ASSERT_TRUE(script);
    ZoneFighting fighting(script->fighters);
    EXPECT_TRUE(fighting.Answer(Attack(5), 100, kUser).empty());          // another actor
    EXPECT_TRUE(fighting.Answer({0x93, 0x08, 0, 0, 0}, 100, kUser).empty());  // not an attack

    int32_t hp = ZoneFighting::kUserHp;
    int misses = 0, doubles = 0;
    std::vector<int> statuses;  // the hit numbers with 0x0196, and on or off
    for (int hit = 1; hit <= 30; ++hit) {
        SCOPED_TRACE(hit);
        const std::vector<Bytes> out = fighting.Answer(Attack(kMonster), 1000u + uint32_t(hit), kUser);
        ASSERT_GE(out.size(), 3u);
        // The user's hit on the monster.
        ASSERT_EQ(out[0].size(), 29u);
        EXPECT_EQ(U16(out[0], 0), 0x008A);
        EXPECT_EQ(U32(out[0], 2), kUser);
        EXPECT_EQ(U32(out[0], 6), kMonster);
        const int16_t damage = int16_t(U16(out[0], 22));
        const int type = out[0][26];
        if (damage == 0) ++misses;
        if (type == 8) {
            ++doubles;
            EXPECT_EQ(hit % 3, 0);
            EXPECT_EQ(U16(out[0], 24), 2);
            EXPECT_TRUE(damage >= 8 && damage <= 36);
        } else {
            EXPECT_EQ(type, 0);
            EXPECT_TRUE(damage == 0 || (damage >= 4 && damage <= 18)) << damage;
        }
        // The monster's hit on the user, and the user's hit points.
        EXPECT_EQ(U32(out[1], 2), kMonster);
        EXPECT_EQ(U32(out[1], 6), kUser);
        const int16_t back = int16_t(U16(out[1], 22));
        EXPECT_TRUE(back >= 4 && back <= 18);
        ASSERT_EQ(out[2].size(), 8u);
        EXPECT_EQ(U16(out[2], 0), 0x00B0);
        EXPECT_EQ(U16(out[2], 2), 5);
        hp = hit % 5 == 0 ? ZoneFighting::kUserHp : std::max(1, hp - back);
        EXPECT_EQ(int32_t(U32(out[2], 4)), hp);
        EXPECT_GE(hp, 1);
        if (out.size() == 4) {
            ASSERT_EQ(out[3].size(), 9u);
            EXPECT_EQ(U16(out[3], 0), 0x0196);
            EXPECT_EQ(U16(out[3], 2), 416);
            EXPECT_EQ(U32(out[3], 4), kMonster);
            statuses.push_back(hit * 10 + out[3][8]);
        }
    }
    EXPECT_GT(misses, 0);
    EXPECT_GT(doubles, 0);
    EXPECT_EQ(statuses, (std::vector<int>{51, 60, 101, 110, 151, 160, 201, 210, 251, 260, 301}));
}

} // namespace
