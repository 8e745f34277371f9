// The start-up scripts, written by the test into a temporary data folder:
// each appends its name to the Lua list Order, so the run's order shows.
#include <gtest/gtest.h>
#include <lua.hpp>

#include "shell/neighbour_slot.h"

#include <string>
#include <vector>

#include "data/data_test_env.h"
#include "session/session.h"
#include "session/session_navigation.h"
#include "table_writer.h"

using datatest::BoxRecorder;
using datatest::TempWorkDir;
using Names = std::vector<std::string>;

namespace {

enum Kind { Data, Saved };

// The name has no ending and keeps its backslashes. It gives both the file to write and the text
// that file appends to Order.
struct Script {
    Kind kind;
    const char* name;
};

// Every script of a run under server type 0, in the order they must run.
const Script kScripts[] = {
    {Data, "Lua Files\\DataInfo\\ChangeDirectoryList"}, {Data, "Lua Files\\MsgString_KR"},
    {Data, "Lua Files\\Common"}, {Data, "Lua Files\\wndInfo"}, {Data, "Lua Files\\HotKey"},
    {Saved, "SaveData\\UserKeys"}, {Data, "Lua Files\\Emotion\\EmotionList_F"},
    {Data, "Lua Files\\Emotion\\EmotionList"}, {Data, "Lua Files\\DataInfo\\NPCIdentity"},
    {Data, "Lua Files\\DataInfo\\jobName_F"}, {Data, "Lua Files\\DataInfo\\jobName"},
    {Data, "Lua Files\\DataInfo\\PetInfo"}, {Data, "Lua Files\\DataInfo\\AccessoryId"},
    {Data, "Lua Files\\DataInfo\\accName_F"}, {Data, "Lua Files\\DataInfo\\accName"},
    {Data, "xofyldas"}, {Saved, "SaveData\\ChatWndInfo_U"},
    {Data, "Lua Files\\ChatWndInfo\\ChatWndInfo_F"}, {Data, "Lua Files\\SkillInfoz\\jobinheritlist"},
    {Data, "Lua Files\\SkillInfoz\\SkillID"}, {Data, "Lua Files\\SkillInfoz\\SkillInfoList"},
    {Data, "Lua Files\\SkillInfoz\\SkillDescript"}, {Data, "Lua Files\\SkillInfoz\\skilltreeview"},
    {Data, "Lua Files\\SkillInfoz\\SkillInfo_F"}, {Data, "Lua Files\\StateIcon\\EFSTIDs"},
    {Data, "Lua Files\\StateIcon\\StateIconInfo"}, {Data, "Lua Files\\StateIcon\\StateIconInfo_F"},
    {Data, "Lua Files\\StateIcon\\StateIconImgInfo"},
    {Data, "lua files\\seekparty\\party_booking_config"},
    {Data, "lua files\\seekparty\\party_booking_function"},
    {Saved, "System\\LuaFiles514\\OptionInfo"}, {Data, "Lua Files\\OptionInfo\\CmdInfo"},
    {Data, "Lua Files\\OptionInfo\\OptionInfo_F"}, {Saved, "SaveData\\OptionInfo"},
    {Data, "Lua Files\\DataInfo\\SpriteRobeId"}, {Data, "Lua Files\\DataInfo\\SpriteRobeName_F"},
    {Data, "Lua Files\\DataInfo\\SpriteRobeName"}, {Data, "Lua Files\\SprEditInfo\\2DLayerDir_F"},
    {Data, "Lua Files\\SprEditInfo\\BigLayerDir_male"},
    {Data, "Lua Files\\SprEditInfo\\BigLayerDir_female"},
    {Data, "Lua Files\\SprEditInfo\\SmallLayerDir_male"},
    {Data, "Lua Files\\SprEditInfo\\SmallLayerDir_female"},
    {Data, "Lua Files\\SprEditInfo\\_New_2DLayerDir_F"},
    {Data, "Lua Files\\SprEditInfo\\_New_BigLayerDir_male"},
    {Data, "Lua Files\\SprEditInfo\\_New_BigLayerDir_female"},
    {Data, "Lua Files\\SprEditInfo\\_New_SmallLayerDir_male"},
    {Data, "Lua Files\\SprEditInfo\\_New_SmallLayerDir_female"},
    {Data, "Lua Files\\DataInfo\\NpcLocationRadius"}, {Data, "Lua Files\\DataInfo\\NpcLocationRadius_F"},
    {Data, "Lua Files\\EffectTool\\effectmsgid"}, {Data, "Lua Files\\EffectTool\\effectfunc"},
    {Data, "Lua Files\\EffectTool\\EffectToolUtil_ver_2"}, {Data, "Lua Files\\SkillEffectInfo\\EffectID"},
    {Data, "Lua Files\\SkillEffectInfo\\ActorState"},
    {Data, "Lua Files\\SkillEffectInfo\\SkillEffectInfoList"},
    {Data, "Lua Files\\SkillEffectInfo\\SkillEffectInfo_F"},
    {Data, "Lua Files\\DataInfo\\DidezMoveMapServiceList"},
    {Data, "Lua Files\\DataInfo\\DidezMoveMapServiceList_F"},
    {Data, "Lua Files\\Navigation\\Navi_f_krpri"}, {Data, "Lua Files\\Navigation\\Navi_Map_krpri"},
    {Data, "Lua Files\\Navigation\\Navi_Npc_krpri"}, {Data, "Lua Files\\Navigation\\Navi_Mob_krpri"},
    {Data, "Lua Files\\Navigation\\Navi_Link_krpri"},
    {Data, "Lua Files\\Navigation\\Navi_LinkDistance_krpri"},
    {Data, "Lua Files\\Navigation\\Navi_NpcDistance_krpri"},
    {Data, "Lua Files\\Navigation\\Navi_Scroll_krpri"}, {Data, "Lua Files\\DataInfo\\HelpMsgStr"},
    {Data, "Lua Files\\EntryQueue\\EntryQueueList"}, {Data, "Lua Files\\DataInfo\\WeaponTable"},
    {Data, "Lua Files\\DataInfo\\WeaponTable_F"}, {Data, "Lua Files\\DataInfo\\JobIdentity"},
    {Data, "Lua Files\\DataInfo\\ShadowTable"}, {Data, "Lua Files\\DataInfo\\ShadowTable_F"},
};

// Turns a script's name into the path to write: Data with "Lua Files\Common" and ".lua" gives
// "data/LuaFiles514/Lua Files/Common.lua", Saved with "SaveData\UserKeys" gives
// "SaveData/UserKeys.lua".
std::string FilePath(Kind kind, const std::string& name, const char* ending)
{
    // The brackets round the choice matter: + binds tighter than ?:, so without them a Data path
    // would be the folder alone, with name and ending lost.
    std::string path = (kind == Data ? "data/LuaFiles514/" : "") + name + ending;
    for (char& c : path)
        if (c == '\\')
            c = '/';
    return path;
}

// A script that appends its name (and, when given, more Lua) to Order.
std::string Appender(const std::string& name, const std::string& more = "")
{
    // "Order or {}" lets any script be the first to run and keeps the list when the same Lua state
    // runs the scripts again. The long brackets keep the backslashes of the name as they are; in a
    // quoted Lua string they would start escapes.
    return "Order = Order or {}\nOrder[#Order + 1] = [[" + name + "]]\n" + more;
}

class RecordingNavigation final : public ISessionNavigation {
public:
    void ReadNaviTables(CLuaBridge&) override { calls.push_back("navi tables"); }
    void LoadWorldViewData(CLuaBridge&) override { calls.push_back("world view"); }
    Names calls;
};

class SessionScriptsTest : public ::testing::Test {
protected:
    // The slot holds a plain pointer to a member, so it is filled once the members exist and
    // emptied in the destructor body, which runs before they are destroyed.
    SessionScriptsTest() { shell::Install<ISessionNavigation>(&navigation); }
    ~SessionScriptsTest() override { shell::Install<ISessionNavigation>(nullptr); }

