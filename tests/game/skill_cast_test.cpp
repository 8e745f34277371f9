// Casts (0x013E, 0x07FB) and ground skills (0x0117) over recording actors,
// recording effects and a recording sound: the chat notice, the caster's
// look, gauge and aim, the target's marker or the cell's scope, and the
// ground skills' sounds, arrows and effects left on the cell.
#include <algorithm>

#include "actors/player.h"
#include "actors/projectiles.h"
#include "actors/world_sources.h"
#include "data/lua/skill_info.h"
#include "fake_move_services.h"
#include "fake_player_neighbours.h"
#include "files/formats/gat_res.h"
#include "game_actor_fixture.h"
#include "game/packet_reader.h"
#include "game_fakes.h"
#include "local_world_zone.h"
#include "packets/skill_cast_packets.h"
#include "pc_fixture.h"
#include "skill_actor_fixture.h"
#include "testserver/script_rules.h"
#include "world/world.h"

using namespace gametest;

namespace {

constexpr uint32_t kUser = 7, kCaster = 900, kTarget = 901, kMissing = 999;
enum Message { kAim = 81, kGauge = 82, kCastEffect = 85, kMarkEffect = 86 };
constexpr int kShout = 86;

class SkillCastTest : public SkillWorldTest {
protected:
    SkillCastTest() : SkillWorldTest(kUser) {
        g_session.m_partyList.clear();
        caster = AddActor(kCaster, 0, 0, 100);
        target = AddActor(kTarget, 0, 0, 50);
        caster->SetJob(0);
        target->SetJob(0);
        for (auto [id, text] : {std::pair{1604, "Someone"}, {1612, "[%s] "}, {1624, "Target: %s. "}, {1625, "Casting %s."}})
            client.texts[id] = text;
        m_log = EffectLog{};
        ModeMsgs().clear();
    }
    void Cast(packets::SkillCastArgs args, bool quietLayout = false) {
        Deliver(quietLayout ? packets::SkillCastQuiet(args) : packets::SkillCast(args));
        mode->PumpPackets();
    }
    void Ground(packets::GroundSkillArgs args) {
        Deliver(packets::GroundSkill(args));
        mode->PumpPackets();
    }
    static packets::SkillCastArgs At(uint32_t from, uint32_t to, uint16_t skill, uint32_t ms) {
        packets::SkillCastArgs args;
        args.casterId = from, args.targetId = to, args.skillId = skill, args.castMs = ms;
        return args;
    }
    std::vector<std::pair<std::string, int>> Lines() const {
        std::vector<std::pair<std::string, int>> lines;
        for (const auto& ui : chat.ui)
            if (ui.message == 1) lines.push_back({ui.text, ui.displayType});
        return lines;
    }
    // The effects left on the ground: (effect id, frames).
    std::vector<std::pair<int, int>> GroundEffects() const {
        std::vector<std::pair<int, int>> found;
        for (CGameObject* object : mode->World()->m_objects)
            if (auto* launcher = dynamic_cast<CDummyEffectLauncher*>(object))
                for (CLaunchedEffect* effect : launcher->m_effects) found.push_back({effect->GetType(), launcher->m_lifetime});
        return found;
    }
    template <typename T> std::vector<T*> WorldObjects() const {
        std::vector<T*> found;
        for (CGameObject* object : mode->World()->m_objects)
            if (auto* t = dynamic_cast<T*>(object)) found.push_back(t);
        return found;
    }

    SkillActor* caster = nullptr;
    SkillActor* target = nullptr;
};

} // namespace

TEST(SkillCastEncoders, TheThreeLayoutsHaveTheirLengthsAndFields) {
    packets::SkillCastArgs cast{0x01020304, 0x0A0B0C0D, 0x1112, 0x2122, 0x3132, 0x41424344, 0x51525354, 1};
    const packets::Bytes plain = packets::SkillCast(cast);
    EXPECT_EQ(plain, (packets::Bytes{0x3E, 0x01, 4, 3, 2, 1, 0x0D, 0x0C, 0x0B, 0x0A, 0x12, 0x11, 0x22, 0x21, 0x32,
                                     0x31, 0x44, 0x43, 0x42, 0x41, 0x54, 0x53, 0x52, 0x51}));
    const packets::Bytes quiet = packets::SkillCastQuiet(cast);
    EXPECT_EQ(quiet.size(), 25u);
    EXPECT_EQ(quiet[0], 0xFB);
    EXPECT_EQ(quiet[24], 1);
    const packets::Bytes ground = packets::GroundSkill({2317, 0x01020304, -2, -1, 40, 0x0A0B0C0D});
    EXPECT_EQ(ground, (packets::Bytes{0x17, 0x01, 0x0D, 0x09, 4, 3, 2, 1, 0xFE, 0xFF, 0xFF, 0xFF, 40, 0, 0x0D, 0x0C,
                                      0x0B, 0x0A}));
}

