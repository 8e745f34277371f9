/*
 * Loads the quest scripts into the session's Lua bridge, then finds how many episodes, chapters
 * and quests each list has by asking for entry 1, 2 and so on until one has no title. Only these
 * counts are kept; titles and texts are asked from Lua again on each call. Callers pass indexes
 * from 0, while Lua and the count maps number from 1. GetQuest also records a quest's key and
 * title by id, and GetQuestDetail needs that key, so a quest must be fetched before its details
 * can be found.
 */
#include "data/tables/quest_mgr.h"

#include <optional>

#include "data/lua/lua_bridge.h"
#include "data/tables/table_neighbours.h"

namespace {

// Run in this order in one Lua bridge, so a later file sees the globals that earlier ones set.
const char* const kQuestFiles[] = {
    "lua files\\quest\\EPQuest\\EP_141Quest_List",
    "lua files\\quest\\EPQuest\\QuestInfo\\epsoid141_list",
    "lua files\\quest\\LocalQuest\\LOCAL_VerundQuest_list",
    "lua files\\quest\\LocalQuest\\QuestInfo\\l_verund_list",
    "lua files\\quest\\LocalQuest\\LOCAL_KesmarQuest_List",
    "lua files\\quest\\LocalQuest\\QuestInfo\\l_kesmar_list",
    "lua files\\quest\\Quest_function",
};

// A closed bridge is turned into null, so callers have one test for both cases. It is looked up on
// each use and never stored.
CLuaBridge* Bridge()
{
    CLuaBridge* bridge = shell::Need<ISessionLua>().LuaBridge();
    return bridge && bridge->IsOpen() ? bridge : nullptr;
}

bool IsCatalogueList(int list) { return list >= CQuestMgr::kFirstList && list <= CQuestMgr::kLastList; }

// Counts the entries of one level: asks for n = 1, 2, ... until an answer
// has no title. A failed call (already shown by the bridge) also ends the
// count, so a missing or broken query function shows one box, not one per
// number.
template <class Ask>
int CountUntilNoTitle(Ask ask)
{
    // The result is the first number without a title: three titled entries give 4, so callers loop
    // while below it. An empty title still counts as an entry; only an absent one stops the loop.
    for (int n = 1;; ++n) {
        std::optional<std::string> title;
        if (!ask(n, &title) || !title)
            return n;
    }
}

int CountEpisodes(CLuaBridge& lua, int list)
{
    return CountUntilNoTitle([&](int n, std::optional<std::string>* title) {
        int32_t episode = 0;
        std::optional<std::string> text;
        // In the signature, the letters before '>' are the arguments and those after it the
        // results: here two integers in, one integer and two strings out.
        return lua.CallByName("queryEpisode", "dd>dss", list, n, &episode, title, &text);
    });
}

int CountChapters(CLuaBridge& lua, int list, int episode)
{
    return CountUntilNoTitle([&](int n, std::optional<std::string>* title) {
        int32_t e = 0, c = 0;
        return lua.CallByName("queryChapter", "ddd>dds", list, episode, n, &e, &c, title);
    });
}

int CountQuests(CLuaBridge& lua, int list, int episode, int chapter)
{
    return CountUntilNoTitle([&](int n, std::optional<std::string>* title) {
        int32_t e = 0, c = 0, q = 0, id = 0;
        std::optional<std::string> key;
        return lua.CallByName("queryQuest", "dddd>dddssd", list, episode, chapter, n, &e, &c, &q,
                              title, &key, &id);
    });
}

template <class Map>
std::string FoundOrError(const Map& map, int questId)
{
    const auto it = map.find(questId);
    return it == map.end() ? std::string("Error") : it->second;
}

}  // namespace

// The order fixes the list numbers: the first name is list kFirstList (2), the last is kLastList
// (6).
CQuestMgr::CQuestMgr()
    : m_listNames{"recommend_Quest_list", "__EP_QuestList", "__LOCAL_QuestList", "event_Quest_list",
                  "new_Quest_list"}
{
    m_isCreated = true;
}

int CQuestMgr::setQuestLuaData()
{
    CLuaBridge* lua = Bridge();
    if (!lua)
        return 1;
    // The load result is not looked at, so a file that fails does not keep the following ones from
    // loading.
    for (const char* file : kQuestFiles)
        lua->LoadFile(file, true, false);
    int list = kFirstList;
    for (const std::string& name : m_listNames) {
        // The number is taken before the table test, so a missing list does not shift the others:
        // without "__EP_QuestList" (3), "__LOCAL_QuestList" is still 4.
        const int number = list++;
        if (!lua->IsGlobalTable(name.c_str()))
            continue;
        EpisodeCounts& episodes = m_questCount[number];
        const int episodeEnd = CountEpisodes(*lua, number);
        for (int e = 1; e < episodeEnd; ++e) {
            // Indexing creates the entry, so an episode without chapters still counts in
            // GetEpisodeCount.
            ChapterCounts& chapters = episodes[e];
            const int chapterEnd = CountChapters(*lua, number, e);
            for (int c = 1; c < chapterEnd; ++c)
                chapters[c] = CountQuests(*lua, number, e, c);
        }
    }
    return 1;
}

// The keys run from 1 without gaps, so the map's size is the number of episodes.
int CQuestMgr::GetEpisodeCount(int list) const
{
    const auto l = m_questCount.find(list);
    return l == m_questCount.end() ? 0 : static_cast<int>(l->second.size());
}

