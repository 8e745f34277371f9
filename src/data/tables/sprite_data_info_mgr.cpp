/*
 * Expands the built-in rows into one count per action, stored under each file name in the data's
 * code page, and answers bounded look-ups from that table.
 */
#include "data/tables/sprite_data_info_mgr.h"

#include "data/tables/data_words.h"

bool CSpriteDataInfoMgr::Init()
{
    for (const MotionCountRow& row : MotionCountRows()) {
        std::vector<int32_t> counts;
        // Action a gets groups[a / 8]: action 17 takes groups[2].
        for (int32_t group : row.groups)
            counts.insert(counts.end(), 8, group);
        // Applied after the expansion, which would otherwise overwrite it.
        if (row.singleAction >= 0 && static_cast<size_t>(row.singleAction) < counts.size())
            counts[row.singleAction] = row.singleCount;
        for (const char* name : row.names)
            m_table.emplace(ToDataCodePage(name), counts);
    }
    return true;
}

int CSpriteDataInfoMgr::GetMotionCount(std::string actName, int action) const
{
    const auto it = m_table.find(actName);
    if (it == m_table.end() || action < 0 || static_cast<size_t>(action) >= it->second.size())
        return 0;
    return it->second[action];
}
