/*
 * Runs small Lua scripts through RunTableScript and checks its result, the rows its callbacks
 * store and the boxes it shows. Each script is written to a temporary folder, gets the C callbacks
 * as globals, and has its main function called. Both main and the callbacks answer with a success
 * flag followed by a text. A false flag from main becomes an error box, while a false flag from a
 * callback only goes back to the script, which may carry on.
 */
#include "data/lua/table_script.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include "data/data_test_env.h"
#include "data/lua/lua_bridge.h"

using datatest::BoxRecorder;
using datatest::TempWorkDir;

namespace {

// Lua calls AddRow as a plain function that knows nothing of the fixture, so the rows are kept at
// file level. SetUp empties them, or rows of one test would show up in the next.
std::vector<std::string> g_rows;

// A callback of three numbers, following the convention.
int AddRow(lua_State* L)
{
    // A failed check has already pushed false and its message, so returning 2 hands that pair to
    // the script.
    if (!CheckTableScriptArgs(L, "nns"))
        return 2;
    // Negative indexes count from the top of the stack, so the last three arguments are read.
    // AddRow(1, 2, 'one') stores "1/one"; the middle number is checked but not stored.
    g_rows.push_back(std::to_string(static_cast<int>(lua_tonumber(L, -3))) + "/" +
                     lua_tostring(L, -1));
    return TableScriptGood(L);
}

// Stores nothing; it is there for the message of a check that wants numbers only.
int ThreeNumbers(lua_State* L)
{
    if (!CheckTableScriptArgs(L, "nnn"))
        return 2;
    return TableScriptGood(L);
}

class TableScriptTest : public ::testing::Test {
protected:
    void SetUp() override { g_rows.clear(); }
    bool RunScript(const std::string& body)
    {
        // The same file is overwritten on each call, so a test can run several bodies in turn. The
        // recorded boxes are not cleared here, and callers that count them must do so between
        // runs.
        dir.Write("System/table.lub", body);
        return RunTableScript("System/table.lub", "main",
                              {{"AddRow", AddRow}, {"ThreeNumbers", ThreeNumbers}}, "TableMgr");
    }
    BoxRecorder shown;
    TempWorkDir dir;
};

TEST_F(TableScriptTest, EntryFunctionAnswersAreJudged)
{
    struct Case {
        const char* ret;
        bool ok;
        const char* box;  // nullptr: no box
    };
    // The second value may be a number, since Lua treats numbers as convertible to strings. A lone
    // true leaves nil in second place and fails in spite of the flag, and a nil flag counts as
    // false.
    const Case cases[] = {
        {"return true, 'good'", true, nullptr},
        {"return true, 1", true, nullptr},
        {"return false, 'row 3'", false, "error found :row 3"},
        {"return true", false, "second return value is not string..."},
        {"return nil, 'x'", false, "error found :x"},
    };
    for (const Case& c : cases) {
        shown.boxes.clear();
        EXPECT_EQ(RunScript(std::string("function main() ") + c.ret + " end"), c.ok) << c.ret;
        if (c.box) {
            ASSERT_EQ(shown.boxes.size(), 1u) << c.ret;
            EXPECT_EQ(shown.boxes[0].caption, "TableMgr");
            EXPECT_EQ(shown.boxes[0].text, c.box);
        } else {
            EXPECT_TRUE(shown.boxes.empty()) << c.ret;
        }
    }
}

TEST_F(TableScriptTest, CallbacksStoreRowsAndReportBadArguments)
{
    // The messages go back to Lua, so the script itself asserts them, and a failed assert makes
    // RunScript answer false. Arguments are checked from the last to the first. AddRow(1) has its
    // 1 taken as the third argument, where a number passes for a string, and then fails on the
    // missing second. With four arguments the table on top is the third, hence the complaint about
    // a string.
    ASSERT_TRUE(RunScript("function main() "
                          "local ok1 = AddRow(1, 2, 'one') "
                          "local ok2, msg2 = ThreeNumbers('a', 'b', 'c') "
                          "local ok3, msg3 = AddRow(1) "
                          "local ok4, msg4 = AddRow(1, 'x', 'y', {}) "
                          "assert(ok1 == true) assert(ok2 == false) "
                          "assert(msg2 == '3th argment is must number', msg2) "
                          "assert(msg3 == '2nd argment is must number', msg3) "
                          "assert(msg4 == '3th argment is must string', msg4) "
                          "return true, 'good' end"));
    EXPECT_EQ(g_rows, std::vector<std::string>{"1/one"});
}

TEST_F(TableScriptTest, LoadFailuresAreReportedWithTheCaption)
{
    EXPECT_FALSE(RunTableScript("System/missing.lub", "main", {}, "CItemInfoMgr"));
    ASSERT_EQ(shown.boxes.size(), 1u);
    EXPECT_EQ(shown.boxes[0].caption, "CItemInfoMgr");
    EXPECT_NE(shown.boxes[0].text.find("missing.lub"), std::string::npos);

    shown.boxes.clear();
    // A syntax error, so the script fails before any of it has run.
    EXPECT_FALSE(RunScript("function main( end"));
    EXPECT_EQ(shown.boxes.size(), 1u);
    shown.boxes.clear();
    EXPECT_FALSE(RunScript("x = 1"));  // no entry function
    ASSERT_EQ(shown.boxes.size(), 1u);
    EXPECT_NE(shown.boxes[0].text.find("nil value"), std::string::npos);
}

TEST_F(TableScriptTest, DataScriptsReachNoFilesProgramsModulesOrLoader)
{
    const char* const absent[] = {"io",       "os",   "package",    "require", "module",
                                  "debug",    "dofile", "loadfile", "load",    "loadstring"};
    for (const char* name : absent) {
        // A missing library makes the comparison true and the run succeeds. If the name existed,
        // main would return false and the box would say "present".
        shown.boxes.clear();
        EXPECT_TRUE(RunScript(std::string("function main() return ") + name +
                              " == nil, 'present' end"))
            << name;
        EXPECT_TRUE(shown.boxes.empty()) << name;
    }
    ASSERT_TRUE(RunScript("function main() "
                          "assert(string.format and table.insert and math.floor and pairs) "
                          "return true, 'good' end"));

    // Reading another file, by absolute path too, fails with the script.
    dir.Write("secret.lua", "Secret = 1");
    shown.boxes.clear();
    // The call stands outside main, so it fails while the file itself is being run. dofile is nil
    // there, and Lua's error names the global that was called.
    EXPECT_FALSE(RunScript("dofile('" + dir.path() + "/secret.lua') "
                           "function main() return true, 'good' end"));
    ASSERT_EQ(shown.boxes.size(), 1u);
    EXPECT_NE(shown.boxes[0].text.find("dofile"), std::string::npos);
}

TEST_F(TableScriptTest, ErroringMetamethodsOfTheScriptAreReportedNotFatal)
{
    // The script defines no main, so looking it up calls this __index, which raises an error. The
    // lookup has to run in protected mode, because an unprotected Lua error ends the program.
    EXPECT_FALSE(RunScript("setmetatable(_G, { __index = function(_, k) error('no ' .. k) end })"));
    ASSERT_EQ(shown.boxes.size(), 1u);
    EXPECT_EQ(shown.boxes[0].caption, "TableMgr");
    EXPECT_NE(shown.boxes[0].text.find("no main"), std::string::npos);

    // An answer whose text is a number is shown as that number.
    shown.boxes.clear();
    EXPECT_FALSE(RunScript("function main() return false, 12 end"));
    ASSERT_EQ(shown.boxes.size(), 1u);
    EXPECT_EQ(shown.boxes[0].text, "error found :12");
}

TEST_F(TableScriptTest, NothingOfTheScriptReachesTheBridge)
{
    CLuaBridge bridge;
    bridge.Open();
    ASSERT_TRUE(RunScript("LeftBehind = 5 function main() return true, 'good' end"));
    // -1 is the answer for a global that is not there: the script ran in a Lua state of its own.
    EXPECT_EQ(bridge.GetGlobalNumber("LeftBehind"), -1);
    EXPECT_FALSE(bridge.CallByName("main", ""));  // no such function in the bridge
}

}  // namespace
