/*
 * Runs Lua chunks in a CLuaBridge state and checks what the host functions called there pass on to
 * the rest of the client. RecordingNeighbours installs itself as the receiver, so a test runs a
 * chunk and then reads the recorded calls; values returned to the script are stored in Lua globals
 * and fetched with Number. The sub-chat lists and the teleport-service record belong to the
 * process, so the fixture clears them before each test. The tests after the fixture's own open a
 * bridge themselves or call the C++ functions directly, to check file moves, saved files and the
 * errors raised when a neighbour is not installed.
 */
#include "data/lua/host_functions.h"

#include <gtest/gtest.h>
#include <lua.hpp>
#include <map>
#include <unistd.h>

#include "data/lua/entry_queue_info.h"
#include "data/lua/lua_bridge.h"
#include "data/lua/saved_file_writer.h"
#include "data/lua/skill_info.h"
#include "data/lua/sub_chat_wnd_info.h"
#include "data/data_test_env.h"
#include "navigation/move_map_service_info.h"
#include "platform/core/fs.h"

using datatest::BoxRecorder;
using datatest::FakeText;
using datatest::ScopedNeighbour;
using datatest::TempWorkDir;

namespace {

// What the host functions hand to the game mode, the session's skill lists,
// the effects and the entry queue, recorded.
struct EffectCall {
    EffectParamTable table;
    // The id is the one the host function worked out, not always the script's number: emitter 0
    // arrives here as 974.
    int effectId, n, parameter;
    // Numbers arrive here and a string argument, such as a texture name, in text.
    std::vector<double> values;
    std::string text;
};

// One object plays five neighbours, so a single fixture member catches everything a chunk sends.
// It records without judging: what should be refused must be refused by the host functions before
// it gets here.
class RecordingNeighbours final : public IModeRequests,
                                  public IGameModeData,
                                  public ISkillLists,
                                  public IEffectParams,
                                  public IEntryQueue {
public:
    // Only the message and its first argument are kept; the other three are not checked by these
    // tests.
    void SendModeMessage(int msg, intptr_t a, intptr_t, intptr_t, intptr_t) override
    {
        modeMessages.emplace_back(msg, a);
    }
    std::string CharNameById(int32_t) override { return {}; }
    void SetCmdOnOffValue(const std::string& word, int32_t value) override
    {
        // Only words a test has put into the map are switches. Testing with count first keeps an
        // unknown word from being added by the assignment.
        if (switches.count(word))
            switches[word] = value;
    }
    int GetCmdOnOffValue(const std::string& word) override
    {
        // A known switch answers with its low byte, 0 to 255, so -1 can only mean an unknown word.
        return switches.count(word) ? switches[word] & 0xFF : -1;
    }
    // The index is not checked here and there are three lists, so a host function must pass only 0
    // to 2.
    void AddSkill(int list, const SKILL_INFO& skill) override { skills[list].push_back(skill); }
    // The pointer leads into a vector and holds only until another skill is added to that list;
    // null means the id is unknown.
    SKILL_INFO* FindSkill(int32_t skillId) override
    {
        for (auto& list : skills)
            for (auto& s : list)
                if (s.m_skillId == skillId)
                    return &s;
        return nullptr;
    }
    void SetEffectParam(EffectParamTable table, int effectId, int n, int parameter,
                        const std::vector<double>& values, const std::string& text) override
    {
        effects.push_back({table, effectId, n, parameter, values, text});
    }
    void AddEntryQueue(const ENTRY_QUEUE_INFO& record) override { entryQueue.push_back(record); }

    std::vector<std::pair<int, intptr_t>> modeMessages;
    std::map<std::string, int> switches;
    std::vector<SKILL_INFO> skills[3];
    std::vector<EffectCall> effects;
    std::vector<ENTRY_QUEUE_INFO> entryQueue;

private:
    // These come after the recorded data, so they are destroyed first, and the object is no longer
    // installed when its vectors go.
    ScopedNeighbour<IModeRequests> m_mode{*this};
    ScopedNeighbour<IGameModeData> m_gameMode{*this};
    ScopedNeighbour<ISkillLists> m_skills{*this};
    ScopedNeighbour<IEffectParams> m_effects{*this};
    ScopedNeighbour<IEntryQueue> m_entryQueue{*this};
    // The teleport-service lists go to the client's real record, which the tests then read
    // directly.
    ScopedNeighbour<IMoveMapServiceLists> m_moveMaps{CDidezMoveMapServiceInfo::Instance()};
};

class HostFunctionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        bridge.Open();
        // Both records outlive a test, so entries left by an earlier one would shift the indexes
        // and counts expected here.
        ClearSubChatWndLists();
        CDidezMoveMapServiceInfo::Instance().Clear();
    }
    // Runs a chunk; false when it raised an error.
    bool Run(const std::string& source)
    {
        lua_State* L = bridge.GetState();
        const bool ok = luaL_dostring(L, source.c_str()) == 0;
        // The message is copied before the stack is emptied, since Lua may free a string that is
        // no longer on it.
        if (!ok)
            lastError = lua_tostring(L, -1);
        // Drops results and error messages alike, so repeated runs do not fill the stack.
        lua_settop(L, 0);
        return ok;
    }
    int Number(const char* global) { return bridge.GetGlobalNumber(global); }

    BoxRecorder shown;
    // Declared before the bridge, so the state closes while its neighbours are still installed.
    RecordingNeighbours neighbours;
    CLuaBridge bridge;
    std::string lastError;
};

