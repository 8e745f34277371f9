// Skill use (0x011A, 0x09CB): the user's motion, shout and facing, and what
// the skill-use table's rows launch, remove and play: one case per form of
// the table's vocabulary and per row of its own, over recording actors,
// recording effects, a recording sound and a stub of the skill-effect
// script.
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <set>

#include <lua.hpp>

#include "actors/skills/skill.h"
#include "actors/launched_effect.h"
#include "actors/player.h"
#include "fake_move_services.h"
#include "fake_player_neighbours.h"
#include "files/formats/gat_res.h"
#include "game/packets/skill_use_table.h"
#include "game_actor_fixture.h"
#include "game_fakes.h"
#include "skill_actor_fixture.h"
#include "packets/skill_packets.h"
#include "pc_fixture.h"
#include "render/text/language_values.h"
#include "shell/math/math3d.h"
#include "talk_table_writer.h"
#include "world/world.h"

using namespace gametest;

namespace {

constexpr uint32_t kUser = 7, kSource = 900, kTarget = 901, kMissing = 999;

class SkillUseTest : public SkillWorldTest {
protected:
    SkillUseTest() : SkillWorldTest(kUser) {
        Player().m_position[0] = 10;
        Player().m_position[2] = 20;
        source = AddActor(kSource, 1, 0, 100);
        target = AddActor(kTarget, 0, 0, 50);
        source->SetJob(0);
        target->SetJob(0);
        std::srand(7);
        BuildTrigTables();
        g_session.m_luaBridge.Open();
        // The skill-effect script: skills it plays itself, and no effect table.
        EXPECT_EQ(luaL_dostring(g_session.m_luaBridge.GetState(),
                                "local played = { [3000] = true, [21] = true }\n"
                                "function LaunchZC_USE_SKILL(id) return played[id] == true end\n"
                                "function HaveSkillEffectInfo(id) return false end\n"),
                  0);
        // What entering and the user's character did is not the skills'.
        m_log = EffectLog{};
        ModeMsgs().clear();
    }
    ~SkillUseTest() override {
        g_session.m_luaBridge.Close();
        g_session.m_monsterSkillInfoXml.Clear();
    }
    void Use(uint16_t skill, int32_t level, uint32_t from = kSource, uint32_t to = kTarget, uint8_t result = 1) {
        Deliver(packets::SkillUse({skill, level, to, from, result}));
        mode->PumpPackets();
    }
    std::vector<std::pair<uint32_t, int>> Launched() const { return m_log.launched; }
    std::vector<int> ModeMsgIds() {
        std::vector<int> ids;
        for (const auto& [id, a] : ModeMsgs()) ids.push_back(id);
        return ids;
    }

    SkillActor* source = nullptr;
    SkillActor* target = nullptr;
};

using Launches = std::vector<std::pair<uint32_t, int>>;

} // namespace

// Every id has one row at most, the thirteen empty rows do nothing, and the
// table holds the 400 skill ids it is written for.
TEST(SkillUseTable, EachSkillHasOneRowAndTheTableHoldsItsIds) {
    std::set<int> ids;
    size_t listed = 0;
    for (const game::skill_use::Row& row : game::skill_use::Rows()) {
        for (uint16_t id : row.skills) {
            EXPECT_TRUE(ids.insert(id).second) << id << " is in two rows";
            EXPECT_EQ(game::skill_use::FindRow(id), &row) << id;
        }
        listed += row.skills.size();
    }
    EXPECT_EQ(listed, 400u);
    for (int id : {12, 15, 18, 24, 264, 319, 601, 2222, 2223, 2224, 2229, 2304, 2562}) {
        const auto* row = game::skill_use::FindRow(id);
        ASSERT_NE(row, nullptr) << id;
        EXPECT_TRUE(row->steps.empty() && row->special == game::skill_use::Special::None) << id;
    }
    EXPECT_EQ(game::skill_use::FindRow(3000), nullptr);
}

