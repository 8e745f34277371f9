#pragma once
// The quick slots in the client: the drags are the game mode's, the
// question box the window manager's.
#include "windows/skills/quick_slot_wnd.h"

class ClientQuickSlotNeighbours final : public IQuickSlotNeighbours {
public:
    bool ReadDrag(const DRAG_INFO* drag, QuickSlotDrag* out) override;
    void StartSkillDrag(int skillId, const std::string& idName, int level, int slot) override;
    void StartItemDrag(const ITEM_INFO& item, int count) override;
    bool Confirm(const std::string& question) override;
};
