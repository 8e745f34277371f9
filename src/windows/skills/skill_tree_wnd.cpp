/*
 * Lets the player browse skills as a list or a tree, plan level raises and send them. Reset copies
 * the session's tier lists and points into the window; raises change those working copies, and
 * Apply sends the difference one level at a time. Messages and pointer handlers change the state,
 * then LayoutRows must run before PlaceButtons, which relies on its row and column values. The
 * hover index ties the pointer to the requirement set and the description window. The tree picture
 * is kept between draws, so a visible change has to set m_dirty.
 */
#include "windows/skills/skill_tree_wnd.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>

#include "files/formats/act_res.h"
#include "files/formats/bitmap_res.h"
#include "login/char_figure_window.h"
#include "render/text/language_values.h"
#include "session/session.h"
#include "shell/neighbour_slot.h"
#include "text/msg_str.h"
#include "ui/controls/ui_button.h"
#include "ui/controls/ui_check_radio.h"
#include "ui/controls/ui_resizer.h"
#include "ui/controls/ui_scroll_bar.h"
#include "ui/controls/ui_tab_control.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/ui_window_registry.h"
#include "ui/manager/window_layout.h"
#include "ui/skin/skin_mgr.h"
#include "ui/window/ui_folder.h"
#include "ui/window/window_services.h"

namespace skill_tree {

// Turns a point into an entry index counted from the top of the whole list, or -1 for a miss. The
// list gives the first index of the row. The tree also rejects the gaps between cells: in the
// first column x from 76 to 100 can hit, while 101 belongs to no cell.
int HitIndex(bool tree, int x, int y, int rows, int firstRow, int columns) {
    if (!tree) {
        if (y < kTop || y >= kRowHeight * rows + 34 || x < 40) return -1;
        return ((y - 34) / kRowHeight + firstRow) * columns;
    }
    if (y < kTop || y >= kCellHeight * rows + 44 || x < 76 || x > 504) return -1;
    const int column = (x - 76) / kCellWidth;
    if (x > kCellWidth * column + 100) return -1;
    const int row = (y - 44) / kCellHeight;
    if (y > kCellHeight * row + 58) return -1;
    return (row + firstRow) * kTreeColumns + column;
}

// Coarser than HitIndex in the tree, since the gaps between cells count as inside; a point
// accepted here can still give the index -1. In the list it covers just the strip from 40 to 96,
// not the whole row.
bool InHoverArea(bool tree, int x, int y, int rows) {
    const bool across = tree ? x >= 76 && x <= 504 : x >= 40 && x <= 96;
    const int bottom = tree ? kCellHeight * rows + 44 : kRowHeight * rows + 34;
    return across && y >= kTop && y < bottom;
}

// At least one row is reported however low the window is, so later row arithmetic never works with
// zero or fewer rows.
int ListRows(int height) { return std::max((height - kBottomBar - 30) / kRowHeight, 1); }

// Bounds the height, then moves it to a whole number of rows below kTreeHeight. The division drops
// the remainder, so the result is never smaller than the bounded request: were a row 32 pixels
// high, a request 50 below kTreeHeight would end 32 below it.
int SnapListHeight(int requested, int tabStripHeight) {
    const int h = std::min(std::max(requested, tabStripHeight + 12), kTreeHeight);
    return kTreeHeight + (h - kTreeHeight) / kRowHeight * kRowHeight;
}

// Gives the tier list, not the tab number, as empty tiers have no tab. Ids outside the listed
// ranges fall to list 1: 100 gives 1, 2005 gives 2.
int TabOfSkill(int id) {
    const auto in = [id](int low, int high) { return id >= low && id <= high; };
    if (in(1, 54) || in(142, 157) || in(411, 444) || in(500, 544)) return 0;
    if (in(2000, 2532)) return 2;
    return 1;
}

// The lower bound is applied last, so the result is at least 1 even when level is 0. Stepping up
// from 5 at level 5 stays at 5.
int StepUseLevel(int chosen, bool up, int level) {
    const int next = chosen + (up ? 1 : -1);
    return std::max(1, std::min(next, level));
}

// In the list mode the caller has already turned entries into lines. In the tree the highest
// position decides, so gaps count too: with 7 columns, position 14 needs 3 lines even if few cells
// are filled.
int LineCount(bool tree, int entries, int largestPosition) {
    if (!tree) return entries;
    // A cell in row r needs r + 1 lines.
    return largestPosition < 0 ? 0 : largestPosition / kTreeColumns + 1;
}

} // namespace skill_tree

namespace {

using namespace skill_tree;
using SkillList = std::list<SKILL_INFO>;

constexpr int kMsgTitle = 283, kMsgPoints = 284, kMsgPassiveSp = 286, kMsgOtherTab = 1093, kMsgDescribeLabel = 1376,
              kMsgApplyQuestion = 1377;
// Indexed by tier list, like g_session.m_skillTreeTabs, so a tier left out of the strip does not
// shift the other labels.
constexpr int kTierTabMessages[3] = {1378, 1379, 1395};
constexpr int kResizeKind = UIResizer::kBottom;
// Row buttons not in use are parked at this offset in both directions instead of being hidden.
constexpr int kOutOfSight = -200;
constexpr int kFigureAction = 23, kFigureStepMs = 300, kFigureCycles = 3;
constexpr uint32_t kTransparent = 0xFFFF00FF;
constexpr uint32_t kOpaque = 0xFF000000;
// Colours as 0xBBGGRR.
constexpr uint32_t kWhite = 0xFFFFFF, kBlack = 0x000000, kFrameLine = 0xC3C3C3, kRed = 0xFF0000,
                   kListGrey = 0x787878, kCellText = 0x666666, kRequiredFill = 0xCCC0FF,
                   kRequiredLine = 0xC1B6FF, kRaisableFill = 0xF0C4AF, kChosenLevel = 0x0000FF,
                   kCellChosenLevel = 0x7F3CFF, kCellRaised = 0xFF3C7F, kRequiredTab = 0xE1E7FC;
constexpr int kServiceWithNv = 12;
constexpr char kEmptyCell[] = QV_BASIC_INTERFACE "no_skill.bmp";
constexpr char kMissingIcon[] = QV_UI_FOLDER "item\\zy_pekizalzotvife.bmp";

ISkillTreeNeighbours& Neighbours() { return shell::Need<ISkillTreeNeighbours>(); }

IWindowServices* Services() { return GetWindowServices(); }

// Without window services the message is dropped silently.
void SendModeMsg(int message, intptr_t a, intptr_t b) {
    if (IWindowServices* services = Services()) services->SendModeMsg(message, a, b);
}

// The pictures are set before Create because the button takes its size from them, with 1 x 1 as
// the least. The caller still has to add the button as a child and place it.
UIBitmapButton* MakeButton(const std::string& normal, const std::string& hover, const std::string& pressed,
                           int id) {
    auto* button = new UIBitmapButton;
    button->SetBitmapName(normal.c_str(), UIBitmapButton::kNormal);
    button->SetBitmapName(hover.c_str(), UIBitmapButton::kHover);
    button->SetBitmapName(pressed.c_str(), UIBitmapButton::kPressed);
    button->Create(std::max(button->m_bitmapWidth, 1), std::max(button->m_bitmapHeight, 1));
    button->m_id = id;
    return button;
}

SkillList::iterator FindIn(SkillList& list, int32_t id) {
    return std::find_if(list.begin(), list.end(), [id](const SKILL_INFO& s) { return s.m_skillId == id; });
}

CharFigureAnchor g_figureAnchor;

} // namespace

