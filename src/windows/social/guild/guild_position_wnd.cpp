/*
 * Lists the guild's positions with name, rights and share, editable for the master and plain for
 * others. OnCreate builds one of the two sets of controls, and OnDraw fills them from m_positions,
 * the tab's copy of the guild's list. A change in a field or box goes through TakeChange into that
 * copy and into m_pending, which OK passes to the game mode by way of g_guildInfo. Keyboard focus
 * matters throughout: a field gives up its text when it loses focus, so scrolling and sending drop
 * the focus before they go on.
 */
#include "windows/social/guild/guild_position_wnd.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "text/msg_str.h"
#include "ui/controls/ui_button.h"
#include "ui/controls/ui_check_radio.h"
#include "ui/controls/ui_pictures.h"
#include "ui/controls/ui_scroll_bar.h"
#include "ui/controls/ui_static_text.h"
#include "ui/skin/skin_mgr.h"
#include "ui/manager/ui_message_box.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/window/ui_folder.h"
#include "ui/window/window_services.h"
#include "windows/social/guild/guild_text_edit.h"

using namespace guild_positions;

namespace {

// Widths and header texts go to DrawTable together and are matched by column, so both need the
// same number of entries.
const std::vector<int> kColumnWidths = {50, 100, 60, 60, 60, 60};
const std::vector<int> kHeaderTexts = {510, 511, 512, 513, 2499, 514};
// Same column order as in Flag: invite, punish, storage.
constexpr int kFlagX[3] = {160, 221, 282};
constexpr int kOffX = -200, kOffY = -200;
constexpr char kChecked[] = QV_UI_FOLDER "checkbox_1.bmp";
constexpr char kUnchecked[] = QV_UI_FOLDER "checkbox_0.bmp";
constexpr uint32_t kBlack = 0xFF000000;

// The three rights of a position by check-box column.
int32_t& Flag(GUILD_POSITION_INFO& p, int column) {
    // Returns a reference, so that TakeChange can write through it and OnDraw can read; a column
    // other than 0 or 1 means storage.
    return column == 0 ? p.m_canInvite : column == 1 ? p.m_canPunish : p.m_canUseStorage;
}

} // namespace

UIGuildPositionManageWnd::UIGuildPositionManageWnd(UIWindowMgr& manager) : UIGuildWnd(manager) { m_id = kWindowId; }

bool UIGuildPositionManageWnd::IsMaster() const { return g_guildInfo.m_isMaster != 0; }

void UIGuildPositionManageWnd::OnCreate(int, int) {
    CreateTabs();
    // Taken before the scroll bar is sized from m_positions at the end.
    CopyPositions();
    PostTabRequests();
    m_list = {};
    m_list.selected = 0;
    m_list.visibleRows = kRows;
    m_scrollBar = new UIScrollBar;
    m_scrollBar->CreateAt(m_w - 15, 41, UIScrollBar::kVertical, m_h - 70);
    AddChild(m_scrollBar);
    // Only one set of controls is created and the other pointers stay null. OnDraw relies on this
    // to choose between editing and plain display.
    if (IsMaster()) {
        for (int column = 0; column < 3; ++column)
            for (int r = 0; r < kRows; ++r) {
                auto* box = new UICheckBox;
                box->SetBitmaps(kChecked, kUnchecked);
                box->Create(12, 12);
                box->Move(kOffX, kOffY);
                // The fifteen or so boxes cannot be told apart by id; TakeChange finds row and
                // column by comparing the sender.
                box->m_id = kCmdFlag;
                AddChild(box);
                m_flags[column][r] = box;
            }
        for (int r = 0; r < kRows; ++r) {
            m_nameEdits[r] = UIGuildFieldEdit::Add(*this, kCmdName, kOffX, kOffY, 96, kNameBytes);
            m_shareEdits[r] = UIGuildFieldEdit::Add(*this, kCmdShare, kOffX, kOffY, 26, kShareBytes);
        }
    } else {
        for (int r = 0; r < kRows; ++r) {
            m_nameLabels[r] = AddRowLabel(96);
            m_shareLabels[r] = AddRowLabel(26);
        }
    }
    m_okButton = AddPictureButton(*this, "btn_ok", kCmdOk, kOffX, kOffY);
    m_defaultId = kCmdOk;
    PlaceOkButton();
    m_list.UpdateBar(m_scrollBar, int(m_positions.size()));
}

// Edits change this copy, and g_guildInfo's list stays as it is.
void UIGuildPositionManageWnd::CopyPositions() {
    m_positions.assign(g_guildInfo.m_positionList.begin(), g_guildInfo.m_positionList.end());
}

