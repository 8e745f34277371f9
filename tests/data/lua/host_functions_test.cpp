#include "data/lua/host_functions.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include "data/lua/entry_queue_info.h"
#include "data/lua/lua_bridge.h"
#include "data/lua/skill_info.h"
#include "data/lua/sub_chat_wnd_info.h"
#include "data/data_test_env.h"
#include "navigation/move_map_service_info.h"
#include "platform/core/fs.h"
#include "platform/window/null_backend.h"
#include "platform/window/process_backend.h"
#include "shell/mode.h"
#include "shell/mode_mgr.h"

using datatest::HookGuard;
using datatest::TempWorkDir;

namespace {

class HostFunctionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        bridge.Open();
        ClearSubChatWndLists();
        CDidezMoveMapServiceInfo::Instance().Clear();
    }
    // Runs a chunk; false when it raised an error.
    bool Run(const std::string& source)
    {
        lua_State* L = bridge.GetState();
        const bool ok = luaL_dostring(L, source.c_str()) == 0;
        if (!ok)
            lastError = lua_tostring(L, -1);
        lua_settop(L, 0);
        return ok;
    }
    int Number(const char* global) { return bridge.GetGlobalNumber(global); }

    HookGuard hooks;
    CLuaBridge bridge;
    std::string lastError;
};

TEST_F(HostFunctionsTest, RgbPacksTheLowBytes)
{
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
    GetDataHooks().msgStr = [](int id) { return "msg" + std::to_string(id); };
    ASSERT_TRUE(Run("TraceValue('from script') m = c_GetMsgString(12) n = c_GetMsgString(-1)"));
    ASSERT_EQ(hooks.boxes.size(), 1u);
    EXPECT_EQ(hooks.boxes[0].caption, "Lua error");
    EXPECT_EQ(hooks.boxes[0].text, "from script");
    ASSERT_TRUE(Run("okm = (m == 'msg12') and 1 or 0 okn = (n == '') and 1 or 0"));
    EXPECT_EQ(Number("okm"), 1);
    EXPECT_EQ(Number("okn"), 1);
}

TEST(DataMessageBoxes, GoThroughTheDesktopWithoutAnOwnerWindow)
{
    platform::NullBackend backend;
    platform::SetProcessBackend(&backend);
    CLuaBridge bridge;
    bridge.Open();
    ASSERT_EQ(luaL_dostring(bridge.GetState(), "TraceValue('check')"), 0);
    EXPECT_FALSE(bridge.CallByName("Missing", ""));
    platform::SetProcessBackend(nullptr);
    ASSERT_EQ(backend.messageBoxes.size(), 2u);
    EXPECT_EQ(backend.messageBoxes[0].caption, "Lua error");
    EXPECT_EQ(backend.messageBoxes[0].text, "check");
    EXPECT_FALSE(backend.messageBoxes[0].hadOwner);
    EXPECT_EQ(backend.messageBoxes[0].buttons, platform::MessageBoxButtons::Ok);
    EXPECT_EQ(backend.messageBoxes[0].icon, platform::MessageBoxIcon::None);
    EXPECT_EQ(backend.messageBoxes[1].caption, "Missing");
}

TEST_F(HostFunctionsTest, EmotionRequestsPickFromTheirRangeAndSkipNegatives)
{
    std::vector<intptr_t> sent;
    GetDataHooks().sendModeMessage = [&](int msg, intptr_t a, intptr_t, intptr_t, intptr_t) {
        EXPECT_EQ(msg, 31);
        sent.push_back(a);
    };
    for (int i = 0; i < 40; ++i) {
        ASSERT_TRUE(Run("a = c_ReqEmotion(58) b = c_ReqEmotion(81)"));
        EXPECT_GE(Number("a"), 58);
        EXPECT_LE(Number("a"), 63);
        EXPECT_GE(Number("b"), 81);
        EXPECT_LE(Number("b"), 87);
    }
    EXPECT_EQ(sent.size(), 80u);
    sent.clear();
    ASSERT_TRUE(Run("c = c_ReqEmotion(-1) d = c_ReqEmotion(5)"));
    EXPECT_EQ(Number("c"), -1);
    EXPECT_EQ(Number("d"), 5);
    EXPECT_EQ(sent, std::vector<intptr_t>{5});
}

