/*
 * Exercises a bridge that runs Lua scripts for C++ callers: calling functions through a signature
 * string, reading globals and table fields, and loading script files. A signature lists argument
 * letters, then '>' and result letters, where d, l, s and b stand for integers, doubles, text and
 * booleans. The tests define Lua functions, call them through the bridge, then compare the
 * answers, the recorded message boxes and the Lua stack height, which has to come back to 0. The
 * file tests first write scripts into a temporary directory and load them by backslash paths
 * without an extension. The bridge must be open before a script can run.
 */
#include "data/lua/lua_bridge.h"

#include <gtest/gtest.h>
#include <optional>
#include <vector>
#include <lua.hpp>

#include "data/data_test_env.h"
#include "platform/core/fs.h"
#include "table_writer.h"

using datatest::BoxRecorder;
using datatest::TempWorkDir;

namespace {

// Each test gets a fresh fixture from gtest, so the Lua state is new as well and globals from one
// test cannot reach the next.
class LuaBridgeTest : public ::testing::Test {
protected:
    void SetUp() override { bridge.Open(); }

    // Runs the source straight on the Lua state, past the bridge, so a failure here shows up as a
    // test failure and not as a recorded box. The ASSERT returns from Run alone; the calling test
    // carries on after it.
    void Run(const char* source)
    {
        lua_State* L = bridge.GetState();
        // luaL_dostring answers 0 on success and otherwise leaves the error message on top of the
        // stack, which is why index -1 is printed.
        ASSERT_EQ(luaL_dostring(L, source), 0) << lua_tostring(L, -1);
        // Drops whatever the chunk returned, so that later StackHeight checks measure only what
        // the bridge itself left behind.
        lua_settop(L, 0);
    }
    int StackHeight() { return lua_gettop(bridge.GetState()); }

