#pragma once
// The shortcut bar in the client: the question box is the window manager's,
// the drags are the game mode's, the pointer is the mouse's.
#include "windows/skills/shortcut_wnd.h"

class ClientShortcutBarNeighbours final : public IShortcutBarNeighbours {
public:
    bool Ask(const std::string& question) override;
    void StartSkillDrag(int skillId, const std::string& idName, int level, int slot) override;
    void StartItemDrag(const ITEM_INFO& item, int count) override;
    bool ReadDrag(const DRAG_INFO* drag, ShortcutDrag* out) override;
    std::pair<int, int> PointerPos() override;
};
