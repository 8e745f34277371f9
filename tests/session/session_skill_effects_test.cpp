// Skill effect lookups: the script first, the built-in rows where it has
// nothing; the scripted effects launched between two actors; the built-in
// launcher and the skills it does not play yet; the follow-up and hit
// tables the actors read.
#include <gtest/gtest.h>
#include <lua.hpp>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/lua/lua_bridge.h"
#include "session/pending_skill_launches.h"
#include "session/session.h"
#include "session/session_skill_effects.h"
#include "session/skill_effect_rows.h"

namespace {

using Calls = std::vector<std::string>;

// Every call is one line: "spawn owner effect x extra", "launch on <actor> e",
// "level <actor> n", "aim <actor> x", "wave name", "at e x life", "to e".
struct Recorder {
    // One list shared by the fake actors and the fake effects, so a test can check the order
    // across all of them.
    Calls calls;
};

class RecordingActor final : public ISkillEffectActor {
public:
    RecordingActor(Recorder& r, const char* name, int id, float x) : m_r(r), m_name(name), m_id(id), m_x(x) {}
    int32_t EffectOwnerId() const override { return m_id; }
    void EffectPosition(float out[3]) const override
    {
        out[0] = m_x;
        out[1] = 0;
        out[2] = 0;
    }
    // Reports success but does not add the effect to carried, so a test that needs HasEffect to
    // say yes must insert the id itself.
    bool LaunchEffect(int effectId) override
    {
        m_r.calls.push_back("launch on " + m_name + " " + std::to_string(effectId));
        return true;
    }
    void SetLaunchedEffectLevel(int level) override
    {
        m_r.calls.push_back("level " + m_name + " " + std::to_string(level));
    }
    void AimLaunchedEffectAt(const float p[3]) override
    {
        m_r.calls.push_back("aim " + m_name + " " + std::to_string(int(p[0])));
    }
    bool HasEffect(int effectId) const override { return carried.count(effectId) != 0; }
    std::set<int> carried;

private:
    Recorder& m_r;
    std::string m_name;
    int m_id;
    float m_x;
};

class RecordingEffects final : public ISessionSkillEffects {
public:
    explicit RecordingEffects(Recorder& r) : m_r(r) {}
    // The fake's own border: ids from 1000 count as new-style and should arrive through
    // SpawnEffect, lower ones through the actor's LaunchEffect.
    bool HasEffectType(int effectId) override { return effectId >= 1000; }
    void SpawnEffect(int ownerId, int effectId, float x, float, float, int extra) override
    {
        m_r.calls.push_back("spawn " + std::to_string(ownerId) + " " + std::to_string(effectId) + " " +
                            std::to_string(int(x)) + " " + std::to_string(extra));
    }
    // Twice the id, so the lifetime in a recorded line can be traced to its effect.
    int EffectLifetime(int effectId) override { return effectId * 2; }
    ISkillEffectActor* FindActor(int32_t) override { return nullptr; }
    ISkillEffectActor* Player() override { return player; }
    void LaunchEffectAtPos(int effectId, const float p[3], int lifetime) override
    {
        m_r.calls.push_back("at " + std::to_string(effectId) + " " + std::to_string(int(p[0])) + " " +
                            std::to_string(lifetime));
    }
    void LaunchArrowToPos(const float*, const float* to, float) override
    {
        m_r.calls.push_back("arrow " + std::to_string(int(to[0])));
    }
    // Cells are 5 wide and only dx moves the point, so the nine arrows of skill 47 round a target
    // at 20 land on 15, 20 and 25, three times each.
    bool CellCentreNear(const float p[3], int dx, int, float out[3]) override
    {
        out[0] = p[0] + float(dx) * 5;
        out[1] = out[2] = 0;
        return true;
    }
    bool LaunchEffectToTarget(int effectId, ISkillEffectActor&, ISkillEffectActor&) override
    {
        m_r.calls.push_back("to " + std::to_string(effectId));
        return true;
    }
    void ShakeScreen() override { m_r.calls.push_back("shake"); }
    void PlayWave(const std::string& name) override { m_r.calls.push_back("wave " + name); }
    ISkillEffectActor* player = nullptr;

private:
    Recorder& m_r;
};

// Skills 300..399 are described; Answers tunes what the script says.
constexpr const char* kScript = R"(
Answers = { begin = -1, motion = -1, byPacket = false, user = {}, target = {}, ground = {}, wave = "", onTarget = false }
local function described(id) return id >= 300 and id < 400 end
function HaveSkillEffectInfo(id) return described(id) or Answers.all == true end
function GetBeginEffectID(id) return Answers.begin end
function GetBeginMotionType(id) return Answers.motion end
function LaunchZC_USE_SKILL(id) return Answers.byPacket end
function GetEffectWaveFileName(id) return Answers.wave end
function GetEffectNum(id) return #Answers.user end
function GetEffectID(id, i) return Answers.user[i] end
function IsOnTarget(id) return Answers.onTarget end
function GetTargetEffectWaveFileName(id) return "" end
function GetTargetEffectNum(id) return #Answers.target end
function GetTargetEffectID(id, i) return Answers.target[i] end
function GetGroundEffectNum(id) return #Answers.ground end
function GetGroundEffectID(id, i) return Answers.ground[i] end
)";