UINewSkillListWnd::UINewSkillListWnd() {
    m_id = kWindowId;
    // Starting from the current time makes the figure's elapsed time begin at zero.
    m_animTime = Services() ? Services()->NowMs() : 0;
}

UINewSkillListWnd::~UINewSkillListWnd() = default;

// The session flag is the only record of the mode and is read afresh on each call, so everything
// after a change of the flag already sees the new mode.
bool UINewSkillListWnd::IsTreeMode() const { return g_session.m_isSimpleSkillWnd == 0; }

// A tab number outside m_tabLists also counts as the other-skills tab. ShownList, SessionEntry and
// Apply index by m_tabLists only after this test has ruled that out.
bool UINewSkillListWnd::IsOtherTab() const {
    return m_curTab < 0 || size_t(m_curTab) >= m_tabLists.size() || m_tabLists[size_t(m_curTab)] < 0;
}

// A tier tab gives the window's working copy, the other-skills tab the session's own list. A
// change made through the second reference is therefore a change to the session at once.
SkillList& UINewSkillListWnd::ShownList() {
    if (IsOtherTab()) return g_session.m_jobSkillTree;
    return m_treeLists[size_t(m_tabLists[size_t(m_curTab)])];
}

// The index means a place in the order or a tree position, depending on mode and tab, so the same
// number can name different skills after a switch. The pointer leads into the list itself and must
// not be kept across Reset, which assigns the lists anew.
SKILL_INFO* UINewSkillListWnd::EntryAt(int index) {
    if (index < 0) return nullptr;
    SkillList& list = ShownList();
    // On the other-skills tab, and in the list mode, entries go by order.
    if (!IsTreeMode() || IsOtherTab()) {
        if (size_t(index) >= list.size()) return nullptr;
        return &*std::next(list.begin(), index);
    }
    for (SKILL_INFO& entry : list)
        if (entry.m_treePosition == index) return &entry;
    return nullptr;
}

// Gives the session's entry to compare a working copy with: a higher level in the copy is a raise
// not yet applied. On the other-skills tab both sides come from the same list, so nothing shows as
// raised.
const SKILL_INFO* UINewSkillListWnd::SessionEntry(int32_t skillId) const {
    const SkillList& list = IsOtherTab() ? g_session.m_jobSkillTree
                                         : g_session.m_skillTreeTabs[size_t(m_tabLists[size_t(m_curTab)])];
    for (const SKILL_INFO& entry : list)
        if (entry.m_skillId == skillId) return &entry;
    return nullptr;
}

// The maximum level is not part of this test; PlaceButtons checks it separately before it shows a
// raise button.
bool UINewSkillListWnd::IsRaisable(const SKILL_INFO& entry) const {
    return m_pointsLeft > 0 && entry.m_isValid && entry.m_upgradable;
}

// Searches every tier, since a required skill may stand on a tab other than the current one. The
// other-skills list is not searched.
SKILL_INFO* UINewSkillListWnd::FindInCopies(int32_t skillId) {
    for (SkillList& list : m_treeLists)
        if (auto found = FindIn(list, skillId); found != list.end()) return &*found;
    return nullptr;
}

// --- Creation ---

void UINewSkillListWnd::OnCreate(int, int) {
    m_tabControl = new UITabControl;
    m_tabControl->Create(17, 17);
    m_tabControl->Setup({.side = UITabControl::kLeft, .thickness = 17, .tabPadding = 15});
    m_tabControl->Move(0, 6);
    AddChild(m_tabControl);
    m_baseButton = AddBaseButton();
    m_baseButton->Move(22, 5);
    m_modeButton = AddMinimizeButton("");
    m_closeButton = AddCloseButton("Alt+S");
    m_scrollBar = new UIScrollBar;
    m_scrollBar->CreateAt(m_w - 15, kTop, UIScrollBar::kVertical, m_h - kBottomBar - kTop);
    AddChild(m_scrollBar);

    const std::string basic = QV_BASIC_INTERFACE;
    for (int k = 0; k < kRaiseButtons; ++k) {
        // The id carries the visible row, which OnCommand gets back by subtracting kCmdFirstRaise.
        m_raiseButtons[size_t(k)] =
            MakeButton(basic + "skill_up_a.bmp", basic + "skill_up_b.bmp", basic + "skill_up_c.bmp", kCmdFirstRaise + k);
        AddChild(m_raiseButtons[size_t(k)]);
    }
    for (int k = 0; k < kArrows; ++k) {
        const std::string left = basic + "arw_left.bmp", right = basic + "arw_right.bmp";
        // Down arrows take the ids from 0, up arrows those from kArrows. StepUseLevel splits them
        // again: the remainder is the cell and the half is the direction. If kArrows were 42, id
        // 45 would be the up arrow of cell 3.
        m_levelDownButtons[size_t(k)] = MakeButton(left, left, left, k);
        m_levelUpButtons[size_t(k)] = MakeButton(right, right, right, kArrows + k);
        AddChild(m_levelDownButtons[size_t(k)]);
        AddChild(m_levelUpButtons[size_t(k)]);
    }
    const auto bottomButton = [this](const char* name, int id) {
        const std::string base = std::string(QV_UI_FOLDER) + name;
        UIBitmapButton* button = MakeButton(base + ".bmp", base + "_a.bmp", base + "_b.bmp", id);
        // Disabled at first because nothing is pending; from then on PlaceButtons sets the state.
        button->SetDisabled(true);
        AddChild(button);
        return button;
    };
    m_applyButton = bottomButton("btn_apply", kCmdApply);
    m_resetButton = bottomButton("btn_reset", kCmdReset);

    m_describeCheckBox = new UICheckBox;
    m_describeCheckBox->SetBitmapsAndLabel(QV_UI_FOLDER "checkbox_1.bmp", QV_UI_FOLDER "checkbox_0.bmp",
                                           MsgStr(kMsgDescribeLabel));
    m_describeCheckBox->Create(95, 12);
    m_describeCheckBox->m_id = kCmdDescribe;
    m_describeCheckBox->m_state = g_session.m_bShowSkillDescript ? 1 : 0;
    AddChild(m_describeCheckBox);

    m_resizer = new UIResizer;
    m_resizer->Create(16, 16);
    m_resizer->SetType(kResizeKind);
    m_resizer->SetBitmap(QV_UI_FOLDER "btn_resize.bmp");
    m_resizer->SetColors(kTransparent, kTransparent);
    AddChild(m_resizer);

    BuildTabs();
    PlaceButtons();
    // The rebuild comes last: it takes the working copies and points from the session and lays out
    // rows and buttons, for which the controls have to exist.
    SendMsg(this, kMsgRebuild);
}

