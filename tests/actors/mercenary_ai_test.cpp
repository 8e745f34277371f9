// The companion AI host: `AI` called at most every 140 ms, a script state
// without file or loader functions, and a failing script that leaves no
// state, is reported once and is not loaded again until it changes; the
// client functions a script calls, with what they answer and send; waits
// and attack motions that hold the script; the trace file; the user's
// homunculus and mercenary make, load and step their hosts.
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "actors/ai/mercenary_ai.h"
#include "ai/companion_ai_scripts.h"
#include "companion_ai_world.h"
#include "fake_companion_ai_neighbours.h"
#include "npc_fixture.h"
#include "session/session.h"
#include "table_writer.h"

namespace {

namespace fs = std::filesystem;

class RecordingReport final : public IMercenaryAIReport {
public:
    void ReportAIError(const std::string& text) override { errors.push_back(text); }
    std::vector<std::string> errors;
};

// A scratch folder that is the working folder while the test runs.
class ScratchFolder {
public:
    ScratchFolder() : m_path(fs::temp_directory_path() / ("qv_ai_" + std::to_string(::getpid())))
    {
        fs::create_directories(m_path / "AI" / "USER_AI");
        m_previous = fs::current_path();
        fs::current_path(m_path);
    }
    ~ScratchFolder()
    {
        fs::current_path(m_previous);
        fs::remove_all(m_path);
    }
    void Write(const std::string& name, const std::string& text)
    {
        std::ofstream(m_path / name, std::ios::binary) << text;
    }
    std::string Path(const std::string& name) const { return (m_path / name).string(); }

private:
    fs::path m_path, m_previous;
};

// Raises on its third call, with the id it was given: the report tells how
// often and with what `AI` was called.
constexpr const char* kCountingScript = R"(
calls = 0
function AI(id)
  calls = calls + 1
  if calls == 3 then error("third call " .. string.format("%d", id)) end
end
)";

// The host's companion stands in the world: a step without it does nothing.
class MercenaryAITest : public GameActorTest {
protected:
    MercenaryAITest()
    {
        for (int32_t id : {7, int32_t(4000000001u)}) {
            auto& actor = m_companions.emplace_back(std::make_unique<TestActor>());
            actor->m_id = uint32_t(id);
            m_mode.actors[id] = actor.get();
        }
    }
    RecordingReport m_report;
    ScratchFolder m_folder;
    std::vector<std::unique_ptr<TestActor>> m_companions;
};

TEST_F(MercenaryAITest, CallsAIAtMostEvery140Ms)
{
    m_folder.Write("AI/AI.lua", kCountingScript);
    CMercenaryAI ai(CMercenaryAI::kHomunculus, m_report);
    ASSERT_TRUE(ai.Load("./AI/AI.lua"));
    const uint32_t start = 0xFFFFFF00u;  // the clock wraps in between
    for (uint32_t t : {0u, 100u, 139u, 140u, 279u}) {
        m_res.now = start + t;
        ai.Update(4000000001u);
    }
    EXPECT_TRUE(m_report.errors.empty());  // two calls so far
    m_res.now = start + 280;
    ai.Update(4000000001u);
    ASSERT_EQ(m_report.errors.size(), 1u);
    EXPECT_NE(m_report.errors[0].find("third call 4000000001"), std::string::npos) << m_report.errors[0];
    EXPECT_FALSE(ai.HasLuaState());
    for (uint32_t t = 300; t < 2000; t += 140) {
        m_res.now = start + t;
        ai.Update(4000000001u);
    }
    EXPECT_EQ(m_report.errors.size(), 1u);
}

TEST_F(MercenaryAITest, TheScriptHasNoFilesOrLoaders)
{
    m_folder.Write("AI/AI.lua", R"(
for _, name in ipairs({"io", "os", "package", "debug", "dofile", "loadfile", "load", "loadstring", "require",
                       "module"}) do
  if _G[name] ~= nil then error(name .. " is open") end
end
assert(string.upper("a") == "A" and math.floor(1.5) == 1 and table.concat({1, 2}) == "12")
function AI(id) end
)");
    CMercenaryAI ai(CMercenaryAI::kMercenary, m_report);
    EXPECT_TRUE(ai.Load("./AI/AI.lua"));
    EXPECT_TRUE(m_report.errors.empty()) << m_report.errors.front();
    EXPECT_TRUE(ai.HasLuaState());
}

