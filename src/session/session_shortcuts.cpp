// The shortcut entries: 36 texts with their use levels, nine to a page.
#include "session/session.h"

namespace {

constexpr int kShortcutCount = 36;
constexpr int kPageSize = 9;
const char kEmptyShortcut[] = "nothing";

bool ValidShortcut(int index) { return index >= 0 && index < kShortcutCount; }

} // namespace

void CSession::SetShortcutText(int index, const std::string& text) {
    if (!ValidShortcut(index)) return;
    const int first = int(m_shortcutPage) * kPageSize;
    for (int i = first; i < first + kPageSize && i < kShortcutCount; ++i)
        if (i != index && m_shortcutTexts[size_t(i)] == text) m_shortcutTexts[size_t(i)] = kEmptyShortcut;
    m_shortcutTexts[size_t(index)] = text.empty() ? std::string(kEmptyShortcut) : text;
}

void CSession::SetShortcutTextLevel(int index, const std::string& text, int level) {
    if (!ValidShortcut(index)) return;
    const int first = int(m_shortcutPage) * kPageSize;
    for (int i = first; i < first + kPageSize && i < kShortcutCount; ++i) {
        if (i == index || m_shortcutTexts[size_t(i)] != text || m_shortcutValues[size_t(i)] != level) continue;
        m_shortcutTexts[size_t(i)] = kEmptyShortcut;
        m_shortcutValues[size_t(i)] = 0;
    }
    m_shortcutTexts[size_t(index)] = text.empty() ? std::string(kEmptyShortcut) : text;
    m_shortcutValues[size_t(index)] = text.empty() ? 0 : level;
}

int CSession::GetShortcutLevel(int index) const {
    return ValidShortcut(index) ? m_shortcutValues[size_t(index)] : 0;
}

void CSession::SetShortcutLevel(int index, int level) {
    if (ValidShortcut(index)) m_shortcutValues[size_t(index)] = level;
}