TEST_F(HostFunctionsTest, RgbPacksTheLowBytes)
{
    // Red takes the lowest byte and blue the third: 255 * 65536 is 16711680. In c the 256 loses
    // its only set bit, leaving 256 + 65536 = 65792, and in d the 1.9 is cut to 1.
    ASSERT_TRUE(Run("a = RGB(255, 0, 0) b = RGB(0, 0, 255) c = RGB(256, 1, 1) d = RGB(1.9, 0, 0)"));
    EXPECT_EQ(Number("a"), 255);
    EXPECT_EQ(Number("b"), 16711680);
    EXPECT_EQ(Number("c"), 65792);
    EXPECT_EQ(Number("d"), 1);
}

TEST_F(HostFunctionsTest, BadArgumentsRaiseTheUsualLuaError)
{
    EXPECT_FALSE(Run("RGB('x', 1, 1)"));
    EXPECT_NE(lastError.find("bad argument #1"), std::string::npos);
    EXPECT_FALSE(Run("TraceValue()"));
    // The state is still usable afterwards.
    EXPECT_TRUE(Run("ok = RGB(1, 0, 0)"));
    EXPECT_EQ(Number("ok"), 1);
}

TEST_F(HostFunctionsTest, TraceValueAndMessageStrings)
{
    // Message strings come from IDataText, which the recorder does not provide, so this test
    // installs its own.
    FakeText text;
    ASSERT_TRUE(Run("TraceValue('from script') m = c_GetMsgString(12) n = c_GetMsgString(-1)"));
    ASSERT_EQ(shown.boxes.size(), 1u);
    EXPECT_EQ(shown.boxes[0].caption, "Lua error");
    EXPECT_EQ(shown.boxes[0].text, "from script");
    // Number reads only numbers, so the strings are compared inside the script and the outcome is
    // stored as 1 or 0.
    ASSERT_TRUE(Run("okm = (m == 'msg12') and 1 or 0 okn = (n == '') and 1 or 0"));
    EXPECT_EQ(Number("okm"), 1);
    EXPECT_EQ(Number("okn"), 1);
}

TEST_F(HostFunctionsTest, EmotionRequestsPickFromTheirRangeAndSkipNegatives)
{
    auto& sent = neighbours.modeMessages;
    // The pick varies from call to call, so many rounds are run to give a value outside the range
    // a chance to show. 58 may become 58 to 63, and 81 may become 81 to 87.
    for (int i = 0; i < 40; ++i) {
        ASSERT_TRUE(Run("a = c_ReqEmotion(58) b = c_ReqEmotion(81)"));
        EXPECT_GE(Number("a"), 58);
        EXPECT_LE(Number("a"), 63);
        EXPECT_GE(Number("b"), 81);
        EXPECT_LE(Number("b"), 87);
    }
    EXPECT_EQ(sent.size(), 80u);
    for (const auto& [msg, emotion] : sent)
        EXPECT_EQ(msg, 31);
    sent.clear();
    // A negative number is handed back and nothing is sent; 5 starts no range, so it is sent and
    // returned as it is.
    ASSERT_TRUE(Run("c = c_ReqEmotion(-1) d = c_ReqEmotion(5)"));
    EXPECT_EQ(Number("c"), -1);
    EXPECT_EQ(Number("d"), 5);
    EXPECT_EQ(sent, (std::vector<std::pair<int, intptr_t>>{{31, 5}}));
}

