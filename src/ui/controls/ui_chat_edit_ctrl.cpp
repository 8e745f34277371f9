// The chat line's recall of sent lines and the whisper box's name list.
#include "ui/controls/ui_chat_edit_ctrl.h"

#include <algorithm>

#include "text/language.h"
#include "text/language_globals.h"
#include "ui/window/window_services.h"

namespace {

int Size(const std::vector<std::string>& list) { return static_cast<int>(list.size()); }

} // namespace

// --- The chat line ---

void UIChatEditCtrl::OnLBtnDown(int x, int y) {
    if (!m_readOnly)
        if (IWindowServices* services = GetWindowServices()) services->SetFocusWindow(this);
    if (m_parent) m_parent->OnLBtnDown(x + m_x, y + m_y);
}

void UIChatEditCtrl::ShowEntry(const std::string& text) {
    SetText(text.c_str());
    // Reloads the input line and selects the whole entry.
    if (IsFocused()) OnSetFocus();
}

intptr_t UIChatEditCtrl::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    switch (message) {
    case kMsgUp:
        if (m_history.empty()) return 0;
        if (!IsBrowsing()) m_savedLine = GetText();
        if (m_position > 0) --m_position;
        ShowEntry(m_history[static_cast<size_t>(m_position)]);
        return 0;
    case kMsgDown:
        if (m_history.empty() || !IsBrowsing()) return 0;
        ++m_position;
        ShowEntry(IsBrowsing() ? m_history[static_cast<size_t>(m_position)] : m_savedLine);
        return 0;
    case kMsgEnter:
        // The owner reads and sends the line. When it stored the line, the
        // control already shows what comes next in the history (an empty line
        // past the newest), and that stays; otherwise the line is emptied.
        m_storedOnEnter = false;
        UIWindow::SendMsg(sender, message, a, b, c, d);
        if (!m_storedOnEnter && g_language) g_language->ClearInput();
        m_storedOnEnter = false;
        return 0;
    default: UIWindow::SendMsg(sender, message, a, b, c, d); return 0;
    }
}

void UIChatEditCtrl::StoreHistory() {
    const std::string text = GetText();
    if (text.empty()) return;
    if (!IsBrowsing()) {
        if (m_history.size() >= kHistoryLines) {
            m_history.erase(m_history.begin());
            --m_position;
        }
        m_history.push_back(text);
    } else {
        m_history[static_cast<size_t>(m_position)] = text;
    }
    ++m_position;
    m_storedOnEnter = true;
    ShowEntry(IsBrowsing() ? m_history[static_cast<size_t>(m_position)] : std::string());
}

// --- The whisper-name box ---

void UIWhisperEditCtrl::ShowName(const std::string& name) {
    SetText(name.c_str());
    if (IsFocused()) OnSetFocus();
}

intptr_t UIWhisperEditCtrl::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                    intptr_t d) {
    switch (message) {
    case kMsgUp:
        if (m_names.empty()) return 0;
        if (m_position > 0) --m_position;
        ShowName(m_names[static_cast<size_t>(std::min(m_position, Size(m_names) - 1))]);
        return 0;
    case kMsgDown:
        if (m_names.empty() || m_position >= Size(m_names)) return 0;
        ++m_position;
        ShowName(m_position < Size(m_names) ? m_names[static_cast<size_t>(m_position)] : std::string());
        return 0;
    default: return UIEditCtrl::SendMsg(sender, message, a, b, c, d);
    }
}

void UIWhisperEditCtrl::SetText(const char* text) {
    UIEditCtrl::SetText(text);
    if (!text || !*text) m_position = Size(m_names);
}

void UIWhisperEditCtrl::OnSetFocus() {
    UIEditCtrl::OnSetFocus();
    if (g_language) g_language->SetSelection(0, static_cast<int>(g_language->GetInputText().size()));
}

void UIWhisperEditCtrl::OnKillFocus() {
    Synchronize();
    StoreName(m_text);
    Invalidate();
}

void UIWhisperEditCtrl::StoreName(const std::string& name) {
    if (name.empty()) {
        m_position = Size(m_names);
        return;
    }
    if (std::find(m_names.begin(), m_names.end(), name) != m_names.end()) return;
    // At most kNames, also when a name is added while a recalled one shows.
    if (m_names.size() >= kNames) m_names.erase(m_names.begin());
    m_names.push_back(name);
    m_position = Size(m_names) - 1;
}