// Opens the Lua bridge directly and runs only kScript in it, so the data scripts take no part. A
// test changes single fields of Answers through Say and reads what was launched through Take.
class SkillEffectsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        session = std::make_unique<CSession>();
        shell::Install<ISessionSkillEffects>(&effects);
        session->m_luaBridge.Open();
        ASSERT_EQ(luaL_dostring(session->m_luaBridge.GetState(), kScript), 0);
    }
    void TearDown() override { shell::Install<ISessionSkillEffects>(nullptr); }
    void Say(const std::string& chunk)
    {
        ASSERT_EQ(luaL_dostring(session->m_luaBridge.GetState(), chunk.c_str()), 0) << chunk;
    }
    // Hands over the calls and empties the list, so each check sees only what came after the last
    // one.
    Calls Take()
    {
        Calls taken;
        taken.swap(rec.calls);
        return taken;
    }
    Recorder rec;
    RecordingEffects effects{rec};
    RecordingActor user{rec, "user", 7, 10};
    RecordingActor target{rec, "target", 9, 20};
    std::unique_ptr<CSession> session;
};

TEST_F(SkillEffectsTest, BeginEffectFallsBackToTheRowsKeepingTheScriptsMotion)
{
    const struct {
        // True makes HaveSkillEffectInfo say yes for every id, so the script's motion 3 is kept.
        // False leaves only 300 to 399 described, so the same answer is ignored: skill 45 gives
        // motion 3 in the first case and 7 in the second. An id with no row gets effect 16.
        bool scriptKnowsAll;
        int skill, effect, motion;
    } cases[] = {
        {true, 45, 43, 3},     // effect from the row, motion kept from the script
        {true, 5, 16, 2},      // effect kept, motion from the row
        {true, 4000, 16, 3},   // no row
        {false, 45, 43, 7},
        {false, 28, -1, 7},
        {false, 2263, 441, -1},
        {false, 4000, 16, 7},
    };
    Say("Answers.motion = 3");
    for (const auto& c : cases) {
        Say(c.scriptKnowsAll ? "Answers.all = true" : "Answers.all = false");
        int effect = 0, motion = 0;
        session->GetSkillBeginEffect(c.skill, effect, motion);
        EXPECT_EQ(effect, c.effect) << c.skill;
        EXPECT_EQ(motion, c.motion) << c.skill;
    }
    // The script's own effect ends the lookup.
    Say("Answers.begin = 77 Answers.motion = -1");
    int effect = 0, motion = 0;
    // 345 lies in 300 to 399, so the script describes it even with Answers.all false. Its motion
    // of -1 is not passed on; 7 comes back instead.
    session->GetSkillBeginEffect(345, effect, motion);
    EXPECT_EQ(effect, 77);
    EXPECT_EQ(motion, 7);
}

TEST_F(SkillEffectsTest, CastEffectTakesTheElementsCircleAndTheCastersJob)
{
    const struct {
        // The element picks the effect for skill 9: 3 gives 55 and 6 gives 58, while 0 and 7 both
        // give 12. The job matters for skill 271: 328 for 4015 but 510 for 4016. Skill 4000, which
        // has no row, gets effect 16 and motion 8.
        int skill, element, job, effect, motion;
    } cases[] = {
        {9, 3, 0, 55, 8},  {9, 0, 0, 12, 8},  {9, 7, 0, 12, 8},     {9, 6, 0, 58, 8},
        {29, 1, 0, 54, 7}, {271, 0, 4015, 328, 8}, {271, 0, 4016, 510, 8}, {45, 0, 0, 43, 8},
        {2564, 0, 0, -1, 46}, {4000, 2, 0, 16, 8},
    };
    for (const auto& c : cases) {
        int effect = 0, motion = 0;
        session->GetSkillCastEffect(c.skill, effect, motion, c.element, c.job);
        EXPECT_EQ(effect, c.effect) << c.skill << " element " << c.element;
        EXPECT_EQ(motion, c.motion) << c.skill;
    }
    EXPECT_TRUE(Take().empty());
    int effect = 0, motion = 0;
    session->GetSkillCastEffect(2419, effect, motion, 0, 0);
    const Calls calls = Take();
    ASSERT_EQ(calls.size(), 1u);
    // rfind from position 0 is a prefix test: the wave must lie under effect, but the file name is
    // left open.
    EXPECT_EQ(calls[0].rfind("wave effect\\", 0), 0u);
}

