// The edit field's value, focus and synchronisation with the input line.
#include <algorithm>

#include "text/language.h"
#include "text/language_globals.h"
#include "ui/controls/ui_edit_ctrl.h"
#include "ui/controls/ui_pictures.h"
#include "ui/window/text_walk.h"
#include "ui/window/window_services.h"

namespace {

// Keeps the field's text, selection and scroll in step with the input line. While the field has
// the focus, setters write to g_language and readers go through Synchronize, so m_text, m_anchor
// and m_caret are only as fresh as the last synchronisation; otherwise those members are changed
// directly. Synchronize copies text and selection, trims, clamps the caret, then lets FollowCaret
// move m_firstVisible. It does not test the focus itself, so it may run only while the input line
// holds this field's text.
int Length(const std::string& text) { return static_cast<int>(text.size()); }

} // namespace

UIEditCtrl::UIEditCtrl() { m_text.reserve(255); }

// True only when g_language is set, so code behind this test uses g_language without its own null
// check.
bool UIEditCtrl::IsFocused() const {
    IWindowServices* services = GetWindowServices();
    return g_language && services && services->GetFocusWindow() == this;
}

void UIEditCtrl::SetText(const char* text) {
    m_text = text ? text : "";
    TrimToMaxLength();
    if (IsFocused()) {
        g_language->ClearInput();
        g_language->InsertText(m_text.c_str());
        g_language->SetSelection(0, Length(g_language->GetInputText()));
    } else {
        // Anchor 0 and caret at the end select the whole text, matching what the focused branch
        // does in the input line.
        m_anchor = 0;
        m_caret = Length(m_text);
    }
    if (m_parent) m_parent->Invalidate();
}

// The pointer leads into m_text, so it holds only until the text next changes, for instance by
// SetText or another synchronisation.
const char* UIEditCtrl::GetText() {
    if (IsFocused()) Synchronize();
    return m_text.c_str();
}

int UIEditCtrl::GetTextLength() {
    return IsFocused() ? Length(g_language->GetInputText()) : Length(m_text);
}

void UIEditCtrl::SelectAll() {
    if (IsFocused()) {
        g_language->SetSelection(0, Length(g_language->GetInputText()));
    } else {
        m_anchor = 0;
        m_caret = Length(m_text);
    }
}

// Collapses the selection, limited to the text's end: 10 in a 4-byte text gives 4. Only the
// control's own members change; a synchronisation replaces them with the input line's selection.
void UIEditCtrl::SetCaret(int position) { m_anchor = m_caret = std::min(position, Length(m_text)); }

void UIEditCtrl::SetTextColor(int r, int g, int b) {
    m_textColor = {r, g, b};
    Invalidate();
}

void UIEditCtrl::SetBackColor(int r, int g, int b) {
    m_backColor = {r, g, b};
    Invalidate();
}

void UIEditCtrl::SetFrameColor(int r, int g, int b) { m_frameColor = {r, g, b}; }

// Text already held is not cut here; that waits for the next SetText or Synchronize. A field that
// never calls this keeps the default of 255, above the cap.
void UIEditCtrl::SetMaxLength(int length) { m_maxLength = std::min(length, kMaxSetLength); }

void UIEditCtrl::TrimToMaxLength() {
    // With a maximum of 5, three double-byte characters (6 bytes) are cut to 4 bytes and then
    // padded with one space to 5.
    if (Length(m_text) <= m_maxLength) return;
    CutToMaxLength();
    m_text.resize(static_cast<size_t>(m_maxLength), ' ');
}

void UIEditCtrl::CutToMaxLength() {
    // The last character boundary at or before the maximum: a double-byte
    // character across the limit is dropped whole.
    const char* start = m_text.c_str();
    const char* cut = start;
    // The walk stops at the terminator without taking its position, so a text that already fits
    // would lose its last character: "abc" with a maximum of 5 leaves cut at 2. Call this only
    // after checking that the text is longer, as TrimToMaxLength does.
    for (const char* p = start; p - start <= m_maxLength && *p; p = NextTextChar(p)) cut = p;
    m_text.resize(static_cast<size_t>(cut - start));
}

// --- Focus ---

void UIEditCtrl::OnLBtnDown(int, int) {
    if (m_readOnly) return;
    if (IWindowServices* services = GetWindowServices()) services->SetFocusWindow(this);
}