TEST_F(MercenaryAITest, BrokenScriptsLeaveNoStateAndReportOnce)
{
    struct Row {
        const char* what;
        const char* text;  // null: no file
    };
    const Row rows[] = {{"syntax", "function AI(id"},
                        {"runtime", "error('not today')\nfunction AI(id) end"},
                        {"a loader", "dofile('AI/other.lua')"},
                        {"a main chunk that never ends", "while true do end"},
                        {"missing", nullptr}};
    for (const Row& row : rows) {
        fs::remove("AI/AI.lua");
        if (row.text) m_folder.Write("AI/AI.lua", row.text);
        m_report.errors.clear();
        CMercenaryAI ai(CMercenaryAI::kHomunculus, m_report);
        EXPECT_FALSE(ai.Load("./AI/AI.lua")) << row.what;
        EXPECT_FALSE(ai.HasLuaState()) << row.what;
        EXPECT_FALSE(ai.Load("./AI/AI.lua")) << row.what;  // not tried again
        ai.Update(7);
        EXPECT_EQ(m_report.errors.size(), 1u) << row.what;
    }
}

// A call of `AI` that runs past its budget is stopped, named and reported
// like one that raised; a precompiled script is not run at all.
TEST_F(MercenaryAITest, ALoopingCallIsStoppedAndPrecompiledScriptsAreRefused)
{
    m_folder.Write("AI/AI.lua", "function AI(id) while true do end end");
    CMercenaryAI ai(CMercenaryAI::kHomunculus, m_report);
    ASSERT_TRUE(ai.Load("./AI/AI.lua"));
    const auto start = std::chrono::steady_clock::now();
    ai.Update(7);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_FALSE(ai.HasLuaState());
    ASSERT_EQ(m_report.errors.size(), 1u);
    EXPECT_NE(m_report.errors[0].find("./AI/AI.lua: stopped after running longer than 50 ms"), std::string::npos)
        << m_report.errors[0];

    m_report.errors.clear();
    for (const std::string& head : {std::string(), std::string("#!/usr/bin/lua\n")}) {
        m_folder.Write("AI/USER_AI/AI.lua", head + tables::CompileLuaChunk("function AI(id) end"));
        CMercenaryAI compiled(CMercenaryAI::kHomunculus, m_report);
        EXPECT_FALSE(compiled.Load("./AI/USER_AI/AI.lua")) << head;
        EXPECT_FALSE(compiled.HasLuaState());
    }
    ASSERT_EQ(m_report.errors.size(), 2u);
    EXPECT_NE(m_report.errors[0].find("precompiled chunks are not loaded"), std::string::npos) << m_report.errors[0];
}

class CompanionAITest : public NpcTest {
protected:
    ScratchFolder m_folder;
};

TEST_F(CompanionAITest, TheHomunculusMakesLoadsAndStepsItsHost)
{
    m_folder.Write("AI/AI.lua", kCountingScript);
    m_session.homunId = 9001;
    CNpc& homun = Make(6005, 8, 9001);
    m_mode.actors[9001] = &homun;
    homun.OnProcess();
    ASSERT_NE(homun.m_homunAI, nullptr);
    EXPECT_FALSE(homun.m_homunAI->HasLuaState());  // made this step, loaded the next
    homun.OnProcess();
    EXPECT_TRUE(homun.m_homunAI->HasLuaState());
    EXPECT_EQ(homun.m_merAI, nullptr);
    for (int i = 0; i < 4; ++i) {
        m_res.now += 150;
        homun.OnProcess();
    }
    ASSERT_EQ(m_npc.aiErrors.size(), 1u);  // the third call raised
    EXPECT_NE(m_npc.aiErrors[0].find("third call 9001"), std::string::npos);
}