TEST_F(SkillEffectsTest, ScriptedEffectsSkipMinusOneAndAimNewStyleEffectsAtTheTarget)
{
    // The four backslashes become two in the Lua chunk and one in the Lua string. Each list mixes
    // a -1 to skip, a new-style id and an old-style one.
    Say("Answers.user = { -1, 1001, 40 } Answers.target = { 1002, -1, 41 } Answers.onTarget = true "
        "Answers.wave = 'effect\\\\a.wav'");
    EXPECT_TRUE(session->LaunchLuaSkillEffects(300, 1, &user, &target));
    // The last number of a spawn line is the extra argument: the target's id 9 for the user's
    // effect, 0 for the target's own. Old-style 40 is launched on the user and then aimed at x 20;
    // 41 is not aimed.
    EXPECT_EQ(Take(), (Calls{"wave effect\\a.wav", "spawn 7 1001 10 9", "launch on user 40", "aim user 20",
                             "spawn 9 1002 20 0", "launch on target 41"}));
    // One actor on both sides: the new-style user effect gets no target.
    EXPECT_TRUE(session->LaunchLuaSkillEffects(300, 1, &user, &user));
    // Index 0 holds the wave, so 1 is the first effect; the -1 in front of it left no line.
    EXPECT_EQ(Take()[1], "spawn 7 1001 10 0");
    // The used-skill variant always gives the target's id.
    EXPECT_TRUE(session->LaunchLuaUseSkillEffects(300, 1, &user, &user));
    EXPECT_EQ(Take()[1], "spawn 7 1001 10 7");
    // Without a user, new-style effects start at the origin with owner 0.
    EXPECT_TRUE(session->LaunchLuaSkillEffects(300, 1, nullptr, &target));
    EXPECT_EQ(Take()[1], "spawn 0 1001 0 9");
    // A skill the script does not describe launches nothing.
    EXPECT_FALSE(session->LaunchLuaSkillEffects(45, 1, &user, &target));
    EXPECT_TRUE(Take().empty());
}

TEST_F(SkillEffectsTest, GroundEffectsLiveTheirLifetimePlusTen)
{
    Say("Answers.ground = { 1003, -1, 50 }");
    EXPECT_TRUE(session->LaunchLuaGroundSkillEffects(300, 30, 0, 0));
    // The lifetime is the fake's 2 * 50 plus 10, which makes 110. The new-style effect gets no
    // lifetime, only owner 0 and the point.
    EXPECT_EQ(Take(), (Calls{"spawn 0 1003 30 0", "at 50 30 110"}));
    EXPECT_FALSE(session->LaunchLuaGroundSkillEffects(45, 30, 0, 0));
}

TEST_F(SkillEffectsTest, ThePacketsOwnScriptedEffectsLeaveTheSkillToTheBuiltInLauncher)
{
    Say("Answers.all = true Answers.user = { 1001 }");
    session->LaunchSkillUseEffect(14, 3, &user, &target);
    EXPECT_EQ(Take(), (Calls{"spawn 7 1001 10 9"}));  // the script handled it
    Say("Answers.byPacket = true");
    EXPECT_FALSE(session->LaunchLuaUseSkillEffects(14, 3, &user, &target));
    Take();
    session->LaunchSkillUseEffect(14, 3, &user, &target);
    // With byPacket set the script's 1001 no longer appears and the built-in row plays; the
    // skill's level 3 is passed on to the launched effect.
    EXPECT_EQ(Take(), (Calls{"launch on target 26", "level target 3"}));
    session->LaunchSkillUseEffect(14, 3, &user, nullptr);
    EXPECT_TRUE(Take().empty());
}