int CQuestMgr::GetChapterCount(int list, int episode) const
{
    const auto l = m_questCount.find(list);
    if (l == m_questCount.end())
        return 0;
    // The episode index counts from 0, the stored key from 1.
    const auto e = l->second.find(episode + 1);
    return e == l->second.end() ? 0 : static_cast<int>(e->second.size());
}

int CQuestMgr::GetQuestCount(int list, int episode, int chapter) const
{
    const auto l = m_questCount.find(list);
    if (l == m_questCount.end())
        return 0;
    const auto e = l->second.find(episode + 1);
    if (e == l->second.end())
        return 0;
    const auto c = e->second.find(chapter + 1);
    // The stored end number is returned as it is: a chapter with three titled quests gives 4, a
    // known one without quests gives 1.
    return c == e->second.end() ? 0 : c->second;
}

QUEST_TEXT_INFO CQuestMgr::GetEpisodeText(int list, int episode) const
{
    QUEST_TEXT_INFO info;
    CLuaBridge* lua = IsCatalogueList(list) ? Bridge() : nullptr;
    int32_t number = 0;
    std::optional<std::string> title, text;
    // Lua must echo the number asked for; an answer for another episode is refused and both fields
    // keep "Error".
    if (!lua || !lua->CallByName("queryEpisode", "dd>dss", list, episode + 1, &number, &title, &text) ||
        !title || number != episode + 1)
        return info;
    info.m_title = *title;
    if (text)
        info.m_text = *text;
    return info;
}

// The chapter query has no text result, so m_text stays "Error" even on success.
QUEST_TEXT_INFO CQuestMgr::GetChapterText(int list, int episode, int chapter) const
{
    QUEST_TEXT_INFO info;
    CLuaBridge* lua = IsCatalogueList(list) ? Bridge() : nullptr;
    int32_t e = 0, c = 0;
    std::optional<std::string> title;
    if (!lua ||
        !lua->CallByName("queryChapter", "ddd>dds", list, episode + 1, chapter + 1, &e, &c, &title) ||
        !title || e != episode + 1 || c != chapter + 1)
        return info;
    info.m_title = *title;
    return info;
}

// Not const, because a successful answer is also recorded for the look-ups by quest id.
QUEST_TEXT_INFO CQuestMgr::GetQuest(int list, int episode, int chapter, int quest)
{
    QUEST_TEXT_INFO info;
    CLuaBridge* lua = IsCatalogueList(list) ? Bridge() : nullptr;
    int32_t e = 0, c = 0, q = 0, id = 0;
    std::optional<std::string> title, key;
    if (!lua ||
        !lua->CallByName("queryQuest", "dddd>dddssd", list, episode + 1, chapter + 1, quest + 1, &e,
                         &c, &q, &title, &key, &id) ||
        !title || e != episode + 1 || q != quest + 1)
        return info;
    info.m_title = *title;
    info.m_questId = id;
    // Without a key the title is still recorded, but GetQuestDetail will not find the quest.
    if (key) {
        info.m_text = *key;
        m_questKeyById.emplace(id, *key);
    }
    m_questTitleById.emplace(id, *title);
    return info;
}

std::string CQuestMgr::GetQuestKey(int questId) const { return FoundOrError(m_questKeyById, questId); }

std::string CQuestMgr::GetQuestTitle(int questId) const
{
    return FoundOrError(m_questTitleById, questId);
}

QUEST_DETAIL_INFO CQuestMgr::GetQuestDetail(int questId) const
{
    QUEST_DETAIL_INFO detail;
    const std::string key = GetQuestKey(questId);
    // "Error" is what GetQuestKey gives for an id not recorded yet; Lua is then not asked at all.
    CLuaBridge* lua = key == "Error" ? nullptr : Bridge();
    if (!lua)
        return detail;
    std::optional<std::string> texts[14];
    int32_t numbers[6] = {};
    // The results fill 14 texts and 6 numbers in signature order. The first text decides whether
    // the quest was found.
    if (!lua->CallByName("queryQuestID", "sd>sssddsssddssssssssdd", key, questId, &texts[0],
                         &texts[1], &texts[2], &numbers[0], &numbers[1], &texts[3], &texts[4],
                         &texts[5], &numbers[2], &numbers[3], &texts[6], &texts[7], &texts[8],
                         &texts[9], &texts[10], &texts[11], &texts[12], &texts[13], &numbers[4],
                         &numbers[5]) ||
        !texts[0])
        return detail;
    // Must stay in the order of texts[]: texts[8], for example, becomes m_title. A text Lua left
    // out keeps its field empty.
    std::string* const textFields[] = {
        &detail.m_npc1Text,  &detail.m_npc1Map,     &detail.m_npc1Key,        &detail.m_npc2Text,
        &detail.m_npc2Map,   &detail.m_npc2Key,     &detail.m_needItems,      &detail.m_rewardItems,
        &detail.m_title,     &detail.m_summary,     &detail.m_extraText,      &detail.m_huntTargets[0],
        &detail.m_huntTargets[1], &detail.m_huntTargets[2]};
    for (size_t i = 0; i < std::size(textFields); ++i)
        if (texts[i])
            *textFields[i] = *texts[i];
    // Same pairing for the numbers: numbers[4] becomes m_timeLimit.
    int32_t* const numberFields[] = {&detail.m_npc1X, &detail.m_npc1Y,     &detail.m_npc2X,
                                     &detail.m_npc2Y, &detail.m_timeLimit, &detail.m_extraValue};
    for (size_t i = 0; i < std::size(numberFields); ++i)
        *numberFields[i] = numbers[i];
    detail.m_found = true;
    return detail;
}