TEST(SkillUseEncoders, BothLayoutsHaveTheirLengthsAndFields) {
    const packets::Bytes narrow = packets::SkillUse({28, -5, 0x01020304, 0x0A0B0C0D, 1});
    EXPECT_EQ(narrow, (packets::Bytes{0x1A, 0x01, 28, 0, 0xFB, 0xFF, 4, 3, 2, 1, 0x0D, 0x0C, 0x0B, 0x0A, 1}));
    const packets::Bytes wide = packets::SkillUseWide({28, -5, 0x01020304, 0x0A0B0C0D, 0});
    EXPECT_EQ(wide, (packets::Bytes{0xCB, 0x09, 28, 0, 0xFB, 0xFF, 0xFF, 0xFF, 4, 3, 2, 1, 0x0D, 0x0C, 0x0B, 0x0A, 0}));
}

// One row per form of the vocabulary: the effects launched, in order, by
// owner, and the sounds played.
TEST_F(SkillUseTest, EachFormOfTheVocabularyLaunchesOnItsActor) {
    const struct Case {
        uint16_t skill;
        Launches launched;
        std::vector<std::string> waves;
    } cases[] = {
        {7, {{kSource, 17}}, {}},                                               // S n
        {6, {{kTarget, 67}}, {}},                                               // T n
        {73, {{kSource, 112}}, {}},                                             // a shared row
        {8238, {{kSource, 112}}, {}},
        {306, {}, {"effect\\\xc0\xda\xc0\xe5\xb0\xa1.wav"}},                   // wav at the listener
        {16, {{kTarget, 23}}, {"_stonecurse.wav"}},                             // wav at T
        {60, {{kSource, 130}}, {}},                                             // -S n; S n
        {374, {{kSource, 384}, {kSource, 385}, {kTarget, 385}, {kSource, 407}, {kTarget, 407}}, {}},
        {2422, {{kTarget, 969}}, {"effect\\\xbe\xc8\xbd\xc4\xc0\xc7\xc0\xda\xc0\xe5\xb0\xa1.wav"}},
        {2017, {{kSource, 17}, {kTarget, 263}, {kTarget, 330}}, {"effect\\mon_\xb8\xcd\xb7\xe6\xb0\xfa\xb0\xad.wav"}},
        {54, {{kTarget, 77}, {kTarget, 140}}, {}},                              // if T has a player job
        {318, {}, {}},                                                          // if S is the player: no
    };
    for (const Case& c : cases) {
        m_log.launched.clear();
        sound.waves.clear();
        Use(c.skill, 1);
        EXPECT_EQ(Launched(), c.launched) << c.skill;
        EXPECT_EQ(sound.waves, c.waves) << c.skill;
    }
    // "wav at T": the target's place from the user's character's.
    Use(16, 1);
    EXPECT_EQ(sound.waveOffsets.back(), (std::array<float, 3>{0 - 10, 0, 50 - 20}));
    // Skill 2422 without a target still plays its sound.
    sound.waves.clear();
    m_log.launched.clear();
    Use(2422, 1, kSource, kMissing);
    EXPECT_TRUE(Launched().empty());
    EXPECT_EQ(sound.waves.size(), 1u);
}

