/*
 * Runs a strip of labelled tabs that sizes itself to its labels and reports selections, drags and
 * renames to its parent by message. Setup comes before the tabs are added, since it sets the side
 * and padding used to measure them, and it makes the rename field. Labels, own colours and sizes
 * lie in three parallel vectors, so a tab is added to or removed from all three together. A double
 * click lays the edit field over the current tab; the field's enter message then reaches SendMsg,
 * which keeps or drops the new name.
 */
#include "ui/controls/ui_tab_control.h"

#include <algorithm>

#include "text/msg_str.h"
#include "ui/controls/ui_edit_ctrl.h"
#include "ui/window/window_services.h"

namespace {

// This x position also serves as the mark that no rename is going on: IsRenaming compares the
// field's m_x with it.
constexpr int kParked = -100;
constexpr int kRenameWidth = 100, kRenameHeight = 19;
// Room a renamed row keeps free in its parent's width.
constexpr int kRenameMargin = 90;
constexpr char kMessageCaption[] = "\xB8\xDE\xBD\xC3\xC1\xF6";  // "message" in the Korean tables
constexpr int kMessageWidth = 280, kMessageHeight = 120;
// A drag is reported after a move of more than this many pixels.
constexpr int kDragSlack = 5;

} // namespace

void UITabControl::Setup(const Style& style) {
    OnCreate(0, 0);
    m_side = style.side;
    m_thickness = style.thickness;
    m_tabPadding = style.tabPadding;
    m_uniform = style.uniform;
    m_noFill = style.noFill;
    m_renamable = style.renamable;
    // A fill or border colour of 0 stands for the default; text colours are taken as given, 0
    // included.
    m_selFill = style.selFill ? style.selFill : kDefaultFill;
    m_fill = style.fill ? style.fill : kDefaultFill;
    m_selBorder = style.selBorder ? style.selBorder : kDefaultBorder;
    m_border = style.border ? style.border : kDefaultBorder;
    m_selTextColor = style.selTextColor;
    m_textColor = style.textColor;
    Clear();
    // The field is made once and used again by later Setup calls.
    if (!m_editCtrl) {
        m_editCtrl = new UIEditCtrl2;
        m_editCtrl->Create(kRenameWidth, kRenameHeight);
        m_editCtrl->Move(kParked, kParked);
        AddChild(m_editCtrl);
    }
}

int UITabControl::LabelSize(const std::string& label) {
    const int n = int(label.size());
    const int measured = IsRow() ? GetTextWidth(label.c_str(), n, kFontKind, kFontHeight, false)
                                 : GetTextHeightVertical(label.c_str(), n, kFontKind, kFontHeight, false);
    return measured + m_tabPadding;
}

void UITabControl::AddTab(const char* label) {
    // Adding a tab moves the selection back to the first one, without a selection message to the
    // parent.
    m_curTab = 0;
    m_labels.emplace_back(label ? label : "");
    m_tabColors.push_back(-1);
    m_tabSizes.push_back(LabelSize(m_labels.back()));
    Relayout();
}

void UITabControl::RemoveTab(int index) {
    HideRenameField();
    if (index < 0 || index >= GetTabCount()) return;
    m_labels.erase(m_labels.begin() + index);
    m_tabColors.erase(m_tabColors.begin() + index);
    m_tabSizes.erase(m_tabSizes.begin() + index);
    // The first tab becomes current whichever one was removed, which keeps the index within the
    // shorter list.
    m_curTab = 0;
    FitSize();
}

void UITabControl::Clear() {
    m_labels.clear();
    m_tabColors.clear();
    m_tabSizes.clear();
    m_curTab = 0;
    FitSize();
}

void UITabControl::SetTabColor(int index, int32_t color) {
    if (index >= 0 && index < GetTabCount()) m_tabColors[index] = color;
    Invalidate();
}

