// The zone server's fighting actors: the fight line read, and each attack
// request answered with both hits, the user's hit points and the grey
// status every fifth hit.
#include <algorithm>

#include <gtest/gtest.h>

#include "packets/actor_effect_packets.h"
#include "packets/character_packets_params.h"
#include "packets/ground_packets.h"
#include "packets/item_result_packets.h"
#include "packets/move_packets.h"
#include "packets/quest_packets.h"
#include "packets/skill_cast_packets.h"
#include "packets/skill_notice_packets.h"
#include "packets/skill_packets.h"
#include "packets/vanish_packets.h"
#include "testserver/char_script.h"
#include "testserver/zone_fight.h"
#include "testserver/zone_items.h"

namespace {

using Bytes = std::vector<uint8_t>;
using testserver::ZoneFighting;

constexpr uint32_t kUser = 2000001, kMonster = 110001;

uint16_t U16(const Bytes& p, size_t at) { return uint16_t(p[at] | p[at + 1] << 8); }
uint32_t U32(const Bytes& p, size_t at) { return uint32_t(U16(p, at)) | uint32_t(U16(p, at + 2)) << 16; }

Bytes Attack(uint32_t target) {
    return {0x91, 0x08, uint8_t(target), uint8_t(target >> 8), uint8_t(target >> 16), uint8_t(target >> 24), 7};
}
// Skill 40 at level 1 on the target (0x08A1).
Bytes Dart(uint32_t target) {
    return {0xA1, 0x08, 1, 0, 40, 0, uint8_t(target), uint8_t(target >> 8), uint8_t(target >> 16), uint8_t(target >> 24)};
}
Bytes PickUp(uint32_t object) {
    return {0x78, 0x08, uint8_t(object), uint8_t(object >> 8), uint8_t(object >> 16), uint8_t(object >> 24)};
}
Bytes Use(uint16_t index) { return {0x39, 0x04, uint8_t(index), uint8_t(index >> 8), 0x81, 0x84, 0x1e, 0x00}; }

const char* kScript = "appear stand 110001 1002 22 12\nfight 110001 damage 4 18 seed 9\n";
// A toad that dies: the user's hits are always 10, or 20 on every third.
const char* kToadScript =
    "appear stand 110001 1002 22 12\nfight 110001 damage 10 10 hp 45 exp 200 120 drop 501 2\n";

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
                           Row{"npc 7\nappear stand 110001 1002 22 12\nfight 110001 damage 4 18\nend\n", false},
                           // An actor that can die, with what its death gives.
                           Row{kToadScript, true},
                           Row{"appear stand 110001 1002 22 12\nfight 110001 hp 60 damage 4 18 seed 3\n", true},
                           Row{"appear stand 110001 1002 22 12\nfight 110001 hp 60\n", false},
                           Row{"appear stand 110001 1002 22 12\nfight 110001 damage 4 18 hp 0\n", false},
                           Row{"appear stand 110001 1002 22 12\nfight 110001 damage 4 18 exp 200 120\n", false},
                           Row{"appear stand 110001 1002 22 12\nfight 110001 damage 4 18 hp 60 drop 501\n", false},
                           Row{"appear stand 110001 1002 22 12\nfight 110001 damage 4 18 hp 60 drop 501 0\n", false},
                           Row{"appear stand 110001 1002 22 12\nfight 110001 damage 4 18 hp 60 drop 70000 1\n", false},
                           Row{"appear stand 110001 1002 22 12\nfight 110001 damage 4 18 hp 60 hp 70\n", false},
                           Row{"appear stand 110001 1002 22 12\nfight 110001 damage 4 18 hp 60 gold 5\n", false},
                           // A hunt its deaths count for: a quest, a monster and 1 to 32767 needed.
                           Row{"appear stand 110001 1002 22 12\nfight 110001 damage 4 18 hp 60 hunt 7001 1002 3\n", true},
                           Row{"appear stand 110001 1002 22 12\nfight 110001 damage 4 18 hp 60 hunt 7001 1002\n", false},
                           Row{"appear stand 110001 1002 22 12\nfight 110001 damage 4 18 hp 60 hunt 7001 1002 0\n", false},
                           Row{"appear stand 110001 1002 22 12\nfight 110001 damage 4 18 hp 60 hunt 0 1002 3\n", false},
                           Row{"appear stand 110001 1002 22 12\nfight 110001 damage 4 18 hunt 7001 1002 3\n", false},
                           Row{"heal 501 45\n", true},
                           Row{"heal 501 45\nheal 501 10\n", false},
                           Row{"heal 501 0\n", false},
                           Row{"heal 0 45\n", false},
                           Row{"heal 501\n", false}}) {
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

// The user as the local world starts: level 7 with 860 of the 1000 the
// next level needs, job level 5 with 100 to go, one status point and a bag
// of five tarts (index 2) and one tonic (index 3).
void StartUser(ZoneFighting& fighting) {
    for (const auto& [type, value] : std::vector<std::pair<int, int32_t>>{
             {1, 860}, {22, 1000}, {11, 7}, {2, 0}, {23, 100}, {55, 5}, {9, 1}, {12, 0}, {6, 120}, {5, 120}})
        fighting.Observe(packets::ParamLine(type, value));
    Bytes bag;
    ASSERT_EQ(testserver::ReadInventoryLine({"inventory", "item", "7001", "0", "5", "item", "501", "0", "1"}, 0, bag), "");
    fighting.Observe(bag);
}

std::optional<testserver::ZoneScript> Toad() {
    std::string error;
    auto script = testserver::ParseZoneScript(kToadScript, &error);
    EXPECT_TRUE(script) << error;
    return script;
}

// The toad's death where it stands, then its drop and the experience with
// both level-ups, in this order.
std::vector<Bytes> ToadDies(int x, int y) {
    packets::GroundItemArgs drop;
    drop.objectId = 3000001;
    drop.itemId = 501;
    drop.count = 2;
    drop.x = int16_t(x), drop.y = int16_t(y);
    return {packets::ActorVanished(kMonster, packets::VanishReason::Died),
            packets::GroundItem(0x009E, drop),
            packets::ParamLine(1, 60),   // 860 + 200 - 1000
            packets::ParamLine(2, 20),   // 0 + 120 - 100
            packets::ParamLine(11, 8),   // the level-up: the client's sound and effect
            packets::ParamLine(22, 1400),
            packets::ParamLine(9, 5),    // 1 + 8 / 5 + 3
            packets::ParamLine(12, 1),
            packets::ParamLine(55, 6),
            packets::ParamLine(23, 140)};
}

TEST(ZoneFight, AttacksKillTheToadWhichDropsItsLootAndLevelsTheUserUp) {
    const auto script = Toad();
    ASSERT_TRUE(script);
    ZoneFighting fighting(script->fighters, script->heals);
    StartUser(fighting);
    // The toad wandered to (20, 13).
    const std::vector<testserver::ZoneWandering::Place> places = {{kMonster, 20, 13}};

    // The toad's own lines of the script: its skill on the user, its smoke.
    packets::SkillHitArgs bite;
    bite.skillId = 16, bite.sourceId = kMonster, bite.targetId = kUser, bite.damage = 9;
    const std::vector<Bytes> toadLines = {packets::SkillUse({16, 3, kUser, kMonster, 1}), packets::SkillHitWide(bite),
                                          packets::ActorEffect(kMonster, 1021)};
    for (const Bytes& line : toadLines) EXPECT_FALSE(fighting.FromTheDead(line));
    // Its scripted bite lowers the user's hit points of the fight; another
    // actor's bite is not the fight's.
    EXPECT_EQ(fighting.Bitten(kMonster, 4), std::vector<Bytes>{packets::ParamChange(5, 116)});
    EXPECT_TRUE(fighting.Bitten(110002, 4).empty());
    EXPECT_EQ(fighting.UserHp(), 116);

    int32_t hp = 45;
    std::vector<Bytes> last;
    for (int hit = 1; hit <= 20 && hp > 0; ++hit) {
        SCOPED_TRACE(hit);
        last = fighting.Answer(Attack(kMonster), 1000u + uint32_t(hit), kUser, places);
        ASSERT_GE(last.size(), 2u);
        // The user's hit, then the toad's hit points lowered by it.
        EXPECT_EQ(U16(last[0], 0), 0x008A);
        hp = std::max(0, hp - int16_t(U16(last[0], 22)));
        EXPECT_EQ(last[1], packets::ActorHpGauge(kMonster, hp, 45));
        // While it lives it strikes back; dead, it does not.
        if (hp > 0) EXPECT_EQ(U32(last[2], 2), kMonster);
        EXPECT_EQ(fighting.Dead(kMonster), hp == 0);
    }
    ASSERT_EQ(hp, 0);
    EXPECT_EQ(std::vector<Bytes>(last.begin() + 2, last.end()), ToadDies(20, 13));
    EXPECT_EQ(fighting.User().statusPoints, 5);

    // Dead, its lines rest (the user's own go on), and it answers neither
    // attacks nor skills.
    for (const Bytes& line : toadLines) EXPECT_TRUE(fighting.FromTheDead(line));
    EXPECT_FALSE(fighting.FromTheDead(packets::ActorEffect(kUser, 204)));
    EXPECT_FALSE(fighting.FromTheDead({0x86, 0x00}));
    EXPECT_TRUE(fighting.Answer(Attack(kMonster), 2000, kUser, places).empty());
    EXPECT_TRUE(fighting.Answer(Dart(kMonster), 2000, kUser, places).empty());
    // Its drop picked up leaves the ground and joins the user's tonic.
    packets::GainedItem tonics;
    tonics.index = 3;
    tonics.itemId = 501;
    tonics.count = 2;
    EXPECT_EQ(fighting.Answer(PickUp(3000001), 2100, kUser),
              (std::vector<Bytes>{packets::IdNotice(0x00A1, 3000001), packets::ItemGained(0x0990, tonics)}));
    EXPECT_TRUE(fighting.Answer(PickUp(3000001), 2200, kUser).empty());  // gone
    EXPECT_TRUE(fighting.Answer(PickUp(130001), 2200, kUser).empty());   // not a drop

    // The map loaded anew, it stands again, whole.
    fighting.Revive();
    EXPECT_FALSE(fighting.Dead(kMonster));
    const std::vector<Bytes> again = fighting.Answer(Attack(kMonster), 3000, kUser);
    ASSERT_GE(again.size(), 2u);
    EXPECT_EQ(again[1], packets::ActorHpGauge(kMonster, 45 - int16_t(U16(again[0], 22)), 45));
}

TEST(ZoneFight, EachDeathCountsForItsHuntUpToTheNumberNeeded) {
    std::string error;
    const auto script = testserver::ParseZoneScript(
        "appear stand 110001 1002 22 12\nfight 110001 damage 10 10 hp 10 hunt 7001 1002 2\n", &error);
    ASSERT_TRUE(script) << error;
    ZoneFighting fighting(script->fighters, script->heals);
    StartUser(fighting);
    for (int16_t killed : {1, 2, 2}) {
        SCOPED_TRACE(killed);
        std::vector<Bytes> answer;
        for (uint32_t tick = 1000; tick < 1020 && !fighting.Dead(kMonster); ++tick)
            for (Bytes& packet : fighting.Answer(Attack(kMonster), tick, kUser)) answer.push_back(std::move(packet));
        // Right after its death, the count.
        const auto died = std::find(answer.begin(), answer.end(), packets::ActorVanished(kMonster, packets::VanishReason::Died));
        ASSERT_NE(died, answer.end());
        ASSERT_NE(died + 1, answer.end());
        EXPECT_EQ(*(died + 1), packets::HuntCounts(0x02B5, {{7001, 1002, 2, killed}}));
        fighting.Revive();
    }
}

TEST(ZoneFight, ASkillIsCastThenLandsAndTheLastLandingKills) {
    const auto script = Toad();
    ASSERT_TRUE(script);
    ZoneFighting fighting(script->fighters, script->heals);
    StartUser(fighting);
    packets::SkillCastArgs cast;
    cast.casterId = kUser;
    cast.targetId = kMonster;
    cast.skillId = 40;
    cast.castMs = ZoneFighting::kCastMs;
    for (uint32_t tick : {1000u, 1100u, 1200u, 1300u})
        EXPECT_EQ(fighting.Answer(Dart(kMonster), tick, kUser), std::vector<Bytes>{packets::SkillCast(cast)});
    EXPECT_TRUE(fighting.Due(1000 + ZoneFighting::kCastMs - 1, kUser).empty());

    // Each dart flies to the toad and hits it for two draws of 10, the
    // third kills it and the fourth finds it dead.
    const uint32_t landed = 1300 + ZoneFighting::kCastMs;
    const std::vector<Bytes> out = fighting.Due(landed, kUser);
    std::vector<Bytes> expected;
    for (int32_t hp : {25, 5, 0}) {
        expected.push_back(packets::SkillUse({40, 1, kMonster, kUser, 1}));
        packets::SkillHitArgs hit;
        hit.skillId = 40;
        hit.sourceId = kUser;
        hit.targetId = kMonster;
        hit.tick = landed;
        hit.sourceDelay = 432;
        hit.targetDelay = 288;
        hit.damage = 20;
        expected.push_back(packets::SkillHitWide(hit));
        expected.push_back(packets::ActorHpGauge(kMonster, hp, 45));
    }
    for (const Bytes& death : ToadDies(22, 12)) expected.push_back(death);
    EXPECT_EQ(out, expected);
    EXPECT_TRUE(fighting.Due(landed + 5000, kUser).empty());
}

// An actor the user attacks or casts on is engaged (it stands its ground)
// until the map is loaded anew; an attack on another actor, a pick-up or a
// skill on nobody engages none.
TEST(ZoneFight, AnAttackOrASkillEngagesTheActorUntilItStandsUpAgain) {
    const auto script = Toad();
    ASSERT_TRUE(script);
    for (const Bytes& first : {Attack(kMonster), Dart(kMonster)}) {
        ZoneFighting fighting(script->fighters, script->heals);
        StartUser(fighting);
        for (const Bytes& none : {Attack(kMonster + 1), Dart(kMonster + 1), PickUp(kMonster)})
            fighting.Answer(none, 1000, kUser);
        EXPECT_TRUE(fighting.Engaged().empty());
        fighting.Answer(first, 1000, kUser);
        EXPECT_EQ(fighting.Engaged(), std::vector<uint32_t>{kMonster});
        fighting.Revive();
        EXPECT_TRUE(fighting.Engaged().empty());
    }
}

TEST(ZoneFight, ExperiencePastANeedRaisesTheLevelAndCarriesOver) {
    struct Row {
        const char* what;
        int32_t exp, need, gain;
        std::vector<Bytes> out;
    };
    using packets::ParamLine;
    const Row rows[] = {
        {"short of the need", 100, 1000, 50, {ParamLine(1, 150), ParamLine(2, 0)}},
        {"no need told", 100, 0, 5000, {ParamLine(1, 5100), ParamLine(2, 0)}},
        {"exactly the need", 900, 1000, 100,
         {ParamLine(1, 0), ParamLine(2, 0), ParamLine(11, 8), ParamLine(22, 1400), ParamLine(9, 4), ParamLine(12, 1)}},
        // 1000 then 1400 needed: two levels (8 and 9, 4 status points each).
        {"two levels at once", 900, 1000, 2600,
         {ParamLine(1, 1100), ParamLine(2, 0), ParamLine(11, 9), ParamLine(22, 1960), ParamLine(9, 8),
          ParamLine(12, 2)}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        testserver::ZoneUser user;
        user.baseExp = row.exp, user.baseNeed = row.need, user.baseLevel = 7;
        EXPECT_EQ(user.GainExperience(row.gain, 0), row.out);
    }
}

TEST(ZoneHeal, ATonicHealsUpToTheMaximumWhileTheUserHoldsOne) {
    const auto script = testserver::ParseZoneScript(std::string(kToadScript) + "heal 501 45\nheal 7001 10\n");
    ASSERT_TRUE(script);
    ZoneFighting fighting(script->fighters, script->heals);
    StartUser(fighting);
    fighting.Observe(packets::ParamChange(5, 50));
    packets::GainedItem tonic;
    tonic.index = 3, tonic.itemId = 501, tonic.count = 1;
    struct Step {
        const char* what;
        Bytes told;  // what the server told the client before, if anything
        Bytes request;
        std::vector<Bytes> out;
    };
    const Step steps[] = {
        {"the tonic", {}, Use(3),
         {packets::Recovery(5, 45), packets::ParamChange(5, 95), packets::ActorItemUse(3, 501, kUser, 0, 1)}},
        {"none left", {}, Use(3), {packets::ActorItemUse(3, 501, kUser, 0, 0)}},
        {"a tart", {}, Use(2),
         {packets::Recovery(5, 10), packets::ParamChange(5, 105), packets::ActorItemUse(2, 7001, kUser, 4, 1)}},
        // The tonic picked up from the toad: the raise stops at the maximum.
        {"a tonic picked up", packets::ItemGained(0x0990, tonic), Use(3),
         {packets::Recovery(5, 15), packets::ParamChange(5, 120), packets::ActorItemUse(3, 501, kUser, 0, 1)}},
        {"at full hit points", {}, Use(2),
         {packets::Recovery(5, 0), packets::ParamChange(5, 120), packets::ActorItemUse(2, 7001, kUser, 3, 1)}},
        {"an empty index", {}, Use(9), {}},
        {"a request too short", {}, Bytes{0x39, 0x04, 3}, {}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        fighting.Observe(step.told);
        EXPECT_EQ(fighting.Answer(step.request, 1000, kUser), step.out);
    }
    EXPECT_EQ(fighting.UserHp(), 120);
}

} // namespace