    // Declared before the bridge, so it is destroyed after it and can still record during the
    // bridge's teardown.
    BoxRecorder shown;
    CLuaBridge bridge;
};

// On a closed bridge the number getters answer 0, while an open bridge answers -1 for something it
// cannot find. Callers can therefore tell the two cases apart, and both values are relied on in
// this file.
TEST(LuaBridgeClosed, EveryOperationAnswersItsNeutralValueAndShowsNothing)
{
    BoxRecorder shown;
    CLuaBridge bridge;
    // The seeds differ from 0 and empty text, so a write to a result of a failed call would be
    // noticed.
    int32_t n = 77;
    std::string s = "keep";
    EXPECT_FALSE(bridge.CallByName("f", "d>ds", 1, &n, &s));
    EXPECT_EQ(n, 77);
    EXPECT_EQ(s, "keep");
    EXPECT_FALSE(bridge.LoadFile("x", true, false));
    EXPECT_EQ(bridge.GetTableNumber("t", 0, 1), 0);
    EXPECT_EQ(bridge.GetGlobalNumber("g"), 0);
    EXPECT_FALSE(bridge.IsGlobalTable("t"));
    EXPECT_TRUE(shown.boxes.empty());

    // Closing after an open must lead back to the same state as never having opened: even the
    // standard print function cannot be called.
    bridge.Open();
    bridge.Close();
    EXPECT_FALSE(bridge.CallByName("print", ""));
}

// The expected text is Lua's own message for calling nil, so a missing function takes the same
// error path as a failing script. The caption is the function name and the text ends in a newline.
TEST_F(LuaBridgeTest, MissingFunctionIsReportedAndLeavesResultsAndStack)
{
    int32_t n = 5;
    EXPECT_FALSE(bridge.CallByName("NoSuchFunction", "d>d", 1, &n));
    EXPECT_EQ(n, 5);
    EXPECT_EQ(StackHeight(), 0);
    ASSERT_EQ(shown.boxes.size(), 1u);
    EXPECT_EQ(shown.boxes[0].caption, "NoSuchFunction");
    EXPECT_NE(shown.boxes[0].text.find("attempt to call a nil value"), std::string::npos);
    EXPECT_EQ(shown.boxes[0].text.back(), '\n');
}

// Results are written only when the call succeeds. A caller may therefore preload a default such
// as "Zero Skill" and ignore the return value.
TEST_F(LuaBridgeTest, ScriptErrorIsReportedAndTheCallerKeepsItsDefault)
{
    Run("function Boom(x) error('bad ' .. x) end");
    std::string name = "Zero Skill";
    EXPECT_FALSE(bridge.CallByName("Boom", "d>s", 3, &name));
    EXPECT_EQ(name, "Zero Skill");
    EXPECT_EQ(StackHeight(), 0);
    ASSERT_EQ(shown.boxes.size(), 1u);
    EXPECT_EQ(shown.boxes[0].caption, "Boom");
    EXPECT_NE(shown.boxes[0].text.find("bad 3"), std::string::npos);

    // A non-string error object does not break the report.
    Run("function BoomTable() error({}) end");
    EXPECT_FALSE(bridge.CallByName("BoomTable", ""));
    EXPECT_EQ(shown.boxes.size(), 2u);
}

TEST_F(LuaBridgeTest, ArgumentsArePushedByTheirLetters)
{
    // Describe counts with select('#'), which includes trailing nils, so an argument pushed as nil
    // still appears in the text. The '#' length operator on a table would not be reliable for
    // that.
    Run("function Describe(...) local t = {} "
        "for i = 1, select('#', ...) do local v = select(i, ...) "
        "t[#t + 1] = type(v) .. ':' .. tostring(v) end "
        "return table.concat(t, ',') end");
    std::string out;
    ASSERT_TRUE(bridge.CallByName("Describe", "bdls>s", 0x100, -7, 2.5, "hi", &out));
    // b takes the low byte only: 0x100 is false.
    EXPECT_EQ(out, "boolean:false,number:-7,number:2.5,string:hi");
    // A null text pointer is a legal 's' argument and arrives as nil, not as an empty string.
    ASSERT_TRUE(bridge.CallByName("Describe", "bs>s", true, nullptr, &out));
    EXPECT_EQ(out, "boolean:true,nil:nil");
    // Fewer values than letters push nil instead of reading past the list.
    ASSERT_TRUE(bridge.CallByName("Describe", "dd>s", 4, &out));
    EXPECT_EQ(out, "number:4,nil:nil");
    EXPECT_TRUE(shown.boxes.empty());
}

TEST_F(LuaBridgeTest, EmptySignatureAndResultsOnlySignature)
{
    // Bump adds 1 plus its argument count. Ending at 1 (0 + 1 + 0) shows both that it ran exactly
    // once and that the empty signature pushed nothing.
    Run("calls = 0 function Bump(...) calls = calls + 1 + select('#', ...) end "
        "function Seven() return 7 end");
    ASSERT_TRUE(bridge.CallByName("Bump", ""));
    EXPECT_EQ(bridge.GetGlobalNumber("calls"), 1);
    int32_t n = 0;
    ASSERT_TRUE(bridge.CallByName("Seven", ">d", &n));
    EXPECT_EQ(n, 7);
    EXPECT_EQ(StackHeight(), 0);
}

TEST_F(LuaBridgeTest, ResultsAreReadByTheirLetters)
{
    struct Case {
        const char* expr;
        char letter;
        const char* expect;  // as text: number, "nil", "1"/"0" for bools
    };
    // Rules behind the rows: 'd' accepts numeric text, truncates toward zero (-3.9 gives -3),
    // clamps to the int32 range (1e300 gives 2147483647) and turns NaN and non-numbers into 0. 's'
    // turns a number into text and keeps nil distinct. 'b' follows Lua truth, where only nil and
    // false are false, so the number 0 reads as true.
    const Case cases[] = {
        {"'12'", 'd', "12"},     {"{}", 'd', "0"},          {"-3.9", 'd', "-3"},
        {"1e300", 'd', "2147483647"}, {"0/0", 'd', "0"},   {"2.75", 'l', "2.75"},
        {"7", 's', "7"},         {"nil", 's', "nil"},       {"'txt'", 's', "txt"},
        {"0", 'b', "1"},         {"false", 'b', "0"},       {"nil", 'b', "0"},
    };
    for (const Case& c : cases) {
        // R is redefined for each row, so one function name and a one-letter signature serve the
        // whole table.
        Run((std::string("function R() return ") + c.expr + " end").c_str());
        const std::string sig = std::string(">") + c.letter;
        std::string got;
        switch (c.letter) {
        case 'd': {
            // -99 is not an expected value in the table, so a result that was never written would
            // fail the comparison.
            int32_t v = -99;
            ASSERT_TRUE(bridge.CallByName("R", sig.c_str(), &v));
            got = std::to_string(v);
            break;
        }
        case 'l': {
            double v = -99;
            ASSERT_TRUE(bridge.CallByName("R", sig.c_str(), &v));
            char buf[32];
            snprintf(buf, sizeof buf, "%g", v);
            got = buf;
            break;
        }
        case 's': {
            // The optional starts filled, so the nil row passes only if the bridge empties it. A
            // plain std::string could not tell nil from empty text.
            std::optional<std::string> v = "unset";
            ASSERT_TRUE(bridge.CallByName("R", sig.c_str(), &v));
            got = v ? *v : "nil";
            break;
        }
        case 'b': {
            bool v = false;
            ASSERT_TRUE(bridge.CallByName("R", sig.c_str(), &v));
            got = v ? "1" : "0";
            break;
        }
        }
        EXPECT_EQ(got, c.expect) << c.expr << " as " << c.letter;
        EXPECT_EQ(StackHeight(), 0);
    }
}

// The signature, not the function, fixes how many results are taken. One returns a single value,
// so the second 'd' reads nil and becomes 0. With several results the first letter belongs to the
// first returned value, which lies deepest on the stack; reading from the top would swap 1 and
// 'two'.
TEST_F(LuaBridgeTest, MissingResultsReadAsNilAndFirstResultIsTheDeepest)
{
    Run("function One(a, b) return a + b end function Two() return 1, 'two' end");
    int32_t first = -1, second = -1;
    ASSERT_TRUE(bridge.CallByName("One", "dd>dd", 2, 3, &first, &second));
    EXPECT_EQ(first, 5);
    EXPECT_EQ(second, 0);
    int32_t n = 0;
    std::string s;
    ASSERT_TRUE(bridge.CallByName("Two", ">ds", &n, &s));
    EXPECT_EQ(n, 1);
    EXPECT_EQ(s, "two");
}

TEST_F(LuaBridgeTest, UnknownLetterIsReportedAndSkipped)
{
    Run("function Count(...) return select('#', ...) end");
    int32_t n = -1;
    // The unknown 'x' pushes nothing, so Count sees just the 9 and answers 1. The mistake is shown
    // in a box, yet the call goes ahead and succeeds.
    ASSERT_TRUE(bridge.CallByName("Count", "dx>d", 9, &n));
    EXPECT_EQ(n, 1);
    ASSERT_EQ(shown.boxes.size(), 1u);
    EXPECT_EQ(shown.boxes[0].caption, "Count");
    EXPECT_EQ(shown.boxes[0].text, "invalid option (x)");

    // An unknown result letter still counts as a result and is passed over.
    Run("function Pair() return 1, 2 end");
    int32_t second = 0;
    // The '?' takes up the result 1 without using an output pointer, so &second pairs with 'd' and
    // receives 2. If the letter were dropped from the count, 'd' would read 1 instead.
    ASSERT_TRUE(bridge.CallByName("Pair", ">?d", &second));
    EXPECT_EQ(second, 2);
    EXPECT_EQ(StackHeight(), 0);
}

// Lua owns the characters of its strings and may free them once the value is unreachable. The
// forced collections and the 1000 new strings in between would disturb text that still pointed
// into Lua memory.
TEST_F(LuaBridgeTest, TextResultsAreCopiesThatOutliveTheLuaValues)
{
    Run("function Name(i) return string.rep('n', 40) .. i end");
    std::string a, b;
    ASSERT_TRUE(bridge.CallByName("Name", "d>s", 1, &a));
    Run("collectgarbage('collect') for i = 1, 1000 do local x = string.rep('z', 64) .. i end "
        "collectgarbage('collect')");
    ASSERT_TRUE(bridge.CallByName("Name", "d>s", 2, &b));
    EXPECT_EQ(a, std::string(40, 'n') + "1");
    EXPECT_EQ(b, std::string(40, 'n') + "2");
}

// Lua limits how many values a C caller may put on the stack. Raising an error about that outside
// a protected call would make Lua invoke its panic handler and end the process, so the bridge has
// to detect it and answer false with a box.
TEST_F(LuaBridgeTest, TooManyArgumentsFailWithoutRaisingOutsideAProtectedCall)
{
    Run("function Count(...) return select('#', ...) end");
    const std::string sig = std::string(20000, 'd') + ">d";
    // The list form is used because 20000 values cannot reasonably be spelled out as call
    // arguments. Their number matches the 'd' letters, so the count alone causes the failure.
    std::vector<LuaArg> args(20000, LuaArg(1));
    int32_t n = -1;
    LuaOut out(&n);
    EXPECT_FALSE(bridge.CallByNameList("Count", sig.c_str(), args, {&out, 1}));
    EXPECT_EQ(n, -1);
    // An ASSERT, because back() on an empty list would be undefined behaviour.
    ASSERT_FALSE(shown.boxes.empty());
    EXPECT_EQ(shown.boxes.back().text, "too many arguments\n");
    EXPECT_EQ(StackHeight(), 0);

    // Results need stack room too, so a signature with no arguments can exceed the limit just as
    // well.
    const std::string manyResults = ">" + std::string(20000, 'd');
    EXPECT_FALSE(bridge.CallByName("Count", manyResults.c_str(), &n));
    EXPECT_EQ(shown.boxes.back().text, "too many results\n");
    EXPECT_EQ(StackHeight(), 0);
    // A large but possible number of results is fine.
    const std::string someResults = ">" + std::string(300, 'd');
    // 300 letters with one output pointer is allowed: the first result is stored and the rest have
    // nowhere to go. Count receives no arguments, so n moves from -1 to 0.
    EXPECT_TRUE(bridge.CallByName("Count", someResults.c_str(), &n));
    EXPECT_EQ(n, 0);
}

TEST_F(LuaBridgeTest, TextsForIdsAnswersWhatACallPerIdWould)
{
    // Texts and numbers are answered, nil and tables are not, and a failing
    // id is shown (captioned with the function) while the others go on.
    Run("function Name(id)\n"
        "  if id == 3 then error('no three') end\n"
        "  if id == 4 then return nil end\n"
        "  if id == 5 then return {} end\n"
        "  if id == 6 then return 66 end\n"
        "  return 'n' .. id\n"
        "end");
    // The range includes both ends. Ids 3, 4 and 5 leave gaps, which is why each answer carries
    // its id and cannot be matched by position; 6 comes back as the text "66". Only id 3 produces
    // a box, since nil and a table count as no answer and not as errors.
    const auto answers = bridge.TextsForIds("Name", 1, 7);
    const std::vector<std::pair<int, std::string>> expected = {{1, "n1"}, {2, "n2"}, {6, "66"}, {7, "n7"}};
    EXPECT_EQ(answers, expected);
    EXPECT_EQ(StackHeight(), 0);
    ASSERT_EQ(shown.boxes.size(), 1u);
    EXPECT_EQ(shown.boxes[0].caption, "Name");
    EXPECT_NE(shown.boxes[0].text.find("no three"), std::string::npos);

    // The same answers, one call at a time.
    shown.boxes.clear();
    std::vector<std::pair<int, std::string>> oneByOne;
    for (int id = 1; id <= 7; ++id) {
        std::optional<std::string> text;
        // Both conditions are needed: the call fails for id 3, while for ids 4 and 5 it succeeds
        // but leaves the optional empty.
        if (bridge.CallByName("Name", "d>s", id, &text) && text) oneByOne.emplace_back(id, *text);
    }
    EXPECT_EQ(oneByOne, answers);
    EXPECT_EQ(shown.boxes.size(), 1u);

    // An empty range calls nothing; a missing function fails each id.
    EXPECT_TRUE(bridge.TextsForIds("Name", 5, 4).empty());
    shown.boxes.clear();
    // Two ids give two boxes, so a missing function is reported per id and not once for the range.
    EXPECT_TRUE(bridge.TextsForIds("Nobody", 1, 2).empty());
    EXPECT_EQ(shown.boxes.size(), 2u);
    EXPECT_EQ(StackHeight(), 0);
}

// Numbers are truncated as for 'd' results (2.9 gives 2), but a value that is missing or not
// numeric gives -1 here instead of 0. A stored -1 therefore cannot be told from a missing one.
TEST_F(LuaBridgeTest, GlobalsAndTableNumbers)
{
    Run("CanDragWnd = 1 Half = 2.9 Word = 'x' JobInheritTable = { [4001] = 7, knight = 3.5, "
        "bad = 'text' }");
    EXPECT_EQ(bridge.GetGlobalNumber("CanDragWnd"), 1);
    EXPECT_EQ(bridge.GetGlobalNumber("Half"), 2);
    EXPECT_EQ(bridge.GetGlobalNumber("Word"), -1);
    EXPECT_EQ(bridge.GetGlobalNumber("Nothing"), -1);
    EXPECT_TRUE(bridge.IsGlobalTable("JobInheritTable"));
    EXPECT_FALSE(bridge.IsGlobalTable("CanDragWnd"));
    // The second argument selects the key type: 0 takes an integer key and 1 a text key. The value
    // that follows has to match it.
    EXPECT_EQ(bridge.GetTableNumber("JobInheritTable", 0, 4001), 7);
    EXPECT_EQ(bridge.GetTableNumber("JobInheritTable", 1, "knight"), 3);
    EXPECT_EQ(bridge.GetTableNumber("JobInheritTable", 1, "bad"), -1);
    EXPECT_EQ(bridge.GetTableNumber("JobInheritTable", 0, 1), -1);
    EXPECT_EQ(bridge.GetTableNumber("CanDragWnd", 0, 1), -1);
    EXPECT_EQ(StackHeight(), 0);
}

TEST_F(LuaBridgeTest, OpenAgainDiscardsTheOldGlobals)
{
    Run("Marker = 3");
    // Opening an already open bridge starts a new state, so scripts loaded earlier have to be
    // loaded again afterwards.
    bridge.Open();
    EXPECT_EQ(bridge.GetGlobalNumber("Marker"), -1);
}

// Adds a temporary directory to the open bridge; paths given to dir.Write are relative to it, and
// LoadFile finds the files there.
class LuaBridgeFileTest : public LuaBridgeTest {
protected:
    TempWorkDir dir;
};

// Data names resolve below data/LuaFiles514. The .lub is tried before the .lua: jobName exists as
// both and the .lub wins, while only.lua shows the fallback.
TEST_F(LuaBridgeFileTest, DataFilesPreferTheLubAndAcceptPrecompiledChunks)
{
    dir.Write("data/LuaFiles514/Lua Files/DataInfo/jobName.lub",
              tables::CompileLuaChunk("Which = 'lub'"));
    dir.Write("data/LuaFiles514/Lua Files/DataInfo/jobName.lua", "Which = 'lua'");
    dir.Write("data/LuaFiles514/Lua Files/DataInfo/only.lua", "Only = 4");
    ASSERT_TRUE(bridge.LoadFile("Lua Files\\DataInfo\\jobName", true, false));
    std::string which;
    // GetGlobalNumber reads numbers only, so the text in Which is first turned into 1 or 0.
    Run("WhichNumber = (Which == 'lub') and 1 or 0");
    EXPECT_EQ(bridge.GetGlobalNumber("WhichNumber"), 1);
    ASSERT_TRUE(bridge.LoadFile("Lua Files\\DataInfo\\only", true, false));
    EXPECT_EQ(bridge.GetGlobalNumber("Only"), 4);
    EXPECT_TRUE(shown.boxes.empty());
}

// A missing file is an ordinary answer that callers can probe for, so it shows nothing. A file
// that exists but does not compile or run is shown under the name passed to LoadFile.
TEST_F(LuaBridgeFileTest, MissingFileFailsQuietlyAndBrokenFileIsReportedByItsName)
{
    EXPECT_FALSE(bridge.LoadFile("Lua Files\\none", true, false));
    EXPECT_TRUE(shown.boxes.empty());

    dir.Write("data/LuaFiles514/Lua Files/broken.lua", "Before = 1\nlocal = = 2\n");
    EXPECT_FALSE(bridge.LoadFile("Lua Files\\broken", true, false));
    ASSERT_EQ(shown.boxes.size(), 1u);
    EXPECT_EQ(shown.boxes[0].caption, "Lua Files\\broken");
    // The chunk is named "buf" whatever the file, so the text supplies only the line, here 2, and
    // the caption has to identify the file.
    EXPECT_NE(shown.boxes[0].text.find("[string \"buf\"]:2"), std::string::npos);

    // What ran before a run-time error stays defined.
    dir.Write("data/LuaFiles514/Lua Files/half.lua", "Half = 1\nerror('stop')\n");
    EXPECT_FALSE(bridge.LoadFile("Lua Files\\half", true, false));
    // Unlike a syntax error, which stops the file before its first line runs, a run-time error
    // does not undo earlier assignments.
    EXPECT_EQ(bridge.GetGlobalNumber("Half"), 1);
    EXPECT_EQ(StackHeight(), 0);
}

// The last two loads pass the same flags, yet the precompiled file is refused under SaveData and
// accepted under System. The path therefore takes part in the decision, not the flags alone.
TEST_F(LuaBridgeFileTest, SavedFilesAreLoadedAsSourceOnly)
{
    dir.Write("SaveData/OptionInfo.lua", "Saved = 9");
    ASSERT_TRUE(bridge.LoadFile("SaveData\\OptionInfo", false, true));
    EXPECT_EQ(bridge.GetGlobalNumber("Saved"), 9);

    dir.Write("SaveData/Tampered.lub", tables::CompileLuaChunk("Tampered = 1"));
    EXPECT_FALSE(bridge.LoadFile("SaveData\\Tampered", false, true));
    EXPECT_EQ(bridge.GetGlobalNumber("Tampered"), -1);
    ASSERT_EQ(shown.boxes.size(), 1u);
    EXPECT_EQ(shown.boxes[0].caption, "SaveData\\Tampered");

    // Program files beside the data stay loadable precompiled.
    dir.Write("System/LuaFiles514/OptionInfo.lub", tables::CompileLuaChunk("Shipped = 2"));
    ASSERT_TRUE(bridge.LoadFile("System\\LuaFiles514\\OptionInfo", false, true));
    EXPECT_EQ(bridge.GetGlobalNumber("Shipped"), 2);
}

// Lines that would reach a file, a process, a module, the debug library or
// another chunk (precompiled ones too): each fails in every script the
// bridge runs. "written.txt" must not appear, "victim.txt" must stay, and
// "Escaped" must not be set.
const std::vector<std::string>& ReachingAttempts()
{
    // Built once on first use and shared by the tests that loop over it, so the chunk is compiled
    // a single time.
    static const std::vector<std::string> attempts = [] {
        const std::string bytecode = tables::CompileLuaChunk("Escaped = 1");
        std::string quoted;
        // Writes each byte as a decimal escape, for example byte 27 as \27, so the binary chunk
        // survives inside a Lua string literal. The unsigned type keeps bytes above 127 from
        // printing as negative numbers. As every byte is escaped, a digit can never follow an
        // escape and be read as part of it.
        for (unsigned char c : bytecode)
            quoted += "\\" + std::to_string(c);
        return std::vector<std::string>{
            "io.open('written.txt', 'w'):write('x')",
            "io.output('written.txt')",
            "io.popen('touch written.txt')",
            "os.execute('touch written.txt')",
            "os.remove('victim.txt')",
            "package.loadlib('libc.so.6', 'system')",
            "require('os')",
            "module('evil')",
            "loadstring('Escaped = 1')()",
            "load(function() return nil end)",
            "dofile('/etc/hostname')",
            "loadfile('/etc/hostname')",
            "loadstring(\"" + quoted + "\")()",
            "loadstring(string.dump(function() Escaped = 1 end))()",
            "debug.sethook()",
            "debug.getregistry()",
            "newproxy(true)",
            "_G.os.execute('touch written.txt')",
            "getfenv(0).io.open('written.txt', 'w')",
        };
    }();
    return attempts;
}

// A file run in the bridge's globals (the loose option file beside the
// program) reaches nothing either; the box names the file.
TEST_F(LuaBridgeFileTest, FilesReachNoFilesProcessesModulesOrChunks)
{
    // Gives the os.remove attempt a real file to delete; its survival is checked after the loop.
    dir.Write("victim.txt", "keep");
    for (const std::string& attempt : ReachingAttempts()) {
        shown.boxes.clear();
        // The attempt sits between two assignments, so it must raise an error to keep After unset.
        // This also catches entries such as debug.sethook() that would leave no file or global
        // behind if they worked.
        dir.Write("System/LuaFiles514/OptionInfo.lua", "Before = 1\n" + attempt + "\nAfter = 1\n");
        EXPECT_FALSE(bridge.LoadFile("System\\LuaFiles514\\OptionInfo", false, true)) << attempt;
        ASSERT_EQ(shown.boxes.size(), 1u) << attempt;
        EXPECT_EQ(shown.boxes[0].caption, "System\\LuaFiles514\\OptionInfo") << attempt;
        EXPECT_EQ(bridge.GetGlobalNumber("After"), -1) << attempt;
        EXPECT_EQ(bridge.GetGlobalNumber("Escaped"), -1) << attempt;
    }
    // One check after the loop is enough, because a file created by an earlier attempt would still
    // be there.
    EXPECT_FALSE(platform::PathExists(dir.path() + "/written.txt"));
    EXPECT_TRUE(platform::FileExists(dir.path() + "/victim.txt"));
    // What the data scripts use is there.
    Run("assert(string.format('%d', 3) == '3' and table.concat({1, 2}) == '12' and math.floor(1.5) == 1) "
        "assert(type(pcall) == 'function' and type(setmetatable) == 'function' and coroutine.wrap)");
    // xpcall answers as the library's does.
    Run("local ok, a, b = xpcall(function() return 1, 2 end, print) assert(ok and a == 1 and b == 2) "
        "local ok2, e2 = xpcall(function() error('x', 0) end, function(m) return 'handled ' .. m end) "
        "assert(not ok2 and e2 == 'handled x') "
        "local ok3, e3 = xpcall(function() error('x', 0) end, function() error('y') end) "
        "assert(not ok3 and e3 == 'error in error handling')");
}

// Saved files run with data only: whatever reaches files, processes,
// libraries or the loader is not there, and nothing of the bridge changes.
TEST_F(LuaBridgeFileTest, SavedFilesReachNoFilesProcessesLibrariesOrLoader)
{
    std::vector<std::string> attempts = ReachingAttempts();
    // These extra lines are tried on saved files only. Some of them use functions the bridge's own
    // globals do offer, such as setmetatable and coroutine.wrap, so a saved file gets a narrower
    // environment than a data script.
    attempts.insert(attempts.end(), {
        "setfenv(1, _G)",
        "setmetatable(_G, {})",
        "rawget(_G, 'io')",
        "(''):dump()",
        "coroutine.wrap(function() end)()",
        "package.cpath = './?.so'",
        "package.loaded.evil = {}",
        "math.pi = 3",
    });
    dir.Write("victim.txt", "keep");
    for (const std::string& attempt : attempts) {
        shown.boxes.clear();
        dir.Write("SaveData/OptionInfo.lua", "Before = 1\n" + attempt + "\nAfter = 1\n");
        EXPECT_FALSE(bridge.LoadFile("SaveData\\OptionInfo", false, true)) << attempt;
        ASSERT_EQ(shown.boxes.size(), 1u) << attempt;
        EXPECT_EQ(shown.boxes[0].caption, "SaveData\\OptionInfo");
        // What the file assigned before the error is kept, as for any file.
        EXPECT_EQ(bridge.GetGlobalNumber("Before"), 1) << attempt;
        EXPECT_EQ(bridge.GetGlobalNumber("After"), -1) << attempt;
        EXPECT_EQ(bridge.GetGlobalNumber("Escaped"), -1) << attempt;
        // Clears the marker so the next round's check on Before cannot pass on a value left from
        // this one.
        Run("Before = nil");
    }
    EXPECT_FALSE(platform::PathExists(dir.path() + "/written.txt"));
    EXPECT_TRUE(platform::FileExists(dir.path() + "/victim.txt"));
    // The bridge's own libraries are untouched (and hold no file, process
    // or module library to reach).
    Run("assert(io == nil and os == nil and package == nil and debug == nil) "
        "assert(type(string.format) == 'function' and math.pi > 3.14)");
}

// A saved file can read and update existing globals, and its plain values and tables are carried
// over into them. Functions it defines are not, and neither are assignments over existing
// functions or libraries; these are dropped without a box and the load still succeeds.
TEST_F(LuaBridgeFileTest, SavedFilesAssignValuesAndTables)
{
    // A data script's table with a function of its own, and its lookup.
    Run("OptionInfoList = { WIDTH = 640, Keep = 'data', Gone = 1, Tag = function() return 1 end, "
        "Lib = string, Env = _G } "
        "function l_GetOptionValue(key) local v = OptionInfoList[key] "
        "if v == nil then return -1 end return v end "
        "Replaced = { a = 1, b = 2 } Counter = 4 Shared = { n = 1 }");
    // Covers the separate cases: changing, adding and deleting fields of an existing table,
    // replacing a table outright, computing from an old value, a table that contains itself, two
    // names for one table, and finally the assignments that must have no effect.
    dir.Write("SaveData/OptionInfo.lua",
              "OptionInfoList[\"WIDTH\"] = 800\r\n"
              "OptionInfoList[\"SkinName\"] = \"<Basic Skin>\"\r\n"
              "OptionInfoList[\"Outdoor_ViewLatitude\"] = -45.000000\r\n"
              "OptionInfoList.Gone = nil\r\n"
              "Replaced = { a = 3 }\r\n"
              "Counter = Counter + 1\r\n"
              "ChatSubWnd_1 = { TabState = \"On\", Name = 'General', Option = { 1, 0, 1 } }\r\n"
              "Cycle = {} Cycle.self = Cycle\r\n"
              "Shared.n = 2 Alias = Shared\r\n"
              "function Injected() return 1 end\r\n"
              "l_GetOptionValue = function() return 99 end\r\n"
              "tostring = 5 string = {} OptionInfoList.Tag = 5 _G = 1\r\n");
    ASSERT_TRUE(bridge.LoadFile("SaveData\\OptionInfo", false, true));
    EXPECT_TRUE(shown.boxes.empty());

    int32_t width = 0;
    // Also shows that the original lookup function is still in place, since the file's replacement
    // would have answered 99.
    ASSERT_TRUE(bridge.CallByName("l_GetOptionValue", "s>d", "WIDTH", &width));
    EXPECT_EQ(width, 800);
    std::string skin;
    ASSERT_TRUE(bridge.CallByName("l_GetOptionValue", "s>s", "SkinName", &skin));
    EXPECT_EQ(skin, "<Basic Skin>");
    double pitch = 0;
    ASSERT_TRUE(bridge.CallByName("l_GetOptionValue", "s>l", "Outdoor_ViewLatitude", &pitch));
    EXPECT_EQ(pitch, -45.0);
    // Existing tables are updated in place, so Keep survives and Alias is the same table as
    // Shared. Assigning a new table replaces the old contents, so Replaced.b is gone. Tag stays a
    // function although the file set it to 5.
    Run("assert(OptionInfoList.Keep == 'data' and OptionInfoList.Gone == nil) "
        "assert(OptionInfoList.Tag() == 1) "
        "assert(OptionInfoList.Lib == string and OptionInfoList.Env == _G) "
        "assert(Replaced.a == 3 and Replaced.b == nil) "
        "assert(ChatSubWnd_1.Name == 'General' and ChatSubWnd_1.Option[3] == 1) "
        "assert(Cycle.self == Cycle) assert(Shared.n == 2 and Alias == Shared) "
        "assert(Injected == nil) "
        "assert(type(tostring) == 'function' and string.format and _G.string == string)");
    // The file saw the bridge's value 4 and its sum 5 was written back.
    EXPECT_EQ(bridge.GetGlobalNumber("Counter"), 5);
    EXPECT_TRUE(bridge.IsGlobalTable("ChatSubWnd_1"));
}

TEST_F(LuaBridgeFileTest, SavedFilesNestedTooDeepAreRefused)
{
    // Builds a chain of 300 tables, each inside the previous one. The script itself runs without
    // error; the depth of its result is what gets refused.
    dir.Write("SaveData/Deep.lua", "t = {} local c = t for i = 1, 300 do c.x = {} c = c.x end");
    EXPECT_FALSE(bridge.LoadFile("SaveData\\Deep", false, true));
    ASSERT_EQ(shown.boxes.size(), 1u);
    EXPECT_NE(shown.boxes[0].text.find("nested"), std::string::npos);
    // Nothing of the table arrives, not even its outer levels.
    EXPECT_FALSE(bridge.IsGlobalTable("t"));
}

// A script's metamethods run inside protected calls: an error there is
// reported like any script error instead of ending the program.
TEST_F(LuaBridgeTest, ErroringMetamethodsAreReportedNotFatal)
{
    Run("Jobs = setmetatable({}, { __index = function() error('jobs broken') end }) "
        "setmetatable(_G, { __index = function(_, k) error('no global ' .. k) end })");
    int32_t n = 5;
    EXPECT_FALSE(bridge.CallByName("Missing", ">d", &n));
    EXPECT_EQ(n, 5);
    EXPECT_EQ(StackHeight(), 0);
    // The getters answer their usual "not found" values here, but with a box, whereas a plain
    // missing global shows none.
    EXPECT_EQ(bridge.GetGlobalNumber("Missing"), -1);
    EXPECT_FALSE(bridge.IsGlobalTable("Missing"));
    EXPECT_EQ(bridge.GetTableNumber("Jobs", 0, 4001), -1);
    EXPECT_EQ(bridge.GetTableNumber("Jobs", 1, "knight"), -1);
    EXPECT_EQ(StackHeight(), 0);

    // Five failing operations give five boxes in call order. A failed table read is captioned with
    // the table's name, not the key.
    ASSERT_EQ(shown.boxes.size(), 5u);
    const char* const captions[] = {"Missing", "Missing", "Missing", "Jobs", "Jobs"};
    for (size_t i = 0; i < shown.boxes.size(); ++i)
        EXPECT_EQ(shown.boxes[i].caption, captions[i]) << i;
    EXPECT_NE(shown.boxes[0].text.find("no global Missing"), std::string::npos);
    EXPECT_NE(shown.boxes[3].text.find("jobs broken"), std::string::npos);

    // Globals that exist are still read.
    Run("rawset(_G, 'Here', 3)");
    // Lua consults __index only for absent keys, so the raising handler on _G does not affect this
    // read.
    EXPECT_EQ(bridge.GetGlobalNumber("Here"), 3);
}

}  // namespace
