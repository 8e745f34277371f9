#pragma once
// The companions' skill lists: window 114 the homunculus's, window 126 the
// mercenary's. One skill a row of 32 pixels (icon, name, level, SP cost),
// a raise button per row while the companion has skill points, a chosen use
// level with two arrows for the skills used at a level, the use and close
// buttons, a resize grip and a scroll bar. A double-click or the use button
// uses the selected skill; a drag on its icon puts it on a shortcut; the
// right button opens a menu whose entry describes the skill.
#include <cstdint>
#include <functional>
#include <list>
#include <string>
#include <vector>

#include "data/lua/skill_info.h"
#include "ui/manager/window_id.h"
#include "ui/manager/window_messages.h"
#include "ui/window/ui_frame_wnd.h"

class UIBitmapButton;
class UIResizer;
class UIScrollBar;

namespace companion_skills {

enum Kind { kPlayer = 0, kHomunculus = 1, kMercenary = 2 };

// The width and height a resize request gives: the width 248, 280 or 312,
// the height 120 plus whole rows of 32, at most 280.
void ResizedSize(intptr_t width, intptr_t height, int* newWidth, int* newHeight);
// The chosen use level after an arrow: down stops at 1, up at the level.
int LevelAfterArrow(int current, bool up, int level);
// The window's layout record: valid at 280 x 120 or larger on the screen.
struct Rect {
    int32_t x = 0, y = 0, w = 0, h = 0;
};
bool IsValidRecord(const Rect& rect, int screenWidth, int screenHeight);

struct Neighbours {
    // Starts dragging a skill onto the shortcuts (kind 8) at its use level.
    std::function<void(int skillId, const std::string& idName, int useLevel)> startDrag;
    std::function<int()> serviceType;
};

} // namespace companion_skills

class UISkillListWnd final : public UIFrameWnd {
public:
    static constexpr int kHomunWindowId = window_ids::kHomunSkillWnd, kMerWindowId = window_ids::kMercenarySkillWnd;
    static constexpr int kUseId = 147, kCloseId = 164, kFirstSkillUpId = 202, kFirstLevelDownId = 216,
                         kFirstLevelUpId = 223, kRowButtons = 7;
    static constexpr int kMsgLine = 7, kMsgPageUp = 9, kMsgPageDown = 10, kMsgResize = 14,
                         kMsgRebuild = window_msg::kReread,
                         kMsgLayoutRecord = 34, kMsgMenuChoice = 48, kMsgOpenMenu = 49, kMsgUseSkill = 58;
    static constexpr int kModeRaiseSkill = 67, kModeUseSkill = 113;
    static constexpr int kRowHeight = 32, kTop = 17;

    explicit UISkillListWnd(int kind);
    ~UISkillListWnd() override;

    void OnCreate(int cx, int cy) override;
    void OnDraw() override;
    bool WantsInfoRedraw() override { return true; }
    void SaveLayout() override;
    void OnLBtnDown(int x, int y) override;
    void OnLBtnDblClk(int x, int y) override;
    void OnRBtnDown(int x, int y) override;
    void OnRBtnUp(int x, int y) override;
    void OnMouseHover(int x, int y) override;
    void OnWheel(int delta) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    // The skill in visible row i, or null.
    const SKILL_INFO* RowSkill(int row) const;
    int SkillPoints() const;

    UIResizer* m_resizer = nullptr;
    UIScrollBar* m_scrollBar = nullptr;
    UIBitmapButton* m_skillUpButtons[kRowButtons] = {};
    UIBitmapButton* m_levelDownButtons[kRowButtons] = {};
    UIBitmapButton* m_levelUpButtons[kRowButtons] = {};
    UIBitmapButton* m_useButton = nullptr;
    UIBitmapButton* m_closeListButton = nullptr;
    UIBitmapButton* m_titleCloseButton = nullptr;
    int m_selected = -1;
    int m_startRow = 0;
    int m_cols = 1;
    int m_rows = 0;
    int m_canScroll = 0;
    std::list<SKILL_INFO> m_skillList;
    std::vector<UIMenuItem> m_menuItems;
    companion_skills::Rect* m_layout = nullptr;
    int m_kind = companion_skills::kHomunculus;

private:
    void Rebuild();
    void PlaceRowButtons();
    void UpdateScrollRange();
    int ScrollRows(int rows);
    void ResizeTo(intptr_t width, intptr_t height);
    void TakeLayout(intptr_t record);
    void Raise(int row);
    void MoveUseLevel(int row, bool up);
    void Use(const SKILL_INFO* skill);
    void OpenMenu();
    void RunMenuChoice(int entry);
    // The list position under (x, y), or -1.
    int PositionAt(int x, int y) const;
    void Select(int x, int y);
    const SKILL_INFO* Selected() const;
    int UseLevel(int skillId) const;
    void SetUseLevel(int skillId, int level);
    void EndExpiredBlink();
    int WindowIdOfKind() const;

    int m_menuX = 0, m_menuY = 0;  // screen point of the last right-button release
};

namespace companion_skills {
// The blink after the number of listed skills changed, shared by the lists.
bool Blinking();
// Forgets the shared count, change time and last raise (a new session).
void ResetShared();
} // namespace companion_skills

void RegisterCompanionSkillListWnds(companion_skills::Neighbours neighbours);
void UnregisterCompanionSkillListWnds();
