#pragma once
// What the quest window tests share: the catalogue of one episode with two
// chapters (the first of five quests, of which the player may hold the
// third; the second of two whose titles are 150 and 151 pixels wide) in the
// session's Lua bridge, the quest display table, the request and route
// neighbours recording what the windows send, and the session's window
// calls forwarded to the quest window under test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/data_test_env.h"
#include "data/items/item_tables.h"
#include "data/tables/quest_mgr.h"
#include "data/tables/table_neighbours.h"
#include "quest_lua_writer.h"
#include "session/session.h"
#include "session/session_windows.h"
#include "shell/neighbour_slot.h"
#include "table_writer.h"
#include "ui/controls/link_navigation.h"
#include "ui/controls/ui_text_button.h"
#include "ui/pointer.h"
#include "windows/quest/new_quest_wnd.h"
#include "windows/quest/quest_list_wnd.h"
#include "windows/quest/quest_wnd_neighbours.h"
#include "windows/window_harness.h"
#include "support/scoped_session.h"

namespace quest_test {

constexpr int kHeldThird = 7103, kChapterFirst = 7101, kWide150 = 7201, kWide151 = 7202;
constexpr int kUnknownHeld = 7999;   // held, known only to the display table
constexpr int kKeeperX = 15, kKeeperY = 8;

// A title of exactly `pixels` width in the list's font, built of letters of
// different widths (empty when none adds up to it).
inline std::string TitleOfWidth(int pixels) {
    UIWindow ruler;
    ruler.Create(8, 8);
    const auto width = [&](const std::string& s) {
        return ruler.GetTextWidth(s.c_str(), 0, quest_list::kFontKind, quest_list::kFontHeight, false);
    };
    for (const char* filler : {"m", "n", "e", "o"})
        for (const char* tail : {"", "i", "l", "t", "r", "f", "j", "ii", "il", "it"}) {
            std::string title;
            while (width(title + filler + tail) <= pixels) title += filler;
            title += tail;
            if (width(title) == pixels) return title;
        }
    return {};
}

inline tables::QuestCatalogue Catalogue(const std::string& title150, const std::string& title151) {
    const tables::QuestNpc keeper{"Lantern Keeper", "tarnwick01", "4_lanternkeeper", kKeeperX, kKeeperY};
    const tables::QuestNpc nowhere{"Old Reedback", "", "reedback", 1, 1};
    auto quest = [](int id, const std::string& title) {
        tables::QuestEntry q;
        q.id = id;
        q.title = title;
        q.key = "key-" + std::to_string(id);
        q.summary = "About " + title + ".";
        return q;
    };
    tables::QuestEntry third = quest(kHeldThird, "Frogs of the Pond");
    third.start = keeper;
    third.end = nowhere;
    third.hunts[0] = "Pond Frog";
    third.hunts[1] = "Marsh Newt";
    third.rewardItems = "Lantern Oil x2";
    third.needItems = "Reed Basket x1";
    third.timeLimitMs = 25 * 3600000 + 60000 + 1000;
    tables::QuestCatalogue catalogue;
    catalogue.episodes = {{"Tarnwick Evenings",
                           "ep_tarnwick.bmp",
                           {{"By the Pond",
                             {quest(kChapterFirst, "Lantern Rounds"), quest(7102, "Reeds for the Thatch"), third,
                              quest(7104, "The Drowned Bell"), quest(7105, "Willow Whistles")}},
                            {"The Mill Road", {quest(kWide150, title150), quest(kWide151, title151)}}}}};
    return catalogue;
}

// A quest record as the packets leave it.
inline QUEST_STATE_INFO Held(uint32_t id, uint8_t active, std::vector<std::pair<std::string, int>> hunts = {}) {
    QUEST_STATE_INFO quest;
    quest.m_questId = id;
    quest.m_isActive = active;
    quest.m_endYear = 1970;
    quest.m_endMonth = quest.m_endDay = 1;
    quest.m_huntKinds = uint8_t(hunts.size());
    for (size_t i = 0; i < hunts.size() && i < 3; ++i) {
        std::snprintf(quest.m_huntMobName[i], sizeof quest.m_huntMobName[i], "%s", hunts[i].first.c_str());
        quest.m_huntMobId[i] = uint32_t(1000 + i);
        quest.m_huntNeeded[i] = int16_t(hunts[i].second);
    }
    return quest;
}

class RecordingQuestNeighbours final : public IQuestWndNeighbours {
public:
    void SendPacket(const uint8_t* packet, int length) override { connection.Send(packet, length); }
    windows_test::CaptureConnection connection;
};

class RecordingNavigation final : public ILinkNavigation {
public:
    void NavigateTo(const LinkNaviRequest& request) override { requests.push_back(request); }
    void StartSearch(const std::string&, int, int) override {}
    std::vector<LinkNaviRequest> requests;
};

// The session's calls: messages to window 205 reach the window under test,
// the rest is recorded.
class ForwardingSessionWindows final : public ISessionWindows {
public:
    void SendUiMessage(int, intptr_t, intptr_t, intptr_t) override {}
    void SendWindowMessage(int windowId, int message, intptr_t a, intptr_t b) override {
        calls.push_back(std::to_string(windowId) + ":" + std::to_string(message) + ":" + std::to_string(a));
        if (windowId == UINewQuestWnd::kWindowId && window) window->SendMsg(nullptr, message, a, b);
    }
    void InvalidateWindow(int windowId) override { calls.push_back("invalidate " + std::to_string(windowId)); }
    void RedrawPlayerInfoWnds() override {}
    void SetChatMsg(const char*) override {}
    bool IsGameMode() override { return true; }
    void RefreshGameHpDisplay(int32_t) override {}
    void ApplyBasicInfoLayout() override {}
    bool HasStatusIcon(int) override { return false; }
    void RefreshItemWindows() override {}
    void RefreshExchangeWindow() override {}
    void ShowAmmoState(bool) override {}