void UITabControl::Relayout() {
    // In uniform mode the largest label sets the size for all: sizes of 40 and 55 become 55 and
    // 55.
    if (m_uniform) {
        int largest = 0;
        for (const std::string& label : m_labels) largest = std::max(largest, LabelSize(label));
        std::fill(m_tabSizes.begin(), m_tabSizes.end(), largest);
    }
    FitSize();
}

void UITabControl::FitSize() {
    // The offset past the last tab is the place of the closing border pixel, hence the 1 added to
    // it. An empty strip is one pixel long.
    const int total = GetTabOffset(GetTabCount());
    if (IsRow())
        Resize(total + 1, m_thickness + 1);
    else
        Resize(m_thickness + 1, total + 1);
    Invalidate();
}

// Neighbours share one border pixel, so each tab adds its size less 1: sizes 50, 60 and 40 start
// at 0, 49 and 108, and the offset for index 3 is 147.
int UITabControl::GetTabOffset(int index) const {
    int offset = 0;
    for (int i = 0; i < index && i < GetTabCount(); ++i) offset += m_tabSizes[i] - 1;
    return offset;
}

// Only the position along the strip counts; the one across it is not looked at. A point past the
// last tab gives -1.
int UITabControl::HitTestTab(int x, int y) const {
    int along = IsRow() ? x : y;
    for (int i = 0; i < GetTabCount(); ++i) {
        along -= m_tabSizes[i];
        if (along < 0) return i;
    }
    return -1;
}

void UITabControl::SelectTab(int index) {
    // An index out of range, such as the -1 of a press past the last tab, keeps the current tab.
    // The parent is still told, as it is when the current tab is pressed again.
    if (index >= 0 && index < GetTabCount() && index != m_curTab) m_curTab = index;
    HideRenameField();
    TellParent(kMsgTabSelected, m_curTab);
    if (m_parent) m_parent->Invalidate();
    Invalidate();
}

void UITabControl::TellParent(int message, intptr_t a, intptr_t b, intptr_t c) {
    if (m_parent) m_parent->SendMsg(this, message, a, b, c);
}

// --- Renaming ---

bool UITabControl::IsRenaming() const { return m_editCtrl && m_editCtrl->m_x != kParked; }

void UITabControl::HideRenameField() {
    if (!m_editCtrl) return;
    m_editCtrl->SetText("");
    m_editCtrl->Move(kParked, kParked);
    IWindowServices* services = GetWindowServices();
    // Focus is dropped only if the field holds it, so that another window does not lose it.
    if (services && services->GetFocusWindow() == m_editCtrl) services->SetFocusWindow(nullptr);
}

void UITabControl::CommitRename() {
    // SendMsg calls this only while renaming, so the field exists here. An empty name leaves the
    // old label in place.
    const std::string text = m_editCtrl->GetText();
    if (!text.empty() && m_curTab >= 0 && m_curTab < GetTabCount()) {
        const int width = GetTextWidth(text.c_str(), int(text.size()), kFontKind, kFontHeight, false);
        const int parentWidth = m_parent ? m_parent->m_w : 0;
        // Every tab is counted at the new name's width. With a width of 40, a padding of 10 and 3
        // tabs that is 150, so a parent 240 wide refuses the name and one 241 wide takes it.
        if ((width + m_tabPadding) * GetTabCount() < parentWidth - kRenameMargin) {
            // The width is read before Relayout changes it. A strip that shrinks from 200 to 180
            // sends 200 as the last value; one that grows sends 0.
            const int formerWidth = m_w;
            m_labels[m_curTab] = text;
            m_tabSizes[m_curTab] = LabelSize(text);
            Relayout();
            TellParent(kMsgTabsChanged, reinterpret_cast<intptr_t>(m_labels[m_curTab].c_str()), m_curTab,
                       m_w < formerWidth ? formerWidth : 0);
        } else if (IWindowServices* services = GetWindowServices()) {
            services->ShowMessageBox(MsgStr(kTooLongMsg), kMessageCaption, kMessageWidth, kMessageHeight);
        }
    }
    HideRenameField();
    Invalidate();
}

