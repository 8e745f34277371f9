/*
 * Runs the quest manager against a small catalogue of Lua functions and checks its counts, texts
 * and quest details. The fixture loads the catalogue, creates the single manager and calls
 * setQuestLuaData before a test asks anything. GetQuest does more than read: it records the
 * quest's id, title and key, and GetQuestTitle, GetQuestKey and GetQuestDetail depend on that
 * record. The Lua side counts its calls, which lets the tests show when the manager answers
 * without asking.
 */
#include "data/tables/quest_mgr.h"

#include <gtest/gtest.h>

#include "data/data_test_env.h"
#include "data/tables/table_test_env.h"

using tabletest::SessionBridge;

namespace {

// A catalogue in Lua: list 3 has two episodes; episode 1 has one chapter of
// three quests, episode 2 no chapters. List 2 ("recommend_Quest_list") is
// not defined; list 6 is.
constexpr const char* kCatalogue = R"(
__EP_QuestList = {}
new_Quest_list = {}
event_Quest_list = {}
calls = 0
local titles = { [3] = { 'Marsh Road', 'Salt Flats' }, [6] = { 'Fresh Start' } }
function queryEpisode(list, e)
  calls = calls + 1
  local t = titles[list] and titles[list][e]
  if t == nil then return e, nil, nil end
  if e == 2 then return e, t, nil end
  return e, t, 'Episode text'
end
function queryChapter(list, e, c)
  calls = calls + 1
  if list == 3 and e == 1 and c == 1 then return e, c, 'Reeds' end
  if list == 6 and e == 1 and c == 1 then return e, c, 'Dawn' end
  return e, c, nil
end
local quests = { 'Lost Lantern', 'Eel Hunt', 'Ferry Toll' }
function queryQuest(list, e, c, q)
  calls = calls + 1
  if list == 6 and q == 1 then return e, 9, q, 'Dawn Errand', 'key-dawn', 7101 end
  if list ~= 3 or e ~= 1 or c ~= 1 or quests[q] == nil then return e, c, q, nil end
  if q == 2 then return e, c, 5, quests[q], 'key-2', 7002 end
  return e, 77, q, quests[q], 'key-' .. q, 7000 + q
end
function queryQuestID(key, id)
  calls = calls + 1
  if key == 'key-3' then return nil, 'map', 'npc', 1, 2 end
  return 'Talk to Merrow', 'mirefen', 'merrow', 40, nil, '', '', '', nil, nil,
         'Lantern x1', 'Potion x2', 'Lost Lantern', 'Find it', 'extra', 'Eel', '', '', 60000, 3
end
)";

class QuestTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(lua.Run(kCatalogue));
        ASSERT_TRUE(CQuestMgr::CreateInstance());
        ASSERT_EQ(Mgr().setQuestLuaData(), 1);
    }
    void TearDown() override { CQuestMgr::DestroyInstance(); }
    CQuestMgr& Mgr() { return *CQuestMgr::GetInstance(); }
    // Reads the counter that each query function of the catalogue raises, so an unchanged number
    // means Lua was not asked.
    int Calls() { return lua.bridge.GetGlobalNumber("calls"); }

    datatest::BoxRecorder shown;
    SessionBridge lua;
};

TEST_F(QuestTest, CountsOfEveryList)
{
    EXPECT_EQ(Mgr().GetEpisodeCount(3), 2);
    // List numbers are passed as they are, but episodes, chapters and quests count from 0 here and
    // from 1 in Lua: episode 0 is "Marsh Road".
    EXPECT_EQ(Mgr().GetChapterCount(3, 0), 1);
    EXPECT_EQ(Mgr().GetChapterCount(3, 1), 0);
    // A quest count is one above the number of quests Lua names: 4 for the three of list 3 and 2
    // for the single one of list 6. A chapter that does not exist gives 0.
    EXPECT_EQ(Mgr().GetQuestCount(3, 0, 0), 4);
    EXPECT_EQ(Mgr().GetQuestCount(3, 0, 1), 0);
    EXPECT_EQ(Mgr().GetEpisodeCount(2), 0);  // not defined; list numbers stay
    EXPECT_EQ(Mgr().GetEpisodeCount(5), 0);  // a table without episodes
    EXPECT_EQ(Mgr().GetEpisodeCount(6), 1);
    EXPECT_EQ(Mgr().GetQuestCount(6, 0, 0), 2);
    EXPECT_TRUE(shown.boxes.empty());
}

