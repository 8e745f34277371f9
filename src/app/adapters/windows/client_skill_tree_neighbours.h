#pragma once
// The skill tree window in the client: the question box is the window
// manager's, the drags are the game mode's.
#include "windows/skills/skill_tree_wnd.h"

class ClientSkillTreeNeighbours final : public ISkillTreeNeighbours {
public:
    bool ConfirmApply(const char* question) override;
    void StartSkillDrag(int skillId, const std::string& idName, int useLevel) override;
    void FocusChatInput() override;
};
