#pragma once
// The skill tree window (window 37): the player's skills on one tab per job
// tier and a last tab with the skills no tier holds. In the tree mode the
// skills sit on a 7 x 6 grid of cells with the character's figure beside
// them; in the list mode one skill fills a row. The player spends skill
// points on working copies of the tier lists (requirements first) and sends
// the raises with the apply button; any skill update from the server throws
// unconfirmed raises away. The player also picks the level a skill is used
// at, uses a skill with a double click and drags it to the slots.
#include <array>
#include <cstdint>
#include <list>
#include <string>
#include <utility>
#include <vector>

#include "data/lua/skill_info.h"
#include "game/mode_messages.h"
#include "ui/manager/window_id.h"
#include "ui/manager/window_messages.h"
#include "ui/manager/window_layout.h"
#include "ui/window/ui_frame_wnd.h"

class UIBitmapButton;
class UICheckBox;
class UIResizer;
class UIScrollBar;
class UITabControl;

namespace skill_tree {

constexpr int kTreeWidth = 560, kTreeHeight = 400, kListWidth = 280;
constexpr int kTreeColumns = 7, kTreeRows = 6, kCells = kTreeColumns * kTreeRows;
constexpr int kTop = 20, kBottomBar = 32, kRowHeight = 32;
constexpr int kCellWidth = 68, kCellHeight = 56;

// The absolute index under a window point, or -1: list mode counts rows
// from the first shown one, tree mode cells (row * 7 + column).
int HitIndex(bool tree, int x, int y, int rows, int firstRow, int columns);
// Whether the point lies where hovering changes the hovered index.
bool InHoverArea(bool tree, int x, int y, int rows);
// The rows a list-mode window of that height shows (at least 1).
int ListRows(int height);
// A list-mode height request snapped to 400 - 32 k, between the tab strip's
// height + 12 and 400.
int SnapListHeight(int requested, int tabStripHeight);
// The tier tab a required skill belongs to.
int TabOfSkill(int skillId);
// The use level after one arrow step, kept within 1 .. level.
int StepUseLevel(int chosen, bool up, int level);
// The lines a list of that many entries, or with that largest tree
// position, takes in the mode.
int LineCount(bool tree, int entries, int largestPosition);

} // namespace skill_tree

// What the window asks of the game it runs in.
class ISkillTreeNeighbours {
public:
    virtual ~ISkillTreeNeighbours() = default;
    // The yes/no question before the raises go out; true on yes.
    virtual bool ConfirmApply(const char* question) = 0;
    // Starts dragging a skill (source kind 8) with its identifier name and
    // the level it is used at.
    virtual void StartSkillDrag(int skillId, const std::string& idName, int useLevel) = 0;
    // Gives the keyboard focus back to the chat window's input line.
    virtual void FocusChatInput() = 0;
};

class UINewSkillListWnd final : public UIFrameWnd {
public:
    static constexpr int kWindowId = window_ids::kSkillTreeWnd, kDescribeWndId = window_ids::kSkillDescribeWnd;
    static constexpr int kCmdClose = 164, kCmdMode = 165, kCmdDescribe = 176, kCmdNextTab = 179,
                         kCmdFirstRaise = 202, kCmdApply = 234, kCmdReset = 326;
    static constexpr int kMsgLine = 7, kMsgPageUp = 9, kMsgPageDown = 10, kMsgResize = 14, kMsgTab = 22,
                         kMsgRebuild = window_msg::kReread, kMsgLayout = 34, kMsgUseSkill = 58, kMsgRetab = 60,
                         kMsgDescribe = 61;
    static constexpr int kModeRaiseSkill = mode_msg::kRaiseSkill, kModeUseSkill = mode_msg::kChooseSkill;
    static constexpr int kRaiseButtons = 10, kArrows = 42;

    using Requirement = std::pair<int32_t, int32_t>;  // {skill id, level}

    UINewSkillListWnd();
    ~UINewSkillListWnd() override;

    bool WantsInfoRedraw() override { return true; }
    void SaveLayout() override;
    void OnCreate(int cx, int cy) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnLBtnDblClk(int x, int y) override;
    void OnMouseHover(int x, int y) override;
    void OnLBtnUp(int x, int y) override;
    void OnRBtnUp(int x, int y) override;
    void OnWheel(int delta) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    bool IsTreeMode() const;
    bool IsOtherTab() const;
    // The list the current tab shows: a working copy, or the session's
    // other-skills list on the last tab.
    std::list<SKILL_INFO>& ShownList();
    // The entry an absolute index names on the current tab; null for none.
    SKILL_INFO* EntryAt(int index);
    // The session's own entry of a skill on the current tab's list.
    const SKILL_INFO* SessionEntry(int32_t skillId) const;
    bool IsRaisable(const SKILL_INFO& entry) const;

    UITabControl* m_tabControl = nullptr;
    UIScrollBar* m_scrollBar = nullptr;
    UIBitmapButton* m_baseButton = nullptr;
    UIBitmapButton* m_modeButton = nullptr;
    UIBitmapButton* m_closeButton = nullptr;
    std::array<UIBitmapButton*, kRaiseButtons> m_raiseButtons = {};
    std::array<UIBitmapButton*, kArrows> m_levelDownButtons = {};
    std::array<UIBitmapButton*, kArrows> m_levelUpButtons = {};
    UIBitmapButton* m_applyButton = nullptr;
    UIBitmapButton* m_resetButton = nullptr;
    UICheckBox* m_describeCheckBox = nullptr;
    UIResizer* m_resizer = nullptr;
    SKILLLISTWNDINFO* m_layout = nullptr;
    int m_hoverIndex = -1;
    int m_curTab = 0;
    int m_firstRow = 0;
    int m_columns = 1;
    int m_rows = 1;
    int m_top = skill_tree::kTop;
    int m_bottom = skill_tree::kBottomBar;
    int m_pointsLeft = 0;
    bool m_scrollable = false;
    bool m_dirty = true;
    bool m_hasPending = false;
    uint32_t m_animTime = 0;
    std::array<std::list<SKILL_INFO>, 3> m_treeLists;
    std::list<Requirement> m_prereqs;
    std::list<Requirement> m_pendingRaises;
    bool m_prereqPinned = false;
    int m_pinnedIndex = -1;
    // The tier list each tab shows (-1: the other-skills list, always last).
    std::vector<int> m_tabLists;

private:
    void OnCommand(int id);
    void BuildTabs();
    void SelectTab(int tab);
    void LayoutRows();
    void PlaceButtons();
    void SetHover(int index);
    void RebuildRequirements(int index);
    void ResetTabColours();
    void RaiseRow(int row);
    bool RaiseInTree(int32_t clickedId);
    void Apply();
    void Reset();
    void StepUseLevel(int arrowId);
    void RequestModeSize();
    void OnResize(int width, int height);
    int ScrollBy(int delta);
    void TakeLayout(SKILLLISTWNDINFO* record);
    void ShowDescription(int x, int y);
    void HideDescription();
    SKILL_INFO* FindInCopies(int32_t skillId);
    void UseSkill(SKILL_INFO* skill);

    void DrawFrame();
    void DrawPoints();
    void DrawRows();
    void DrawCells();
    void DrawFigure();
    void DrawIcon(int x, int y, const SKILL_INFO& entry, int tint);
};

// Registers window 37's class with the window manager's registry.
void RegisterSkillTreeWnd();
void UnregisterSkillTreeWnd();