// A broken script is reported once and not loaded again every step; the
// custom-AI option naming the other script, or a new actor, tries again.
TEST_F(CompanionAITest, ABrokenScriptStaysStoppedUntilTheOptionOrTheActorChanges)
{
    m_folder.Write("AI/AI_M.lua", "function AI(id");
    m_folder.Write("AI/USER_AI/AI_M.lua", "function AI(id) end");
    m_session.merId = 9002;
    {
        CNpc& actor = Make(1002, 9, 9002);
        for (int i = 0; i < 10; ++i) {
            m_res.now += 16;
            actor.OnProcess();
        }
        ASSERT_NE(actor.m_merAI, nullptr);
        EXPECT_FALSE(actor.m_merAI->HasLuaState());
        EXPECT_EQ(m_npc.aiErrors.size(), 1u);
        m_npc.customAI[1] = true;
        actor.OnProcess();
        EXPECT_TRUE(actor.m_merAI->HasLuaState());
        EXPECT_EQ(m_npc.aiErrors.size(), 1u);
    }
    m_npc.customAI[1] = false;
    CNpc& next = Make(1002, 9, 9002);
    next.OnProcess();
    next.OnProcess();
    EXPECT_EQ(m_npc.aiErrors.size(), 2u);
}

// The user (100) at cell (20, 20) with the homunculus (200) two cells east,
// the mercenary (300) two cells west and a monster (400, dead, aiming at the
// user) ten cells east; the session knows homunculus skill 8001, whose
// range is 3, and the user's skill 28.
class CompanionFunctionsTest : public GameActorTest {
protected:
    CompanionFunctionsTest()
    {
        g_session.m_hp = 81, g_session.m_homunHp = 82, g_session.m_merHp = 83;
        g_session.m_homunAttackRange = 0, g_session.m_merAttackRange = 2;
        g_session.m_homunAttackDelay = g_session.m_merAttackDelay = 500;
        g_session.m_homunWaitCode = g_session.m_merWaitCode = 0;
        g_session.m_isAiTrace = 0;
        SKILL_INFO userSkill;
        userSkill.m_skillId = 28;
        g_session.AddPlayerSkill(userSkill, false);
        m_ai.skillRanges[8001] = 3;
        m_world.Place(kUser, 0, 20, 20);
        m_world.Place(kHomun, 6005, 22, 20);
        m_world.Place(kMer, 6020, 18, 20);
        TestActor* monster = m_world.Place(kMonster, 1002, 30, 20);
        monster->m_state = 3;
        monster->m_targetId = kUser;
    }
    ~CompanionFunctionsTest() override { g_session.m_aid = g_session.m_homunId = g_session.m_merId = 0; }

    // Runs `calls` in one step of a host of `kind` for its companion; the
    // answer is what they return, comma-separated, or the error raised.
    std::string Run(int kind, const std::string& calls)
    {
        m_folder.Write("AI/AI.lua", R"(
local function show(...)
  local out = {}
  for i = 1, select('#', ...) do out[i] = tostring((select(i, ...))) end
  return table.concat(out, ",")
end
function AI(id) error("=" .. show()" + calls + R"(), 0) end
)");
        m_report.errors.clear();
        CMercenaryAI ai(kind, m_report);
        if (!ai.Load("./AI/AI.lua")) return "load failed: " + m_report.errors.at(0);
        ai.Update(uint32_t(kind == 0 ? kHomun : kMer));
        if (m_report.errors.size() != 1) return "reports: " + std::to_string(m_report.errors.size());
        std::string text = m_report.errors[0];
        text.pop_back();  // the box's line end
        return text.rfind('=', 0) == 0 ? text.substr(1) : text;
    }

    static constexpr int32_t kUser = CompanionAIWorld::kUser, kHomun = CompanionAIWorld::kHomun,
                             kMer = CompanionAIWorld::kMer, kMonster = 400;
    FakeCompanionAINeighbours m_ai;
    RecordingReport m_report;
    ScratchFolder m_folder;
    CompanionAIWorld m_world{m_mode};
};

using Bytes = std::vector<uint8_t>;