    void Write(Kind kind, const std::string& name, const std::string& source,
               const char* ending = ".lua")
    {
        dir.Write(FilePath(kind, name, ending), source);
    }
    void WriteAll()
    {
        for (const Script& s : kScripts)
            Write(s.kind, s.name, Appender(s.name));
        // The function notes only its second argument, which is enough to tell the resets apart.
        // HotKey runs before UserKeys, so the function exists by the time the resets are made.
        Write(Data, "Lua Files\\HotKey",
              Appender("Lua Files\\HotKey",
                       "function ResetTheHotKey(a, b, c, d) Order[#Order + 1] = 'reset ' .. b end"));
        // The map list is read right after the party booking scripts.
        Write(Data, "lua files\\seekparty\\party_booking_function",
              Appender("lua files\\seekparty\\party_booking_function",
                       "function queryRegionInfo(n) Order[#Order + 1] = 'map list' end"));
        // No "Order or {}" here: scripts ahead of it in the table have made the list by then.
        // ChatSubWnd_1 marks the saved file as usable, so the default chat script is not run.
        Write(Saved, "SaveData\\ChatWndInfo_U",
              "Order[#Order + 1] = [[SaveData\\ChatWndInfo_U]]\nChatSubWnd_1 = { 1 }\n");
    }
    // Reads the fixture's own session, so a test that makes another CSession must query that one's
    // state itself. When no script has run, Order is nil and the result is empty. Reading stops at
    // the first entry that is not a string.
    Names Order()
    {
        Names names;
        lua_State* L = session.m_luaBridge.GetState();
        lua_getglobal(L, "Order");
        for (int i = 1; lua_istable(L, -1); ++i) {
            lua_rawgeti(L, -1, i);
            if (!lua_isstring(L, -1)) {
                lua_pop(L, 1);
                break;
            }
            names.emplace_back(lua_tostring(L, -1));
            lua_pop(L, 1);
        }
        lua_settop(L, 0);
        return names;
    }
    bool Ran(const std::string& name)
    {
        const Names names = Order();
        return std::find(names.begin(), names.end(), name) != names.end();
    }

