#pragma once
// The quest catalogue as the client's quest files hold it: one list table of
// episodes, chapters and quests, and the query functions over it
// ("queryEpisode", "queryChapter", "queryQuest", "queryQuestID").
#include <string>
#include <vector>

namespace tables {

struct QuestNpc {
    std::string name, map, sprite;
    int x = -1, y = -1;
};

struct QuestEntry {
    int id = 0;
    std::string title, key;
    QuestNpc start, end;
    std::string needItems, rewardItems, summary;
    std::string hunts[3];
    int timeLimitMs = 0;
};

struct QuestChapter {
    std::string title;
    std::vector<QuestEntry> quests;
};

struct QuestEpisode {
    std::string title, banner;  // the banner's file name under the quest pictures' folder
    std::vector<QuestChapter> chapters;
};

struct QuestCatalogue {
    int list = 3;                              // 2 .. 6
    std::string tableName = "__EP_QuestList";  // the list's global table
    std::vector<QuestEpisode> episodes;
};

// The list table (a Lua chunk defining the catalogue's global table).
std::string WriteQuestListLua(const QuestCatalogue& catalogue);
// The query functions over the lists of the catalogues given (each by its
// number and table), with the quests' details.
std::string WriteQuestFunctionsLua(const std::vector<QuestCatalogue>& catalogues);

} // namespace tables
