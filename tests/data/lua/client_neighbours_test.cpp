// The client's neighbours of the data tables, as start-up installs them.
#include "shell/data_neighbours.h"

#include <gtest/gtest.h>

#include "data/lua/entry_queue_info.h"
#include "data/lua/skill_info.h"
#include "platform/window/null_backend.h"
#include "platform/window/process_backend.h"
#include "shell/mode.h"
#include "shell/mode_mgr.h"

namespace {

TEST(ClientDataNeighbours, EveryNeighbourIsInstalled)
{
    InstallClientDataNeighbours();
    EXPECT_NE(FindDataNeighbour<IDataDialogs>(), nullptr);
    EXPECT_NE(FindDataNeighbour<IDataText>(), nullptr);
    EXPECT_NE(FindDataNeighbour<IModeRequests>(), nullptr);
    EXPECT_NE(FindDataNeighbour<IGameModeData>(), nullptr);
    EXPECT_NE(FindDataNeighbour<ISkillLists>(), nullptr);
    EXPECT_NE(FindDataNeighbour<IEffectParams>(), nullptr);
    EXPECT_NE(FindDataNeighbour<IEntryQueue>(), nullptr);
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
    requests.SendModeMessage(31, 1, 0, 0, 0);  // no mode: nothing to reach
    g_modeMgr.m_curMode = &mode;
    requests.SendModeMessage(31, 12, 0, 0, 0);
    g_modeMgr.m_curMode = nullptr;
    EXPECT_EQ(mode.got, (std::vector<std::pair<int, intptr_t>>{{31, 12}}));
}

TEST(ClientDataNeighbours, PlaceholdersSayOnceWhatTheyDrop)
{
    testing::internal::CaptureStderr();
    EffectParamsPlaceholder effects;
    effects.SetEffectParam(974, 0, 1, {1, 2, 3}, "");
    effects.SetEffectParam(974, 0, 2, {1, 2, 3}, "");
    EntryQueuePlaceholder entryQueue;
    entryQueue.AddEntryQueue(ENTRY_QUEUE_INFO());
    const std::string said = testing::internal::GetCapturedStderr();

    const char* const standsFor[] = {"the effect parameters", "the entry queue"};
    size_t lines = 0;
    for (char c : said)
        lines += c == '\n';
    EXPECT_EQ(lines, 2u) << said;
    for (const char* what : standsFor)
        EXPECT_NE(said.find(std::string(what) + " are not built yet"), std::string::npos) << said;
}

}  // namespace
