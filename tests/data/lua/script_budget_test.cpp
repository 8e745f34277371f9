// How long scripts in the client's Lua states may run.
#include "data/lua/script_budget.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <lua.hpp>
#include <string>
#include <thread>

#include "data/data_test_env.h"
#include "data/lua/lua_bridge.h"
#include "data/lua/table_script.h"
#include "platform/core/fs.h"
#include "platform/core/termination.h"

using datatest::BoxRecorder;
using datatest::TempWorkDir;
using namespace std::chrono_literals;

namespace {

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class ScriptBudgetTest : public ::testing::Test {
protected:
    void SetUp() override { bridge.Open(); }

    // Writes the loose option file beside the program and loads it as
    // start-up does; answers how long the load took.
    std::chrono::steady_clock::duration LoadOptionFile(const std::string& source, bool* ran = nullptr)
    {
        dir.Write("System/LuaFiles514/OptionInfo.lua", source);
        const auto start = std::chrono::steady_clock::now();
        const bool ok = bridge.LoadFile("System\\LuaFiles514\\OptionInfo", false, true);
        if (ran)
            *ran = ok;
        return std::chrono::steady_clock::now() - start;
    }

    TempWorkDir dir;
    BoxRecorder shown;
    CLuaBridge bridge;
};

// A file that never ends is stopped within the loading budget; the box
// names the file and start-up goes on with the next file.
TEST_F(ScriptBudgetTest, AFileThatNeverEndsIsStoppedAndNamed)
{
    bool ran = true;
    const auto took = LoadOptionFile("Looped = 1\nwhile true do end\n", &ran);
    EXPECT_FALSE(ran);
    EXPECT_GE(took, ScriptBudget::kLoading - 10ms);
    EXPECT_LT(took, ScriptBudget::kLoading + 1500ms);
    ASSERT_EQ(shown.boxes.size(), 1u);
    EXPECT_EQ(shown.boxes[0].caption, "System\\LuaFiles514\\OptionInfo");
    EXPECT_TRUE(Has(shown.boxes[0].text, "System\\LuaFiles514\\OptionInfo.lua")) << shown.boxes[0].text;
    EXPECT_TRUE(Has(shown.boxes[0].text, "longer than 2000 ms")) << shown.boxes[0].text;

    // The state goes on working, without the hook.
    dir.Write("SaveData/OptionInfo.lua", "Next = 2");
    EXPECT_TRUE(bridge.LoadFile("SaveData\\OptionInfo", false, true));
    EXPECT_EQ(bridge.GetGlobalNumber("Next"), 2);
    EXPECT_EQ(lua_gethook(bridge.GetState()), nullptr);
}

// A saved file the budget stopped leaves nothing behind, unlike one that
// raised an error of its own.
TEST_F(ScriptBudgetTest, AStoppedSavedFileKeepsNothing)
{
    dir.Write("SaveData/OptionInfo.lua", "Kept = 1\nwhile true do end\n");
    EXPECT_FALSE(bridge.LoadFile("SaveData\\OptionInfo", false, true));
    EXPECT_EQ(bridge.GetGlobalNumber("Kept"), -1);
    ASSERT_EQ(shown.boxes.size(), 1u);
    EXPECT_TRUE(Has(shown.boxes[0].text, "SaveData\\OptionInfo.lua")) << shown.boxes[0].text;
}

// Every way a call can run on is ended within the call budget, also when
// the script catches the error; the box is captioned with the function.
TEST_F(ScriptBudgetTest, EveryCallEndsWithinTheCallBudget)
{
    bridge.SetCallBudget(ScriptBudget::kInPlay);
    ASSERT_EQ(luaL_dostring(bridge.GetState(), "function Plain() while true do end end "
        "function Catching() while true do pcall(function() while true do end end) end end "
        "function Nested() while true do pcall(pcall, pcall, function() while true do end end) end end "
        "function InCoroutine() coroutine.wrap(function() while true do end end)() end "
        "function Resuming() while true do coroutine.resume(coroutine.create(function() while true do end end)) end end "
        "function Handler() xpcall(function() while true do end end, function() while true do end end) end "
        "function Ids(id) if id == 3 then while true do end end return 'id' .. id end "
        "Looping = setmetatable({}, { __index = function() while true do end end })"), 0);
    for (const char* name : {"Plain", "Catching", "Nested", "InCoroutine", "Resuming", "Handler"}) {
        shown.boxes.clear();
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(bridge.CallByName(name, "")) << name;
        EXPECT_LT(std::chrono::steady_clock::now() - start, 1s) << name;
        ASSERT_EQ(shown.boxes.size(), 1u) << name;
        EXPECT_EQ(shown.boxes[0].caption, name);
    }
    EXPECT_TRUE(Has(shown.boxes[0].text, "Handler: stopped after running longer than 50 ms"))
        << shown.boxes[0].text;

    // A loop in a metamethod of a read.
    shown.boxes.clear();
    EXPECT_EQ(bridge.GetTableNumber("Looping", 0, 1), -1);
    ASSERT_EQ(shown.boxes.size(), 1u);
    EXPECT_TRUE(Has(shown.boxes[0].text, "Looping: stopped after running longer than 50 ms"))
        << shown.boxes[0].text;

    // A run of calls: each id has the whole budget; the one stopped ends the
    // run, the answers before it are kept.
    shown.boxes.clear();
    const auto texts = bridge.TextsForIds("Ids", 1, 100);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1].second, "id2");
    EXPECT_EQ(shown.boxes.size(), 1u);

    // Calls that end in time are not touched.
    std::string text;
    ASSERT_EQ(luaL_dostring(bridge.GetState(),
                            "function Quick(n) local s = 0 for i = 1, n do s = s + i end return tostring(s) end"),
              0);
    EXPECT_TRUE(bridge.CallByName("Quick", "d>s", 1000, &text));
    EXPECT_EQ(text, "500500");
}

