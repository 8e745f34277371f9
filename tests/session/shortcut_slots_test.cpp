// Shortcut slots and texts, costume slots, and the small per-actor, status
// and quest records: duplicates are looked for on the shown page only, a
// skill used at a chosen level may stand twice at two levels, the extra
// slots take an item and a skill of one id as the same entry, and a slot
// number outside its array gives an empty entry.
#include <lua.hpp>

#include <cstring>

#include "data/lua/lua_bridge.h"
#include "data/lua/skill_info.h"
#include "session_items_fixture.h"

namespace {

constexpr int kItem = 0, kSkill = 1;
constexpr uint32_t kLevelled = 28, kPlain = 40;

class SlotsTest : public SessionItemsTest {
protected:
    void SetUp() override
    {
        SessionItemsTest::SetUp();
        bridge.Open();
        ASSERT_EQ(luaL_dostring(bridge.GetState(), "function IsLevelUseSkill(id) return id == 28 end"), 0);
        SetSkillLookupBridge(&bridge);
    }
    void TearDown() override
    {
        SetSkillLookupBridge(nullptr);
        SessionItemsTest::TearDown();
    }
    // "kind:id:count" of the slots, "-" for an empty one.
    std::string Slots(int first, int last) const
    {
        std::string out;
        for (int s = first; s <= last; ++s) {
            const SHORTCUT_SLOT slot = session.GetShortcutSlot(s);
            out += (out.empty() ? "" : " ") + (slot.m_id == 0 ? std::string("-")
                                                               : std::to_string(slot.m_kind) + ":" +
                                                                     std::to_string(slot.m_id) + ":" +
                                                                     std::to_string(slot.m_count));
        }
        return out;
    }
    std::vector<std::string> TakeModeCalls()
    {
        std::vector<std::string> taken;
        taken.swap(mode.calls);
        return taken;
    }