intptr_t UITabControl::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t) {
    if (message != kMsgEnter) return 0;
    // Only the strip's own field, while it lies over a tab, ends a rename: a = 1 drops the name
    // and other values commit it. Other enter messages go on to the parent unchanged.
    if (sender && sender == m_editCtrl && IsRenaming()) {
        if (a == 1) {
            HideRenameField();
            Invalidate();
        } else {
            CommitRename();
        }
    } else {
        TellParent(kMsgEnter, a, b, c);
    }
    return 0;
}

// --- Mouse ---

void UITabControl::DragAndDrop(int x, int y, const DRAG_INFO* drag) {
    if (m_parent) m_parent->DragAndDrop(x, y, drag);
}

void UITabControl::OnLBtnDown(int x, int y) {
    SelectTab(HitTestTab(x, y));
    // Holding the capture is what lets OnMouseMove report drags; OnLBtnUp ends it.
    if (IWindowServices* services = GetWindowServices()) services->SetCaptureWindow(this);
}

void UITabControl::OnLBtnUp(int, int) {
    IWindowServices* services = GetWindowServices();
    if (services && services->GetCaptureWindow() == this) services->ReleaseCaptureWindow();
}

void UITabControl::OnMouseMove(int x, int y) {
    IWindowServices* services = GetWindowServices();
    if (!services || services->GetCaptureWindow() != this) return;
    const bool stored = m_dragX != 0 || m_dragY != 0;
    if (stored && m_dragX - x <= kDragSlack && m_dragY - y <= kDragSlack) return;
    TellParent(kMsgTabDragged, m_curTab);
    m_dragX = x;
    m_dragY = y;
}

void UITabControl::OnLBtnDblClk(int, int) {
    if (!IsRow() || !m_renamable || !m_editCtrl || m_curTab < 0 || m_curTab >= GetTabCount()) return;
    m_editCtrl->SetText(m_labels[m_curTab].c_str());
    // The field leaves two pixels free at each end of the tab: one at offset 49 with size 60 gets
    // a field at 51, 56 wide.
    m_editCtrl->Resize(m_tabSizes[m_curTab] - 4, m_h - 2);
    m_editCtrl->Move(2 + GetTabOffset(m_curTab), 2);
    if (IWindowServices* services = GetWindowServices()) services->SetFocusWindow(m_editCtrl);
}

// --- Drawing ---

void UITabControl::OnDraw() {
    ClearDC(kColorKey);
    // The parent hears of this on every draw, before the tabs are painted; a = 0 tells it from a
    // rename, which sends the label's address.
    TellParent(kMsgTabsChanged, 0);
    for (int i = 0; i < GetTabCount(); ++i) DrawTab(i, GetTabOffset(i), m_tabSizes[i]);
}

