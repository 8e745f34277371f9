/*
 * Stores text lines, turns scroll and selection messages into a new first line, pixel offset or
 * selected line, and draws the lines in view. SendMsg is the junction: the wheel and the selection
 * moves send their scroll steps back through it instead of changing the position themselves. A
 * scroll clamps the position, hands it to the bar and asks for a redraw. Positions are computed in
 * 64 bits and saturated, so extreme message arguments cannot overflow an int. The bars exist only
 * once OnCreate has run, hence the null checks around them.
 */
#include "ui/controls/ui_list_box.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "ui/controls/ui_scroll_bar.h"

namespace {

constexpr uint32_t kOpaque = 0xFF000000u;
constexpr int kTextLeft = 3;
constexpr int kWheelLines = 3;

// A 64-bit result brought back into the int range.
int Saturate(long long value) { return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX)); }

// `value` kept within 0 .. count - 1; an empty list keeps only the lower bound.
int ClampToLines(long long value, int count) {
    // With 5 lines, 9 becomes 4 and -3 becomes 0; with a count of 0, 9 stays 9.
    if (count > 0) value = std::min<long long>(value, count - 1);
    return Saturate(std::max<long long>(value, 0));
}

} // namespace

// --- Creation and size ---

void UIListBox::CreateAt(int x, int y, int cx, int cy, int transparent) {
    // Only the low byte counts, so 256 would leave the list opaque.
    m_transparent = transparent & 0xFF;
    // The base version is enough on a new list: OnCreate makes the bars at this size right after.
    UIWindow::Resize(cx, cy);
    Move(x, y);
    OnCreate(cx, cy);
    OnSize(cx, cy);
}

void UIListBox::OnCreate(int cx, int cy) {
    m_vertBar = new UIScrollBar;
    m_vertBar->CreateAt(cx - kBarOffset, 0, UIScrollBar::kVertical, cy);
    AddChild(m_vertBar);
    m_horzBar = new UIScrollBar;
    // The horizontal bar stops where the vertical one begins, so they do not overlap: in a list
    // 200 wide both meet at x = 187.
    m_horzBar->CreateAt(0, cy - kBarOffset, UIScrollBar::kHorizontal, cx - kBarOffset);
    AddChild(m_horzBar);
}

void UIListBox::PlaceBars(int cx, int cy) {
    if (m_vertBar) {
        m_vertBar->Resize(kBarWidth, cy);
        m_vertBar->Move(cx - kBarOffset, 0);
    }
    if (m_horzBar) {
        m_horzBar->Resize(cx - kBarOffset, kBarWidth);
        m_horzBar->Move(0, cy - kBarOffset);
    }
}

void UIListBox::Resize(int cx, int cy) {
    UIWindow::Resize(cx, cy);
    PlaceBars(cx, cy);
    UpdateScrollBar();
    // A new size returns the view to the top, while the selection and the horizontal offset are
    // kept.
    m_firstLine = 0;
    if (m_vertBar) m_vertBar->SetPos(0);
}

// --- Lines ---

void UIListBox::AddItem(const char* text) {
    // A null text still adds a line, an empty one, so line numbers keep matching the number of
    // calls.
    m_items.emplace_back(text ? text : "");
    const std::string& line = m_items.back();
    // The widest line so far limits the horizontal scroll; only ResetContent brings it back down.
    m_maxTextWidth = std::max(m_maxTextWidth, GetTextWidth(line.c_str(), 0, 0, kFontHeight, false));
    UpdateScrollBar();
}

void UIListBox::ResetContent() {
    // With -1 a double click reports nothing to the parent until a line is selected again.
    m_curSel = -1;
    m_firstLine = m_scrollX = m_maxTextWidth = m_vertBarOn = m_horzBarOn = 0;
    m_items.clear();
    UpdateScrollBar();
}

int UIListBox::HitTestLine(int x, int y) const {
    if (x < 0 || x >= m_w || y < 0 || y >= m_h || m_lineHeight <= 0) return -1;
    const long long line = static_cast<long long>(y / m_lineHeight) + m_firstLine;
    return line >= 0 && line < GetItemCount() ? static_cast<int>(line) : -1;
}