TEST_F(SkillEffectsTest, TheBuiltInLauncherPlaysItsRows)
{
    Say("Answers.byPacket = true");
    // An actor apart from the user: skill 219 launches on the player and aims at the user's x of
    // 10.
    RecordingActor player{rec, "player", 1, 5};
    effects.player = &player;
    const struct {
        int skill;
        // Wave names are compared byte for byte. A \x escape ends at the first character that is
        // not a hex digit, so a letter from a to f must not follow one directly.
        Calls calls;
    } cases[] = {
        {15, {"launch on user 27", "aim user 20"}},
        {59, {"launch on user 80", "aim user 20", "launch on user 151", "aim user 10"}},
        {219, {"launch on player 227", "aim player 10"}},
        {271, {"shake", "wave effect\\mon_\xBE\xC6\xBC\xF6\xB6\xF3 \xC6\xD0\xC8\xB2\xB1\xC7.wav", "launch on target 266"}},
        {490, {"at 537 20 100"}},
        {523, {"to 613", "wave effect\\\xB4\xD1\xC0\xDA_\xB4\xF8\xC1\xF6\xB1\xE2.wav"}},
        {2323, {"launch on user 886", "at 142 10 260", "wave effect\\XV_ZUNITSUGOB.wav"}},
        {47, {"arrow 20", "arrow 25", "arrow 25", "arrow 25", "arrow 15", "arrow 15", "arrow 15", "arrow 20",
              "arrow 20"}},
        {2280, {"launch on user 460"}},
        {4000, {}},
    };
    for (const auto& c : cases) {
        session->LaunchSkillUseEffect(c.skill, 2, &user, &target);
        EXPECT_EQ(Take(), c.calls) << c.skill;
    }
    // The first 2280 launched 460 and the fake did not remember it; now the user carries it and
    // the skill plays nothing.
    user.carried.insert(460);
    session->LaunchSkillUseEffect(2280, 2, &user, &target);
    EXPECT_TRUE(Take().empty());
}

TEST_F(SkillEffectsTest, LauncherSkillsWithoutStepsAreReportedOnce)
{
    Say("Answers.byPacket = true");
    std::vector<std::string> log;
    SetPendingLog([&](const std::string& line) { log.push_back(line); });
    session->LaunchSkillUseEffect(17, 1, &user, &target);
    session->LaunchSkillUseEffect(17, 1, &user, &target);
    session->LaunchSkillUseEffect(8442, 1, &user, &target);
    // The logger refers to the local list, so it has to be taken out before the test returns.
    SetPendingLog(nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"not built yet: skill use effect 17",
                                             "not built yet: skill use effect 8442"}));
    EXPECT_TRUE(Take().empty());
}

// Every skill of the launcher either has its steps or is pending, never
// both: a row added leaves the pending list.
TEST(SkillLaunchRows, EveryLauncherSkillHasStepsOrIsPending)
{
    using namespace skill_effect_rows;
    std::set<int> launcher, rows;
    for (size_t i = 0; i < kLauncherSkillCount; ++i)
        for (int id = kLauncherSkills[i].first; id <= kLauncherSkills[i].last; ++id) launcher.insert(id);
    for (size_t i = 0; i < kLaunchRowCount; ++i) rows.insert(kLaunchRows[i].skill);
    const PendingRoutes pending = MakePendingSkillLaunches();
    // Ids() is called twice, so both calls have to give the same container for begin and end to
    // belong together.
    std::set<int> covered(pending.Ids().begin(), pending.Ids().end());
    for (int id : rows) EXPECT_TRUE(covered.insert(id).second) << id << " has steps and is pending";
    // Equality fails for a launcher skill found in neither list and for an id in either list that
    // the launcher does not have.
    EXPECT_EQ(covered, launcher);
    // 209 less 191 leaves 18 skills with steps. Giving one more skill its steps means taking it
    // out of pending and lowering 191 to 190.
    EXPECT_EQ(launcher.size(), 209u);
    EXPECT_EQ(pending.Ids().size(), 191u);
}

TEST(SkillEffectTables, FollowUpAndHitEffectsBySkill)
{
    CSession session;
    EXPECT_EQ(session.GetSkillFollowUpEffect(7), -1);  // not filled before start-up
    session.InitSkillEffectTables();
    const struct {
        // The two values are independent: 7 has both, 162 only a follow-up, 178 only a hit effect
        // and 12 neither. Skill 0 has a hit effect of 0, which is not the same answer as -1. Large
        // ids such as 5301 and a negative one also have to answer -1.
        int skill, followUp, hit;
    } cases[] = {
        {0, -1, 0},     {7, 16, 17},   {13, 15, 1},   {162, 174, -1}, {169, 176, -1}, {178, -1, 193},
        {182, -1, 197}, {2210, -1, 216}, {1016, -1, 2}, {724, 1053, -1}, {5300, -1, -1}, {5301, -1, -1},
        {-1, -1, -1},   {53, 16, 1},   {12, -1, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(session.GetSkillFollowUpEffect(c.skill), c.followUp) << c.skill;
        EXPECT_EQ(session.GetSkillHitEffect(c.skill), c.hit) << c.skill;
    }
}

}  // namespace