// --- Tabs ---

// Every tier list with skills gets a tab, the highest one current; the
// other-skills tab always comes last. A job change rebuilds them all.
void UINewSkillListWnd::BuildTabs() {
    if (!m_tabControl) return;
    m_tabControl->Clear();
    m_tabLists.clear();
    int current = 0;
    for (int list = 0; list < 3; ++list) {
        if (g_session.m_skillTreeTabs[size_t(list)].empty()) continue;
        // Read before the push, so it is the number of the tab about to be added, and the last
        // filled tier wins. With skills in tiers 0 and 2, m_tabLists becomes 0, 2, -1 and tab 1 is
        // current.
        current = int(m_tabLists.size());
        m_tabLists.push_back(list);
        m_tabControl->AddTab(MsgStr(kTierTabMessages[list]));
    }
    m_tabLists.push_back(-1);
    m_tabControl->AddTab(MsgStr(kMsgOtherTab));
    m_curTab = current;
    // The hover and pinned indexes refer to the entries of the old tabs, so they are dropped along
    // with the requirement set.
    m_hoverIndex = -1;
    m_prereqs.clear();
    m_prereqPinned = false;
    m_pinnedIndex = -1;
    m_tabControl->SelectTab(current);
}

void UINewSkillListWnd::SelectTab(int tab) {
    const int last = int(m_tabLists.size()) - 1;
    if (tab < 0 || tab > last) return;
    // A tier tab whose list emptied is refused: the strip goes back.
    if (tab != last && g_session.m_skillTreeTabs[size_t(m_tabLists[size_t(tab)])].empty()) {
        if (m_tabControl) m_tabControl->m_curTab = m_curTab;
        return;
    }
    // Only the hover index is cleared. A pinned requirement set survives the switch, so DrawCells
    // also marks the required skills on the newly chosen tab.
    if (tab != m_curTab) {
        m_hoverIndex = -1;
        m_curTab = tab;
        m_dirty = true;
    }
    LayoutRows();
    PlaceButtons();
    Invalidate();
}

// --- Layout ---

void UINewSkillListWnd::LayoutRows() {
    const bool tree = IsTreeMode();
    m_columns = tree ? kTreeColumns : 1;
    m_rows = tree ? kTreeRows : ListRows(m_h);
    if (m_scrollBar) m_scrollBar->Move(m_w - 15, kTop);
    SkillList& list = ShownList();
    int largest = -1, order = 0;
    for (const SKILL_INFO& entry : list) {
        // Entries on the other-skills tab are placed by order, so there the order stands in for
        // the tree position.
        largest = std::max(largest, IsOtherTab() ? order : entry.m_treePosition);
        ++order;
    }
    // The division rounds up, so a partly filled line counts as a whole one.
    const int lines = LineCount(tree, (int(list.size()) + m_columns - 1) / m_columns, largest);
    m_scrollable = lines - m_rows > 0;
    if (m_scrollable) {
        // The last page stays full: 12 lines with 5 visible rows allow a first row from 0 to 7.
        m_firstRow = std::clamp(m_firstRow, 0, lines - m_rows);
        if (m_scrollBar) {
            m_scrollBar->SetRange(lines - m_rows, m_rows, lines);
            m_scrollBar->SetPos(m_firstRow);
        }
    } else {
        // When everything fits, the first row goes back to 0; otherwise rows scrolled out earlier
        // would stay out of reach.
        m_firstRow = 0;
        if (m_scrollBar) m_scrollBar->SetRange(0, m_rows, lines);
    }
    m_dirty = true;
    Invalidate();
}

// Positions every control from the current size, scroll place and pending state. It has to run
// after a change to any of these, because row buttons are matched to entries by their place on the
// screen and do not follow the entries by themselves.
void UINewSkillListWnd::PlaceButtons() {
    const bool tree = IsTreeMode();
    // In the list mode the bottom buttons move 15 pixels left to leave the corner to the resizer.
    const int grip = tree ? 0 : 15;
    if (m_resizer) {
        if (tree) m_resizer->Move(-100, -100);
        else m_resizer->Move(m_w - 15, m_h - 15);
    }
    if (m_modeButton) m_modeButton->Move(m_w - 30, 5);
    if (m_closeButton) m_closeButton->Move(m_w - 16, 5);
    if (m_describeCheckBox) m_describeCheckBox->Move(m_w - 130, 5);
    if (m_applyButton) {
        m_applyButton->Move(m_w - grip - 100, m_h - 27);
        m_applyButton->SetDisabled(!m_hasPending);
    }
    if (m_resetButton) {
        m_resetButton->Move(m_w - grip - 50, m_h - 27);
        m_resetButton->SetDisabled(!m_hasPending);
    }
    // Everything is parked first and only what is needed is brought back, so a button from an
    // earlier scroll place cannot stay over the wrong entry.
    for (UIBitmapButton* button : m_raiseButtons)
        if (button) button->Move(kOutOfSight, kOutOfSight);
    for (int k = 0; k < kArrows; ++k) {
        if (m_levelDownButtons[size_t(k)]) m_levelDownButtons[size_t(k)]->Move(kOutOfSight, kOutOfSight);
        if (m_levelUpButtons[size_t(k)]) m_levelUpButtons[size_t(k)]->Move(kOutOfSight, kOutOfSight);
    }
    const auto placeArrows = [this](int cell, int downX, int upX, int y) {
        if (m_levelDownButtons[size_t(cell)]) m_levelDownButtons[size_t(cell)]->Move(downX, y);
        if (m_levelUpButtons[size_t(cell)]) m_levelUpButtons[size_t(cell)]->Move(upX, y);
    };
    if (!tree) {
        for (int i = 0; i < kRaiseButtons && i < m_rows; ++i) {
            const SKILL_INFO* entry = EntryAt(m_firstRow * m_columns + i);
            if (!entry) break;
            // DrawRows starts a row at 30 + kRowHeight * i, so the arrows sit 18 pixels below the
            // row's top and the raise button 4, level with the icon.
            const int y = 48 + kRowHeight * i;
            if (entry->m_level < entry->m_maxLevel && IsRaisable(*entry))
                m_raiseButtons[size_t(i)]->Move(78, y - 14);
            // The arrows are left out while raises are pending; DrawRows then moves the level text
            // left into their space.
            if (!m_hasPending && entry->m_isValid && entry->m_level > 0 && IsLevelUseSkill(entry->m_skillId))
                placeArrows(i, 112, 192, y);
        }
        return;
    }
    // The tree shows no raise buttons, as a click on a cell raises there. Only the arrows remain
    // to be placed, and pending raises keep them parked.
    if (m_hasPending) return;
    int order = 0;
    for (const SKILL_INFO& entry : ShownList()) {
        const int position = IsOtherTab() ? order : entry.m_treePosition;
        ++order;
        if (position == -1) continue;
        // Counts from the first visible cell: with 7 columns and first row 1, position 9 becomes
        // cell 2. The same number picks the arrow pair, which lets StepUseLevel find the entry
        // again.
        const int index = position - m_firstRow * kTreeColumns;
        if (index < 0 || index >= kCells) continue;
        if (!entry.m_isValid || entry.m_level <= 0 || !IsLevelUseSkill(entry.m_skillId)) continue;
        const int column = index % kTreeColumns, row = index / kTreeColumns;
        placeArrows(index, column * kCellWidth + 56, column * kCellWidth + 111, row * kCellHeight + 70);
    }
}