TEST_F(QuestTest, ListsOutsideTheCatalogueAskNothing)
{
    // Lists 1 and 7 lie on either side of the known range and are refused before a query runs,
    // with "Error" as title and text and 0 as id.
    const int before = Calls();
    EXPECT_EQ(Mgr().GetEpisodeCount(1), 0);
    EXPECT_EQ(Mgr().GetEpisodeCount(7), 0);
    const QUEST_TEXT_INFO episode = Mgr().GetEpisodeText(1, 0);
    const QUEST_TEXT_INFO quest = Mgr().GetQuest(7, 0, 0, 0);
    for (const QUEST_TEXT_INFO& info : {episode, quest}) {
        EXPECT_EQ(info.m_title, "Error");
        EXPECT_EQ(info.m_text, "Error");
        EXPECT_EQ(info.m_questId, 0);
    }
    EXPECT_EQ(Calls(), before);
}

TEST_F(QuestTest, TextsAndRecordedQuests)
{
    const QUEST_TEXT_INFO e2 = Mgr().GetEpisodeText(3, 1);
    EXPECT_EQ(e2.m_title, "Salt Flats");
    EXPECT_EQ(e2.m_text, "Error");  // nil text
    EXPECT_EQ(Mgr().GetChapterText(3, 0, 0).m_title, "Reeds");

    // Another chapter number in the answer is taken; another quest number is not.
    const QUEST_TEXT_INFO q1 = Mgr().GetQuest(3, 0, 0, 0);
    EXPECT_EQ(q1.m_title, "Lost Lantern");
    // For a quest, the text field carries the key that a later detail query hands back to Lua.
    EXPECT_EQ(q1.m_text, "key-1");
    EXPECT_EQ(q1.m_questId, 7001);
    // Lua answers quest 2 with the number 5, so the answer is refused and nothing is recorded,
    // which leaves id 7002 without a title.
    EXPECT_EQ(Mgr().GetQuest(3, 0, 0, 1).m_title, "Error");
    EXPECT_EQ(Mgr().GetQuestTitle(7002), "Error");

    // The first title recorded for an id stays.
    Mgr().GetQuest(6, 0, 0, 0);
    EXPECT_EQ(Mgr().GetQuestTitle(7101), "Dawn Errand");
    // The same id now comes with another title. GetQuest runs again, but the record made by the
    // first call is not overwritten.
    ASSERT_TRUE(lua.Run("function queryQuest(l, e, c, q) return e, c, q, 'Renamed', 'k', 7101 end"));
    Mgr().GetQuest(6, 0, 0, 0);
    EXPECT_EQ(Mgr().GetQuestTitle(7101), "Dawn Errand");
    EXPECT_EQ(Mgr().GetQuestKey(7001), "key-1");
}

TEST_F(QuestTest, DetailsOfARecordedQuest)
{
    const int before = Calls();
    EXPECT_FALSE(Mgr().GetQuestDetail(7001).m_found);  // never listed
    EXPECT_EQ(Calls(), before);

    // Recording the quest first is what lets the detail call below find id 7001 and its key.
    Mgr().GetQuest(3, 0, 0, 0);
    const QUEST_DETAIL_INFO d = Mgr().GetQuestDetail(7001);
    EXPECT_TRUE(d.m_found);
    EXPECT_EQ(d.m_npc1Text, "Talk to Merrow");
    EXPECT_EQ(d.m_npc1X, 40);
    // In an answer that was found, a nil number becomes 0. That differs from the -1 which the
    // coordinates keep when nothing was found.
    EXPECT_EQ(d.m_npc1Y, 0);  // nil number
    EXPECT_EQ(d.m_npc2X, 0);
    EXPECT_EQ(d.m_rewardItems, "Potion x2");
    EXPECT_EQ(d.m_huntTargets[0], "Eel");
    EXPECT_EQ(d.m_timeLimit, 60000);
    EXPECT_EQ(d.m_extraValue, 3);

    // Quest index 2 is Lua's quest 3, with key-3. Its first result is nil, so the whole answer is
    // dropped, including the map name that follows.
    Mgr().GetQuest(3, 0, 0, 2);
    const QUEST_DETAIL_INFO none = Mgr().GetQuestDetail(7003);  // nil first result
    EXPECT_FALSE(none.m_found);
    EXPECT_EQ(none.m_npc1X, -1);
    EXPECT_TRUE(none.m_npc1Map.empty());
}

TEST(QuestCounting, AFailingQueryEndsItsCountWithOneBox)
{
    datatest::BoxRecorder shown;
    SessionBridge lua;
    // Defines list 3 with a query that raises an error. The count has to end at 0 with a single
    // box, captioned with the function's name, instead of asking on and showing one box after
    // another.
    ASSERT_TRUE(lua.Run("__EP_QuestList = {} function queryEpisode() error('broken') end"));
    ASSERT_TRUE(CQuestMgr::CreateInstance());
    EXPECT_EQ(CQuestMgr::GetInstance()->setQuestLuaData(), 1);
    EXPECT_EQ(CQuestMgr::GetInstance()->GetEpisodeCount(3), 0);
    ASSERT_EQ(shown.boxes.size(), 1u);
    EXPECT_EQ(shown.boxes[0].caption, "queryEpisode");
    CQuestMgr::DestroyInstance();
}

}  // namespace