    UIWindow* window = nullptr;
    std::vector<std::string> calls;
};

class SessionLua final : public ISessionLua {
public:
    CLuaBridge* LuaBridge() override { return &g_session.m_luaBridge; }
};

// The quest world: made before and gone after each test.
class QuestWorld {
public:
    QuestWorld() {
        g_session.ClearQuestStateList();
        g_session.m_isQuestDisplayOn = 0;
        g_windowMgr.m_screenWidth = 1024;
        g_windowMgr.m_screenHeight = 768;
        harness.services.screenWidth = 1024;
        harness.services.screenHeight = 768;
        dir.Write("data/questID2display.txt",
                  tables::WriteFieldTable({{std::to_string(kUnknownHeld), "Lost Lantern", "lantern", "quest.bmp",
                                            "Find the keeper's lost lantern.", "Find the lantern"},
                                           {std::to_string(kHeldThird), "Frogs (display)", "frog", "frog.bmp",
                                            "Frogs by the pond.", "Thin out the frogs"}}));
        LoadItemTables();
        title150 = TitleOfWidth(150);
        title151 = TitleOfWidth(151);
        const tables::QuestCatalogue catalogue = Catalogue(title150, title151);
        lua.Define(tables::WriteQuestListLua(catalogue).c_str());
        lua.Define(tables::WriteQuestFunctionsLua({catalogue}).c_str());
        CQuestMgr::CreateInstance();
        CQuestMgr::GetInstance()->setQuestLuaData();
    }
    ~QuestWorld() {
        harness.services.windowsById.clear();
        CQuestMgr::DestroyInstance();
        g_session.ClearQuestStateList();
        g_session.m_isQuestDisplayOn = 0;
        LoadItemTables();
    }

    void Hold(const QUEST_STATE_INFO& quest) { g_session.m_questList.push_back(quest); }

    // The quest window as the window manager makes it: 600 x 422, the
    // layout record, findable by its id.
    void Open(UINewQuestWnd& window, QUESTWNDINFO& layout) {
        window.m_id = UINewQuestWnd::kWindowId;
        harness.services.windowsById[UINewQuestWnd::kWindowId] = &window;
        window.Create(UINewQuestWnd::kWidth, UINewQuestWnd::kHeight);
        window.Move(0, 120);
        window.SendMsg(nullptr, UINewQuestWnd::kMsgLayout, reinterpret_cast<intptr_t>(&layout));
        sessionWindows.window = &window;
    }

    // The quest ids a list panel shows, in row order.
    static std::vector<int> Ids(const UIQuestListWnd& list) {
        std::vector<int> ids;
        for (const auto& [row, depth] : list.m_rows) ids.push_back(row->m_id);
        return ids;
    }

    std::vector<windows_test::Bytes>& Sent() { return requests.connection.sent; }

    datatest::TempWorkDir dir;
    windows_test::ItemNameTexts itemTexts;
    shell::ScopedInstall<IDataText> itemTextsInstalled{&itemTexts};
    windows_test::BuiltInMessages messages;
    windows_test::WindowHarness harness;
    SessionLua sessionLua;
    shell::ScopedInstall<ISessionLua> luaInstalled{&sessionLua};
    windows_test::LuaStubs lua;
    RecordingQuestNeighbours requests;
    shell::ScopedInstall<IQuestWndNeighbours> requestsInstalled{&requests};
    RecordingNavigation navigation;
    shell::ScopedInstall<ILinkNavigation> navigationInstalled{&navigation};
    ForwardingSessionWindows sessionWindows;
    shell::ScopedInstall<ISessionWindows> sessionWindowsInstalled{&sessionWindows};
    Pointer pointer;
    std::string title150, title151;
};

// The session is kept before the world is made and put back after it goes.
class QuestWindowsTest : public ::testing::Test, private support::ScopedSession, public QuestWorld {};

} // namespace quest_test