// Also drops the focus, because OnDraw does not overwrite a focused field; without this, a field
// could go on showing the text of a row that has scrolled away. Use InvalidateAll where the focus
// must stay.
void UIGuildPositionManageWnd::Invalidate() {
    UIGuildWnd::Invalidate();
    if (IWindowServices* services = GetWindowServices()) services->SetFocusWindow(nullptr);
}

// --- Messages ---

intptr_t UIGuildPositionManageWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                           intptr_t d) {
    switch (message) {
    case kMsgCommand:
        if (a == kCmdOk) SendChanges();
        else if (a == kCmdClose) m_mgr.CloseWindowById(window_ids::kGuildWnd);
        else if (a == kCmdFlag || a == kCmdName || a == kCmdShare) TakeChange(sender, int(a), int(b));
        else break;
        return 0;
    case UIScrollBar::kMsgLineV:
    case UIScrollBar::kMsgPageUpV:
    case UIScrollBar::kMsgPageDownV: {
        // A field being typed in hands over its text while its row still
        // names the position it was typed for.
        if (IWindowServices* services = GetWindowServices()) services->SetFocusWindow(nullptr);
        // The focus is dropped above before scrollPos changes, since TakeChange turns a screen row
        // into a position by adding scrollPos.
        const int moved = m_list.Scroll(m_scrollBar, int(m_positions.size()), message, int(a));
        if (moved) Invalidate();
        return moved;
    }
    case kMsgRefresh: Refresh(); return 0;
    default: break;
    }
    return UIGuildWnd::SendMsg(sender, message, a, b, c, d);
}

// Takes the guild's list anew and redraws. The call to Invalidate after InvalidateAll is there to
// release the focus, so that the fields reload from the new copy.
void UIGuildPositionManageWnd::Refresh() {
    CopyPositions();
    InvalidateAll();
    Invalidate();
    PlaceOkButton();
    m_list.UpdateBar(m_scrollBar, int(m_positions.size()));
}

void UIGuildPositionManageWnd::SendChanges() {
    // Comes before the empty test: the field being typed in reports its text as it loses focus,
    // and that change may be the only one to send.
    if (IWindowServices* services = GetWindowServices()) services->SetFocusWindow(nullptr);
    if (m_pending.empty()) return;
    // The message has no data of its own, so the edits are put in place first and m_pending is
    // cleared only after posting.
    g_guildInfo.m_positionEdits = m_pending;
    PostModeMsg(kModeSendPositions);
    m_pending.clear();
    PlaceOkButton();
    InvalidateAll();
    Invalidate();
}

// Finds the screen row from the sender, and for a box the column too, then applies the new value
// to the position shown there. An unknown sender or a row without a position changes nothing.
void UIGuildPositionManageWnd::TakeChange(UIWindow* sender, int id, int state) {
    int row = -1, column = -1;
    for (int r = 0; r < kRows && row < 0; ++r) {
        if (id == kCmdName && sender && sender == m_nameEdits[r]) row = r;
        if (id == kCmdShare && sender && sender == m_shareEdits[r]) row = r;
        for (int k = 0; k < 3 && id == kCmdFlag; ++k)
            if (sender && sender == m_flags[k][r]) row = r, column = k;
    }
    // With scrollPos 2, a change in row 1 belongs to entry 3. If no row matched, row is -1 and the
    // test below keeps the sum from being used.
    const int entry = m_list.scrollPos + row;
    if (row >= 0 && entry >= 0 && size_t(entry) < m_positions.size()) {
        GUILD_POSITION_INFO& position = m_positions[size_t(entry)];
        if (id == kCmdFlag) {
            // Any state other than 0 is stored as 1.
            Flag(position, column) = state != 0 ? 1 : 0;
        } else {
            // The cast holds because, for the name and share commands, a row is set only when the
            // sender is one of the edits.
            const std::string text = static_cast<UIEditCtrl*>(sender)->GetText();
            if (id == kCmdName) position.m_positionName = guild_tabs::CutToBytes(text, kNameFieldBytes);
            else position.m_tributePercent = guild_tabs::ShareFromText(text);
        }
        // Stores the whole position under its id, so several changes to one position end up in a
        // single record with the latest values.
        m_pending[position.m_positionId] = position;
    }
    PlaceOkButton();
    // Redrawn without taking the focus: the field clicked into next keeps it.
    InvalidateAll();
}

// In view only while the master has changes waiting. It has to be called after each change to
// m_pending, as the button does not follow by itself.
void UIGuildPositionManageWnd::PlaceOkButton() {
    if (!m_okButton) return;
    if (IsMaster() && !m_pending.empty()) m_okButton->Move(m_w - 61, m_h - 23);
    else m_okButton->Move(kOffX, kOffY);
}