// The chat notice: the user's own casts and those of party members on line,
// a missing name as message 1604, no notice under the quiet flag.
TEST_F(SkillCastTest, OnlyTheUsersAndThePartysCastsAreNoticed) {
    mode->m_actorNameCache[kTarget] = "Reedback";
    mode->m_actorNameCache[kCaster] = "Maud";
    const std::string skill = "Casting " + GetSkillName(28) + ".";
    g_session.m_partyList.push_back(MEMBER_INFO{});
    g_session.m_partyList.back().m_aid = int32_t(kCaster);
    const uint32_t unnamed = 902;
    AddActor(unnamed, 0, 0, 70);
    const struct Case {
        uint32_t from, to;
        int memberState;  // the caster's party entry: 0 on line
        bool quiet;
        std::vector<std::pair<std::string, int>> lines;
    } cases[] = {
        {kUser, kTarget, 0, false, {{"Target: Reedback. " + skill, 15}}},
        {kCaster, unnamed, 0, false, {{"[Maud] Target: Someone. " + skill, 16}}},
        {kCaster, kMissing, 0, false, {{"[Maud] " + skill, 16}}},  // no target part
        {kCaster, kTarget, 1, false, {}},                            // off line
        {kTarget, kUser, 0, false, {}},                              // a stranger
        {kUser, kTarget, 0, true, {}},                               // the quiet flag
    };
    for (const Case& c : cases) {
        chat.ui.clear();
        g_session.m_partyList.back().m_state = c.memberState;
        packets::SkillCastArgs args = At(c.from, c.to, 28, 1000);
        args.quiet = c.quiet;
        Cast(args, true);
        EXPECT_EQ(Lines(), c.lines) << c.from << " on " << c.to;
    }
    // The quiet cast still casts; the older layout has no quiet flag.
    caster->messages.clear();
    chat.ui.clear();
    packets::SkillCastArgs quiet = At(kCaster, kTarget, 28, 1000);
    quiet.quiet = 1;
    Cast(quiet, true);
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(caster->Count(kGauge, 1000), 1);
    Cast(quiet);
    EXPECT_EQ(Lines().size(), 1u);
}

// A cast of 3000 ms on another actor: the casting effect and the marker
// live 3000 / 16 frames, the gauge runs 3000 ms, the caster aims, turns
// and shouts; a cast of no time keeps only the notice.
TEST_F(SkillCastTest, ACastShowsItsEffectGaugeAimAndMarker) {
    int effect = 0, motion = 0;
    g_session.GetSkillCastEffect(28, effect, motion, 3, 0);
    packets::SkillCastArgs args = At(kCaster, kTarget, 28, 3000);
    args.element = 3;
    Cast(args);
    EXPECT_EQ(caster->Count(kCastEffect, effect), 1);
    EXPECT_EQ(caster->Count(kGauge, 3000), 1);
    EXPECT_EQ(caster->Count(kAim, kTarget), 1);
    EXPECT_EQ(caster->states, (std::vector<int>{motion}));
    const auto mark = std::find_if(target->messages.begin(), target->messages.end(),
                                   [](const auto& m) { return m[0] == kMarkEffect; });
    ASSERT_NE(mark, target->messages.end());
    EXPECT_EQ((*mark)[1], 60);
    EXPECT_EQ((*mark)[2], 187);
    EXPECT_TRUE(std::count(m_log.launched.begin(), m_log.launched.end(), std::pair<uint32_t, int>{kTarget, 60}));
    SkillActor facing;
    facing.m_position[2] = 100;
    facing.FaceToward(0, 50);
    EXPECT_EQ(caster->m_rotation, facing.m_rotation);
    EXPECT_EQ(ModeMsgs().size(), 1u);
    EXPECT_EQ(ModeMsgs()[0].first, kShout);

    caster->messages.clear();
    caster->states.clear();
    target->messages.clear();
    Cast(At(kCaster, kTarget, 28, 0));
    EXPECT_TRUE(caster->messages.empty());
    EXPECT_TRUE(caster->states.empty());
    EXPECT_TRUE(target->messages.empty());
}