TEST_F(HostFunctionsTest, SubChatWindowListsFillUpToTen)
{
    // 'On' entries go to the tab list and 'Off' entries to the window list. Each list counts from
    // 0, which is why the third call returns 0 again.
    ASSERT_TRUE(Run("a = SetSubChatWndList('On', 'General', 0, 0, 0, 0) "
                    "b = SetSubChatWndList('On', 'Party', 0, 0, 0, 0) "
                    "c = SetSubChatWndList('Off', 'Own', 10, 20, 300, 200)"));
    EXPECT_EQ(Number("a"), 0);
    EXPECT_EQ(Number("b"), 1);
    EXPECT_EQ(Number("c"), 0);
    const auto& own = GetSubChatWndList().at(0);
    EXPECT_EQ(own.m_tabName, "Own");
    EXPECT_EQ(own.m_width, 300);

    // Option numbers start at 1, so option 1 lands in m_options[0], and the value 5 is stored as
    // 1. Tab 7 does not exist and option 22 lies past the 21 slots, so those two calls change
    // nothing and raise no error.
    ASSERT_TRUE(Run("SetSubChatWndOption('On', 0, 1, 5) SetSubChatWndOption('On', 7, 1, 1) "
                    "SetSubChatWndOption('On', 1, 22, 1)"));
    EXPECT_EQ(GetSubChatTabList().at(0).m_options[0], 1);
    EXPECT_EQ(GetSubChatTabList().at(1).m_options, (std::array<uint8_t, 21>{}));

    // The limit covers both lists together; calls beyond it are dropped without an error, so the
    // chunk still succeeds.
    ASSERT_TRUE(Run("for i = 1, 12 do SetSubChatWndList('Off', 'w' .. i, 0, 0, 0, 0) end"));
    EXPECT_EQ(GetSubChatTabList().size() + GetSubChatWndList().size(), kMaxSubChatWnd);
}

TEST_F(HostFunctionsTest, SkillListsAndRequiredSkills)
{
    auto& lists = neighbours.skills;
    // Skill 2000 asks for list 0 but ends up in list 2, chosen by its id. An empty name, a
    // negative position and list 7 are each dropped in silence, as are a negative required skill
    // and a requirement for the unknown skill 99.
    ASSERT_TRUE(Run("c_AddSkillList(0, 5, 'BL_STRIKE', 3, 10, 1) "
                    "c_AddSkillList(0, 2000, 'GL_GLYPHWEAVING', 1, 5, 0) "
                    "c_AddSkillList(1, 6, '', 1, 5, 0) "
                    "c_AddSkillList(1, 7, 'X', -1, 5, 0) "
                    "c_AddSkillList(7, 8, 'Y', 1, 5, 0) "
                    "c_AddNeedSkillList(5, 2, 3) c_AddNeedSkillList(5, -1, 3) "
                    "c_AddNeedSkillList(99, 2, 3)"));
    ASSERT_EQ(lists[0].size(), 1u);
    EXPECT_TRUE(lists[1].empty());
    ASSERT_EQ(lists[2].size(), 1u);
    const SKILL_INFO& strike = lists[0][0];
    EXPECT_EQ(strike.m_isValid, 1);
    EXPECT_STREQ(strike.m_name, "BL_STRIKE");
    EXPECT_EQ(strike.m_treePosition, 3);
    EXPECT_EQ(strike.m_maxLevel, 10);
    EXPECT_EQ(strike.m_scriptValue, 1);
    EXPECT_EQ(strike.m_level, 0);
    // Of the three requirements only skill 2 at level 3 for skill 5 remains.
    EXPECT_EQ(strike.m_needSkills, (std::vector<std::pair<int32_t, int32_t>>{{2, 3}}));
    EXPECT_EQ(lists[2][0].m_skillId, 2000);
    // The name stays valid after the state that passed it is gone.
    bridge.Close();
    EXPECT_STREQ(lists[2][0].m_name, "GL_GLYPHWEAVING");
}