    CLuaBridge bridge;
};

TEST_F(SlotsTest, DuplicatesOnTheShownPageAreEmptied)
{
    session.SetShortcutSlot(kSkill, kLevelled, 3, 1);
    session.SetShortcutSlot(kSkill, kLevelled, 5, 2);  // another level: both stay
    session.SetShortcutSlot(kSkill, kPlain, 1, 3);
    EXPECT_EQ(Slots(0, 4), "- 1:28:3 1:28:5 1:40:1 -");
    TakeModeCalls();

    session.SetShortcutSlot(kSkill, kLevelled, 3, 4);  // same level: the first place empties
    session.SetShortcutSlot(kSkill, kPlain, 9, 0);     // not levelled: any count is the same skill
    EXPECT_EQ(Slots(0, 4), "1:40:9 - 1:28:5 - 1:28:3");
    EXPECT_EQ(TakeModeCalls(), (std::vector<std::string>{"253 1", "253 4", "253 3", "253 0"}));

    // Page 0 shown, a skill put on page 2: its duplicates on page 0 go, the
    // one on page 2 stays.
    session.SetShortcutSlot(kSkill, kPlain, 1, 19);
    session.SetShortcutSlot(kSkill, kPlain, 1, 20);
    EXPECT_EQ(Slots(0, 0), "-");
    EXPECT_EQ(Slots(19, 20), "1:40:1 1:40:1");

    // An id of 0 empties the slot; numbers outside the bar change nothing.
    session.SetShortcutSlot(kItem, 0, 4, 2);
    EXPECT_EQ(Slots(2, 2), "-");
    TakeModeCalls();
    session.SetShortcutSlot(kItem, 501, 1, 36);
    session.SetShortcutSlot(kItem, 501, 1, -1);
    EXPECT_TRUE(TakeModeCalls().empty());
    EXPECT_EQ(Slots(36, 37), "- -");
    EXPECT_EQ(uint32_t(session.GetShortcutSlot(38).m_id), 0u);
    EXPECT_EQ(uint32_t(session.GetShortcutSlot(-1).m_id), 0u);

    session.ClearShortcutSlots();
    EXPECT_EQ(Slots(19, 20), "- -");
}

TEST_F(SlotsTest, ExtraSlotsTakeAnItemAndASkillOfOneIdAsOne)
{
    session.SetExtraShortcutSlot(kItem, kPlain, 1, 0);
    session.SetExtraShortcutSlot(kSkill, kPlain, 2, 1);
    EXPECT_EQ(Slots(36, 37), "- 1:40:2");
    session.SetExtraShortcutSlot(kItem, kLevelled, 1, 0);
    session.SetExtraShortcutSlot(kSkill, kLevelled, 2, 0);  // levelled: only the same kind and count
    EXPECT_EQ(Slots(36, 37), "1:28:2 1:40:2");
    EXPECT_EQ(TakeModeCalls(), (std::vector<std::string>{"253 36", "253 36", "253 37", "253 36", "253 36"}));
    session.SetExtraShortcutSlot(kItem, 7, 1, 2);
    EXPECT_TRUE(TakeModeCalls().empty());
    session.ClearExtraShortcutSlots();
    EXPECT_EQ(Slots(36, 37), "- -");
}

TEST_F(SlotsTest, ShortcutTextsMoveWithinThePageAndEmptyTextsReadNothing)
{
    session.ResetShortcutTexts();
    session.SetShortcutItemText("Apple Tart", 2);
    session.SetShortcutItemText("Apple Tart", 5);  // moved: the old place reads "nothing"
    session.m_shortcutPage = 1;
    session.SetShortcutItemText("Apple Tart", 10);  // another page: page 0 keeps its own
    EXPECT_EQ(session.GetShortcutText(2), "nothing");
    EXPECT_EQ(session.GetShortcutText(5), "Apple Tart");
    EXPECT_EQ(session.GetShortcutText(10), "Apple Tart");
    session.SetShortcutItemText("", 10);
    EXPECT_EQ(session.GetShortcutText(10), "nothing");

    session.SetShortcutTextLevel(11, "#heal", 3);
    session.SetShortcutTextLevel(12, "#heal", 4);  // another level: both stay
    session.SetShortcutTextLevel(13, "#heal", 3);
    EXPECT_EQ(session.GetShortcutText(11), "nothing");
    EXPECT_EQ(session.GetShortcutLevel(11), 0);
    EXPECT_EQ(session.GetShortcutText(12), "#heal");
    session.SetShortcutTextLevel(12, "", 4);
    EXPECT_EQ(session.GetShortcutText(12), "nothing");
    EXPECT_EQ(session.GetShortcutLevel(12), 0);
    session.ClearShortcutValues();
    EXPECT_EQ(session.GetShortcutLevel(13), 0);
    EXPECT_EQ(session.GetShortcutText(99), "");
}

TEST_F(SlotsTest, CostumeSlotsOutsideTheArrayAreEmpty)
{
    EXPECT_TRUE(CSession::IsCostumeLocation(0x0400));
    EXPECT_TRUE(CSession::IsCostumeLocation(0x200000));
    EXPECT_FALSE(CSession::IsCostumeLocation(0x8000));
    EXPECT_FALSE(CSession::IsCostumeLocation(0x0300));

    session.SetCostumeEquipItem(Item(9, 7101, 1, 0x1000));
    EXPECT_EQ(session.GetCostumeEquipSlotItem(0).m_itemIndex, 9);
    for (int slot : {15, 10, -1, 1}) {
        const ITEM_INFO empty = session.GetCostumeEquipSlotItem(slot);
        EXPECT_EQ(empty.m_itemIndex, 0) << slot;
        EXPECT_EQ(empty.m_num, 0) << slot;
    }
    EXPECT_EQ(session.GetViewedCostumeEquipSlotItem(15).m_itemIndex, 0);

    windows.calls.clear();
    EXPECT_TRUE(session.UnequipCostumeItem(0x1000));
    EXPECT_EQ(session.GetCostumeEquipSlotItem(0).m_num, 0);
    EXPECT_EQ(Entries(session.m_inventoryList), "9:1");
    EXPECT_EQ(session.m_inventoryList.front().m_location, 0);
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"ui 1 Iron Sword" + std::string(MsgStr(171)), "items",
                                                     "redraw players", "message 50 60"}));
}

TEST_F(SlotsTest, MotionsByActorStatusLooksAndQuestStates)
{
    EXPECT_EQ(session.GetMotionByKey(300), -1);
    session.SetMotionByKey(300, 4);
    session.SetMotionByKey(301, 6);
    session.SetMotionByKey(300, 5);
    EXPECT_EQ(session.m_motionByKeyTable, (std::vector<std::pair<int32_t, int32_t>>{{300, 5}, {301, 6}}));

    session.ClearStatusLookIds(true, true, true);
    session.SetStatusLookId(12, 0);
    session.SetStatusLookId(13, 3);
    EXPECT_EQ(std::vector<int32_t>(session.m_statusLookIds, session.m_statusLookIds + 3),
              (std::vector<int32_t>{-1, -1, 12}));  // held kind 2 first

    const auto quest = [](uint32_t id, uint8_t state) {
        QUEST_STATE_INFO q;
        q.m_questId = id;
        q.m_isActive = state;
        q.m_huntKinds = 2;
        return q;
    };
    windows.calls.clear();
    EXPECT_TRUE(session.SetQuestState(quest(1100, 0)));
    QUEST_STATE_INFO later = quest(1100, 1);
    later.m_huntKinds = 0;
    EXPECT_FALSE(session.SetQuestState(later));
    ASSERT_EQ(session.m_questList.size(), 1u);
    EXPECT_EQ(session.m_questList.front().m_isActive, 1);
    EXPECT_EQ(session.m_questList.front().m_huntKinds, 2);  // only the state changes
    EXPECT_EQ(TakeCalls(), std::vector<std::string>{"invalidate 204"});
}

}  // namespace