// Keeps the pointer, not a copy, and SaveLayout writes through it, so the record must stay alive
// while the window holds it. Null is accepted: the window then neither restores nor saves a place.
// A record that does not suit the screen is set to its defaults before its values are used.
void UINewSkillListWnd::TakeLayout(SKILLLISTWNDINFO* record) {
    m_layout = record;
    if (record) {
        const int sw = g_windowMgr.m_screenWidth, sh = g_windowMgr.m_screenHeight;
        if (!record->IsValid(sw, sh)) record->SetDefault(sw, sh);
    }
    RequestModeSize();
}

void UINewSkillListWnd::SaveLayout() {
    if (m_layout) m_layout->Set(m_x, m_y, m_w, m_h);
}

// Goes through the resize message, so a mode change passes the same snapping and placing as a pull
// on the resizer. The tree's size is fixed; the list takes its height from the record, or keeps
// the current one without a record.
void UINewSkillListWnd::RequestModeSize() {
    if (IsTreeMode()) SendMsg(this, kMsgResize, kResizeKind, kTreeWidth, kTreeHeight);
    else SendMsg(this, kMsgResize, kResizeKind, kListWidth, m_layout ? m_layout->h : m_h);
}

void UINewSkillListWnd::OnResize(int width, int height) {
    if (!IsTreeMode()) height = SnapListHeight(height, m_tabControl ? m_tabControl->m_h : 0);
    if (width != m_w || height != m_h) {
        Resize(width, height);
        if (m_scrollBar) m_scrollBar->Resize(m_scrollBar->m_w, m_h - kBottomBar - kTop);
        LayoutRows();
        PlaceButtons();
        m_dirty = true;
        Invalidate();
    }
    if (m_layout) {
        // The record's place may suit the narrow list only: the wide tree
        // stays on the screen where it fits.
        const int x = std::max(0, std::min(m_layout->x, g_windowMgr.m_screenWidth - m_w));
        const int y = std::max(0, std::min(m_layout->y, g_windowMgr.m_screenHeight - m_h));
        UIWindow::Move(x, y);
    }
    g_windowMgr.UpdateSnapRect(this);
}

// Answers the lines really moved, which can be fewer than asked because LayoutRows bounds the
// first row: from 6 with a limit of 7, a step of 3 answers 1.
int UINewSkillListWnd::ScrollBy(int delta) {
    const int old = m_firstRow;
    m_firstRow += delta;
    LayoutRows();
    PlaceButtons();
    return m_firstRow - old;
}

// --- Messages and commands ---

