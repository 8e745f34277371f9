#pragma once
// A session with recording windows, a recording game mode and a small item
// table (7001 Apple Tart, 7101 Iron Sword, 7401 Ember Card), for the tests of
// the list updates, the shortcut slots and the play sequence.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/data_test_env.h"
#include "data/items/item_info_mgr.h"
#include "data/items/item_tables.h"
#include "recording_session_windows.h"
#include "session/session.h"
#include "shell/mode.h"
#include "shell/mode_mgr.h"
#include "shell/neighbour_slot.h"

// Records the messages a mode is sent ("253 4", "11 Brisk").
class RecordingMode final : public CMode {
public:
    intptr_t SendMsg(int msg, intptr_t a, intptr_t, intptr_t, intptr_t) override
    {
        calls.push_back(std::to_string(msg) + " " +
                        (msg == 11 ? std::string(reinterpret_cast<const char*>(a)) : std::to_string(a)));
        return 0;
    }
    std::vector<std::string> calls;
};

class SessionItemsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(CItemInfoMgr::CreateInstance());
        CItemInfoMgr* items = CItemInfoMgr::GetInstance();
        items->SetIdentifiedNames(7001, "Apple Tart", "apple_tart");
        items->SetUnidentifiedNames(7001, "Tart", "tart");
        items->SetIdentifiedNames(7101, "Iron Sword", "iron_sword");
        items->SetUnidentifiedNames(7101, "Sword", "sword");
        items->SetItemNumbers(7101, 0, 2);
        items->SetIdentifiedNames(7401, "Ember Card", "ember_card");
        LoadItemTables();
        g_modeMgr.m_curMode = &mode;
        g_modeMgr.m_curModeType = CModeMgr::kGameMode;
    }
    void TearDown() override
    {
        g_modeMgr.m_curMode = nullptr;
        g_modeMgr.m_curModeType = CModeMgr::kLoginMode;
        CItemInfoMgr::DestroyInstance();
        LoadItemTables();
    }

    // An identified item record of the inventory.
    static ITEM_INFO Item(int32_t index, int32_t id, int32_t count, int32_t location = 0, int32_t type = 0)
    {
        ITEM_INFO item;
        item.m_itemIndex = index;
        item.m_itemName = std::to_string(id);
        item.m_num = count;
        item.m_location = location;
        item.m_type = type;
        item.m_isIdentified = 1;
        return item;
    }
    // "index:count" of every entry, in order ("s" after a stack's leader).
    static std::string Entries(const ITEM_LIST& list)
    {
        std::string out;
        for (const ITEM_INFO& item : list)
            out += (out.empty() ? "" : " ") + std::to_string(item.m_itemIndex) + ":" + std::to_string(item.m_num) +
                   (item.m_stackFlag ? "s" : "");
        return out;
    }
    std::vector<std::string> TakeCalls()
    {
        std::vector<std::string> taken;
        taken.swap(windows.calls);
        return taken;
    }

    datatest::FakeText text;  // the item tables' service and code page
    datatest::TempWorkDir dir;  // no item files: the names come from the item script rows
    RecordingSessionWindows windows;
    shell::ScopedInstall<ISessionWindows> installed{&windows};
    RecordingMode mode;
    CSession session;
};
