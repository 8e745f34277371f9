// The string library's pattern functions and string.rep as the client's
// script states have them: the same answers as Lua's own library, but a
// pattern that would backtrack for ever on a long text, a text grown past
// every bound and a pattern nested past the C stack all end with an error.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <lua.hpp>
#include <string>
#include <thread>

#include "data/data_test_env.h"
#include "data/lua/lua_bridge.h"
#include "data/lua/script_budget.h"
#include "platform/core/termination.h"

using datatest::BoxRecorder;
using datatest::TempWorkDir;
using namespace std::chrono_literals;

namespace {

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Runs every case in a protected call and writes each answer (or error)
// as one line: the same chunk in Lua's own state and in the client's.
constexpr const char* kCases = R"LUA(
local out = {}
local function put(...)
  local n = select("#", ...)
  local t = {}
  for i = 1, n do t[#t + 1] = tostring((select(i, ...))) end
  out[#out + 1] = n .. ":" .. table.concat(t, "|")
end
local function try(f, ...)
  local r = { pcall(f, ...) }
  if r[1] then put(unpack(r, 2, table.maxn(r))) else put("error", r[2]) end
end
local texts = { "", "hello world", "  key = value  ", "a,b,,c", "((a)(b))", "THE quick 123 fox!",
                "x=1, y=22, z=333", "line1\nline2\n", "aaa", "\0zero\0", "THE (quick) fox" }
local patterns = { "", "o", "l+", "l-", "l*", "l?o", "^h", "d$", "%a+", "%A+", "%d+", "%s*(%S+)%s*",
  "(%w+)%s*=%s*(%w+)", "%b()", "%f[%a]%a+", "%f[%A]", "()l()", "(a)%1", "(%a)(%a)%2%1", "[%a,]+",
  "[^,]*", "[a-c]+", "[%]]", "[]]", ".-o", "(.-),", "%.", "^(%s*)$", "$", "^", "%z", "a(", "a)", "%",
  "[a", "%b(", "(()", "%1", "%f", "x*$", "[%w_]+", "(h)(e)(l)(l)(o)", "^$", "%w+$" }
for _, s in ipairs(texts) do
  for _, p in ipairs(patterns) do
    try(string.find, s, p)
    try(string.find, s, p, 3)
    try(string.find, s, p, -4, true)
    try(string.match, s, p)
    try(string.match, s, p, 2)
    try(function() local r = {} for a, b in string.gmatch(s, p) do r[#r + 1] = tostring(a) .. "/" .. tostring(b) end return table.concat(r, ";") end)
    try(string.gsub, s, p, "<%0>")
    try(string.gsub, s, p, "[%1]", 2)
    try(string.gsub, s, p, { hello = "HI", a = false, l = 7 })
    try(string.gsub, s, p, function(a, b) if a == "o" then return nil end return (a or "") .. "!" end)
    try(string.gsub, s, p, "%")
  end
end
try(string.gsub, "abc", "b", true)
try(string.gsub, "abc", "b", function() return {} end)
try(string.rep, "ab", 3)
try(string.rep, "ab", 0)
try(string.rep, "", 5)
try(string.rep, "x", -2)
try(function() return ("word"):rep(2) .. (" x "):match("^%s*(.-)%s*$") end)
return table.concat(out, "\n")
)LUA";

std::string RunCases(lua_State* L) {
    EXPECT_EQ(luaL_loadstring(L, kCases), 0) << lua_tostring(L, -1);
    if (lua_pcall(L, 0, 1, 0) != 0) return std::string("failed: ") + lua_tostring(L, -1);
    size_t length = 0;
    const char* text = lua_tolstring(L, -1, &length);
    std::string result(text ? text : "", length);
    lua_pop(L, 1);
    return result;
}

class BoundedStringsTest : public ::testing::Test {
protected:
    void SetUp() override { bridge.Open(); }

    TempWorkDir dir;
    BoxRecorder shown;
    CLuaBridge bridge;
};

TEST_F(BoundedStringsTest, AnswerAsLuasOwnLibrary) {
    lua_State* own = luaL_newstate();
    ASSERT_NE(own, nullptr);
    luaL_openlibs(own);
    const std::string expected = RunCases(own);
    lua_close(own);
    ASSERT_GT(expected.size(), 10000u);
    const std::string got = RunCases(bridge.GetState());
    // Line by line, so that a difference names its case.
    size_t a = 0, b = 0;
    for (int line = 1; a < expected.size() || b < got.size(); ++line) {
        const size_t ea = expected.find('\n', a), eb = got.find('\n', b);
        const std::string x = expected.substr(a, ea - a), y = got.substr(b, eb - b);
        ASSERT_EQ(y, x) << "answer " << line;
        a = ea == std::string::npos ? expected.size() : ea + 1;
        b = eb == std::string::npos ? got.size() : eb + 1;
    }
}

// The patterns that backtrack for ever on a long text: each call ends with
// the call budget, the script's own pcall notwithstanding, and the state
// works on.
TEST_F(BoundedStringsTest, ABacktrackingPatternEndsWithTheCallBudget) {
    bridge.SetCallBudget(ScriptBudget::kInPlay);
    ASSERT_EQ(luaL_dostring(bridge.GetState(),
                            "Long = string.rep('a', 5000) "
                            "function Stars() return string.find(Long, string.rep('a*', 12) .. 'b') end "
                            "function Lazy() return (Long .. Long):match('(.-)x(.-)y(.-)z') end "
                            "function Caught() while true do pcall(string.find, Long, string.rep('a-', 12) .. 'b') end end "
                            "function Balanced() return string.gsub(string.rep('(', 600) .. string.rep(')', 600), '%b()', '') end "
                            "function Quick() return (Long:gsub('a', 'b')):sub(1, 3) end"),
              0);
    for (const char* name : {"Stars", "Lazy", "Caught"}) {
        shown.boxes.clear();
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(bridge.CallByName(name, "")) << name;
        EXPECT_LT(std::chrono::steady_clock::now() - start, 1s) << name;
        ASSERT_EQ(shown.boxes.size(), 1u) << name;
        EXPECT_TRUE(Has(shown.boxes[0].text, std::string(name) + ": stopped after running longer than 50 ms"))
            << shown.boxes[0].text;
    }
    // Long but ending work is not touched.
    std::string text;
    EXPECT_TRUE(bridge.CallByName("Balanced", ""));
    EXPECT_TRUE(bridge.CallByName("Quick", ">s", &text));
    EXPECT_EQ(text, "bbb");
}

// A saved option file stuck in a pattern is stopped within the loading
// budget, and a termination request ends it at once.
TEST_F(BoundedStringsTest, ASavedFileStuckInAPatternEndsAndSoDoesTheClient) {
    const char* stuck = "local s = ('a'):rep(4000) .. 'c'\nFound = s:find(('a-'):rep(10) .. 'b')\n";
    dir.Write("SaveData/UserKeys.lua", stuck);
    auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(bridge.LoadFile("SaveData\\UserKeys", false, true));
    EXPECT_LT(std::chrono::steady_clock::now() - start, ScriptBudget::kLoading + 1500ms);
    ASSERT_EQ(shown.boxes.size(), 1u);
    EXPECT_TRUE(Has(shown.boxes[0].text, "longer than 2000 ms")) << shown.boxes[0].text;

    platform::InstallTerminationHandler();
    std::thread signaller([] {
        std::this_thread::sleep_for(200ms);
        std::raise(SIGTERM);
    });
    testing::internal::CaptureStderr();
    start = std::chrono::steady_clock::now();
    EXPECT_FALSE(bridge.LoadFile("SaveData\\UserKeys", false, true));
    const auto took = std::chrono::steady_clock::now() - start;
    const std::string log = testing::internal::GetCapturedStderr();
    signaller.join();
    EXPECT_LT(took, 1500ms);
    EXPECT_TRUE(Has(log, "SaveData\\UserKeys.lua: stopped, the client is closing")) << log;
    EXPECT_TRUE(platform::TakeTerminationRequest());
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGHUP, SIG_DFL);
}

// No text grows past its bound, and no pattern nests past the C stack.
TEST_F(BoundedStringsTest, TextsAndPatternsHaveBounds) {
    bridge.SetCallBudget(ScriptBudget::kInPlay);
    ASSERT_EQ(luaL_dostring(bridge.GetState(),
                            "function Huge() return #string.rep('xy', 1e9) end "
                            "function Nothing() return #string.rep('', 1e9) end "
                            "function Doubling() local s = 'x' while true do s = s .. s end end "
                            "function Table() local t = {} for i = 1, 1e9 do t[i] = i end end "
                            "function Deep() return string.find('aaa', string.rep('a*', 100000)) end"),
              0);
    const struct {
        const char* name;
        const char* error;  // empty: it answers
        std::chrono::milliseconds budget = ScriptBudget::kInPlay;
    } cases[] = {
        {"Huge", "resulting string too large"},
        {"Nothing", ""},
        {"Doubling", "not enough memory"},
        {"Table", ""},  // either the memory or the time runs out
        // Building the long pattern alone can pass 50 ms on a busy machine:
        // the loading budget lets the nesting bound be the one that stops it.
        {"Deep", "pattern too complex", ScriptBudget::kLoading},
    };
    for (const auto& c : cases) {
        shown.boxes.clear();
        bridge.SetCallBudget(c.budget);
        const auto start = std::chrono::steady_clock::now();
        int32_t length = -1;
        const bool answered = bridge.CallByName(c.name, ">d", &length);
        EXPECT_LT(std::chrono::steady_clock::now() - start, c.budget + 2s) << c.name;
        if (std::string(c.name) == "Nothing") {
            EXPECT_TRUE(answered);
            EXPECT_EQ(length, 0);
            continue;
        }
        EXPECT_FALSE(answered) << c.name;
        ASSERT_EQ(shown.boxes.size(), 1u) << c.name;
        if (*c.error) EXPECT_TRUE(Has(shown.boxes[0].text, c.error)) << c.name << ": " << shown.boxes[0].text;
    }
    // The state goes on working.
    std::string text;
    ASSERT_EQ(luaL_dostring(bridge.GetState(), "function Small() return ('ab'):rep(3) end"), 0);
    EXPECT_TRUE(bridge.CallByName("Small", ">s", &text));
    EXPECT_EQ(text, "ababab");
}

}  // namespace