// The effect in hand takes message 14 with a position, an actor's id or a
// value, or message 44 with two numbers and a position.
TEST_F(SkillUseTest, TheLaunchedEffectIsAimedAsTheRowSays) {
    Use(476, 1);  // e = T 495; e <- 14 (T's position)
    ASSERT_EQ(m_log.messages.size(), 1u);
    EXPECT_EQ(m_log.messages[0].effect, 495);
    EXPECT_EQ(m_log.messages[0].at.z, 50.0f);
    m_log.messages.clear();
    Use(374, 1);  // e = S 384; e <- 14 (0, T's id, 0)
    ASSERT_EQ(m_log.messages.size(), 1u);
    EXPECT_EQ(m_log.messages[0].at.y, float(kTarget));
    m_log.messages.clear();
    Use(2054, 1, kSource, kTarget);  // unless T has 833: e = T 833; e <- 14 (2, 0, 0)
    Use(2054, 1, kSource, kTarget);  // the second finds it: the sound alone
    ASSERT_EQ(m_log.messages.size(), 1u);
    EXPECT_EQ(m_log.messages[0].at.x, 2.0f);
    EXPECT_EQ(std::count(sound.waves.begin(), sound.waves.end(), "effect\\YK_nunefokade.wav"), 2);
    m_log.messages.clear();
    Use(5010, 1);  // unless S has 1081: e = S 1081; e <- 44 (65535, 1058, S's position)
    ASSERT_EQ(m_log.messages.size(), 1u);
    EXPECT_EQ(m_log.messages[0].message, 44);
    EXPECT_EQ(m_log.messages[0].a, 65535);
    EXPECT_EQ(m_log.messages[0].b, 1058);
    EXPECT_EQ(m_log.messages[0].at.x, 1.0f);
}

// Conditions on what an actor carries, and removals: "-S all n" removes as
// many as the actor carried, and stops there when removal does not take.
TEST_F(SkillUseTest, RemovalsAndConditionsOnCarriedEffects) {
    Use(411, 1);  // S lacks 443 and 442: S 442
    Use(411, 1);  // S shows 442 now: nothing
    source->LaunchEffect(443, 0, 0, 0, 0);
    m_log.launched.clear();
    Use(411, 1);  // S shows 443: S 444
    EXPECT_EQ(Launched(), (Launches{{kSource, 444}}));

    source->LaunchEffect(461, 0, 0, 0, 0);
    source->LaunchEffect(469, 0, 0, 0, 0);
    source->LaunchEffect(469, 0, 0, 0, 0);
    Use(425, 3);  // -S all 461; S 461; -S all 469; S 469
    for (int id : {461, 469})
        EXPECT_EQ(std::count_if(source->m_effects.begin(), source->m_effects.end(),
                                [id](const CLaunchedEffect* e) { return e->GetType() == id; }),
                  1)
            << id;

    // An actor that keeps what it is asked to drop: at most one try each.
    source->ignoresRemoval = true;
    source->LaunchEffect(445, 0, 0, 0, 0);
    source->LaunchEffect(445, 0, 0, 0, 0);
    Use(426, 1);  // S 446; -S all 445: two tries for the two it carries
    EXPECT_EQ(source->Count(kRemove, 445), 2);
}

// Healing shows the raw level in green with an effect that grows with it;
// skill 9 shows its level uncut in blue; other levels are cut to 10.
TEST_F(SkillUseTest, HealingAndNumbersTakeTheirLevels) {
    const struct {
        int32_t level;
        int effect;
    } heals[] = {{-5, 7}, {199, 7}, {200, 312}, {250, 312}, {2000, 313}, {4000, 325}};
    for (const auto& h : heals) {
        m_log.launched.clear();
        target->messages.clear();
        Use(28, h.level);
        EXPECT_EQ(Launched(), (Launches{{kTarget, h.effect}})) << h.level;
        EXPECT_EQ(target->Count(88, h.level), 1) << h.level;
        const auto number = std::find_if(target->messages.begin(), target->messages.end(),
                                         [](const auto& m) { return m[0] == 88; });
        ASSERT_NE(number, target->messages.end());
        EXPECT_EQ(uint32_t((*number)[2]), 0xFF00FF00u);
    }
    target->messages.clear();
    Use(9, 150, kSource, kTarget);
    EXPECT_EQ(target->Count(88, 150), 1);
    target->messages.clear();
    Use(335, 150);  // the raw level shown
    EXPECT_EQ(target->Count(88, 150), 1);
    m_log.launched.clear();
    Use(425, 150);  // L = 10: effect 476
    EXPECT_EQ(Launched().back(), (std::pair<uint32_t, int>{kSource, 476}));
}

