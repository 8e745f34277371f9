#pragma once
// The quest catalogue: five named quest lists of episodes, chapters and
// quests, counted once at start-up; titles, texts and details are asked
// from the quest files' query functions in the session's Lua bridge.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "data/global_manager.h"

struct QUEST_TEXT_INFO {
    std::string m_title = "Error";
    std::string m_text = "Error";
    int32_t m_questId = 0;
};

struct QUEST_DETAIL_INFO {
    std::string m_npc1Text;
    std::string m_npc1Map;
    std::string m_npc1Key;
    int32_t m_npc1X = -1;
    int32_t m_npc1Y = -1;
    std::string m_npc2Text;
    std::string m_npc2Map;
    std::string m_npc2Key;
    int32_t m_npc2X = -1;
    int32_t m_npc2Y = -1;
    std::string m_needItems;
    std::string m_rewardItems;
    std::string m_title;
    std::string m_summary;
    std::string m_extraText;
    std::string m_huntTargets[3];
    int32_t m_timeLimit = 0;
    int32_t m_extraValue = 0;
    bool m_found = false;
};

class CQuestMgr : public GlobalManager<CQuestMgr> {
public:
    // The list numbers of the catalogue's lists.
    static constexpr int kFirstList = 2;
    static constexpr int kLastList = 6;

    virtual ~CQuestMgr() = default;

    // Runs the quest files in the session's bridge and counts every list;
    // always 1.
    int setQuestLuaData();

    int GetEpisodeCount(int list) const;
    int GetChapterCount(int list, int episode) const;
    // One more than the number of quests of the chapter; 0 when unknown.
    int GetQuestCount(int list, int episode, int chapter) const;
    QUEST_TEXT_INFO GetEpisodeText(int list, int episode) const;
    QUEST_TEXT_INFO GetChapterText(int list, int episode, int chapter) const;
    // Records the quest's key and title under its id (the first stays).
    QUEST_TEXT_INFO GetQuest(int list, int episode, int chapter, int quest);
    std::string GetQuestKey(int questId) const;
    std::string GetQuestTitle(int questId) const;
    QUEST_DETAIL_INFO GetQuestDetail(int questId) const;

private:
    friend class GlobalManager<CQuestMgr>;
    CQuestMgr();

    using ChapterCounts = std::map<int, int>;
    using EpisodeCounts = std::map<int, ChapterCounts>;
    std::map<int, EpisodeCounts> m_questCount;
    std::vector<std::string> m_listNames;
    std::map<int, std::string> m_questKeyById;
    std::map<int, std::string> m_questTitleById;
};