// Skill 62 freezes the caster for the cast time and shows no casting
// effect and no gauge; a cast on oneself neither aims nor marks.
TEST_F(SkillCastTest, AFreezingCastAndACastOnOneself) {
    Cast(At(kCaster, kTarget, 62, 2000));
    EXPECT_EQ(caster->m_freezeMotion, 1);
    EXPECT_EQ(caster->m_freezeEndTime, clock.NowMs() + 2000);
    EXPECT_EQ(std::count_if(caster->messages.begin(), caster->messages.end(),
                            [](const auto& m) { return m[0] == kCastEffect || m[0] == kGauge; }),
              0);
    EXPECT_TRUE(m_log.spawned.empty());
    EXPECT_EQ(caster->Count(kAim, kTarget), 1);  // the aim is not skipped

    caster->messages.clear();
    Cast(At(kCaster, kCaster, 28, 1000));
    EXPECT_EQ(caster->Count(kGauge, 1000), 1);
    EXPECT_EQ(caster->Count(kAim, kCaster), 0);
    EXPECT_EQ(caster->Count(kMarkEffect, 60), 0);
}

// A mercenary picked by a skill that inverts Shift is marked but not aimed
// at, unless the map allows fights.
TEST_F(SkillCastTest, AMercenaryIsAimedAtOnlyWhereFightsAreAllowed) {
    const int shiftSkill = 28, plainSkill = 2;
    ASSERT_TRUE(IsShiftInvertedTargetSkill(shiftSkill));
    ASSERT_FALSE(IsShiftInvertedTargetSkill(plainSkill));
    const struct Case {
        int job, kind, skill;
        int32_t hostile, freeForAll;
        bool aimed;
    } cases[] = {
        {6020, 0, shiftSkill, 0, 0, false},  // a mercenary's job
        {0, 9, shiftSkill, 0, 0, false},     // a mercenary's object type
        {6020, 0, plainSkill, 0, 0, true},
        {0, 0, shiftSkill, 0, 0, true},
        {6020, 0, shiftSkill, 1, 0, true},
        {6020, 0, shiftSkill, 0, 1, true},
    };
    for (const Case& c : cases) {
        target->SetJob(c.job);
        target->m_actorKind = uint8_t(c.kind);
        mode->World()->m_mapModeA = c.hostile;
        mode->World()->m_mapModeB = c.freeForAll;
        caster->messages.clear();
        target->messages.clear();
        Cast(At(kCaster, kTarget, uint16_t(c.skill), 1600));
        EXPECT_EQ(caster->Count(kAim, kTarget), c.aimed ? 1 : 0) << c.job << " " << c.kind << " " << c.skill;
        EXPECT_EQ(target->Count(kMarkEffect, 60), 1);
    }
}

// A cast on a cell turns the caster to it and places a scope there for
// the cast time.
TEST_F(SkillCastTest, AGroundCastPlacesAScope) {
    packets::SkillCastArgs args = At(kCaster, 0, 2032, 1500);
    args.cellX = 30, args.cellY = 40;
    Cast(args);
    const auto scopes = WorldObjects<CGroundScope>();
    ASSERT_EQ(scopes.size(), 1u);
    EXPECT_EQ(scopes[0]->m_ownerId, int32_t(kCaster));
    EXPECT_EQ(scopes[0]->m_cellX, 30);
    EXPECT_EQ(scopes[0]->m_cellY, 40);
    EXPECT_EQ(scopes[0]->m_endTime, clock.NowMs() + 1500);
    EXPECT_EQ(scopes[0]->m_size, CGroundScope::GetAreaSize(2032) + 2);
    float x = 0, z = 0;
    mode->CellToWorld(30, 40, x, z);
    SkillActor facing;
    facing.m_position[2] = 100;
    facing.FaceToward(x, z);
    EXPECT_EQ(caster->m_rotation, facing.m_rotation);
    EXPECT_EQ(caster->Count(kAim, 0), 0);
}