    TempWorkDir dir;
    BoxRecorder shown;
    datatest::FakeText text;  // Init reads the item tables too
    RecordingNavigation navigation;
    // Last member, so it is destroyed first, while the folder and the fakes it may use still
    // exist.
    CSession session;
};

}  // namespace

TEST_F(SessionScriptsTest, EveryScriptRunsInItsOrder)
{
    WriteAll();
    session.LoadLuaDataFiles(0);
    Names expected;
    for (const Script& s : kScripts) {
        expected.push_back(s.name);
        // After the saved keys the session calls ResetTheHotKey twice, with 132 and then 135 as
        // the second argument, before the next script runs.
        if (expected.back() == "SaveData\\UserKeys") {
            expected.push_back("reset 132");
            expected.push_back("reset 135");
        }
        if (expected.back() == "lua files\\seekparty\\party_booking_function")
            expected.push_back("map list");
    }
    EXPECT_EQ(Order(), expected);
    EXPECT_EQ(navigation.calls, (Names{"navi tables", "world view"}));
    EXPECT_EQ(session.m_useLuaDrawOnTop, 1);
    for (const auto& box : shown.boxes)
        ADD_FAILURE() << box.caption << ": " << box.text;
}

TEST_F(SessionScriptsTest, DefaultChatWindowsRunWithoutAUsableSavedFile)
{
    WriteAll();
    Write(Data, "Lua Files\\ChatWndInfo\\ChatWndInfo", Appender("default chat"));
    session.LoadLuaDataFiles(0);
    EXPECT_FALSE(Ran("default chat"));  // the saved file defines ChatSubWnd_1

    // Saved file without the table: the default runs after it.
    Write(Saved, "SaveData\\ChatWndInfo_U", "Order[#Order + 1] = [[saved chat]]\n");
    // A new session is needed because LoadLuaDataFiles keeps its Lua state: in the first one
    // ChatSubWnd_1 would still be defined by the earlier run.
    CSession second;
    second.LoadLuaDataFiles(0);
    lua_State* L = second.m_luaBridge.GetState();
    ASSERT_EQ(luaL_dostring(L, "return table.concat(Order, '|')"), 0);
    const std::string order = lua_tostring(L, -1);
    // find gives npos, the largest value, for a missing name. So a missing "saved chat" fails this
    // check and a missing "default chat" fails the next.
    EXPECT_LT(order.find("saved chat"), order.find("default chat"));
    EXPECT_LT(order.find("default chat"), order.find("ChatWndInfo_F"));
}

TEST_F(SessionScriptsTest, NoSavedChatFileRunsTheDefault)
{
    Write(Data, "Lua Files\\ChatWndInfo\\ChatWndInfo", Appender("default chat"));
    session.LoadLuaDataFiles(0);
    EXPECT_EQ(Order(), Names{"default chat"});
}

TEST_F(SessionScriptsTest, CanDragWndIsSetOnlyByOne)
{
    const struct {
        const char* source;
        uint8_t flag;
    } cases[] = {{"CanDragWnd = 1", 1}, {"CanDragWnd = 0", 0}, {"CanDragWnd = 2", 0}, {"", 0}};
    for (const auto& c : cases) {
        Write(Data, "Lua Files\\ChatWndInfo\\ChatWndInfo_F", c.source);
        // A new Lua state for each row, or CanDragWnd from the row before would still be set when
        // the empty script runs.
        CSession fresh;
        // Starts from the opposite value, so each row proves that the run writes the flag: 0
        // before an expected 1, 1 before an expected 0.
        fresh.m_canDragWnd = 1 - c.flag;
        fresh.LoadLuaDataFiles(0);
        EXPECT_EQ(fresh.m_canDragWnd, c.flag) << c.source;
    }
}