TEST_F(HostFunctionsTest, CommandSwitchesGoToTheGameMode)
{
    neighbours.switches = {{"/showname", 0}};
    // The empty word is sent along to show that it neither fails nor disturbs the real switch.
    ASSERT_TRUE(Run("c_SetCmdOnOffList('/showname', 1) c_SetCmdOnOffList('', 1) "
                    "a = c_GetCmdOnOffValue('/showname') b = c_GetCmdOnOffValue('/nothing')"));
    EXPECT_EQ(Number("a"), 1);
    EXPECT_EQ(Number("b"), -1);
}

TEST_F(HostFunctionsTest, EffectParametersTakeTheirNumberOfValues)
{
    const auto& calls = neighbours.effects;
    ASSERT_TRUE(Run("SetEmitterInfo(0, 1, 1, 2, 3) SetEmitterInfo(0, 6, 1, 2, 3, 4) "
                    "SetEmitterInfo(1, 10, 'tex.bmp') SetEmitterInfo(0, 99, 1) "
                    "SetMagicFloorInfo(2, 0) SetMagicFloorInfo(2, 16, 1.5) "
                    "SetEvilsPawInfo(0, 44, 1, 2, 3) SetOtherEffectInfo(500, 1, 20, 7) "
                    "SetAnimatedEmitterInfo(0, 7, 1, 2)"));
    // Nine setters run but eight calls arrive: parameter 99 is unknown for an emitter and is
    // dropped.
    ASSERT_EQ(calls.size(), 8u);
    // The script's effect index is translated for each kind of effect: emitter 0 becomes 974, and
    // magic floor 2 becomes 1025.
    EXPECT_EQ(calls[0].effectId, 974);
    EXPECT_EQ(calls[0].values, (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(calls[1].values.size(), 4u);
    EXPECT_EQ(calls[2].text, "tex.bmp");
    EXPECT_EQ(calls[3].effectId, 1025);
    // Parameter 0 of a magic floor takes no values, while parameter 16 takes one. The parameter
    // number decides how many arguments are read.
    EXPECT_TRUE(calls[3].values.empty());
    EXPECT_EQ(calls[4].values, (std::vector<double>{1.5}));
    EXPECT_EQ(calls[5].effectId, 1039);
    // This setter takes the effect id as it stands, followed by n, the parameter number and the
    // value.
    EXPECT_EQ(calls[6].effectId, 500);
    EXPECT_EQ(calls[6].parameter, 20);
    EXPECT_EQ(calls[7].effectId, 1073);
    // Each setter names its table: another effect's takes the base table.
    const std::vector<EffectParamTable> tables = {
        EffectParamTable::Emitter, EffectParamTable::Emitter, EffectParamTable::Emitter,
        EffectParamTable::Base,    EffectParamTable::Base,    EffectParamTable::Sign,
        EffectParamTable::Base,    EffectParamTable::Emitter};
    for (size_t i = 0; i < calls.size(); ++i) EXPECT_EQ(calls[i].table, tables[i]) << i;
    // A missing value is a script error, not a read past the arguments.
    EXPECT_FALSE(Run("SetEmitterInfo(0, 1, 1, 2)"));
}

TEST_F(HostFunctionsTest, EntryQueueRecordsAndNavigationLists)
{
    const auto& records = neighbours.entryQueue;
    // After the id and two texts come two whole values, five byte values, two more numbers and
    // five texts; the order has to match the fields checked below.
    ASSERT_TRUE(Run("AddEntryQueue(7, 'Arena', string.rep('x', 400), 1, 2, 259, 4, 5, 6, 7, 8.9, 9, "
                    "'a', 'b', 'c', 'd', 'e')"));
    ASSERT_EQ(records.size(), 1u);
    const ENTRY_QUEUE_INFO& r = records[0];
    EXPECT_EQ(r.m_id, 7);
    EXPECT_STREQ(r.m_text1, "Arena");
    // The 400 characters are cut to 259, and the field still ends in a terminator, as it is read
    // back as a C string.
    EXPECT_EQ(std::string(r.m_text2), std::string(259, 'x'));
    EXPECT_EQ(r.m_value1, 1);
    EXPECT_EQ(r.m_value2, 2);
    EXPECT_EQ(r.m_bytes[0], 3);  // 259 keeps its low byte
    EXPECT_EQ(r.m_bytes[4], 7);
    // The fraction is cut off, not rounded: 8.9 becomes 8.
    EXPECT_EQ(r.m_value3, 8);
    EXPECT_EQ(r.m_value4, 9);
    EXPECT_STREQ(r.m_texts[4], "e");

    // The same service name twice adds to one list, in the order of the calls.
    ASSERT_TRUE(Run("AddItmeTodidezServiceMapList('air', 'map01') "
                    "AddItmeTodidezServiceMapList('air', 'map02') "
                    "AddItmeToExceptionMiniMapPosList('map03', 1.5, 2)"));
    const auto& info = CDidezMoveMapServiceInfo::Instance();
    EXPECT_EQ(info.m_serviceMapLists.at("air"), (std::vector<std::string>{"map01", "map02"}));
    EXPECT_EQ(info.m_exceptionMiniMapPos.at("map03"), (std::pair<float, float>{1.5f, 2.0f}));
}

TEST(ChangeDirectoryOfDatas, MovesInsideTheClientFolderOnly)
{
    BoxRecorder shown;
    TempWorkDir dir;
    CLuaBridge bridge;
    bridge.Open();
    dir.Write("old/a.txt", "A");
    dir.Write("old/b.txt", "B");
    dir.Write("new/b.txt", "kept");
    lua_State* L = bridge.GetState();
    // The first move creates the missing folders on its way. The second finds a file already at
    // the target, so both files stay as they were, and the third has no source file; neither
    // raises an error that would end the chunk.
    ASSERT_EQ(luaL_dostring(L, "c_ChangeDirectoryOfDatas('a.txt', 'old', 'new\\\\deep') "
                               "c_ChangeDirectoryOfDatas('b.txt', 'old', 'new') "
                               "c_ChangeDirectoryOfDatas('c.txt', 'old', 'new')"),
              0);
    EXPECT_TRUE(platform::FileExists(dir.path() + "/new/deep/a.txt"));
    EXPECT_FALSE(platform::FileExists(dir.path() + "/old/a.txt"));
    EXPECT_EQ(*platform::ReadTextFile(dir.path() + "/new/b.txt"), "kept");
    EXPECT_TRUE(platform::FileExists(dir.path() + "/old/b.txt"));

    // Paths that leave the folder are refused.
    EXPECT_FALSE(ChangeDirectoryOfData("b.txt", "old", "..\\outside"));
    EXPECT_FALSE(ChangeDirectoryOfData("b.txt", "old", "/tmp"));
    EXPECT_FALSE(ChangeDirectoryOfData("..\\b.txt", "old", "new2"));
    EXPECT_FALSE(ChangeDirectoryOfData("b.txt", "C:\\old", "new2"));
    EXPECT_FALSE(ChangeDirectoryOfData("b.txt", "old", ""));
    // None of the refused moves has touched the source file, so the last move still finds it.
    EXPECT_TRUE(platform::FileExists(dir.path() + "/old/b.txt"));
    EXPECT_TRUE(ChangeDirectoryOfData("b.txt", "old", "new2\\x"));
}

TEST(ContainedRelativePath, Cases)
{
    struct Case {
        const char* path;
        bool ok;
    };
    // ".." is refused only as a whole path part: "a..b" and "..." are ordinary names. A drive
    // prefix is refused even without a separator after it.
    const Case cases[] = {
        {"a\\b", true},  {"a/b.txt", true},  {"..", false},   {"a\\..\\b", false},
        {"\\a", false},  {"/a", false},      {"C:a", false},  {"a..b", true},
        {"a\\..", false}, {"...", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsContainedRelativePath(c.path), c.ok) << c.path;
}

// Without its neighbour a host function raises a Lua error that names it:
// nothing is dropped in silence.
TEST(HostFunctionsWithoutNeighbours, RaiseAnErrorNamingTheMissingOne)
{
    struct Case {
        const char* call;
        const char* missing;
    };
    // The arguments are valid in each case, so the missing neighbour is the only thing left to
    // fail on.
    const Case cases[] = {
        {"TraceValue('x')", "no message boxes installed"},
        {"c_GetMsgString(1)", "no message table and client information installed"},
        {"c_ReqEmotion(5)", "no mode requests installed"},
        {"c_SetCmdOnOffList('/showname', 1)", "no game mode data installed"},
        {"c_GetCmdOnOffValue('/showname')", "no game mode data installed"},
        {"c_AddSkillList(0, 5, 'BL_STRIKE', 3, 10, 1)", "no skill lists installed"},
        {"c_AddNeedSkillList(5, 2, 3)", "no skill lists installed"},
        {"SetEmitterInfo(0, 1, 1, 2, 3)", "no effect parameters installed"},
        {"SetOtherEffectInfo(500, 1, 20, 7)", "no effect parameters installed"},
        {"AddEntryQueue(7, 'a', 'b', 1, 2, 3, 4, 5, 6, 7, 8, 9, 'a', 'b', 'c', 'd', 'e')",
         "no entry queue installed"},
        {"AddItmeTodidezServiceMapList('air', 'map01')", "no teleport-service map lists installed"},
        {"AddItmeToExceptionMiniMapPosList('map03', 1.5, 2)",
         "no teleport-service map lists installed"},
    };
    CLuaBridge bridge;
    bridge.Open();
    lua_State* L = bridge.GetState();
    for (const Case& c : cases) {
        ASSERT_NE(luaL_dostring(L, c.call), 0) << c.call;
        // Only part of the message is compared, because Lua can put the chunk's position in front
        // of it.
        EXPECT_NE(std::string(lua_tostring(L, -1)).find(c.missing), std::string::npos)
            << c.call << ": " << lua_tostring(L, -1);
        lua_settop(L, 0);
    }
    // A negative emotion sends nothing, so it needs no mode.
    EXPECT_EQ(luaL_dostring(L, "c_ReqEmotion(-1)"), 0);
}

// These helpers are called from C++ without a Lua state to raise an error in, so they end the
// process with a message naming the interface. EXPECT_DEATH runs each call in a child process, and
// the test itself goes on.
TEST(DataNeighbourShortForms, ReportAMissingNeighbour)
{
    EXPECT_DEATH(DataMsgStr(1), "no neighbour installed: IDataText");
    EXPECT_DEATH(DataErrorBox("x"), "no neighbour installed: IDataDialogs");
    EXPECT_DEATH(DataCharNameById(7), "no neighbour installed: IGameModeData");
}

TEST(SavedFileNames, OnlyPlainLuaFilesOfTheSaveDataFolder)
{
    struct Case {
        const char* name;
        bool ok;
    };
    // Folder and extension match in either case and both separators work. What follows the folder
    // must be one plain name: no subfolder, no leading dot, no control character and nothing after
    // ".lua".
    const Case cases[] = {
        {"SaveData\\OptionInfo.lua", true},  {"savedata/UserKeys.lua", true},
        {"SaveData\\ChatWndInfo_U.LUA", true}, {"SaveData\\a-b.c.lua", true},
        {"SaveData\\..\\x.lua", false},      {"SaveData\\sub\\x.lua", false},
        {"SaveData\\sub/x.lua", false},      {"SaveData\\.lua", false},
        {"SaveData\\.hidden.lua", false},    {"SaveData\\x.txt", false},
        {"SaveData\\x.lua ", false},         {"SaveData\\x\n.lua", false},
        {"SaveData\\x\x1b.lua", false},      {"SaveDataX\\x.lua", false},
        {"SaveData", false},                 {"SaveData\\", false},
        {"/tmp/x.lua", false},               {"C:\\SaveData\\x.lua", false},
        {"System\\x.lua", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsWritableSavedFileName(c.name), c.ok) << c.name;
    // With the extension this name has 66 characters and is refused, while the next one has 64 and
    // passes.
    EXPECT_FALSE(IsWritableSavedFileName("SaveData\\" + std::string(62, 'x') + ".lua"));
    EXPECT_TRUE(IsWritableSavedFileName("SaveData\\" + std::string(60, 'x') + ".lua"));
}

TEST(SavedFileWriter, ScriptsWriteWholeFilesUnderSaveDataOnly)
{
    BoxRecorder shown;
    TempWorkDir dir;
    CLuaBridge bridge;
    bridge.Open();
    lua_State* L = bridge.GetState();
    // A refused name gives the script false and no Lua error, so the chunk runs through all three
    // calls.
    ASSERT_EQ(luaL_dostring(L, "a = c_WriteSavedFile('SaveData\\\\UserKeys.lua', 'Keys = 1\\r\\n') "
                               "b = c_WriteSavedFile('SaveData\\\\..\\\\escape.lua', 'x') "
                               "c = c_WriteSavedFile('/tmp/escape.lua', 'x')"),
              0);
    // Comparing with true and false makes a missing result, nil, fail as well.
    ASSERT_EQ(luaL_dostring(L, "assert(a == true and b == false and c == false)"), 0)
        << lua_tostring(L, -1);
    EXPECT_EQ(*platform::ReadTextFile(dir.path() + "/SaveData/UserKeys.lua"), "Keys = 1\r\n");
    EXPECT_FALSE(platform::PathExists(dir.path() + "/escape.lua"));

    // A second write replaces the file, also one whose folder is named in
    // another case, and leaves nothing else behind; bytes pass unchanged.
    const std::string binary("Keys = 2\0\xff", 10);
    // The bytes contain a zero, so their length of 10 is given explicitly; otherwise the string
    // would end after "Keys = 2".
    EXPECT_TRUE(WriteSavedFile("savedata/userkeys.lua", binary));
    EXPECT_EQ(*platform::ReadTextFile(dir.path() + "/SaveData/UserKeys.lua"), binary);
    // The listing holds exactly one name, so no temporary file and no second spelling of the file
    // is left in the folder.
    EXPECT_EQ(platform::ListDirectory(dir.path() + "/SaveData"),
              std::vector<std::string>{"UserKeys.lua"});
    EXPECT_FALSE(platform::PathExists(dir.path() + "/savedata"));
    EXPECT_TRUE(shown.boxes.empty());
}

// Links planted in the data folder are never written through: a saved file
// replaces a link standing at its name, and a folder that is a link to
// elsewhere takes neither saved files nor moved ones.
TEST(SavedFileWriter, LinksInTheDataFolderAreNotWrittenThrough)
{
    TempWorkDir dir;
    const std::string outside = dir.path() + "/outside";
    dir.Write("outside/victim", "keep");
    dir.Write("old/a.txt", "A");
    // Here the folders themselves are links, so a write or a move into them would end up in
    // "outside".
    ASSERT_EQ(::symlink(outside.c_str(), (dir.path() + "/SaveData").c_str()), 0);
    ASSERT_EQ(::symlink(outside.c_str(), (dir.path() + "/new").c_str()), 0);
    EXPECT_FALSE(WriteSavedFile("SaveData\\victim.lua", "x"));
    EXPECT_FALSE(ChangeDirectoryOfData("a.txt", "old", "new"));
    // The link is now in the middle of the path: each folder on the way counts, not only the last
    // one.
    EXPECT_FALSE(ChangeDirectoryOfData("a.txt", "old", "new\\deep"));

    // This removes the link and not the folder it points to; the placeholder then creates a real
    // SaveData folder for the second half.
    ASSERT_TRUE(platform::RemoveFile(dir.path() + "/SaveData"));
    dir.Write("SaveData/placeholder", "");
    ASSERT_EQ(::symlink((outside + "/victim").c_str(), (dir.path() + "/SaveData/UserKeys.lua").c_str()), 0);
    // The write succeeds because the new file takes the link's place, so the file the link pointed
    // to keeps its text.
    EXPECT_TRUE(WriteSavedFile("SaveData\\UserKeys.lua", "Keys = 1"));
    EXPECT_FALSE(platform::IsSymbolicLink(dir.path() + "/SaveData/UserKeys.lua"));
    // Had one of the refused calls gone through, its file would be listed here next to "victim".
    EXPECT_EQ(platform::ListDirectory(outside), std::vector<std::string>{"victim"});
    EXPECT_EQ(*platform::ReadTextFile(outside + "/victim"), "keep");
    EXPECT_TRUE(platform::FileExists(dir.path() + "/old/a.txt"));
}

}  // namespace
