// The client's neighbours of the data tables, as start-up installs them.
#include "app/data_neighbours.h"
#include "windows/quest/entry_queue_list.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <cstdio>
#include <string>
#include <vector>

#include "data/data_test_env.h"
#include "data/lua/entry_queue_info.h"
#include "data/lua/lua_bridge.h"
#include "data/lua/skill_info.h"
#include "game/mode_messages.h"
#include "navigation/move_map_service_info.h"
#include "platform/window/null_backend.h"
#include "platform/window/process_backend.h"
#include "session/session.h"
#include "shell/mode.h"
#include "shell/mode_mgr.h"
#include "shell/pending_routes.h"

namespace {

TEST(ClientDataNeighbours, EveryNeighbourIsInstalled)
{
    InstallClientDataNeighbours();
    EXPECT_TRUE(shell::Has<IDataDialogs>());
    EXPECT_TRUE(shell::Has<IDataText>());
    EXPECT_TRUE(shell::Has<IModeRequests>());
    EXPECT_TRUE(shell::Has<IGameModeData>());
    EXPECT_TRUE(shell::Has<ISkillLists>());
    EXPECT_TRUE(shell::Has<IEffectParams>());
    EXPECT_TRUE(shell::Has<IEntryQueue>());
    // The teleport-service lists land in the navigation's record.
    ASSERT_TRUE(shell::Has<IMoveMapServiceLists>());
    EXPECT_EQ(&shell::Need<IMoveMapServiceLists>(), &CDidezMoveMapServiceInfo::Instance());
}

TEST(ClientDataNeighbours, MessageBoxesGoThroughTheDesktopWithoutAnOwnerWindow)
{
    platform::NullBackend backend;
    platform::SetProcessBackend(&backend);
    DesktopDialogs dialogs;
    dialogs.MessageBox("Lua error", "check");
    platform::SetProcessBackend(nullptr);
    ASSERT_EQ(backend.messageBoxes.size(), 1u);
    EXPECT_EQ(backend.messageBoxes[0].caption, "Lua error");
    EXPECT_EQ(backend.messageBoxes[0].text, "check");
    EXPECT_FALSE(backend.messageBoxes[0].hadOwner);
    EXPECT_EQ(backend.messageBoxes[0].buttons, platform::MessageBoxButtons::Ok);
    EXPECT_EQ(backend.messageBoxes[0].icon, platform::MessageBoxIcon::None);
}

TEST(ClientDataNeighbours, ModeRequestsReachTheCurrentMode)
{
    struct RecordingMode : CMode {
        intptr_t SendMsg(int msg, intptr_t a, intptr_t, intptr_t, intptr_t) override
        {
            got.emplace_back(msg, a);
            return 0;
        }
        std::vector<std::pair<int, intptr_t>> got;
    } mode;
    CurrentModeRequests requests;
    requests.SendModeMessage(mode_msg::kEmotion, 1, 0, 0, 0);  // no mode: nothing to reach
    g_modeMgr.m_curMode = &mode;
    requests.SendModeMessage(mode_msg::kEmotion, 12, 0, 0, 0);
    g_modeMgr.m_curMode = nullptr;
    EXPECT_EQ(mode.got, (std::vector<std::pair<int, intptr_t>>{{31, 12}}));
}

// The data scripts' battlegrounds reach the client's one list; an id met
// again keeps its first record.
TEST(ClientDataNeighbours, EntryQueueRecordsReachTheList)
{
    InstallClientDataNeighbours();
    EntryQueueList().Clear();
    ENTRY_QUEUE_INFO first, again;
    first.m_id = again.m_id = 4;
    std::snprintf(first.m_text1, sizeof first.m_text1, "%s", "fen_skirmish");
    std::snprintf(again.m_text1, sizeof again.m_text1, "%s", "other");
    shell::Need<IEntryQueue>().AddEntryQueue(first);
    shell::Need<IEntryQueue>().AddEntryQueue(again);
    ASSERT_NE(EntryQueueList().Find(4), nullptr);
    EXPECT_STREQ(EntryQueueList().Find(4)->Name(), "fen_skirmish");
    EXPECT_EQ(EntryQueueList().Records().size(), 1u);
    EntryQueueList().Clear();
    UninstallClientDataNeighbours();
}

// The option scripts as a data folder could hold them: the saved file
// names switch values by command word; restoring hands them to the client,
// saving asks the client for them and writes the saved file anew.
constexpr const char* kOptionScript = R"(
CmdWords = { "/noctrl", "/fog", "/bgm", "/where" }
function SetCmdOnOffList()
  for _, word in ipairs(CmdWords) do
    local value = CmdOnOffSaved and CmdOnOffSaved[word]
    if value ~= nil then c_SetCmdOnOffList(word, value) end
  end
end
function SaveToFileCmdOnOffValueEx(n)
  local lines = { "CmdOnOffSaved = {}\r\n" }
  for _, word in ipairs(CmdWords) do
    local value = c_GetCmdOnOffValue(word)
    if value >= 0 then lines[#lines + 1] = string.format("CmdOnOffSaved[%q] = %d\r\n", word, value) end
  end
  c_WriteSavedFile("SaveData\\OptionInfo.lua", table.concat(lines))
end
)";

// One start of the program: the option scripts, the saved file, then the
// saved switches handed over.
void RestoreSavedSwitches()
{
    CLuaBridge lua;
    lua.Open();
    ASSERT_EQ(luaL_dostring(lua.GetState(), kOptionScript), 0);
    ASSERT_TRUE(lua.LoadFile("SaveData\\OptionInfo", false, true));
    ASSERT_TRUE(lua.CallByName("SetCmdOnOffList", ""));
}

TEST(ClientDataNeighbours, OptionScriptsSetAndSaveSwitchesBeforeAnyGameMode)
{
    InstallClientDataNeighbours();
    datatest::BoxRecorder shown;
    ASSERT_EQ(g_modeMgr.GetGameMode(), nullptr);
    g_session.InitChatCommandTables(0);
    std::vector<COMMAND_LIST_ROW>& rows = g_session.m_commandListTable2;
    const int32_t noCtrl = g_session.m_isNoCtrl, fog = g_session.m_isFog;
    rows.clear();

    datatest::TempWorkDir dir;
    dir.Write("SaveData/OptionInfo.lua",
              "CmdOnOffSaved = { ['/noctrl'] = 1, ['/fog'] = 0, ['/where'] = 1 }\r\n");
    g_session.m_isNoCtrl = 0;
    g_session.m_isFog = 1;
    RestoreSavedSwitches();
    EXPECT_EQ(g_session.m_isNoCtrl, 1);
    EXPECT_EQ(g_session.m_isFog, 0);
    ASSERT_EQ(rows.size(), 2u);  // "/where" owns no switch
    EXPECT_EQ(rows[0].m_text, "/noctrl");
    EXPECT_EQ(rows[0].m_switch.word, &g_session.m_isNoCtrl);
    EXPECT_EQ(rows[1].m_text, "/fog");
    EXPECT_EQ(rows[1].m_commandId, 60);

    // Changed during the run, saved at its end, restored at the next start.
    g_session.m_isNoCtrl = 0x100;  // only the low byte is saved
    g_session.m_isFog = 1;
    {
        CLuaBridge lua;
        lua.Open();
        ASSERT_EQ(luaL_dostring(lua.GetState(), kOptionScript), 0);
        ASSERT_TRUE(lua.CallByName("SaveToFileCmdOnOffValueEx", "d", 0));
    }
    g_session.m_isNoCtrl = 7;
    g_session.m_isFog = 0;
    RestoreSavedSwitches();
    EXPECT_EQ(g_session.m_isNoCtrl, 0);
    EXPECT_EQ(g_session.m_isFog, 1);
    EXPECT_EQ(rows.size(), 2u);  // the same words: no second row

    // No sound manager in this test: "/bgm" has no switch and was not saved.
    const auto bytes = platform::ReadFile(dir.path() + "/SaveData/OptionInfo.lua");
    ASSERT_TRUE(bytes);
    const std::string saved(bytes->begin(), bytes->end());
    EXPECT_EQ(saved.find("/bgm"), std::string::npos) << saved;
    EXPECT_NE(saved.find("CmdOnOffSaved[\"/fog\"] = 1"), std::string::npos) << saved;
    // Outside the game mode no character name is known.
    EXPECT_EQ(shell::Need<IGameModeData>().CharNameById(150001), "");
    for (const auto& box : shown.boxes)
        ADD_FAILURE() << box.caption << ": " << box.text;

    rows.clear();
    g_session.m_isNoCtrl = noCtrl;
    g_session.m_isFog = fog;
}

}  // namespace
