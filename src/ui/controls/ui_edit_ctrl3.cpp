// The multi-line editor: wrapping, the caret's line and column, Up and Down,
// the keys that step over line breaks, scrolling and drawing.
#include "ui/controls/ui_edit_ctrl3.h"

#include <algorithm>

#include "platform/window/keys.h"
#include "text/language.h"
#include "text/language_globals.h"
#include "ui/controls/ime_windows.h"
#include "ui/controls/ui_scroll_bar.h"
#include "ui/manager/window_id.h"
#include "ui/skin/skin_mgr.h"
#include "ui/window/text_walk.h"

namespace {

// Shows the text as wrapped rows and maps the input line's single byte caret onto a row, a column
// and an x position. LayOut does this mapping; keys and vertical moves call it first, then send
// g_language relative byte moves, and the next draw lays out again. Scrolling by message sets
// m_userScrolled, which stops drawing from pulling the view back to the caret until a key or a
// changed row length clears it. UpdateScrollBar closes each draw, and its m_scrollActive decides
// the wrap width of the next layout.
constexpr int kBarOffset = 10;  // the bar's left edge from the control's right edge
constexpr int kMsgScrollLines = 7, kMsgPageUp = 9, kMsgPageDown = 10;
constexpr int kWheelLines = 3;
// Two bytes long, which BreakBytes and the caret steps over a break rely on.
constexpr char kLineBreak[] = "\r\n";

int Size(const std::string& text) { return static_cast<int>(text.size()); }

// Red goes in the lowest byte: {255, 128, 0} becomes 0xFF0080FF.
uint32_t Opaque(const UIEditCtrl::Rgb& c) {
    return 0xFF000000u | static_cast<uint32_t>(c.r & 255) | static_cast<uint32_t>(c.g & 255) << 8 |
           static_cast<uint32_t>(c.b & 255) << 16;
}

} // namespace

// --- Creation and size ---

void UIEditCtrl3::OnCreate(int cx, int cy) {
    m_scrollBar = new UIScrollBar3;
    m_scrollBar->CreateAt(cx - kBarOffset, 0, UIScrollBar::kVertical, cy);
    AddChild(m_scrollBar);
}

void UIEditCtrl3::Resize(int cx, int cy) {
    UIEditCtrl2::Resize(cx, cy);
    if (!m_scrollBar) return;
    m_scrollBar->Move(cx - kBarOffset, 0);
    m_scrollBar->Resize(m_scrollBar->m_w, cy);
    // Still uses the line count of the last layout; the text is wrapped to the new width at the
    // next LayOut.
    UpdateScrollBar();
}

void UIEditCtrl3::TrimToMaxLength() {
    if (Size(m_text) <= m_maxLength) return;
    CutToMaxLength();
    // Synchronize calls this, so an uncut input line would bring the excess back at the next
    // synchronisation. The line gets the cut text before the padding, which is added to m_text
    // alone.
    if (IsFocused()) {
        g_language->ClearInput();
        g_language->InsertText(m_text.c_str());
    }
    m_text.resize(static_cast<size_t>(m_maxLength), ' ');
}

// --- Scrolling ---

void UIEditCtrl3::UpdateScrollBar() {
    if (!m_scrollBar) return;
    const int visible = VisibleLines();
    const int over = m_lineCount - visible;
    // One line more than fits shows the bar only once the view is scrolled.
    const bool active = over == 1 ? m_firstVisibleLine != 0 : over > 0;
    // An active bar takes 10 more pixels from TextAreaWidth, so the next LayOut may wrap into more
    // rows.
    m_scrollActive = active ? 1 : 0;
    if (active) {
        m_scrollBar->SetRange(over, visible, m_lineCount);
        m_scrollBar->SetPos(m_firstVisibleLine);
    } else {
        m_scrollBar->SetRange(0, visible, m_lineCount);
        m_firstVisibleLine = 0;
    }
    m_scrollBar->Invalidate();
}

int UIEditCtrl3::Scroll(int lines) {
    m_userScrolled = true;
    const int before = m_firstVisibleLine;
    const int last = std::max(0, m_lineCount - VisibleLines());
    m_firstVisibleLine = std::clamp(m_firstVisibleLine + lines, 0, last);
    if (m_scrollBar) {
        m_scrollBar->SetPos(m_firstVisibleLine);
        m_scrollBar->Invalidate();
    }
    Invalidate();
    if (m_parent) m_parent->Invalidate();
    return m_firstVisibleLine - before;
}

