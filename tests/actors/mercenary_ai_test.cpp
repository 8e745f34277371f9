// The companion AI host: `AI` called at most every 140 ms, a script state
// without file or loader functions, and a failing script that leaves no
// state, is reported once and is not loaded again every step; the user's
// homunculus and mercenary make, load and step their hosts.
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "actors/mercenary_ai_placeholder.h"
#include "npc_fixture.h"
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

class MercenaryAITest : public ::testing::Test {
protected:
    FakeActorNeighbours m_res;
    RecordingReport m_report;
    ScratchFolder m_folder;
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

} // namespace