TEST_F(CompanionFunctionsTest, ScriptCallsAnswerAndSend)
{
    struct Row {
        const char* what;
        int kind;
        const char* calls;
        const char* answer;
        std::vector<Bytes> packets = {};
        std::vector<int> gameModeMsgs = {};
    };
    // 0x0232 to cell (x, 20) of the homunculus: x >> 2, (x & 3) << 6 | 20 >> 4, (20 & 15) << 4.
    auto moveTo = [](uint8_t x) { return Bytes{0x32, 0x02, 200, 0, 0, 0, uint8_t(x >> 2), uint8_t((x & 3) << 6 | 1), 0x40}; };
    const Row rows[] = {
        {"the user's id whatever was asked", 0, "GetV(0, 12345)", "100"},
        {"code 2 hands the last argument back", 1, "GetV(2, 777)", "777"},
        {"the mercenary type only for the mercenary", 0, "GetV(12, 300)", ""},
        {"mercenary type of job 6020", 1, "GetV(12, 300)", "4"},
        {"the homunculus type only for the homunculus", 1, "GetV(7, 200)", ""},
        {"homunculus type of job 6005", 0, "GetV(7, 200)", "5"},
        {"a dead actor's target for the homunculus", 0, "GetV(5, 400)", "100"},
        {"no target of a dead actor for the mercenary", 1, "GetV(5, 400)", "-1"},
        {"an actor's cell", 0, "GetV(1, 400)", "30,20"},
        {"the user's cell", 0, "GetV(1, 100)", "20,20"},
        {"no actor, no cell", 0, "GetV(1, 999)", "-1,-1"},
        {"the cell a skill reaches from, toward the companion", 0, "GetV(13, 400, 8001, 1)", "27,20"},
        {"attack range unset", 0, "GetV(4, 200)", "-1"},
        {"attack range set", 1, "GetV(4, 300)", "2"},
        {"hit points by whose id", 0, "GetV(8, 100), GetV(8, 200), GetV(8, 300)", "81,82,-1"},
        {"the mercenary's hit points", 1, "GetV(8, 300)", "83"},
        {"a known skill's range, 1 for an unknown one", 0, "GetV(6, 200, 8001), GetV(6, 200, 8002)", "3,1"},
        {"an unknown code", 0, "GetV(99, 200)", ""},
        {"no other actors: the user alone", 0, "#GetActors(), GetActors()[1]", "1,100"},
        {"a dead monster may be attacked", 0, "IsMonster(400), IsMonster(300), IsMonster(999)", "1,0,0"},
        {"the tick", 0, "GetTick()", "1000"},
        {"the chat line's text comes back", 0, "TraceValue('hello')", "hello"},
        {"wrong argument type", 0, "GetV('x', 1)", "./AI/AI.lua:7: bad argument #1 to 'GetV' (number expected, got string)"},
        {"missing argument", 0, "Move(200)", "./AI/AI.lua:7: bad argument #2 to 'Move' (number expected, got no value)"},
        {"an id past 32 bits keeps its low bits", 0, "GetV(2, 4294967496)", "4294967496"},
        {"a walk of 24 cells", 0, "Move(200, 46, 20)", "", {moveTo(46)}},
        {"a walk of 25 cells sends nothing", 0, "Move(200, 47, 20)", ""},
        {"a walk a blocked cell replaces", 0, "Move(200, 1, 1)", "", {moveTo(25)}},
        {"no walk for another's id", 0, "Move(400, 23, 20)", ""},
        {"back to the owner", 1, "MoveToOwner(300)", "", {{0x34, 0x02, 44, 1, 0, 0}}},
        {"two attacks within the delay send one", 0, "Attack(200, 400), Attack(200, 400)", "nil",
         {{0x33, 0x02, 200, 0, 0, 0, 144, 1, 0, 0, 0}}},
        {"the homunculus does not attack the mercenary", 0, "Attack(200, 300)", ""},
        {"the mercenary's attack as the homunculus", 0, "Attack(300, 400)", ""},
        {"a companion skill on an actor", 0, "SkillObject(200, 1, 8001, 400)", "", {}, {69, 26}},
        {"a known skill outside the companion ranges", 0, "SkillObject(200, 1, 28, 400)", ""},
        {"a ground skill outside the companion ranges", 0, "SkillGround(200, 1, 28, 21, 21)", ""},
        {"a companion skill on a cell", 0, "SkillGround(200, 1, 8001, 21, 21)", "", {}, {70, 26}},
        {"a command the companion got, read once", 0,
         "(function() local a = GetMsg(200) local b = GetMsg(200) return a[1], a[2], a[3], b[1], #b end)()",
         "1,5,6,0,1"},
        {"no command of another's id", 0, "GetMsg(400), GetResMsg(400)", "nil"},
    };
    m_ai.blocked.insert({1, 1});
    m_ai.replacement = {25, 20};
    for (const Row& row : rows) {
        m_mode.packets.clear();
        m_mode.messages.clear();
        g_session.m_homunAttackRequestTime = 0;
        const int32_t command[6] = {1, 5, 6, 0, 0, 0};
        dynamic_cast<CGameActor*>(m_mode.actors[kHomun])->SetAIMsg(command, 0);
        EXPECT_EQ(Run(row.kind, row.calls), row.answer) << row.what;
        EXPECT_EQ(m_mode.packets, row.packets) << row.what;
        std::vector<int> sent;
        for (const auto& message : m_mode.messages) sent.push_back(message.message);
        EXPECT_EQ(sent, row.gameModeMsgs) << row.what;
    }
}