void UIEditCtrl3::OnWheel(int delta) {
    // While the bar is inactive the wheel does nothing, even when one line more than fits exists.
    if (m_scrollActive) SendMsg(nullptr, kMsgScrollLines, delta > 0 ? -kWheelLines : kWheelLines);
}

// --- Messages and keys ---

intptr_t UIEditCtrl3::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    switch (message) {
    case kMsgEnter:
        // Enter stays in the editor as a line break; neither the parent nor the next field hears
        // of it.
        if (IsFocused()) g_language->InsertText(kLineBreak);
        Invalidate();
        return 0;
    case kMsgScrollLines: return Scroll(static_cast<int>(a));
    // Pages keep one line of overlap: with 5 visible lines the view moves by 4.
    case kMsgPageUp: return Scroll(1 - VisibleLines());
    case kMsgPageDown: return Scroll(VisibleLines() - 1);
    case kMsgUp:
    case kMsgDown:
        MoveVertically(message == kMsgUp);
        Invalidate();
        return 0;
    case kMsgKeyDown:
        m_userScrolled = false;
        OnKey(static_cast<int>(a));
        Invalidate();
        // Returned for keys that OnKey ignores as well.
        return kKeyTaken;
    default: return UIEditCtrl::SendMsg(sender, message, a, b, c, d);
    }
}

// Rows outside the layout give 0, so callers may ask about the row after the last one.
int UIEditCtrl3::BreakBytes(int row) const {
    return row >= 0 && row < static_cast<int>(m_hardBreaks.size()) && m_hardBreaks[static_cast<size_t>(row)] ? 2 : 0;
}

void UIEditCtrl3::OnKey(int key) {
    namespace keys = platform::keys;
    m_verticalMove = 0;
    m_verticalMoveCaret = 0;
    m_movedUp = m_movedDown = false;
    if (!IsFocused()) return;
    // Cleared before LayOut, so a caret shown at the end of a wrapped row counts here as the start
    // of the next row.
    m_caretAtLineEnd = false;
    LayOut();
    const int row = m_textTop;
    // The caret stands at the start of a line that a hard break began.
    const bool afterBreak = m_caretColumn == 0 && row > 0 && BreakBytes(row - 1) > 0;
    switch (key) {
    case keys::kBack: {
        int anchor = 0, caret = 0;
        // With a selection the extra Backspace is left out, since the character that follows acts
        // on the selection by itself.
        g_language->GetSelection(anchor, caret);
        // The Backspace character that follows takes the other byte.
        if (afterBreak && anchor == caret) g_language->OnChar(kCharBackspace);
        break;
    }
    case keys::kEnd:
        // Stops in front of the break: in "abc\r\n" with the caret after "a", 4 bytes follow, so
        // it moves 2.
        g_language->MoveCaretForward(std::max(0, m_bytesAfterCaret - BreakBytes(row)));
        m_caretAtLineEnd = true;
        break;
    case keys::kHome: g_language->MoveCaretBack(m_caretColumn); break;
    case keys::kLeft:
        g_language->OnKeyDown(key);
        if (afterBreak) g_language->OnKeyDown(key);
        break;
    case keys::kRight:
        g_language->OnKeyDown(key);
        // Two bytes left on a row with a hard break means the caret stands just before "\r\n"; the
        // second step keeps it from stopping between them.
        if (BreakBytes(row) > 0 && m_bytesAfterCaret == 2) g_language->OnKeyDown(key);
        break;
    case keys::kInsert:
    case keys::kDelete:
    case 'C':
    case 'V':
    case 'X': g_language->OnKeyDown(key); break;
    default: break;
    }
}