intptr_t UINewSkillListWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                    intptr_t d) {
    switch (message) {
    case kMsgCommand: OnCommand(int(a)); return 0;
    // The bound makes the narrowing to int harmless and keeps the addition in ScrollBy from
    // overflowing.
    case kMsgLine: return ScrollBy(int(std::clamp<intptr_t>(a, -1000, 1000)));
    // A page is one row less than the visible rows, so one row stays in view as a link between the
    // pages.
    case kMsgPageUp: return ScrollBy(-(m_rows - 1));
    case kMsgPageDown: return ScrollBy(m_rows - 1);
    case kMsgResize:
        if (a == kResizeKind) OnResize(int(b), int(c));
        return 0;
    case kMsgTab: SelectTab(int(a)); return 0;
    // Reset runs first, so the layout and the buttons are made from the fresh copies. Raises not
    // yet applied are lost here.
    case kMsgRebuild:
        Reset();
        LayoutRows();
        PlaceButtons();
        Invalidate();
        return 0;
    case kMsgLayout: TakeLayout(reinterpret_cast<SKILLLISTWNDINFO*>(a)); return 0;
    case kMsgUseSkill: UseSkill(reinterpret_cast<SKILL_INFO*>(a)); return 0;
    // Rebuilds just the strip and the layout; working copies and pending raises stay as they are.
    case kMsgRetab:
        BuildTabs();
        LayoutRows();
        PlaceButtons();
        return 0;
    default: return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}

void UINewSkillListWnd::OnCommand(int id) {
    // The arrow and raise ranges are tested before the single commands, so the command ids handled
    // below must lie outside both.
    if (id >= 0 && id < 2 * kArrows) return StepUseLevel(id);
    if (id >= kCmdFirstRaise && id < kCmdFirstRaise + kRaiseButtons) return RaiseRow(id - kCmdFirstRaise);
    switch (id) {
    case kCmdClose: g_windowMgr.CloseWindowById(kWindowId); return;
    case kCmdMode:
        // Saved before the resize, since OnResize moves the window to the record's place and an
        // old record would carry it back there.
        SaveLayout();
        m_dirty = true;
        g_session.m_isSimpleSkillWnd = IsTreeMode() ? 1 : 0;
        RequestModeSize();
        // OnResize lays out only when the size changes, so the new column count is applied here in
        // either case.
        LayoutRows();
        PlaceButtons();
        return;
    case kCmdDescribe: g_session.m_bShowSkillDescript = g_session.m_bShowSkillDescript ? 0 : 1; return;
    case kCmdNextTab:
        // Wraps round: with 3 tabs, tab 2 is followed by tab 0.
        if (m_tabControl) m_tabControl->SelectTab(m_curTab + 1 < int(m_tabLists.size()) ? m_curTab + 1 : 0);
        return;
    case kCmdApply:
        // A refusal leaves the pending raises as they are, so the player can go on planning.
        if (!Neighbours().ConfirmApply(MsgStr(kMsgApplyQuestion))) return;
        Apply();
        // Once the raises are sent, the copies are taken from the session again, so the window
        // shows the levels the session holds.
        SendMsg(this, kMsgRebuild);
        Neighbours().FocusChatInput();
        return;
    case kCmdReset:
        Reset();
        SendMsg(this, kMsgRebuild);
        return;
    default: return;
    }
}

// The level passed on is the one chosen with the arrows, not the learned level. The skill travels
// as a pointer inside the message, so the entry has to exist until the message is handled.
void UINewSkillListWnd::UseSkill(SKILL_INFO* skill) {
    if (!skill || skill->m_level <= 0) return;
    SendModeMsg(kModeUseSkill, reinterpret_cast<intptr_t>(skill), g_session.GetSkillUseLevel(skill->m_skillId));
}

// --- Raising, applying and resetting ---

void UINewSkillListWnd::RaiseRow(int row) {
    SKILL_INFO* entry = EntryAt(m_firstRow * m_columns + row);
    if (!entry || !entry->m_isValid || !entry->m_upgradable) return;
    if (m_pointsLeft <= 0 || m_prereqPinned) return;
    const auto found = FindIn(ShownList(), entry->m_skillId);
    if (found == ShownList().end() || found->m_level >= found->m_maxLevel) return;
    ++found->m_level;
    --m_pointsLeft;
    m_hasPending = true;
    PlaceButtons();
    m_dirty = true;
    Invalidate();
}

// Requirements first (the set lists the last one first), then the clicked
// skill, as far as the points go.
bool UINewSkillListWnd::RaiseInTree(int32_t clickedId) {
    if (m_pointsLeft <= 0 || m_prereqPinned) return false;
    // Works on the set RebuildRequirements left for the hovered cell, so that set has to belong to
    // the clicked skill.
    for (const auto& [id, needed] : m_prereqs) {
        if (m_pointsLeft <= 0) break;
        SKILL_INFO* copy = FindInCopies(id);
        if (!copy) continue;
        int level = copy->m_level;
        g_session.ApplySkillLevelRise(level, clickedId, id);
        if (id != clickedId) {
            // A requirement recorded as 0 still asks for level 1. With level 2, 5 needed and 2
            // points left, the step is 2: the level becomes 4, the points run out and the loop
            // ends before the clicked skill is reached.
            const int target = std::max(needed, 1);
            if (level < target) {
                const int step = std::min(target - level, m_pointsLeft);
                level += step;
                m_pointsLeft -= step;
            }
        } else if (level < copy->m_maxLevel) {
            ++level;
            --m_pointsLeft;
        }
        copy->m_level = level;
        // Each skill has one pending entry holding the highest level reached. New entries go to
        // the end, so Apply sends requirements before the skill that needs them.
        const auto pending = std::find_if(m_pendingRaises.begin(), m_pendingRaises.end(),
                                          [id](const Requirement& r) { return r.first == id; });
        if (pending == m_pendingRaises.end()) m_pendingRaises.push_back({id, level});
        else pending->second = std::max(pending->second, level);
    }
    m_hasPending = true;
    PlaceButtons();
    m_dirty = true;
    Invalidate();
    return true;
}

void UINewSkillListWnd::Apply() {
    const auto sendRaises = [](int32_t id, int from, int to) {
        // The message raises by one level, so going from 3 to 5 sends it twice.
        for (int level = from; level < to; ++level) SendModeMsg(kModeRaiseSkill, id, 0);
    };
    if (!IsTreeMode()) {
        if (!IsOtherTab()) {
            const SkillList& session = g_session.m_skillTreeTabs[size_t(m_tabLists[size_t(m_curTab)])];
            auto own = session.begin();
            // The list mode leaves no entries in m_pendingRaises, so raises are found by walking
            // the copy and the session's list side by side. Reset gave both the same order; the id
            // test skips a pair that no longer matches.
            for (auto copy = ShownList().begin(); copy != ShownList().end() && own != session.end(); ++copy, ++own)
                if (copy->m_skillId == own->m_skillId && own->m_isValid)
                    sendRaises(copy->m_skillId, own->m_level, copy->m_level);
        }
    } else {
        for (const auto& [id, level] : m_pendingRaises) {
            SKILL_INFO* copy = FindInCopies(id);
            SKILL_INFO* own = g_session.FindTreeSkill(id);
            if (!copy || !own) continue;
            // The sync works on a local copy of the session's entry, and the copy's level and
            // validity after it decide what is sent.
            SKILL_INFO stored = *own;
            g_session.SyncSkillLevelRecord(*copy, stored);
            if (stored.m_isValid) sendRaises(id, stored.m_level, copy->m_level);
        }
        m_pendingRaises.clear();
    }
    m_hasPending = false;
    PlaceButtons();
}

// Drops all planned raises by taking the points and tier lists from the session again. The copying
// makes entry pointers from before unusable. Layout and buttons are not touched here, so callers
// follow up with kMsgRebuild or their own layout calls.
void UINewSkillListWnd::Reset() {
    m_hasPending = false;
    m_pointsLeft = g_session.m_skillPoint;
    for (size_t list = 0; list < m_treeLists.size(); ++list) m_treeLists[list] = g_session.m_skillTreeTabs[list];
    m_pendingRaises.clear();
    g_session.SetAllSkillLevelFlags();
    m_dirty = true;
}

void UINewSkillListWnd::StepUseLevel(int arrowId) {
    const bool up = arrowId >= kArrows;
    SKILL_INFO* entry = EntryAt(m_firstRow * m_columns + arrowId % kArrows);
    if (!entry || !entry->m_isValid) return;
    const int chosen = g_session.GetSkillUseLevel(entry->m_skillId);
    // The namespace must be named because this method hides the free function of the same name.
    // The chosen level goes straight into the session and is not part of the pending raises.
    g_session.SetSkillUseLevel(entry->m_skillId, skill_tree::StepUseLevel(chosen, up, entry->m_level));
    m_dirty = true;
    Invalidate();
}

// --- Requirements ---

void UINewSkillListWnd::ResetTabColours() {
    if (!m_tabControl) return;
    for (int tab = 0; tab < m_tabControl->GetTabCount(); ++tab) m_tabControl->SetTabColor(tab, -1);
}

// Builds the set that DrawCells marks and RaiseInTree works through. Each requirement goes to the
// front, so a skill S needing A and then B gives B, A, S, with the entry itself last.
void UINewSkillListWnd::RebuildRequirements(int index) {
    m_prereqs.clear();
    ResetTabColours();
    SKILL_INFO* entry = EntryAt(index);
    if (!entry) return;
    // The entry's own level is 0, which DrawCells takes as a sign to print no number on its cell.
    m_prereqs.push_front({entry->m_skillId, 0});
    for (auto& [id, level] : entry->m_needSkills) {
        const int list = TabOfSkill(id);
        const auto tab = std::find(m_tabLists.begin(), m_tabLists.end(), list);
        // A requirement on another tab colours that tab, since its cell cannot be seen from here.
        if (tab != m_tabLists.end() && int(tab - m_tabLists.begin()) != m_curTab && m_tabControl)
            m_tabControl->SetTabColor(int(tab - m_tabLists.begin()), int32_t(kRequiredTab));
        int wanted = level;
        const auto old = std::find_if(m_prereqs.begin(), m_prereqs.end(),
                                      [id = id](const Requirement& r) { return r.first == id; });
        // A skill listed twice keeps the higher level and moves to the front: 3 followed by 5
        // leaves one entry with 5.
        if (old != m_prereqs.end()) {
            wanted = std::max(wanted, old->second);
            m_prereqs.erase(old);
            // A working copy keeps the higher requirement.
            if (!IsOtherTab()) level = wanted;
        }
        m_prereqs.push_front({id, wanted});
    }
}

// --- Pointer ---

void UINewSkillListWnd::SetHover(int index) {
    if (index == m_hoverIndex) return;
    m_hoverIndex = index;
    if (!m_prereqPinned) RebuildRequirements(index);
    m_dirty = true;
    Invalidate();
}

void UINewSkillListWnd::OnMouseHover(int x, int y) {
    const bool tree = IsTreeMode();
    const bool inside = InHoverArea(tree, x, y, m_rows);
    // Outside the hover area the last index is kept, while a gap between tree cells sets it to -1.
    if (inside) SetHover(HitIndex(tree, x, y, m_rows, m_firstRow, m_columns));
    const SKILL_INFO* entry = inside ? EntryAt(m_hoverIndex) : nullptr;
    if (entry && entry->m_isValid && g_session.m_bShowSkillDescript) ShowDescription(x, y);
    else HideDescription();
}

void UINewSkillListWnd::ShowDescription(int x, int y) {
    const SKILL_INFO* entry = EntryAt(m_hoverIndex);
    UIWindow* describe = g_windowMgr.OpenWindowById(kDescribeWndId);
    if (!entry || !describe) return;
    // Sent before the window is measured, because the description window can change its size when
    // it takes a new skill.
    describe->SendMsg(this, kMsgDescribe, entry->m_skillId, entry->m_upgradable, entry->m_level, 1);
    int sx = x, sy = y;
    ClientToScreen(&sx, &sy);
    int px = sx + 24, py = sy;
    // px already holds the gap of 24, so taking off 48 leaves 24 on the pointer's other side: with
    // the pointer at 900 and a width of 280, 924 becomes 596.
    if (px + describe->m_w > g_windowMgr.m_screenWidth) px = px - describe->m_w - 48;
    if (py + describe->m_h > g_windowMgr.m_screenHeight) py -= describe->m_h;
    describe->Move(px, std::max(py, 0));
    g_windowMgr.SetWindowVisible(kDescribeWndId, 1);
}

void UINewSkillListWnd::HideDescription() {
    UIWindow* describe = g_windowMgr.FindWindowById(kDescribeWndId);
    if (describe && describe->IsShow()) g_windowMgr.SetWindowVisible(kDescribeWndId, 0);
}

void UINewSkillListWnd::OnLBtnDown(int x, int y) {
    // The strip above kTop belongs to the frame, which handles the press itself.
    if (y < kTop) return UIFrameWnd::OnLBtnDown(x, y);
    const bool tree = IsTreeMode();
    const int index = HitIndex(tree, x, y, m_rows, m_firstRow, m_columns);
    SetHover(index);
    // No skill can be dragged out while raises are pending, as the copies may show levels the
    // session does not have yet.
    if (index < 0 || m_hasPending) return;
    IWindowServices* services = Services();
    if (services && services->IsReplayPlaying()) return;
    const SKILL_INFO* entry = EntryAt(index);
    // Type 0 is what DrawRows labels with the passive text, so such skills are not dragged;
    // neither are unlearned ones.
    if (!entry || !entry->m_isValid || entry->m_level <= 0 || entry->m_type == 0) return;
    const int chosen = g_session.GetSkillUseLevel(entry->m_skillId);
    // Without a chosen level the drag carries the learned level.
    Neighbours().StartSkillDrag(entry->m_skillId, entry->m_name ? entry->m_name : "",
                                chosen > 0 ? chosen : entry->m_level);
}

void UINewSkillListWnd::OnLBtnDblClk(int x, int y) {
    if (y < kTop) return UIFrameWnd::OnLBtnDown(x, y);
    SKILL_INFO* entry = EntryAt(m_hoverIndex);
    if (entry && entry->m_level > 0) SendMsg(this, kMsgUseSkill, reinterpret_cast<intptr_t>(entry));
}

void UINewSkillListWnd::OnLBtnUp(int x, int y) {
    IWindowServices* services = Services();
    // The end of a drag of the window itself raises nothing.
    if (y < kTop || (services && services->GetCaptureWindow() == this)) {
        UIFrameWnd::OnLBtnUp(x, y);
        // The release may end a move of the window, so its new place is written to the layout
        // record.
        SaveLayout();
        return;
    }
    // A release raises in the tree only; the list has its raise buttons for that.
    if (!IsTreeMode() || HitIndex(true, x, y, m_rows, m_firstRow, m_columns) < 0) return;
    const SKILL_INFO* entry = EntryAt(m_hoverIndex);
    if (entry && entry->m_isValid && entry->m_scriptValue) RaiseInTree(entry->m_skillId);
}

void UINewSkillListWnd::OnRBtnUp(int x, int y) {
    const int index = HitIndex(IsTreeMode(), x, y, m_rows, m_firstRow, m_columns);
    // Set directly rather than through SetHover, which would rebuild an unpinned set before the
    // cases below decide about it.
    m_hoverIndex = index;
    if (index < 0 || !EntryAt(index)) {
        m_prereqPinned = false;
        m_pinnedIndex = -1;
        m_prereqs.clear();
        ResetTabColours();
    } else if (index == m_pinnedIndex) {
        // A second click on the same cell turns the pin off but leaves the set in place until the
        // hover moves to another cell.
        m_prereqPinned = !m_prereqPinned;
    } else {
        m_prereqPinned = true;
        m_pinnedIndex = index;
        RebuildRequirements(index);
    }
    m_dirty = true;
    Invalidate();
}

void UINewSkillListWnd::OnWheel(int delta) {
    if (!m_scrollable) return;
    // At most 3 rows per notch, and fewer in a low window, so at least one row stays in view. A
    // negative delta scrolls down.
    const int step = std::min(m_rows - 1, 3);
    SendMsg(this, kMsgLine, delta < 0 ? step : -step);
}

// --- Drawing ---

void UINewSkillListWnd::OnDraw() {
    const bool tree = IsTreeMode();
    const int b = m_tabControl ? m_tabControl->m_w : 0;
    // The list is drawn anew each time. The tree is drawn in full only when m_dirty is set;
    // otherwise just the figure's patch is cleared and redrawn, so a tree change that leaves
    // m_dirty unset stays invisible.
    if (!tree || m_dirty) {
        DrawFrame();
        DrawPoints();
        if (tree) {
            DrawCells();
            DrawFigure();
        } else {
            DrawRows();
        }
        m_dirty = false;
        return;
    }
    FillBox(b + 10, 302, 45, 60, kOpaque | kWhite);
    DrawFigure();
}

void UINewSkillListWnd::DrawFrame() {
    ClearDC(kTransparent);
    const int b = m_tabControl ? m_tabControl->m_w : 0;
    FillBox(b, kTop, m_w - b, m_h - kBottomBar - kTop, kOpaque | kWhite);
    DrawRoundBox(b, 0, m_w - b, m_h, kOpaque | kFrameLine);
    DrawRoundBox(b + 2, 2, m_w - b - 4, m_h - 4, kOpaque | kFrameLine);
    const auto bar = [&](const char* left, const char* mid, const char* right, bool bottom) {
        CBitmapRes* l = UIPicture(left);
        CBitmapRes* m = UIPicture(mid);
        CBitmapRes* r = UIPicture(right);
        const auto top = [&](CBitmapRes* p) { return bottom && p ? m_h - p->m_height : 0; };
        if (l) DrawBitmap(b, top(l), l, true);
        if (m) {
            const int step = bottom ? std::max(m->m_width, 1) : 5;
            const int count = (m_w - b - 24 + step - 1) / step;
            for (int i = 0; i < count; ++i) DrawBitmap(b + 12 + 5 * i, top(m), m, true);
        }
        // Drawn after the middle pieces, so it covers a last piece that runs too far.
        if (r) DrawBitmap(m_w - r->m_width, top(r), r, true);
    };
    bar(QV_BASIC_INTERFACE "skill_upbar_left.bmp", QV_BASIC_INTERFACE "skill_upbar_mid.bmp",
        QV_BASIC_INTERFACE "skill_upbar_right.bmp", false);
    bar(QV_BASIC_INTERFACE "skill_botbar_left.bmp", QV_BASIC_INTERFACE "skill_botbar_mid.bmp",
        QV_BASIC_INTERFACE "skill_botbar_right.bmp", true);
    const char* title = MsgStr(kMsgTitle);
    // The white copy, one pixel down and right, goes first and forms a light edge under the black
    // text.
    TextOutWithColor(41, 6, title, 0, 0, 12, kWhite, false);
    TextOutWithColor(40, 5, title, 0, 0, 12, kBlack, false);
}

void UINewSkillListWnd::DrawPoints() {
    const int x = IsTreeMode() ? 80 : 30, y = m_h - 23;
    char text[256] = {};
    std::snprintf(text, sizeof text, MsgStr(kMsgPoints), m_pointsLeft);
    std::string line = text;
    const int32_t all = g_session.m_skillPoint;
    if (m_pointsLeft < all) {
        std::snprintf(text, sizeof text, " / %d", int(all));
        line += text;
    }
    TextOutWithColor(x, y, line.c_str(), 0, 0, 12, kBlack, false);
    // The red number is painted over the black one, so its place is found by measuring the text
    // before "%d". With 3 of 5 points left the line ends in "3 / 5" and the 3 turns red.
    if (m_pointsLeft < all) {
        // The points left over the number in red.
        const std::string format = MsgStr(kMsgPoints);
        const size_t mark = format.find("%d");
        const std::string before = mark == std::string::npos ? format : format.substr(0, mark);
        const int shift = GetTextWidth(before.c_str(), 0, 0, 12, false);
        TextOutWithColor(x + shift, y, std::to_string(m_pointsLeft).c_str(), 0, 0, 12, kRed, false);
    }
}

// A negative tint draws the icon plain; other values pick a tint. A missing picture falls back to
// the substitute icon, and without that nothing is drawn.
void UINewSkillListWnd::DrawIcon(int x, int y, const SKILL_INFO& entry, int tint) {
    CBitmapRes* icon = UIPicture(CSession::MakeItemBmpName(entry.m_name).c_str());
    if (!icon) icon = UIPicture(kMissingIcon);
    if (!icon) return;
    if (tint < 0) DrawBitmap(x, y, icon, true);
    else DrawBitmapTinted(tint, x, y, icon, true, true);
}

void UINewSkillListWnd::DrawRows() {
    const bool nv = g_serviceType == kServiceWithNv;
    const int first = m_firstRow * m_columns;
    SkillList& list = ShownList();
    int index = 0;
    for (SKILL_INFO& entry : list) {
        const int shown = index - first;
        ++index;
        if (shown < 0) continue;
        if (shown >= m_rows * m_columns) break;
        const int y = shown / m_columns * kRowHeight + 30;
        const bool learned = entry.m_level > 0;
        const uint32_t text = learned ? kBlack : kListGrey;
        // index has already moved on to the next entry, hence the 1 taken off to match the hover.
        if (index - 1 == m_hoverIndex) {
            const int column = entry.m_spCost == 0 ? 14 : learned ? 6 : 10;
            FillBox(104, y + 2, 164, 28, OpaqueColorChip(column, 2));
        }
        DrawIcon(44, y + 4, entry, learned ? -1 : 0);
        const SKILL_INFO* own = SessionEntry(entry.m_skillId);
        const bool raised = own && entry.m_level > own->m_level;
        const bool chosenLevel = IsLevelUseSkill(entry.m_skillId);
        if (learned) {
            TextOutWithColor(chosenLevel && !m_hasPending ? 124 : 113, y + 17, nv ? "Nv :" : "Lv :", 0, 0, 12, text,
                             false);
            char number[32] = {};
            if (chosenLevel) {
                // The bounds need a level of at least 1, which the learned test above provides;
                // std::clamp is undefined when the upper bound is below the lower.
                const int use = std::clamp(g_session.GetSkillUseLevel(entry.m_skillId), 1, entry.m_level);
                std::snprintf(number, sizeof number, "%2d", use);
                const int ux = m_hasPending ? 137 : 149;
                TextOutWithColor(ux, y + 17, number, 0, 0, 12, use == entry.m_level ? text : kChosenLevel, false);
                const int slash = ux + GetTextWidth(number, 0, 0, 12, false) + 7;
                TextOutWithColor(slash, y + 17, "/ ", 0, 0, 12, text, false);
                std::snprintf(number, sizeof number, "%2d", int(entry.m_level));
                TextOutWithColor(slash + GetTextWidth("/ ", 0, 0, 12, false), y + 17, number, 0, 0, 12,
                                 raised ? kRed : text, false);
            } else {
                std::snprintf(number, sizeof number, "%d", int(entry.m_level));
                TextOutWithColor(137, y + 17, number, 0, 0, 12, raised ? kRed : text, false);
            }
        }
        char sp[64] = {};
        if (entry.m_type == 0) {
            std::snprintf(sp, sizeof sp, "%s", MsgStr(kMsgPassiveSp));
        } else {
            int amount = entry.GetLevelUseSpAmount(entry.m_level);
            // A learned skill with a selectable level shows the cost at the chosen level. If that
            // cost is 0, or the choice lies above the entry's level, the entry's plain cost is
            // shown.
            if (chosenLevel && g_session.GetPlayerSkillInfo(entry.m_skillId).m_level > 0) {
                const int use = g_session.GetSkillUseLevel(entry.m_skillId);
                const int atUse = entry.GetLevelUseSpAmount(use);
                amount = atUse != 0 && use <= entry.m_level ? atUse : entry.m_spCost;
            }
            std::snprintf(sp, sizeof sp, CSession::IsPercentSpSkill(entry.m_skillId) ? "Sp : %d%%" : "Sp : %d",
                          amount);
        }
        TextOutWithColor(212, y + 17, sp, 0, 0, 12, text, false);
        TextOutWithColor(112, y + 5, entry.GetName().c_str(), 0, 0, 12, text, false);
    }
}

void UINewSkillListWnd::DrawCells() {
    if (CBitmapRes* empty = UIPicture(kEmptyCell))
        for (int r = 0; r < kTreeRows; ++r)
            for (int c = 0; c < kTreeColumns; ++c) DrawBitmap(76 + kCellWidth * c, 44 + kCellHeight * r, empty, true);
    const bool other = IsOtherTab();
    int order = 0;
    for (const SKILL_INFO& entry : ShownList()) {
        const int position = other || entry.m_treePosition == -1 ? order : entry.m_treePosition;
        ++order;
        const int index = position - m_firstRow * kTreeColumns;
        // Skips rather than stops, because the entries need not be in the order of their tree
        // positions.
        if (index < 0 || index >= kCells) continue;
        const int c = index % kTreeColumns, r = index / kTreeColumns;
        const int cx = kCellWidth * c, cy = kCellHeight * r;
        const auto required = other ? m_prereqs.end()
                                    : std::find_if(m_prereqs.begin(), m_prereqs.end(), [&](const Requirement& q) {
                                          return q.first == entry.m_skillId;
                                      });
        // Being in the requirement set comes before being raisable, for the fill as well as for
        // the icon's tint.
        const bool inSet = required != m_prereqs.end();
        const bool raisable = !inSet && IsRaisable(entry);
        if (inSet) {
            FillBox(cx + 75, cy + 43, 26, 26, kOpaque | kRequiredFill);
            DrawBox(cx + 74, cy + 42, 28, 28, kOpaque | kRequiredLine);
        } else if (raisable) {
            FillBox(cx + 75, cy + 43, 26, 26, kOpaque | kRaisableFill);
            DrawBox(cx + 74, cy + 42, 28, 28, kOpaque | kRaisableFill);
        } else {
            FillBox(cx + 75, cy + 43, 26, 26, kOpaque | kWhite);
        }
        const bool learned = entry.m_level > 0;
        DrawIcon(cx + 76, cy + 44, entry, inSet ? 1 : raisable ? 3 : learned ? -1 : 0);
        if (inSet && required->second >= 1)
            TextOutWithOutline(cx + 102, cy + 58, std::to_string(required->second).c_str(), 0, kWhite, kBlack, 0, 11,
                               true);
        const uint32_t text = learned ? kCellText : kListGrey;
        if (learned) {
            const SKILL_INFO* own = SessionEntry(entry.m_skillId);
            const bool raised = own && entry.m_level > own->m_level;
            const std::string level = std::to_string(entry.m_level);
            std::string use;
            if (IsLevelUseSkill(entry.m_skillId))
                use = std::to_string(std::clamp(g_session.GetSkillUseLevel(entry.m_skillId), 1, entry.m_level)) + " / ";
            const int width = GetTextWidth((use + level).c_str(), 0, 0, 11, false);
            // Centres the text under the 24 pixel icon: a width of 14 starts 5 pixels in, and one
            // of 30 starts 3 pixels before the icon.
            int x = cx + 76 + (24 - width) / 2;
            const int y = cy + 70;
            if (!use.empty()) {
                const bool atLevel = use == level + " / ";
                TextOutWithOutline(x, y, use.c_str(), 0, atLevel ? text : kCellChosenLevel, kWhite, 0, 11, false);
                x += GetTextWidth(use.c_str(), 0, 0, 11, false);
            }
            TextOutWithOutline(x, y, level.c_str(), 0, raised ? kCellRaised : text, kWhite, 0, 11, false);
        }
        const std::string name = ShortenText(entry.GetName().c_str(), 48, 0, 11, false);
        const int width = GetTextWidth(name.c_str(), 0, 0, 11, false);
        // The name is centred in 48 pixels, so a width of 30 leaves 9 on the left; a name that
        // fills the space starts at its edge.
        TextOutWithColor(width > 47 ? cx + 64 : cx + 64 + (48 - width) / 2, cy + 30, name.c_str(), 0, 0, 11, text,
                         false);
    }
}

void UINewSkillListWnd::DrawFigure() {
    int job = g_session.m_job, sex = g_session.GetSex(), head = g_session.m_head;
    CHAR_PREVIEW_INFO figure;
    figure.x = 48;
    figure.y = m_h - 25;
    figure.job = job;
    figure.action = kFigureAction;
    figure.actName[kFigureBody] = g_session.GetBodyActName(job, sex);
    figure.sprName[kFigureBody] = g_session.GetBodySprName(job, sex);
    figure.actName[kFigureHead] = g_session.GetHeadActName(head, sex);
    figure.sprName[kFigureHead] = g_session.GetHeadSprName(head, sex);
    // Palette 0 means none is set, so the figure keeps its default colours. The hair below follows
    // the same rule.
    if (g_session.m_bodyPalette != 0) {
        figure.clothesPalette = g_session.m_bodyPalette;
        figure.clothesPaletteName = g_session.GetBodyPaletteName(job, sex, g_session.m_bodyPalette);
    }
    if (g_session.m_headPalette != 0) {
        figure.hairPalette = g_session.m_headPalette;
        figure.hairPaletteName = g_session.GetHeadPaletteName(head, job, sex, g_session.m_headPalette);
    }
    // The motion steps every 300 ms through the cycle and starts again.
    GameFigureSource source;
    const CActRes* body = source.Act(figure.actName[kFigureBody]);
    // At least one motion is assumed, because the count is used as a divisor below and the action
    // file may not load.
    const int motions = body ? std::max(body->GetMotionCount(kFigureAction), 1) : 1;
    // Without services the time equals m_animTime, so the elapsed time is 0 and the figure rests
    // on its first motion.
    const uint32_t now = Services() ? Services()->NowMs() : m_animTime;
    int motion = int((now - m_animTime) / kFigureStepMs) / motions;
    if (motion >= kFigureCycles) {
        m_animTime = now;
        motion = 0;
    }
    figure.motion = motion % motions;
    WindowFigureCanvas canvas(*this);
    DrawCharFigure(figure, CharFigureStyle{.sex = sex, .startTime = m_animTime}, source, canvas, g_figureAnchor);
}

void RegisterSkillTreeWnd() {
    // The constructor argument is ignored; the window gets its id from its own constructor.
    RegisterWindowConstructor(UINewSkillListWnd::kWindowId, [](int) -> UIWindow* { return new UINewSkillListWnd; });
}

void UnregisterSkillTreeWnd() { UnregisterWindowConstructor(UINewSkillListWnd::kWindowId); }