// A script that reaches for the shell fails where it stands: one box naming
// the error, nothing run, the companion idle, no second box.
TEST_F(CompanionFunctionsTest, AScriptReachingForTheShellFailsOnceAndHarmlessly)
{
    m_folder.Write("AI/USER_AI/AI.lua", "function AI(id) os.execute('touch x') Move(id, 23, 20) end");
    CMercenaryAI ai(CMercenaryAI::kHomunculus, m_report);
    ASSERT_TRUE(ai.Load("./AI/USER_AI/AI.lua"));
    for (int step = 0; step < 10; ++step, m_res.now += 150) ai.Update(kHomun);
    ASSERT_EQ(m_report.errors.size(), 1u);
    EXPECT_NE(m_report.errors[0].find("attempt to index global 'os' (a nil value)"), std::string::npos)
        << m_report.errors[0];
    EXPECT_FALSE(fs::exists("x"));
    EXPECT_TRUE(m_mode.packets.empty());
    EXPECT_FALSE(ai.HasLuaState());
    EXPECT_FALSE(ai.Load("./AI/USER_AI/AI.lua"));  // unchanged: not tried again
    EXPECT_EQ(m_report.errors.size(), 1u);
}

// A script without `AI` loads, and its first step fails once; written anew
// with `AI`, it is loaded again.
TEST_F(CompanionFunctionsTest, AMissingAIFailsOnceUntilTheFileChanges)
{
    m_folder.Write("AI/AI.lua", "x = 1");
    CMercenaryAI ai(CMercenaryAI::kHomunculus, m_report);
    ASSERT_TRUE(ai.Load("./AI/AI.lua"));
    ai.Update(kHomun);
    ASSERT_EQ(m_report.errors.size(), 1u);
    EXPECT_NE(m_report.errors[0].find("attempt to call a nil value"), std::string::npos) << m_report.errors[0];
    EXPECT_FALSE(ai.Load("./AI/AI.lua"));
    m_folder.Write("AI/AI.lua", "function AI(id) MoveToOwner(id) end");
    fs::last_write_time("AI/AI.lua", fs::last_write_time("AI/AI.lua") + std::chrono::seconds(2));
    ASSERT_TRUE(ai.Load("./AI/AI.lua"));
    m_res.now += 140;
    ai.Update(kHomun);
    EXPECT_EQ(m_mode.packets.size(), 1u);
    EXPECT_EQ(m_report.errors.size(), 1u);
}