void UIEditCtrl3::MoveVertically(bool up) {
    m_caretAtLineEnd = false;
    if (!IsFocused()) return;
    LayOut();
    const int row = m_textTop;
    const int lines = static_cast<int>(m_lines.size());
    std::string target;
    int move = 0;
    if (up) {
        if (row <= 0) return;
        target = m_lines[static_cast<size_t>(row - 1)];
        const int walked = BytesToX(target, m_caretX);
        // Bytes from the target position to the row's end, plus the caret's own column: a 7-byte
        // row entered at byte 3 from column 4 gives 7 - 3 + 4 = 8.
        move = Size(target) - walked + m_caretColumn;
        g_language->MoveCaretBack(move);
        // The end of a wrapped row and the start of the next are the same byte position, so this
        // flag is what keeps the caret on the row it moved to.
        m_caretAtLineEnd = walked > 0 && walked == Size(target) && BreakBytes(row - 1) == 0;
    } else {
        // After a final break there is an empty row that m_lines does not contain. The caret may
        // still go down to it: target stays empty and the move is just the bytes after the caret.
        const bool lastWithBreak = row == lines - 1 && BreakBytes(row) > 0 && m_bytesAfterCaret > 0;
        if (row >= lines - 1 && !lastWithBreak) return;
        if (row + 1 < lines) target = m_lines[static_cast<size_t>(row + 1)];
        const int walked = BytesToX(target, m_caretX);
        move = m_bytesAfterCaret + walked;
        g_language->MoveCaretForward(move);
        m_caretAtLineEnd = walked > 0 && walked == Size(target) && BreakBytes(row + 1) == 0;
    }
    m_movedUp = up;
    m_movedDown = !up;
    m_verticalMove = move;
    int anchor = 0;
    g_language->GetSelection(anchor, m_verticalMoveCaret);
}

// --- Layout ---

int UIEditCtrl3::TextAreaWidth() const { return m_scrollActive ? m_w - 16 : m_w - 6; }

int UIEditCtrl3::LineWidth(const std::string& line, int bytes) {
    bytes = std::clamp(bytes, 0, Size(line));
    return bytes > 0 ? GetTextWidth(line.c_str(), bytes, kFontKind, kFontHeight, false) : 0;
}

// Walks whole characters, so a double-byte character is never split, and stops before a line
// break. A character that crosses x counts when x is at or past its middle: with characters 6
// wide, x = 14 gives two of them and x = 15 gives three.
int UIEditCtrl3::BytesToX(const std::string& line, int x) {
    int bytes = 0, width = 0;
    const char* start = line.c_str();
    for (const char* p = start; *p && *p != '\r' && *p != '\n';) {
        const char* next = NextTextChar(p);
        const int n = static_cast<int>(next - p);
        const int w = LineWidth(std::string(p, next), n);
        if (width + w > x) {
            if (x - width >= width + w - x) bytes += n;  // nearer the far boundary
            break;
        }
        bytes += n;
        width += w;
        p = next;
    }
    return bytes;
}

void UIEditCtrl3::LayOut() {
    // Must precede the wrapping, which would otherwise work on text and caret older than the input
    // line.
    if (IsFocused()) Synchronize();
    m_lines.clear();
    m_hardBreaks.clear();
    WrapTextPlain(m_text.c_str(), m_lines, m_hardBreaks, TextAreaWidth());
    m_lineCount = static_cast<int>(m_lines.size());
    // Without the focus only the rows are refreshed; the caret's row, column and x keep their
    // earlier values.
    if (!IsFocused()) return;

    const int lines = m_lineCount;
    // rest is the caret offset minus the rows already passed, whose lengths include their break
    // bytes. In "abc\r\nde" a caret at 6 passes the first row's 5 bytes and lands on row 1, column
    // 1.
    int rest = lines > 0 ? m_caret : 0, row = 0;
    for (; row < lines; ++row) {
        const int length = Size(m_lines[static_cast<size_t>(row)]);
        const bool hard = BreakBytes(row) > 0, last = row == lines - 1;
        if (rest < length) break;
        if (rest == length) {
            if (last) {
                // After a final line break the caret starts the row below.
                if (hard) row = lines, rest = 0;
                break;
            }
            // The end of a wrapped line is the next line's start, unless the
            // caret was put at the end (End, Up, Down).
            if (!hard && m_caretAtLineEnd) break;
        }
        // A caret beyond the text is held at the end of the last row.
        if (last) {
            rest = length;
            break;
        }
        rest -= length;
    }
    m_textTop = row;
    m_caretColumn = rest;
    // row equals lines when the caret is below a final break; the empty string then makes the
    // bytes after it and its x zero.
    const std::string line = row < lines ? m_lines[static_cast<size_t>(row)] : std::string();
    m_bytesAfterCaret = Size(line) - rest;
    m_caretX = LineWidth(line, rest);
    m_lineAbove = row > 0 && row - 1 < lines ? m_lines[static_cast<size_t>(row - 1)] : std::string();
    m_lineBelow = row + 1 < lines ? m_lines[static_cast<size_t>(row + 1)] : std::string();
}

// --- Drawing ---