// A termination request ends a running script at once, whatever its
// budget, and stays for the main loop to take; the error goes to the log,
// not into a box that would hold up the end.
TEST_F(ScriptBudgetTest, ATerminationRequestEndsARunningScript)
{
    platform::InstallTerminationHandler();
    std::thread signaller([] {
        std::this_thread::sleep_for(200ms);
        std::raise(SIGTERM);
    });
    testing::internal::CaptureStderr();
    bool ran = true;
    const auto took = LoadOptionFile("while true do end\n", &ran);
    // Every later script ends at once too.
    dir.Write("SaveData/OptionInfo.lua", "Later = 1 while true do end");
    EXPECT_FALSE(bridge.LoadFile("SaveData\\OptionInfo", false, true));
    const std::string log = testing::internal::GetCapturedStderr();
    signaller.join();
    EXPECT_FALSE(ran);
    EXPECT_LT(took, 1500ms);
    EXPECT_TRUE(shown.boxes.empty());
    EXPECT_TRUE(Has(log, "System\\LuaFiles514\\OptionInfo.lua: stopped, the client is closing")) << log;
    EXPECT_TRUE(Has(log, "SaveData\\OptionInfo.lua: stopped, the client is closing")) << log;
    EXPECT_TRUE(platform::TerminationRequested());
    EXPECT_TRUE(platform::TakeTerminationRequest());
    EXPECT_FALSE(platform::TerminationRequested());
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGHUP, SIG_DFL);
}

// Table scripts run under the same budget.
TEST_F(ScriptBudgetTest, ATableScriptThatNeverEndsIsStopped)
{
    dir.Write("System/looping.lub", "function main() while true do end end");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(RunTableScript("System/looping.lub", "main", {}, "TableMgr"));
    EXPECT_LT(std::chrono::steady_clock::now() - start, ScriptBudget::kLoading + 1500ms);
    ASSERT_EQ(shown.boxes.size(), 1u);
    EXPECT_EQ(shown.boxes[0].caption, "TableMgr");
    EXPECT_TRUE(Has(shown.boxes[0].text, "System/looping.lub: stopped")) << shown.boxes[0].text;
}

}  // namespace