void UITabControl::DrawTab(int index, int offset, int size) {
    const bool current = index == m_curTab;
    // A tab's own colour goes before both fills, so such a tab has the same fill whether selected
    // or not; -1 means it has none.
    const uint32_t fill = m_tabColors[index] != -1 ? uint32_t(m_tabColors[index]) : current ? m_selFill : m_fill;
    const std::string& label = m_labels[index];
    const int n = int(label.size());
    // Along the strip: offset and size; across it: the whole thickness. The
    // tabs other than the current one stand one pixel back from the content
    // and the line of the current tab's border runs past them.
    const int across = IsRow() ? m_h : m_w;
    // With 21 pixels across, a tab that is not current covers 1 to 20 on a top or left strip and 0
    // to 19 on the others.
    int start = 0, depth = across;
    if (!current) {
        depth = across - 1;
        if (m_side == kTop || m_side == kLeft) start = 1;
    }
    // Swaps the two axes for a column, so the steps below serve all sides.
    auto box = [&](int along, int cross, int alongLen, int crossLen, auto&& draw) {
        if (IsRow())
            draw(along, cross, alongLen, crossLen);
        else
            draw(cross, along, crossLen, alongLen);
    };
    if (!m_noFill)
        box(offset, start, size, depth, [&](int x, int y, int w, int h) { FillTab(x, y, w, h, fill); });
    box(offset, start, size, depth,
        [&](int x, int y, int w, int h) { DrawOutline(x, y, w, h, current ? m_selBorder : m_border); });
    if (!current) {
        // This line lies on the edge next to the content and is drawn after the outline, so it
        // covers the ends of the tab's sides.
        const int line = (m_side == kTop || m_side == kLeft) ? across - 1 : 0;
        box(offset, line, size, 1, [&](int x, int y, int w, int h) { FillBox(x, y, w, h, m_selBorder); });
    }
    const uint32_t color = current ? m_selTextColor : m_textColor;
    const int lower = current ? 0 : 1;
    if (IsRow()) {
        const int textWidth = GetTextWidth(label.c_str(), n, kFontKind, kFontHeight, false);
        // An odd pixel left over goes before the text: size 60 and text 47 leave 13, 7 before and
        // 6 after.
        const int x = offset + (size - textWidth) / 2 + (size - textWidth) % 2;
        TextOutWithColor(x, (m_h - kFontHeight) / 2 + lower, label.c_str(), n, kFontKind, kFontHeight, color,
                         false);
    } else {
        const int textHeight = GetTextHeightVertical(label.c_str(), n, kFontKind, kFontHeight, false);
        const int y = offset + (size - textHeight) / 2 + (size - textHeight) % 2;
        TextOutVertical((m_w - kFontHeight) / 2 + lower, y, label.c_str(), n, kFontKind, kFontHeight, color);
    }
}

void UITabControl::FillTab(int x, int y, int w, int h, uint32_t color) {
    // The fill stays inside the outline but reaches the open edge: on a top strip a 50 x 20 tab is
    // filled from 1 to 48 across and 1 to 19 down.
    switch (m_side) {
    case kLeft: FillBox(x + 1, y + 1, w - 1, h - 2, color); break;
    case kTop: FillBox(x + 1, y + 1, w - 2, h - 1, color); break;
    case kRight: FillBox(x, y + 1, w - 1, h - 2, color); break;
    default: FillBox(x + 1, y, w - 2, h - 1, color); break;
    }
}

// One-pixel edges with the corners cut, open towards the content.
void UITabControl::DrawOutline(int x, int y, int w, int h, uint32_t color) {
    auto pixel = [&](int px, int py) { FillBox(px, py, 1, 1, color); };
    switch (m_side) {
    case kLeft:
        FillBox(x + 2, y, w - 2, 1, color);
        pixel(x + 1, y + 1);
        FillBox(x, y + 2, 1, h - 4, color);
        pixel(x + 1, y + h - 2);
        FillBox(x + 2, y + h - 1, w - 2, 1, color);
        break;
    case kTop:
        // For a 50 x 20 tab the edge runs from x = 2 to 47, the corner pixels are at (1, 1) and
        // (48, 1), and the sides go from y = 2 down to 19.
        FillBox(x + 2, y, w - 4, 1, color);
        pixel(x + 1, y + 1);
        pixel(x + w - 2, y + 1);
        FillBox(x, y + 2, 1, h - 2, color);
        FillBox(x + w - 1, y + 2, 1, h - 2, color);
        break;
    case kRight:
        FillBox(x, y, w - 2, 1, color);
        pixel(x + w - 2, y + 1);
        FillBox(x + w - 1, y + 2, 1, h - 4, color);
        pixel(x + w - 2, y + h - 2);
        FillBox(x, y + h - 1, w - 2, 1, color);
        break;
    default:
        // The top case turned upside down: the sides start at the open upper edge and the closed
        // edge is at the bottom.
        FillBox(x, y, 1, h - 2, color);
        pixel(x + 1, y + h - 2);
        FillBox(x + 2, y + h - 1, w - 4, 1, color);
        pixel(x + w - 2, y + h - 2);
        FillBox(x + w - 1, y, 1, h - 2, color);
        break;
    }
}
