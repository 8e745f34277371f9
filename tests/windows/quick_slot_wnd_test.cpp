// The quick slots: where a point lands, what a refresh shows of session
// slots 36 and 37, what drops put there (or leave alone) and what a use
// sends.
#include "windows/skills/quick_slot_wnd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/items/item_info.h"
#include "data/lua/skill_info.h"
#include "session/session.h"
#include "shell/mode_mgr.h"
#include "shell/neighbour_slot.h"
#include "ui/manager/ui_window_mgr.h"
#include "windows/quest/fake_cooltimer_clock.h"
#include "windows/window_harness.h"
#include "support/scoped_session.h"

namespace {

using Wnd = UIQuikSlotWnd;
constexpr int kItem = 0, kSkill = 1;
constexpr int kDart = 28, kWard = 40, kTart = 512, kCake = 12802;

struct FakeNeighbours final : IQuickSlotNeighbours {
    bool ReadDrag(const DRAG_INFO*, QuickSlotDrag* out) override {
        *out = drag;
        return true;
    }
    void StartSkillDrag(int skillId, const std::string&, int level, int slot) override {
        drags.push_back("skill " + std::to_string(skillId) + " " + std::to_string(level) + " " + std::to_string(slot));
    }
    void StartItemDrag(const ITEM_INFO& item, int count) override {
        drags.push_back("item " + std::to_string(item.GetItemId()) + " " + std::to_string(count));
    }
    bool Confirm(const std::string&) override { return false; }
    QuickSlotDrag drag;
    std::vector<std::string> drags;
};

SKILL_INFO Skill(int id, int level) {
    SKILL_INFO skill;
    skill.m_isValid = 1, skill.m_skillId = id, skill.m_level = level, skill.m_spCost = 4;
    return skill;
}

ITEM_INFO Item(int index, int id, int type) {
    ITEM_INFO item;
    item.m_itemIndex = index;
    item.SetItemId(id);
    item.m_type = type;
    item.m_isIdentified = 1;
    item.m_num = 3;
    return item;
}

class QuickSlotWndTest : public ::testing::Test {
    support::ScopedSession m_sessionKept;  // first member: the session is put back after the rest goes
protected:
    void SetUp() override {
        ASSERT_TRUE(lua.Define("function IsLevelUseSkill(id) return id == 28 end "
                               "function GetSkillIdName(id) return 'QV_EMBER_DART' end "
                               "function GetSkillName(id) return 'Ember Dart' end "
                               "function GetLevelUseSpAmount(id, level) return 3 * level end"));
        SetSkillLookupBridge(&lua.bridge);
        previousType = g_modeMgr.m_curModeType;
        g_modeMgr.m_curModeType = CModeMgr::kGameMode;  // slot changes go to the game mode
        g_session.m_skillList = {Skill(kDart, 3), Skill(kWard, 5)};
        g_session.m_skillUseLevels.assign(64, 0);
        g_session.m_skillUseLevels[kDart] = 2;  // Ember Dart is used at a chosen level
        g_session.ClearInventory();
        g_session.AddInventoryItem(Item(2, kTart, 0));
        g_session.AddInventoryItem(Item(3, kCake, 2));
        g_session.ClearExtraShortcutSlots();
        wnd.Create(77, 34);
    }
    void TearDown() override {
        g_session.ClearExtraShortcutSlots();
        g_session.ClearInventory();
        g_session.m_skillList.clear();
        g_modeMgr.m_curModeType = previousType;
        SetSkillLookupBridge(nullptr);
    }
    std::string Shown() const {
        std::string out;
        for (const SHORTCUT_SLOT& s : wnd.m_slots) {
            if (!out.empty()) out += " ";
            if (s.m_id == 0) {
                out += "-";
                continue;
            }
            out += std::to_string(int(s.m_kind)) + ":" + std::to_string(uint32_t(s.m_id)) + ":" +
                   std::to_string(int(s.m_count));
        }
        return out;
    }
    // The slot reports the session sent to the game mode ("253 <slot>").
    std::vector<std::string> SlotReports() {
        std::vector<std::string> out;
        for (const windows_test::ModeCall& call : mode.calls)
            out.push_back(std::to_string(call.message) + " " + std::to_string(call.p1));
        mode.calls.clear();
        return out;
    }
    // The window's own mode messages, by id.
    std::vector<int> WindowMessages() {
        std::vector<int> out;
        for (const auto& m : harness.services.modeMessagesWith) out.push_back(m.message);
        harness.services.modeMessagesWith.clear();
        return out;
    }