TEST_F(HostFunctionsTest, EmotionRequestsReachTheCurrentModeByDefault)
{
    struct RecordingMode : CMode {
        intptr_t SendMsg(int msg, intptr_t a, intptr_t, intptr_t, intptr_t) override
        {
            got.emplace_back(msg, a);
            return 0;
        }
        std::vector<std::pair<int, intptr_t>> got;
    } mode;
    g_modeMgr.m_curMode = &mode;
    ASSERT_TRUE(Run("c_ReqEmotion(12) c_ReqEmotion(-3)"));
    g_modeMgr.m_curMode = nullptr;
    EXPECT_EQ(mode.got, (std::vector<std::pair<int, intptr_t>>{{31, 12}}));
}

TEST_F(HostFunctionsTest, SubChatWindowListsFillUpToTen)
{
    ASSERT_TRUE(Run("a = SetSubChatWndList('On', 'General', 0, 0, 0, 0) "
                    "b = SetSubChatWndList('On', 'Party', 0, 0, 0, 0) "
                    "c = SetSubChatWndList('Off', 'Own', 10, 20, 300, 200)"));
    EXPECT_EQ(Number("a"), 0);
    EXPECT_EQ(Number("b"), 1);
    EXPECT_EQ(Number("c"), 0);
    const auto& own = GetSubChatWndList().at(0);
    EXPECT_EQ(own.m_tabName, "Own");
    EXPECT_EQ(own.m_width, 300);

    ASSERT_TRUE(Run("SetSubChatWndOption('On', 0, 1, 5) SetSubChatWndOption('On', 7, 1, 1) "
                    "SetSubChatWndOption('On', 1, 22, 1)"));
    EXPECT_EQ(GetSubChatTabList().at(0).m_options[0], 1);
    EXPECT_EQ(GetSubChatTabList().at(1).m_options, (std::array<uint8_t, 21>{}));

    ASSERT_TRUE(Run("for i = 1, 12 do SetSubChatWndList('Off', 'w' .. i, 0, 0, 0, 0) end"));
    EXPECT_EQ(GetSubChatTabList().size() + GetSubChatWndList().size(), kMaxSubChatWnd);
}

TEST_F(HostFunctionsTest, SkillListsAndRequiredSkills)
{
    std::vector<SKILL_INFO> lists[3];
    GetDataHooks().addSkillToList = [&](int list, const SKILL_INFO& s) { lists[list].push_back(s); };
    GetDataHooks().findSkillInfo = [&](int32_t id) -> SKILL_INFO* {
        for (auto& list : lists)
            for (auto& s : list)
                if (s.m_skillId == id)
                    return &s;
        return nullptr;
    };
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
    EXPECT_EQ(strike.m_needSkills, (std::vector<std::pair<int32_t, int32_t>>{{2, 3}}));
    EXPECT_EQ(lists[2][0].m_skillId, 2000);
    // The name stays valid after the state that passed it is gone.
    bridge.Close();
    EXPECT_STREQ(lists[2][0].m_name, "GL_GLYPHWEAVING");
}

TEST_F(HostFunctionsTest, CommandSwitchesGoToTheGameMode)
{
    std::map<std::string, int> values{{"/showname", 0}};
    GetDataHooks().setCmdOnOffValue = [&](const std::string& w, int32_t v) {
        if (values.count(w))
            values[w] = v;
    };
    GetDataHooks().getCmdOnOffValue = [&](const std::string& w) {
        return values.count(w) ? values[w] & 0xFF : -1;
    };
    ASSERT_TRUE(Run("c_SetCmdOnOffList('/showname', 1) c_SetCmdOnOffList('', 1) "
                    "a = c_GetCmdOnOffValue('/showname') b = c_GetCmdOnOffValue('/nothing')"));
    EXPECT_EQ(Number("a"), 1);
    EXPECT_EQ(Number("b"), -1);
}