// The monster's action, the shout, the state and the turn; a failed use
// acts out and plays nothing.
TEST_F(SkillUseTest, TheUserActsOutTheSkillAndTurnsToItsTarget) {
    const auto motionOf = [](int skill) {
        int effect = 0, motion = 0;
        g_session.GetSkillBeginEffect(skill, effect, motion);
        return motion == 1 ? 7 : motion;  // a standing source does not run
    };
    Use(7, 1, kSource, kTarget, 0);
    EXPECT_TRUE(Launched().empty());
    EXPECT_EQ(source->states, (std::vector<int>{motionOf(7)}));
    EXPECT_EQ(ModeMsgIds(), (std::vector<int>{86}));
    EXPECT_EQ(source->speech, (std::vector<std::string>{"Unknown-Skill !!"}));
    SkillActor facing;
    facing.m_position[0] = 1, facing.m_position[2] = 100;
    facing.FaceToward(0, 50);
    EXPECT_EQ(source->m_rotation, facing.m_rotation);

    // Skills that change no state; skill 249 enters state 2 first.
    source->states.clear();
    Use(263, 1);
    EXPECT_TRUE(source->states.empty());
    Use(249, 1);
    EXPECT_EQ(source->states, (std::vector<int>{2, motionOf(249)}));

    // A monster with a scripted action takes it, and neither shouts nor
    // changes state; one without still does not shout.
    source->SetJob(1002);
    tables::MonsterSkillRow row;
    row.monster = g_session.GetJobName(1002);
    for (char& c : row.monster) c = char(std::tolower(static_cast<unsigned char>(c)));
    row.skillId = 7;
    row.action = 3;
    const std::string xml = tables::WriteMonsterSkillInfo({row}, g_serviceType == 0);
    ASSERT_TRUE(g_session.m_monsterSkillInfoXml.Parse(xml.data(), xml.data() + xml.size()));

    source->states.clear();
    ModeMsgs().clear();
    Use(7, 1);
    EXPECT_EQ(source->actions, (std::vector<std::array<int, 3>>{{16, 1, 1}}));
    EXPECT_TRUE(source->states.empty());
    EXPECT_TRUE(ModeMsgIds().empty());
    Use(8, 1);
    EXPECT_EQ(source->states, (std::vector<int>{motionOf(8)}));
    EXPECT_TRUE(ModeMsgIds().empty());

    // A skill used on oneself turns nobody.
    const float rotation = target->m_rotation;
    Use(8, 1, kTarget, kTarget);
    EXPECT_EQ(target->m_rotation, rotation);
}

// Cell-target skills face the cell and have no target; skill objects are
// looked up by id; skill 244 of the user closes the companion's windows.
TEST_F(SkillUseTest, CellsObjectsAndTheCompanionsWindows) {
    // The packed cell names no actor, even when an actor has that id: the
    // source faces the cell.
    const uint32_t cell = 30u << 16 | 40u;
    AddActor(cell, 300, 0, 300);
    Use(18, 1, kSource, cell);
    float x = 0, z = 0;
    mode->CellToWorld(30, 40, x, z);
    SkillActor facing;
    facing.m_position[0] = 1, facing.m_position[2] = 100;
    facing.FaceToward(x, z);
    EXPECT_EQ(source->m_rotation, facing.m_rotation);
    Use(478, 1, kSource, cell);
    EXPECT_EQ(Launched(), Launches{});

    auto* object = new CSkill;
    object->m_id = 5000;
    object->m_position[0] = 3, object->m_position[2] = 4;
    mode->World()->AddSkill(object);
    Use(2573, 1, kSource, 5000);  // spawn 1074 at O
    ASSERT_EQ(m_log.spawned.size(), 1u);
    EXPECT_EQ(m_log.spawned[0].id, 1074);
    EXPECT_EQ(m_log.spawned[0].x, 3.0f);

    const auto companionWindowsClosed = [this] {
        return std::count_if(windows.closed.begin(), windows.closed.end(), [](int id) { return id == 113 || id == 114; });
    };
    windows.open = {113, 114};
    Use(244, 1, kSource, kTarget);
    EXPECT_EQ(companionWindowsClosed(), 0);
    Use(244, 1, kUser, kTarget);
    EXPECT_EQ(companionWindowsClosed(), 2);
}