    windows_test::WindowHarness harness;
    windows_test::LuaStubs lua;
    windows_test::RecordingMode mode;
    FakeNeighbours neighbours;
    shell::ScopedInstall<IQuickSlotNeighbours> install{&neighbours};
    FakeCooltimerClock clock;
    shell::ScopedInstall<ICooltimerClock> installClock{&clock};
    int previousType = 0;
    Wnd wnd;
};

TEST_F(QuickSlotWndTest, WhereAPointLands) {
    const struct {
        int x, y, slot;
    } cases[] = {{5, 5, 0},   {30, 5, 0},  {31, 5, -1}, {32, 5, -1}, {33, 5, 1}, {58, 5, 1}, {59, 5, -1},
                 {60, 5, -1}, {76, 5, -1}, {5, 23, 0},  {5, 24, -1}, {5, -1, -1}, {-3, 5, -1}, {120, 5, -1}};
    for (const auto& c : cases) EXPECT_EQ(Wnd::HitTest(c.x, c.y, 77), c.slot) << c.x << "," << c.y;
    // A wider window takes its own width as the end of the slots.
    EXPECT_EQ(Wnd::HitTest(59, 5, 59), 1);
}

TEST_F(QuickSlotWndTest, RefreshShowsWhatCanStillBeUsed) {
    g_session.SetExtraShortcutSlot(kSkill, kDart, 5, 0);  // stored above the skill's level 3
    g_session.SetExtraShortcutSlot(kSkill, kWard, 1, 1);
    wnd.Refresh();
    // A chosen-level skill keeps its stored level, never lowered; another
    // skill shows its own level.
    EXPECT_EQ(Shown(), "1:28:5 1:40:5");
    EXPECT_EQ(int(g_session.GetShortcutSlot(36).m_count), 5);

    g_session.SetExtraShortcutSlot(kItem, 999, 0, 1);  // not held
    wnd.Refresh();
    EXPECT_EQ(Shown(), "1:28:5 -");
    EXPECT_EQ(uint32_t(g_session.GetShortcutSlot(37).m_id), 999u);  // the entry stays
}

TEST_F(QuickSlotWndTest, DropsTakeASlotOrLeaveTheSlotsAlone) {
    g_session.SetExtraShortcutSlot(kItem, kWard, 0, 1);  // an item whose id is a skill's
    SlotReports();
    neighbours.drag = {true, Wnd::kBarDragKind, kWard, 5, 3};
    wnd.DragAndDrop(65, 5, nullptr);  // from the bar, outside the slots
    EXPECT_EQ(WindowMessages(), (std::vector<int>{18}));
    EXPECT_TRUE(SlotReports().empty());
    EXPECT_EQ(uint32_t(g_session.GetShortcutSlot(37).m_id), uint32_t(kWard));

    wnd.DragAndDrop(5, 5, nullptr);  // on slot 0: the item of the same id leaves slot 1
    EXPECT_EQ(SlotReports(), (std::vector<std::string>{"253 37", "253 36"}));
    EXPECT_EQ(WindowMessages(), (std::vector<int>{18}));
    EXPECT_EQ(int(g_session.GetShortcutSlot(36).m_kind), kSkill);
    EXPECT_EQ(uint32_t(g_session.GetShortcutSlot(37).m_id), 0u);

    neighbours.drag = {true, Wnd::kDragKind, kWard, 5, 0};
    wnd.DragAndDrop(65, 5, nullptr);  // from here, outside the slots: emptied
    EXPECT_EQ(uint32_t(g_session.GetShortcutSlot(36).m_id), 0u);
    EXPECT_EQ(SlotReports().back(), "253 36");

    neighbours.drag = {false, 2, 3, 0, -1};  // the cake from the inventory
    wnd.DragAndDrop(40, 5, nullptr);
    EXPECT_EQ(Shown(), "- 0:12802:0");
    neighbours.drag = {false, 2, 99, 0, -1};  // nothing held at that index
    wnd.DragAndDrop(5, 5, nullptr);
    EXPECT_EQ(Shown(), "- 0:12802:0");
    EXPECT_EQ(SlotReports(), (std::vector<std::string>{"253 37"}));
    EXPECT_EQ(WindowMessages(), (std::vector<int>{18, 18, 18}));
}

TEST_F(QuickSlotWndTest, UseDragAndDescribe) {
    g_session.SetExtraShortcutSlot(kSkill, kDart, 2, 0);
    g_session.SetExtraShortcutSlot(kItem, kCake, 0, 1);
    wnd.Refresh();
    WindowMessages();
    wnd.SendMsg(nullptr, Wnd::kMsgUseSlot, 1);  // the cake goes at once, no question first
    wnd.OnLBtnDblClk(5, 5);
    const auto& sent = harness.services.modeMessagesWith;
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].message, 27);
    EXPECT_EQ(sent[0].a, 3);
    EXPECT_EQ(sent[1].message, 113);
    EXPECT_EQ(sent[1].b, 2);

    wnd.OnLBtnDown(5, 5);
    wnd.OnLBtnDown(40, 5);
    wnd.OnLBtnDown(31, 5);  // between the slots
    EXPECT_EQ(neighbours.drags, (std::vector<std::string>{"skill 28 2 0", "item 12802 3"}));
    EXPECT_EQ(wnd.TooltipText(0), "Ember Dart Use Lv 2 (Sp : 6)");
    g_session.ClearExtraShortcutSlots();
    wnd.Refresh();
    EXPECT_EQ(wnd.TooltipText(0), "");
    wnd.OnDraw();
}

} // namespace
