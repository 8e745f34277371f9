// The shortcut slots between the session and the server: every slot the
// session changes leaves as its own 0x02BA (11 bytes: the slot, then its
// seven bytes as stored), the duplicates of the current row first; the
// server's slot list fills the session and refreshes the bar.
#include <gtest/gtest.h>

#include <lua.hpp>

#include "data/lua/lua_bridge.h"
#include "data/lua/skill_info.h"
#include "game/packets/player_status_packets.h"
#include "game_services_fixture.h"
#include "packet_group_fixture.h"
#include "packets/character_packets_params.h"
#include "packets/character_packets_requests.h"
#include "session/session.h"
#include "shell/mode_mgr.h"

using namespace gametest;

namespace {

constexpr int kDart = 40, kLevelled = 30, kTart = 7001;

void ClearShortcuts() {
    g_session.ClearShortcutSlots();
    g_session.ClearExtraShortcutSlots();
    g_session.m_shortcutPage = 0;
}

// The session's slot changes reach the server through the current game
// mode's requests: this fixture needs the whole mode, made the current one.
class ShortcutSlotPacketTest : public GameServicesTest {
protected:
    ShortcutSlotPacketTest() {
        m_bridge.Open();
        luaL_dostring(m_bridge.GetState(), "function IsLevelUseSkill(id) return id == 30 end");
        SetSkillLookupBridge(&m_bridge);
        previousMode = g_modeMgr.m_curMode;
        previousType = g_modeMgr.m_curModeType;
        g_modeMgr.m_curMode = mode.get();
        g_modeMgr.m_curModeType = CModeMgr::kGameMode;
        ClearShortcuts();
    }
    ~ShortcutSlotPacketTest() override {
        g_modeMgr.m_curMode = previousMode;
        g_modeMgr.m_curModeType = previousType;
        SetSkillLookupBridge(nullptr);
    }

    CLuaBridge m_bridge;
    CMode* previousMode = nullptr;
    int previousType = 0;
};

TEST_F(ShortcutSlotPacketTest, EachChangedSlotLeavesAsItsOwnPacket) {
    using packets::HotKey;
    const struct {
        const char* what;
        int kind, id, count, slot;
        packets::Bytes sent;
    } steps[] = {
        {"a skill", 1, kDart, 3, 2, HotKey(2, 1, kDart, 3)},
        {"the same skill in the row: the earlier slot empties first", 1, kDart, 5, 6,
         packets::Join({HotKey(2, 0, 0, 0), HotKey(6, 1, kDart, 5)})},
        {"a level skill", 1, kLevelled, 2, 0, HotKey(0, 1, kLevelled, 2)},
        {"the level skill at another level stands beside it", 1, kLevelled, 4, 1, HotKey(1, 1, kLevelled, 4)},
        {"an item", 0, kTart, 0, 8, HotKey(8, 0, kTart, 0)},
        {"emptied", 1, 0, 0, 6, HotKey(6, 0, 0, 0)},
        {"outside the bar nothing leaves", 1, kDart, 1, 36, {}},
    };
    for (const auto& step : steps) {
        g_session.SetShortcutSlot(step.kind, uint32_t(step.id), step.count, step.slot);
        EXPECT_EQ(Sent(), step.sent) << step.what;
    }
}

// The player status group alone over the packet fakes.
class ShortcutListTest : public PacketGroupTest<game::PlayerStatusPackets> {
protected:
    ShortcutListTest() { ClearShortcuts(); }
};

TEST_F(ShortcutListTest, TheServersListFillsTheSlotsAndRefreshesTheBar) {
    windows.open.push_back(36);
    g_session.m_shortcutSlots[30] = {1, kDart, 1};
    Receive(packets::ShortcutSlots({{1, kDart, 1}, {0, kTart, 0}}, false));
    EXPECT_EQ(+g_session.GetShortcutSlot(0).m_id, uint32_t(kDart));
    EXPECT_EQ(+g_session.GetShortcutSlot(1).m_id, uint32_t(kTart));
    EXPECT_EQ(+g_session.GetShortcutSlot(30).m_id, 0u);
    ASSERT_FALSE(windows.windowMsgs.empty());
    EXPECT_EQ(windows.windowMsgs.back(), (std::pair<int, int>{36, 23}));
}

} // namespace