TEST_F(HostFunctionsTest, EffectParametersTakeTheirNumberOfValues)
{
    struct Call {
        int effectId, n, parameter;
        std::vector<double> values;
        std::string text;
    };
    std::vector<Call> calls;
    GetDataHooks().setEffectParam = [&](int id, int n, int p, const std::vector<double>& v,
                                        const std::string& t) { calls.push_back({id, n, p, v, t}); };
    ASSERT_TRUE(Run("SetEmitterInfo(0, 1, 1, 2, 3) SetEmitterInfo(0, 6, 1, 2, 3, 4) "
                    "SetEmitterInfo(1, 10, 'tex.bmp') SetEmitterInfo(0, 99, 1) "
                    "SetMagicFloorInfo(2, 0) SetMagicFloorInfo(2, 16, 1.5) "
                    "SetEvilsPawInfo(0, 44, 1, 2, 3) SetOtherEffectInfo(500, 1, 20, 7) "
                    "SetAnimatedEmitterInfo(0, 7, 1, 2)"));
    ASSERT_EQ(calls.size(), 8u);
    EXPECT_EQ(calls[0].effectId, 974);
    EXPECT_EQ(calls[0].values, (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(calls[1].values.size(), 4u);
    EXPECT_EQ(calls[2].text, "tex.bmp");
    EXPECT_EQ(calls[3].effectId, 1025);
    EXPECT_TRUE(calls[3].values.empty());
    EXPECT_EQ(calls[4].values, (std::vector<double>{1.5}));
    EXPECT_EQ(calls[5].effectId, 1039);
    EXPECT_EQ(calls[6].effectId, 500);
    EXPECT_EQ(calls[6].parameter, 20);
    EXPECT_EQ(calls[7].effectId, 1073);
    // A missing value is a script error, not a read past the arguments.
    EXPECT_FALSE(Run("SetEmitterInfo(0, 1, 1, 2)"));
}

TEST_F(HostFunctionsTest, EntryQueueRecordsAndNavigationLists)
{
    std::vector<ENTRY_QUEUE_INFO> records;
    GetDataHooks().addEntryQueue = [&](const ENTRY_QUEUE_INFO& r) { records.push_back(r); };
    ASSERT_TRUE(Run("AddEntryQueue(7, 'Arena', string.rep('x', 400), 1, 2, 259, 4, 5, 6, 7, 8.9, 9, "
                    "'a', 'b', 'c', 'd', 'e')"));
    ASSERT_EQ(records.size(), 1u);
    const ENTRY_QUEUE_INFO& r = records[0];
    EXPECT_EQ(r.m_id, 7);
    EXPECT_STREQ(r.m_text1, "Arena");
    EXPECT_EQ(std::string(r.m_text2), std::string(259, 'x'));
    EXPECT_EQ(r.m_value1, 1);
    EXPECT_EQ(r.m_value2, 2);
    EXPECT_EQ(r.m_bytes[0], 3);  // 259 keeps its low byte
    EXPECT_EQ(r.m_bytes[4], 7);
    EXPECT_EQ(r.m_value3, 8);
    EXPECT_EQ(r.m_value4, 9);
    EXPECT_STREQ(r.m_texts[4], "e");

    ASSERT_TRUE(Run("AddItmeTodidezServiceMapList('air', 'map01') "
                    "AddItmeTodidezServiceMapList('air', 'map02') "
                    "AddItmeToExceptionMiniMapPosList('map03', 1.5, 2)"));
    const auto& info = CDidezMoveMapServiceInfo::Instance();
    EXPECT_EQ(info.m_serviceMapLists.at("air"), (std::vector<std::string>{"map01", "map02"}));
    EXPECT_EQ(info.m_exceptionMiniMapPos.at("map03"), (std::pair<float, float>{1.5f, 2.0f}));
}

TEST(ChangeDirectoryOfDatas, MovesInsideTheClientFolderOnly)
{
    HookGuard hooks;
    TempWorkDir dir;
    CLuaBridge bridge;
    bridge.Open();
    dir.Write("old/a.txt", "A");
    dir.Write("old/b.txt", "B");
    dir.Write("new/b.txt", "kept");
    lua_State* L = bridge.GetState();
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
    EXPECT_TRUE(platform::FileExists(dir.path() + "/old/b.txt"));
    EXPECT_TRUE(ChangeDirectoryOfData("b.txt", "old", "new2\\x"));
}

TEST(ContainedRelativePath, Cases)
{
    struct Case {
        const char* path;
        bool ok;
    };
    const Case cases[] = {
        {"a\\b", true},  {"a/b.txt", true},  {"..", false},   {"a\\..\\b", false},
        {"\\a", false},  {"/a", false},      {"C:a", false},  {"a..b", true},
        {"a\\..", false}, {"...", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsContainedRelativePath(c.path), c.ok) << c.path;
}

}  // namespace