int UIListBox::GetTotalTextLength() const {
    size_t total = 0;
    for (const std::string& line : m_items) total += line.size();
    return static_cast<int>(std::min<size_t>(total, INT_MAX));
}

// A length of 0 copies everything, so the buffer then needs room for as many bytes as
// GetTotalTextLength counts.
bool UIListBox::GetAllText(char* buffer, int length) const {
    if (!buffer) return false;
    std::string joined;
    for (const std::string& line : m_items) joined += line;
    // A length beyond the joined text copies the text only; a negative one nothing.
    const size_t wanted = length == 0 ? joined.size() : static_cast<size_t>(std::max(length, 0));
    std::memcpy(buffer, joined.data(), std::min(wanted, joined.size()));
    return true;
}

// --- Scroll bars ---

void UIListBox::SetBarRange() {
    const int count = GetItemCount(), visible = Visible();
    // The lines that do not fit are the distance to scroll: 20 lines with 8 visible give 12 and
    // turn the bar on, while 8 or fewer lines give 0 and turn it off.
    int extra = count - visible;
    if (extra < 0) {
        m_vertBarOn = 0;
        extra = 0;
    } else {
        m_vertBarOn = count != visible ? 1 : 0;
    }
    if (!m_vertBar) return;
    if (m_vertBarOn)
        m_vertBar->SetRange(extra + m_horzBarOn, visible, count);
    else
        m_vertBar->SetRange(0, visible, count);
    m_vertBar->Invalidate();
}

void UIListBox::UpdateScrollBar() { SetBarRange(); }

// Positions the bar only; m_firstLine is not written here.
void UIListBox::SetVertBarPos(int position) {
    if (m_vertBarOn && m_vertBar) m_vertBar->SetPos(position);
    UpdateScrollBar();
}

void UIListBox::InvalidateParentIfTransparent() {
    if (m_transparent && m_parent) m_parent->Invalidate();
}

void UIListBox::ShowScrolled(UIScrollBar* bar, int position) {
    if (bar) {
        bar->SetPos(position);
        bar->Invalidate();
    }
    Invalidate();
    InvalidateParentIfTransparent();
}

int UIListBox::ScrollVertically(int message, int a) {
    const int old = m_firstLine, visible = Visible();
    // A page keeps one line of the old view: with 8 visible and the view at 10, page down goes to
    // 17 and page up to 3.
    long long line = message == kMsgPageUp     ? static_cast<long long>(old) - visible + 1
                     : message == kMsgPageDown ? static_cast<long long>(visible) + old - 1
                                               : static_cast<long long>(old) + a;
    line = std::max<long long>(line, 0);
    // Only a list longer than its view has an upper bound.
    const long long last = static_cast<long long>(GetItemCount()) + m_horzBarOn - visible;
    if (last >= 0) line = std::min(line, last);
    m_firstLine = Saturate(line);
    ShowScrolled(m_vertBar, m_firstLine);
    // Returns the lines really moved, not those asked for: with 20 lines, 8 visible and the view
    // at 11, a step of 3 stops at 12 and returns 1.
    return Saturate(static_cast<long long>(m_firstLine) - old);
}

int UIListBox::ScrollHorizontally(int message, int a) {
    const int old = m_scrollX;
    long long x = message == kMsgLeft    ? static_cast<long long>(old) - kHorzStep
                  : message == kMsgRight ? static_cast<long long>(old) + kHorzStep
                                         : static_cast<long long>(old) + a;
    x = std::max<long long>(x, 0);
    // Applied even when negative: a short text is then pushed right.
    x = std::min<long long>(x, static_cast<long long>(m_maxTextWidth) + 16LL * m_vertBarOn - m_w);
    // With a widest text of 300, the vertical bar on and a list 200 wide, the limit is 300 + 16 -
    // 200 = 116. A text of 100 without the bar gives -100, which OnDraw turns into a shift of 100
    // pixels to the right.
    m_scrollX = Saturate(x);
    ShowScrolled(m_horzBar, m_scrollX);
    return Saturate(static_cast<long long>(m_scrollX) - old);
}