// The _New_ set opens with _New_2DLayerDir_F. That file is absent here, so the male script is not
// run although it exists, and the flag stays 0.
TEST_F(SessionScriptsTest, NewLayerScriptsRunOnlyAfterTheirFirst)
{
    Write(Data, "Lua Files\\SprEditInfo\\_New_BigLayerDir_male", Appender("new big male"));
    session.LoadLuaDataFiles(0);
    EXPECT_FALSE(Ran("new big male"));
    EXPECT_EQ(session.m_useLuaDrawOnTop, 0);
}

// The server type picks the ending of the navigation scripts: krpri for 0, krTir for 1, krLoc for
// 5. Only the first and the seventh of a set are written, which shows that a gap after the first
// does not stop the rest.
TEST_F(SessionScriptsTest, NavigationScriptsFollowTheServerType)
{
    const struct {
        int serverType;
        const char* first;
        const char* seventh;
    } cases[] = {
        {0, "Navi_f_krpri", "Navi_NpcDistance_krpri"},
        {1, "Navi_f_krTir", "Navi_NpcDistance_krTir"},
        {5, "Navi_f_krLoc", "Navi_npcDistance_krLoc"},
    };
    for (const auto& c : cases) {
        const std::string folder = "Lua Files\\Navigation\\";
        // The folder fills up over the passes: in the third it holds scripts of all three types,
        // and still only the pair of the current type may run.
        Write(Data, folder + c.first, Appender(c.first));
        Write(Data, folder + c.seventh, Appender(c.seventh));
        CSession fresh;
        RecordingNavigation navi;
        // navi lives for one pass and starts with an empty list; the slot has to go back to the
        // fixture's recorder before navi ends.
        shell::Install<ISessionNavigation>(&navi);
        fresh.LoadLuaDataFiles(c.serverType);
        lua_State* L = fresh.m_luaBridge.GetState();
        ASSERT_EQ(luaL_dostring(L, "return table.concat(Order, '|')"), 0);
        EXPECT_EQ(std::string(lua_tostring(L, -1)), std::string(c.first) + "|" + c.seventh);
        EXPECT_EQ(navi.calls, (Names{"navi tables", "world view"})) << c.serverType;
        shell::Install<ISessionNavigation>(&navigation);
    }
}

// Navi_f_krpri decides for the whole set: without it Navi_Map_krpri is not run and ReadNaviTables
// is not called. The world view data does not depend on it and is still loaded.
TEST_F(SessionScriptsTest, WithoutTheFirstNavigationScriptTheSetIsSkipped)
{
    Write(Data, "Lua Files\\Navigation\\Navi_Map_krpri", Appender("map"));
    session.LoadLuaDataFiles(0);
    EXPECT_EQ(Order(), Names{});
    EXPECT_EQ(navigation.calls, Names{"world view"});
}

TEST_F(SessionScriptsTest, LubIsPreferredForDataAndSavedFiles)
{
    // This .lub is a compiled chunk, while the saved one below is plain Lua text under the same
    // ending; both have to load.
    Write(Data, "Lua Files\\Common", tables::CompileLuaChunk(Appender("common lub")), ".lub");
    Write(Data, "Lua Files\\Common", Appender("common lua"));
    Write(Saved, "SaveData\\UserKeys", "Order[#Order + 1] = [[keys lub]]", ".lub");
    Write(Saved, "SaveData\\UserKeys", "Order[#Order + 1] = [[keys lua]]");
    session.LoadLuaDataFiles(0);
    EXPECT_EQ(Order(), (Names{"common lub", "keys lub"}));
}

TEST_F(SessionScriptsTest, SecondRunReusesTheStateAndRerunsEveryScript)
{
    Write(Data, "Lua Files\\Common", Appender("common"));
    session.LoadLuaDataFiles(0);
    const lua_State* first = session.m_luaBridge.GetState();
    session.LoadLuaDataFiles(0);
    EXPECT_EQ(session.m_luaBridge.GetState(), first);
    // Order lives on in the reused state, so the second run adds to the list instead of starting
    // it again.
    EXPECT_EQ(Order(), (Names{"common", "common"}));
}

// --- the map's actors: the job names their sprites are found by ---
TEST_F(SessionScriptsTest, StartUpTakesTheJobNamesTheDataScriptsAnswer)
{
    Write(Data, "Lua Files\\DataInfo\\jobName",
          "function ReqJobName(id) if id == 1002 then return 'mossback_toad' end end\n");
    session.Init(1);
    EXPECT_EQ(session.GetJobName(1002), "mossback_toad");
    // Fixes only that the name of 1002 is not handed out for an id the script has no name for, not
    // what comes instead.
    EXPECT_NE(session.GetJobName(1003), "mossback_toad");
}
// --- end of the map's actors ---