// A row that names a skill object launches its effect on that ground unit
// itself; the orb skills drop the orb their source paired with them and
// forget its orb slots.
TEST_F(SkillUseTest, GroundUnitsCarryTheirEffectsAndOrbSkillsUnpairTheSource) {
    auto* unit = new CSkill;
    unit->m_id = 5000;
    unit->m_position[0] = 3, unit->m_position[2] = 4;
    mode->World()->AddSkill(unit);
    Use(124, 1, kSource, 5000);
    EXPECT_EQ(Launched(), (Launches{{5000, 100}}));

    const struct Pair {
        uint16_t skill;
        int orb;
    } pairs[] = {{2218, 735}, {2219, 737}, {2220, 736}, {2221, 738}};
    for (const Pair& p : pairs) {
        source->messages.clear();
        source->m_orbSlots[0] = 2;
        source->m_orbSlots[4] = 1;
        Use(p.skill, 1);
        EXPECT_EQ(source->Count(109, p.orb), 1) << p.skill;
        EXPECT_EQ(source->m_orbSlots[0], 0) << p.skill;
        EXPECT_EQ(source->m_orbSlots[4], 0) << p.skill;
    }
}

// The rows of their own: the gauge, the ring, the song, the two-id aim, the
// player's effect and the target effect.
TEST_F(SkillUseTest, SpecialRows) {
    Use(61, 5);
    EXPECT_EQ(source->Count(82, 2000), 1);
    EXPECT_EQ(source->Count(83, 0), 1);  // another's gauge goes again
    EXPECT_EQ(source->states.back(), 13);
    // A hostile level neither overflows nor shows a negative gauge.
    for (int32_t level : {INT32_MAX, INT32_MIN}) {
        source->messages.clear();
        Deliver(packets::SkillUseWide({61, level, kTarget, kSource, 1}));
        mode->PumpPackets();
        EXPECT_EQ(source->Count(82, level > 0 ? INT32_MAX : 0), 1) << level;
    }

    m_log.launched.clear();
    m_log.messages.clear();
    sound.waves.clear();
    Use(720, 1);
    ASSERT_EQ(m_log.messages.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        const C3dVector at = m_log.messages[size_t(i)].at;
        const float dx = at.x - 1, dz = at.z - 100;
        EXPECT_NEAR(std::sqrt(dx * dx + dz * dz), 80.0f, 0.01f) << i;
        float angle = std::atan2(dz, dx) * 180.0f / 3.14159265f;
        if (angle < 0) angle += 360;
        EXPECT_GE(angle, 36.0f * float(i) - 0.01f) << i;
        EXPECT_LT(angle, 36.0f * float(i) + 36.0f) << i;
    }
    EXPECT_EQ(sound.waves, (std::vector<std::string>{"jack_frost.wav"}));

    m_log.newStyle.insert(1059);
    Use(5007, 2);  // nine at (S + d x (dx, dz)), d = 5 x 4
    ASSERT_EQ(m_log.spawned.size(), 9u);
    EXPECT_EQ(m_log.spawned[0].x, 1.0f - 20.0f);
    EXPECT_EQ(m_log.spawned[0].z, 100.0f + 20.0f);
    EXPECT_EQ(m_log.spawned[8].z, 100.0f - 20.0f);

    m_log.launched.clear();
    m_log.messages.clear();
    Use(2287, 1);
    EXPECT_EQ(Launched(), (Launches{{kSource, 826}, {kSource, 819}}));
    ASSERT_EQ(m_log.messages.size(), 1u);
    EXPECT_EQ(m_log.messages[0].at.x, float(kSource));
    EXPECT_EQ(m_log.messages[0].at.y, float(kTarget));

    // The falcon flies to the skill object.
    struct Falcon final : CGameObject {
        int SendMsg(CGameObject*, int message, intptr_t a, intptr_t, intptr_t, intptr_t) override {
            if (message == 29) flights.push_back(*reinterpret_cast<const C3dVector*>(a));
            return 0;
        }
        std::vector<C3dVector> flights;
    } falcon;
    auto* object = new CSkill;
    object->m_id = 5000;
    object->m_position[0] = 3, object->m_position[2] = 4;
    mode->World()->AddSkill(object);
    source->m_attachedFx[0] = &falcon;
    Use(131, 1, kSource, 5000);
    source->m_attachedFx[0] = nullptr;
    ASSERT_EQ(falcon.flights.size(), 1u);
    EXPECT_EQ(falcon.flights[0].x, 3.0f);
    EXPECT_EQ(falcon.flights[0].z, 4.0f);

    m_log.launched.clear();
    Use(175, 1);
    EXPECT_EQ(Launched(), (Launches{{kUser, 185}}));

    // A target effect of the level, here a classic one aimed at the target.
    m_log.launched.clear();
    m_log.messages.clear();
    Use(231, 4);
    EXPECT_EQ(Launched(), (Launches{{kSource, 299}}));
    ASSERT_EQ(m_log.messages.size(), 2u);
    EXPECT_EQ(m_log.messages[1].message, 44);
    EXPECT_EQ(m_log.messages[1].a, 4);
}

