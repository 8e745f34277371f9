#pragma once
// The guild's skill tab (tab 3, window 63): seven rows at a time of the
// guild skills learned or raisable now, with icon, name, level and SP cost,
// and the guild's free skill points. The master raises a skill with its
// row's button; a member uses the selected skill or reads its description
// from the pop-up menu. The tab works on its own copy of the session's
// guild skills, rebuilt whenever they change.
#include <vector>

#include "data/lua/skill_info.h"
#include "ui/manager/window_messages.h"
#include "windows/social/guild/guild_wnd.h"

class UIBitmapButton;
class UIScrollBar;

namespace guild_skills {

constexpr int kRows = 7, kRowHeight = 34, kFirstRowTop = 41;

// Whether the tab lists a guild skill: learned, or raisable now.
bool Listed(const SKILL_INFO& skill);

} // namespace guild_skills

class UIGuildSkillWnd final : public UIGuildWnd {
public:
    static constexpr int kWindowId = window_ids::kGuildSkillPageWnd;
    static constexpr int kCmdUse = 147, kCmdFirstRaise = 202;
    static constexpr int kMsgRebuild = window_msg::kReread, kMsgUse = 58;
    static constexpr int kMenuDescribe = 3;
    // The mode messages the tab posts.
    static constexpr int kModeRaise = 67, kModeUse = 113;

    explicit UIGuildSkillWnd(UIWindowMgr& manager);

    int GetTabIndex() override { return 3; }
    void OnCreate(int cx, int cy) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnRBtnDown(int x, int y) override;
    void OnRBtnUp(int x, int y) override;
    void OnWheel(int delta) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    std::vector<UIMenuItem> MenuEntries() const;
    const std::vector<SKILL_INFO>& Skills() const { return m_skills; }
    int Selected() const { return m_list.selected; }
    int ScrollPos() const { return m_list.scrollPos; }
    UIBitmapButton* RaiseButton(int row) const { return row >= 0 && row < guild_skills::kRows ? m_raiseButtons[row] : nullptr; }

private:
    void Rebuild();
    void PlaceRaiseButtons();
    void Raise(int row);
    void UseSelected();
    void Describe(int index);
    // The selected skill, or null when the selection is outside the copy.
    const SKILL_INFO* SelectedSkill() const;
    int HitTest(int x, int y) const;
    void Select(int entry);

    guild_tabs::ListState m_list;
    std::vector<SKILL_INFO> m_skills;
    std::vector<UIMenuItem> m_menuItems;
    UIBitmapButton* m_raiseButtons[guild_skills::kRows] = {};
    UIScrollBar* m_scrollBar = nullptr;
    int m_menuX = 0, m_menuY = 0;
};