void UIEditCtrl3::OnDraw() {
    ClearDC(Opaque(m_backColor));
    DrawEditText();
    if (m_parent) m_parent->Invalidate();
}

void UIEditCtrl3::DrawEditText() {
    const int x0 = kLeftMargin;
    const bool focused = IsFocused();
    const uint32_t color = Opaque(m_textColor) & 0xFFFFFF;
    LayOut();
    if (m_lines.empty()) {
        if (focused && CaretShownNow()) TextOutWithColor(1, 0, "|", 1, kFontKind, kFontHeight, color, false);
        UpdateScrollBar();
        return;
    }
    const int visible = VisibleLines();
    if (focused) {
        const int row = m_textTop;
        const int length = row < m_lineCount ? Size(m_lines[static_cast<size_t>(row)]) : 0;
        // A different length means the caret's row was edited or the caret went to another row, so
        // the view follows it again after a manual scroll.
        if (length != m_prevLineLength) {
            m_userScrolled = false;
            m_prevLineLength = length;
        }
        if (!g_language->GetCompositionString().empty()) {
            PlaceImePopup(window_ids::kCandidateWnd, x0 + m_caretX);
            PlaceImePopup(window_ids::kKeyStrokeWnd, x0 + m_caretX);
        }
        if (!m_userScrolled) {
            // The rows the caret can stand on: one more after a final break.
            const int rows = std::max(m_lineCount, row + 1);
            if (m_movedUp) {
                if (row < m_firstVisibleLine) m_firstVisibleLine = std::min(row, std::max(0, rows - visible));
            } else if (m_movedDown) {
                if (row > m_firstVisibleLine + visible - 1) m_firstVisibleLine = std::max(0, row - visible + 1);
            } else if (row < m_firstVisibleLine) {
                m_firstVisibleLine = row;
            } else if (row >= m_firstVisibleLine + visible) {
                m_firstVisibleLine = std::max(0, row - visible + 1);
            }
        }
    }
    const std::string escape = focused ? g_language->GetFontEscape(false) : "";
    const int low = std::min(m_anchor, m_caret), high = std::max(m_anchor, m_caret);
    uint8_t r = 0, g = 0, b = 0;
    GetSkinMgr().GetColorChip(6, 2, r, g, b);
    int start = 0;
    // Byte offset of the first shown row, breaks included, because the selection is kept as
    // offsets into the whole text.
    for (int i = 0; i < m_firstVisibleLine && i < m_lineCount; ++i) start += Size(m_lines[static_cast<size_t>(i)]);
    for (int i = m_firstVisibleLine; i < std::min(m_firstVisibleLine + visible, m_lineCount); ++i) {
        const std::string& line = m_lines[static_cast<size_t>(i)];
        const int y = (i - m_firstVisibleLine) * kLineHeight;
        const int shown = Size(line) - BreakBytes(i);
        // The part of the selection on this row, relative to its start: a row at 5 showing 4 bytes
        // with selection 3 to 7 gives 0 to 2. Break bytes are never highlighted.
        const int from = std::max(low, start) - start, to = std::min(high, start + shown) - start;
        if (focused && low != high && from < to) {
            int x = x0 + LineWidth(line, from), w = LineWidth(line, to) - LineWidth(line, from);
            if (x < kLeftMargin) {
                w -= kLeftMargin - x;
                x = kLeftMargin;
            }
            w = std::min(w, m_w - x);
            // Filled before the row's text is drawn, so the characters stay on top of the
            // highlight.
            if (w > 0) FillBox(x, y, w, kLineHeight, 0xFF000000u | r | g << 8 | b << 16);
        }
        const std::string text = escape + line.substr(0, static_cast<size_t>(shown));
        TextOutWithColor(x0, y, text.c_str(), Size(text), kFontKind, kFontHeight, color, false);
        start += Size(line);
    }
    if (focused) {
        const int row = m_textTop;
        const int caretRow = row - m_firstVisibleLine;
        // After a manual scroll the caret's row may lie outside the view, and then no caret is
        // drawn.
        if (caretRow >= 0 && caretRow < visible && CaretShownNow())
            TextOutWithColor(x0 + m_caretX - 2, caretRow * kLineHeight, "|", 1, kFontKind, kFontHeight, color, false);
    }
    // Runs last so that the bar shows the first line chosen above. It may also set that line back
    // to 0 when the bar turns inactive, which takes effect at the next draw.
    UpdateScrollBar();
}