// An attack motion still playing holds the script; the homunculus's rest
// takes one step, and after 3 s leaves the companion standing with the
// code cleared.
TEST_F(CompanionFunctionsTest, AttackMotionsAndRestsHoldTheScript)
{
    m_folder.Write("AI/AI.lua", "function AI(id) MoveToOwner(id) end");
    TestActor& homun = *dynamic_cast<TestActor*>(m_mode.actors[kHomun]);
    CMercenaryAI ai(CMercenaryAI::kHomunculus, m_report);
    ASSERT_TRUE(ai.Load("./AI/AI.lua"));

    homun.m_state = 2;
    ai.Update(kHomun);
    EXPECT_TRUE(m_mode.packets.empty()) << "the attack motion plays";
    homun.m_holdMotion = 1;
    ai.Update(kHomun);
    EXPECT_EQ(homun.m_state, 0);
    EXPECT_EQ(m_mode.packets.size(), 1u);

    struct Step {
        uint32_t after;
        size_t packets;
        int32_t waitCode;
    };
    g_session.m_homunJob = 6050;
    g_session.m_homunWaitCode = 29;
    m_res.now += 200;
    ai.Update(kHomun);
    EXPECT_EQ(m_mode.packets.size(), 1u) << "the rest's first step";
    EXPECT_EQ(homun.m_baseAction, 48) << "the evolved form's rest";
    EXPECT_EQ(homun.lastMotionKind, 4);
    const Step steps[] = {{1000, 2, 29}, {1999, 3, 29}, {1001, 4, 0}};
    for (const Step& step : steps) {
        m_res.now += step.after;
        ai.Update(kHomun);
        EXPECT_EQ(m_mode.packets.size(), step.packets) << step.after;
        EXPECT_EQ(g_session.m_homunWaitCode, step.waitCode) << step.after;
    }
    EXPECT_EQ(homun.m_baseAction, 0) << "standing again";
}

// Traced lines are appended, dated, and a text traced twice in a row is
// written once; with tracing off nothing is written.
TEST_F(CompanionFunctionsTest, TraceAIAppendsOneLinePerNewText)
{
    m_folder.Write("TraceAI.txt", "kept\r\n");
    m_folder.Write("AI/AI.lua", "function AI(id) TraceAI('near') TraceAI('near') TraceAI('far') end");
    CMercenaryAI ai(CMercenaryAI::kMercenary, m_report);
    ASSERT_TRUE(ai.Load("./AI/AI.lua"));
    ai.Update(kMer);
    g_session.m_isAiTrace = 1;
    m_res.now += 140;
    ai.Update(kMer);
    std::ifstream in(m_folder.Path("TraceAI.txt"), std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "kept\r");
    EXPECT_TRUE(lines[1].ends_with("\xC3\xCA near\r")) << lines[1];
    EXPECT_NE(lines[1].find("\xB3\xE2 "), std::string::npos) << "the year's mark";
    EXPECT_TRUE(lines[2].ends_with(" far\r")) << lines[2];
    EXPECT_TRUE(m_report.errors.empty());
}

// The sample world's follow script: beside its owner the companion stays,
// farther off it walks once to the cell east of the owner, far behind it
// is called back at most once a second.
TEST_F(CompanionFunctionsTest, TheWrittenFollowScriptKeepsTheCompanionNearItsOwner)
{
    m_folder.Write("AI/AI.lua", companionai::FollowScript());
    CMercenaryAI ai(CMercenaryAI::kHomunculus, m_report);
    ASSERT_TRUE(ai.Load("./AI/AI.lua"));
    TestActor& owner = *dynamic_cast<TestActor*>(m_mode.player);
    const Bytes walkTo27 = {0x32, 0x02, 200, 0, 0, 0, 27 >> 2, (27 & 3) << 6 | 1, 0x40};
    const Bytes backToOwner = {0x34, 0x02, 200, 0, 0, 0};
    const struct {
        int32_t ownerX;
        uint32_t after;
        std::vector<Bytes> sent;
    } steps[] = {{21, 0, {}}, {26, 140, {walkTo27}}, {26, 140, {}}, {40, 140, {backToOwner}}, {40, 500, {}},
                 {40, 600, {backToOwner}}};
    for (const auto& step : steps) {
        m_mode.packets.clear();
        m_mode.CellToWorld(step.ownerX, 20, owner.m_position[0], owner.m_position[2]);
        m_res.now += step.after;
        ai.Update(kHomun);
        EXPECT_EQ(m_mode.packets, step.sent) << step.ownerX << " after " << step.after;
    }
    EXPECT_TRUE(m_report.errors.empty());
}

} // namespace