// Ground skills: the user acts the use out (actor message 38), players are
// shouted and monsters not, and the built-in looks: sounds, effects on the
// source and effects left on the cell.
TEST_F(SkillCastTest, GroundSkillsPlayTheirBuiltInLooks) {
    const std::string psychic = "effect\\S\xbb\xe7\xc0\xcc\xc5\xb1\xbf\xfe\xc0\xcc\xba\xea.wav";
    using Effects = std::vector<std::pair<int, int>>;
    using Launches = std::vector<std::pair<uint32_t, int>>;
    const struct Case {
        uint16_t skill;
        int sourceJob;
        uint32_t source;
        Effects ground;
        Launches launched;  // on actors
        std::vector<std::string> waves;
        bool shout;
    } cases[] = {
        {2317, 0, kCaster, {{366, 210}, {366, 210}, {366, 210}}, {{kCaster, 886}}, {"effect\\XV_RUFOVAROF.wav"}, true},
        {736, 1002, kCaster, {{922, 150}}, {{kCaster, 886}}, {psychic}, false},
        {736, 0, kCaster, {{922, 150}}, {{kCaster, 886}}, {psychic}, true},
        {2449, 1002, kCaster, {}, {}, {}, false},  // a monster's other skills show nothing here
        {2417, 0, kMissing, {}, {}, {}, true},     // no source: no effect, no shake, no sound
        {541, 0, kMissing, {{622, 200}}, {}, {}, true},
    };
    for (const Case& c : cases) {
        for (CGameObject* object : WorldObjects<CDummyEffectLauncher>()) {
            mode->World()->m_objects.remove(object);
            delete object;
        }
        caster->SetJob(c.sourceJob);
        caster->messages.clear();
        m_log.launched.clear();
        sound.waves.clear();
        ModeMsgs().clear();
        Ground({c.skill, c.source, 3, 30, 40, 5000});
        auto effects = GroundEffects();
        EXPECT_EQ(effects, c.ground) << c.skill;
        Launches onActors;
        for (const auto& launch : m_log.launched)
            if (launch.first != 0) onActors.push_back(launch);
        EXPECT_EQ(onActors, c.launched) << c.skill;
        EXPECT_EQ(sound.waves, c.waves) << c.skill;
        const bool shouted = std::any_of(ModeMsgs().begin(), ModeMsgs().end(), [](const auto& m) { return m.first == kShout; });
        EXPECT_EQ(shouted, c.shout) << c.skill;
        const auto acted = std::count_if(caster->messages.begin(), caster->messages.end(), [](const auto& m) { return m[0] == 38; });
        EXPECT_EQ(acted, c.source == kCaster ? 1 : 0) << c.skill;
    }
}

// Skill 2417 with a source shakes the camera and plays its sound once its
// effect was made; skill 47 shoots one arrow at the cell and one at each
// neighbour, none for a monster.
TEST_F(SkillCastTest, TheShakeAndTheArrowShower) {
    Ground({2417, kCaster, 1, 30, 40, 0});
    EXPECT_EQ(sound.waves, (std::vector<std::string>{"effect\\invisibility.wav"}));
    EXPECT_TRUE(std::any_of(ModeMsgs().begin(), ModeMsgs().end(), [](const auto& m) { return m.first == 122; }));
    ASSERT_FALSE(m_log.messages.empty());
    float x = 0, z = 0;
    mode->CellToWorld(30, 40, x, z);
    EXPECT_EQ(m_log.messages.back().effect, 863);
    EXPECT_EQ(m_log.messages.back().at.x, x);

    Ground({47, kCaster, 1, -1, 40, 0});
    EXPECT_EQ(WorldObjects<CArrowEffect>().size(), 9u);
    caster->SetJob(1002);
    Ground({47, kCaster, 1, 30, 40, 0});
    EXPECT_EQ(WorldObjects<CArrowEffect>().size(), 9u);
}

// The local world's monster casts at the user a second and a half before
// each of its skill uses: its casting effect and gauge, and the marker over
// the user's character.
class LocalWorldCastTest : public SkillWorldTest {
protected:
    LocalWorldCastTest() : SkillWorldTest(kRowan) {}
    static constexpr uint32_t kRowan = 2000001, kMonster = 110001;
};

TEST_F(LocalWorldCastTest, TheMonsterCastsAtTheUserBeforeItsSkillUse) {
    std::string error;
    const auto script = LoadLocalWorldZone(&error);
    ASSERT_TRUE(script) << error;
    const auto lineOf = [&](uint16_t id) {
        return std::find_if(script->rules.timed.begin(), script->rules.timed.end(), [id](const auto& line) {
            const std::vector<uint8_t>& p = line.packet.bytes;
            return line.repeats && p.size() >= 2 && (p[0] | p[1] << 8) == id;
        });
    };
    const auto cast = lineOf(0x013E), use = lineOf(0x011A);
    ASSERT_NE(cast, script->rules.timed.end());
    ASSERT_NE(use, script->rules.timed.end());
    const game::PacketReader r(cast->packet.bytes.data(), int(cast->packet.bytes.size()));
    EXPECT_EQ(cast->ms, use->ms);
    EXPECT_EQ(cast->firstMs + r.U32(20), use->firstMs);  // the cast ends as the use comes

    SkillActor* monster = AddActor(kMonster, 0, 0, 30);
    monster->SetJob(1002);
    m_log = EffectLog{};
    Deliver(cast->packet.bytes);
    mode->PumpPackets();
    EXPECT_EQ(monster->Count(kGauge, r.U32(20)), 1);
    EXPECT_EQ(std::count_if(monster->messages.begin(), monster->messages.end(),
                            [](const auto& m) { return m[0] == kCastEffect; }),
              1);
    EXPECT_EQ(monster->Count(kAim, kRowan), 1);
    EXPECT_TRUE(Player().HasEffect(60));
}