// --- Mouse ---

void UIGuildPositionManageWnd::Select(int entry) {
    // Returning early also keeps the focus, which Invalidate would take away; clicking within the
    // selected row therefore does not disturb a field.
    if (entry == m_list.selected) return;
    m_list.selected = entry;
    Invalidate();
}

void UIGuildPositionManageWnd::OnLBtnDown(int x, int y) {
    UIGuildWnd::OnLBtnDown(x, y);
    // A click on the tab strip must not select a row.
    if (y <= guild_tabs::kStripBottom) return;
    Select(m_list.HitTest(x, y, m_w, kFirstRowTop, kRowHeight, int(m_positions.size())));
}

void UIGuildPositionManageWnd::OnRBtnDown(int x, int y) {
    Select(m_list.HitTest(x, y, m_w, kFirstRowTop, kRowHeight, int(m_positions.size())));
}

void UIGuildPositionManageWnd::OnWheel(int delta) { WheelList(m_list, delta); }

// --- Drawing ---

void UIGuildPositionManageWnd::OnDraw() {
    UIGuildWnd::OnDraw();
    // All row controls are parked first, and those of the unused set are null and skipped. Only
    // rows that have a position are placed again below.
    for (int r = 0; r < kRows; ++r) {
        for (UIWindow* control : {static_cast<UIWindow*>(m_nameEdits[r]), static_cast<UIWindow*>(m_shareEdits[r]),
                                  static_cast<UIWindow*>(m_nameLabels[r]), static_cast<UIWindow*>(m_shareLabels[r]),
                                  static_cast<UIWindow*>(m_flags[0][r]), static_cast<UIWindow*>(m_flags[1][r]),
                                  static_cast<UIWindow*>(m_flags[2][r])})
            if (control) control->Move(kOffX, kOffY);
    }
    DrawTable(kColumnWidths, kHeaderTexts, m_h - 88);
    IWindowServices* services = GetWindowServices();
    // Needed to leave the field being typed in alone; without services no field counts as focused.
    UIWindow* focus = services ? services->GetFocusWindow() : nullptr;
    char number[32];
    for (int r = 0; r < kRows; ++r) {
        const int entry = m_list.scrollPos + r;
        // Positions are contiguous, so the first row past the end finishes the drawing.
        if (entry < 0 || size_t(entry) >= m_positions.size()) break;
        GUILD_POSITION_INFO& position = m_positions[size_t(entry)];
        const int t = kRowHeight * r;
        // Drawn before number and controls, so that the highlight lies behind them.
        if (entry == m_list.selected) FillBox(5, t + 65, m_w - 24, 18, OpaqueColorChip(6, 2));
        std::snprintf(number, sizeof number, "%d", position.m_ranking);
        TextOutWithColor(8, t + 68, number, 0, 0, 12, kBlack, false);
        // Name edits, share edits and boxes are created together, so testing the name edit answers
        // for the others in the row.
        if (m_nameEdits[r]) {
            m_nameEdits[r]->Move(59, t + 66);
            // A field being typed in keeps what is typed.
            if (m_nameEdits[r] != focus && position.m_positionName != m_nameEdits[r]->GetText())
                m_nameEdits[r]->SetText(position.m_positionName.c_str());
            std::snprintf(number, sizeof number, "%d", position.m_tributePercent);
            m_shareEdits[r]->Move(343, t + 66);
            if (m_shareEdits[r] != focus && std::string(number) != m_shareEdits[r]->GetText())
                m_shareEdits[r]->SetText(number);
            TextOutWithColor(373, t + 68, "%", 0, 0, 12, kBlack, false);
            for (int k = 0; k < 3; ++k) {
                m_flags[k][r]->Move(kFlagX[k], t + 68);
                // Set on each draw, because after scrolling the same box stands for another
                // position.
                m_flags[k][r]->m_state = Flag(position, k) != 0 ? 1 : 0;  // shown, not reported
            }
        } else {
            m_nameLabels[r]->Move(59, t + 66);
            m_nameLabels[r]->SetTextEllipsis(position.m_positionName.c_str());
            std::snprintf(number, sizeof number, "%d %s", position.m_tributePercent, "%");
            m_shareLabels[r]->Move(343, t + 66);
            m_shareLabels[r]->SetText(number);
            // Others see the rights as pictures instead of boxes, so there is nothing to click; a
            // picture that is not found leaves its place empty.
            for (int k = 0; k < 3; ++k)
                if (CBitmapRes* picture = FindUIPicture(Flag(position, k) != 0 ? kChecked : kUnchecked))
                    DrawBitmap(kFlagX[k], t + 68, picture, true);
        }
    }
}