// Skill 211 of the user writes its line first; motions, shakes, marks and
// tints reach the source.
TEST_F(SkillUseTest, LinesMotionsShakesAndMarks) {
    Use(211, 300, kUser, kTarget);
    Launches onTarget;
    for (const auto& launch : Launched())
        if (launch.first == kTarget) onTarget.push_back(launch);
    EXPECT_EQ(onTarget, (Launches{{kTarget, 274}, {kTarget, 268}}));
    // The user's own use writes the line first, another's none.
    const ChatUi line{1, "text 1617", 0xC8C8FF, 15};
    EXPECT_EQ(std::count(chat.ui.begin(), chat.ui.end(), line), 1);
    Use(211, 300, kSource, kTarget);
    EXPECT_EQ(std::count(chat.ui.begin(), chat.ui.end(), line), 1);

    ModeMsgs().clear();
    Use(270, 1);  // shake; ...; motion delay 30; motion (96, 1, 2, ...)
    const std::vector<int> posted = ModeMsgIds();
    EXPECT_EQ(std::count(posted.begin(), posted.end(), 122), 1);
    EXPECT_EQ(source->m_motionDelay, 30.0f);
    EXPECT_EQ(source->m_motionSeq.action, 96);
    EXPECT_EQ(source->m_motionSeq.last, 2);

    Use(389, 1);
    EXPECT_EQ(source->Count(63, 0), 1);
    Use(1011, 1);
    EXPECT_EQ(source->Count(21, 30), 1);
    Use(249, 1);
    EXPECT_EQ(source->Count(126, 0), 1);
    Use(2568, 1);
    EXPECT_EQ(source->GetRed(), 255);
    EXPECT_EQ(source->GetGreen(), 0);
}

// Skills without a row: the script answers whether the packet plays them;
// then the script's effects are launched with the raw level.
TEST_F(SkillUseTest, SkillsWithoutARowAskTheScript) {
    Use(3001, 4);
    EXPECT_TRUE(sound.scriptedLaunches.empty());
    Use(3000, 40);
    ASSERT_EQ(sound.scriptedLaunches.size(), 1u);
    EXPECT_EQ(sound.scriptedLaunches[0].level, 40);
    EXPECT_EQ(sound.scriptedLaunches[0].source, source);
    EXPECT_EQ(sound.scriptedLaunches[0].target, target);
    // A cell-target skill's script still gets the actor of the id (none here).
    Use(21, 1, kSource, 30u << 16 | 40u);
    ASSERT_EQ(sound.scriptedLaunches.size(), 2u);
    EXPECT_EQ(sound.scriptedLaunches[1].target, nullptr);
    Use(3000, 1, kSource, kTarget, 0);
    EXPECT_EQ(sound.scriptedLaunches.size(), 2u);
}
