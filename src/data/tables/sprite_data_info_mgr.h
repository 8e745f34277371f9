#pragma once
// How many frames each action of a player character's body action file
// shows when it is played once. The table is built into the client; a name
// or action it does not know answers 0 (the action file's own count
// applies).
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "data/global_manager.h"

class CSpriteDataInfoMgr : public GlobalManager<CSpriteDataInfoMgr> {
public:
    virtual ~CSpriteDataInfoMgr() = default;

    // Fills the table; it has no failing step.
    bool Init();
    // The count of an action of an action file (its name without folders, in
    // the data's code page, compared byte for byte); 0 when unknown.
    int GetMotionCount(std::string actName, int action) const;

private:
    friend class GlobalManager<CSpriteDataInfoMgr>;
    CSpriteDataInfoMgr() { m_isCreated = true; }

    std::map<std::string, std::vector<int32_t>> m_table;
};

// One row of the built-in table: the count of each group of eight actions,
// with up to one single action set apart, and the file names (UTF-8) it
// holds for.
struct MotionCountRow {
    std::vector<int32_t> groups;
    int singleAction = -1;  // -1: none
    int32_t singleCount = 0;
    std::vector<const char*> names;
};
const std::vector<MotionCountRow>& MotionCountRows();