void UIListBox::MoveSelection(int message, int a) {
    const int count = GetItemCount();
    const long long lastVisible = static_cast<long long>(m_firstLine) + Visible() - 1;
    if (message == kMsgUp) {
        m_curSel = ClampToLines(static_cast<long long>(m_curSel) - 1, 0);
        if (m_curSel < m_firstLine) SendMsg(nullptr, kMsgScrollV, -1);
    } else if (message == kMsgDown) {
        m_curSel = ClampToLines(static_cast<long long>(m_curSel) + 1, count);
        if (m_curSel > lastVisible) SendMsg(nullptr, kMsgScrollV, 1);
    } else {
        // However far the line lies, the view moves one line.
        m_curSel = ClampToLines(a, count);
        if (m_curSel < m_firstLine) SendMsg(nullptr, kMsgScrollV, -1);
        if (m_curSel > lastVisible) SendMsg(nullptr, kMsgScrollV, 1);
    }
    Invalidate();
    UpdateScrollBar();
}

intptr_t UIListBox::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    // Only the list's own messages get the narrowed value; the base class receives `a` unchanged.
    const int value = Saturate(static_cast<long long>(a));
    switch (message) {
    case kMsgScrollV:
    case kMsgPageUp:
    case kMsgPageDown: return ScrollVertically(message, value);
    case kMsgScrollH:
    case kMsgLeft:
    case kMsgRight: return ScrollHorizontally(message, value);
    case kMsgUp:
    case kMsgDown:
    case kMsgSelect: MoveSelection(message, value); return 0;
    default: return UIWindow::SendMsg(sender, message, a, b, c, d);
    }
}

// --- Drawing ---

int UIListBox::LastDrawnLine() const {
    const long long end = static_cast<long long>(m_firstLine) + Visible() - m_horzBarOn;
    return Saturate(std::min<long long>(GetItemCount(), end));
}

void UIListBox::DrawLineText(int index, int x, int y, uint32_t* color) {
    const std::string& line = m_items[static_cast<size_t>(index)];
    TextOutWithColorCodes(x, y, line.c_str(), 0, color, 0, kFontHeight);
}

void UIListBox::OnDraw() {
    if (m_transparent) {
        ClearDC(kColorKey);
        // The parent shows through the colour key, so it has to be redrawn along with the list.
        if (m_parent) m_parent->Invalidate();
    } else {
        ClearDC(kOpaque | Rgb(m_bgRed, m_bgGreen, m_bgBlue));
    }
    // One colour for the whole draw: a code in one line colours the next.
    uint32_t color = 0;
    const int last = LastDrawnLine();
    // The view may start past the last line, as a short list has no upper scroll bound; the loop
    // then draws nothing.
    for (int i = std::max(m_firstLine, 0); i < last; ++i) {
        const int y = (i - m_firstLine) * m_lineHeight;
        // Filled before the text so that it lies behind it, and one pixel short of the line
        // height, which leaves a gap to the next line.
        if (i == m_curSel) FillBox(0, y, m_w, m_lineHeight - 1, kOpaque | m_selColor);
        DrawLineText(i, kTextLeft - m_scrollX, y, &color);
    }
}

// --- Mouse ---

void UIListBox::OnLBtnDown(int x, int y) {
    // A click on no line clears the selection, since the hit test then gives -1.
    m_curSel = HitTestLine(x, y);
    Invalidate();
}

void UIListBox::OnLBtnDblClk(int, int) {
    if (m_curSel != -1 && m_parent) m_parent->SendMsg(this, kMsgCommand, m_id, m_curSel);
}

void UIListBox::OnWheel(int delta) {
    // A negative delta moves three lines down, any other three up. While the vertical bar is off
    // the wheel does nothing.
    if (m_vertBarOn) SendMsg(m_vertBar, kMsgScrollV, delta < 0 ? kWheelLines : -kWheelLines);
}