void UIEditCtrl::OnSetFocus() {
    if (!g_language) return;
    g_language->ClearInput();
    g_language->InsertText(m_text.c_str());
    g_language->SetPasswordMode(m_passwordChar != 0);
    SelectAll();
}

void UIEditCtrl::OnKillFocus() {
    // Must come before the line is cleared below, or what was typed since the last synchronisation
    // would be lost.
    Synchronize();
    Invalidate();
    // A password never stays behind in the shared input line.
    if (m_passwordChar != 0 && g_language) {
        g_language->ClearInput();
        g_language->SetPasswordMode(false);
    }
}

void UIEditCtrl::OnMouseHover(int x, int y) {
    if (m_readOnly) return;
    OnMouseMove(x, y);
    if (!m_tooltip.empty()) ShowBalloonAt(*this, 10, -20, m_tooltip);
}

intptr_t UIEditCtrl::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    UIWindow::SendMsg(sender, message, a, b, c, d);
    // Cleared after the base call, because a parent calling GetText on the focused field reads
    // this same line.
    if (message == kMsgEnter && g_language) g_language->ClearInput();
    return 0;
}

// --- Synchronisation ---

void UIEditCtrl::Synchronize() {
    if (!g_language) return;
    // GetSelection overwrites m_caret, and FollowCaret needs the old position to tell which way
    // the caret went.
    const int oldCaret = m_caret;
    g_language->GetDisplayText(m_text);
    g_language->GetSelection(m_anchor, m_caret);
    TrimToMaxLength();
    const int length = Length(m_text);
    bool clamped = false;
    // Trimming may have left the text shorter than the line's selection. The clamped values are
    // written back so that line and control agree.
    if (m_caret > length || m_anchor > length) {
        m_caret = std::min(m_caret, length);
        m_anchor = std::min(m_anchor, length);
        g_language->SetSelection(m_anchor, m_caret);
        clamped = true;
    }
    if (m_caret == 0) {
        m_firstVisible = 0;
        return;
    }
    int start = 0, end = 0;
    g_language->GetSelectionRange(start, end);
    if (end - start >= length) m_firstVisible = 0;
    FollowCaret(oldCaret, clamped);
}

void UIEditCtrl::FollowCaret(int oldCaret, bool clamped) {
    const int room = m_w - kRightSpare;
    // Moving left scrolls back by the bytes the caret moved: with first byte 20 and the caret
    // going from 22 to 18, the first byte becomes 16.
    if (m_caret < oldCaret && !clamped) {
        if (kLeftMargin + Width(m_text, m_caret) < room && m_firstVisible > m_caret)
            m_firstVisible = std::max(0, m_firstVisible - (oldCaret - m_caret));
        return;
    }
    if (m_caret == oldCaret && !clamped) return;
    const int scrolled = m_firstVisible > 0 ? Width(m_text, m_firstVisible) : 0;
    if (Width(m_text, m_caret) + kLeftMargin - scrolled <= room) return;
    // The longest tail of the text (after its first character) that fits.
    const char* start = m_text.c_str();
    const char* end = start + m_text.size();
    auto rest = [end](const char* from) { return static_cast<int>(end - from); };
    const char* tail = NextTextChar(start);
    while (*tail && kLeftMargin + Width(std::string(tail, end), rest(tail)) > room) tail = NextTextChar(tail);
    const int byMovement = m_firstVisible + (m_caret - oldCaret);
    const int byTail = m_caret - rest(tail);
    // The smaller value stops a long insertion from scrolling too far: 30 bytes pasted into an
    // empty field, of which the last 22 fit, give 30 by movement but 8 by tail, so 8 is used. A
    // negative byTail means the caret lies nearer the start than the tail is long.
    m_firstVisible = byTail >= 0 ? std::min(byMovement, byTail) : byMovement;
}

int UIEditCtrl::Width(const std::string& text, int n) {
    // An index beyond a text that has since become shorter measures the whole text instead of
    // reading past its end.
    n = std::clamp(n, 0, Length(text));
    return n > 0 ? GetTextWidth(text.c_str(), n, kFontKind, kFontHeight, false) : 0;
}

std::string UIEditCtrl::Masked(size_t length) const {
    return std::string(length, static_cast<char>(m_passwordChar & 0xFF));
}
