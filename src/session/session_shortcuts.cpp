// The shortcut entries: 36 texts with their use levels, nine to a page;
// and the shortcut bar's slots, whose every change goes to the server
// through the game mode.
#include "data/lua/skill_info.h"
#include "session/session.h"
#include "shell/mode.h"
#include "shell/mode_mgr.h"

namespace {

constexpr int kShortcutCount = 36;
constexpr int kPageSize = 9;
const char kEmptyShortcut[] = "nothing";

constexpr int kExtraSlot = 36;
constexpr int kSlotCount = 38;
constexpr int kMsgShortcutSlot = 253;

bool ValidShortcut(int index) { return index >= 0 && index < kShortcutCount; }

// The game mode sends the slot's seven bytes to the server.
void SendSlot(int slot) {
    if (CMode* game = g_modeMgr.GetGameMode()) game->SendMsg(kMsgShortcutSlot, slot);
}

bool SameEntry(const SHORTCUT_SLOT& s, int kind, uint32_t id, int count) {
    return s.m_id == id && s.m_kind == uint8_t(kind) && s.m_count == uint16_t(count);
}

// The id is not a skill used at a chosen level, so any count is the same
// entry.
bool SameUnlevelled(const SHORTCUT_SLOT& s, int kind, uint32_t id, bool compareKind) {
    return s.m_id == id && (!compareKind || s.m_kind == uint8_t(kind)) && !IsLevelUseSkill(int32_t(id));
}

void Store(SHORTCUT_SLOT& s, int kind, uint32_t id, int count) {
    s = id != 0 ? SHORTCUT_SLOT{uint8_t(kind), id, uint16_t(count)} : SHORTCUT_SLOT{};
}

} // namespace

void CSession::SetShortcutText(int index, const std::string& text) { SetShortcutItemText(text, index); }

void CSession::SetShortcutItemText(const std::string& text, int index) {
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

void CSession::ResetShortcutTexts() {
    for (int i = 0; i < kPageSize; ++i) m_shortcutTexts[size_t(i)] = kEmptyShortcut;
}

void CSession::ClearShortcutValues() { m_shortcutValues.fill(0); }

void CSession::ClearShortcutSlots() {
    for (int i = 0; i < kShortcutCount; ++i) m_shortcutSlots[size_t(i)] = SHORTCUT_SLOT{};
}

void CSession::ClearExtraShortcutSlots() {
    for (int i = kExtraSlot; i < kSlotCount; ++i) m_shortcutSlots[size_t(i)] = SHORTCUT_SLOT{};
}

void CSession::SetShortcutSlot(int kind, uint32_t id, int count, int slot) {
    if (!ValidShortcut(slot)) return;
    // Duplicates are looked for on the shown page, whatever page the slot is on.
    const int first = int(m_shortcutPage) * kPageSize;
    for (int s = first; s < first + kPageSize && s < kShortcutCount; ++s) {
        SHORTCUT_SLOT& held = m_shortcutSlots[size_t(s)];
        if (!SameEntry(held, kind, id, count) && !SameUnlevelled(held, kind, id, true)) continue;
        held = SHORTCUT_SLOT{};
        SendSlot(s);
    }
    Store(m_shortcutSlots[size_t(slot)], kind, id, count);
    SendSlot(slot);
}

void CSession::SetExtraShortcutSlot(int kind, uint32_t id, int count, int index) {
    if (index < 0 || index >= kSlotCount - kExtraSlot) return;
    for (int s = kExtraSlot; s < kSlotCount; ++s) {
        SHORTCUT_SLOT& held = m_shortcutSlots[size_t(s)];
        // An item and a skill of the same id are one entry here.
        if (!SameEntry(held, kind, id, count) && !SameUnlevelled(held, kind, id, false)) continue;
        held = SHORTCUT_SLOT{};
        SendSlot(s);
    }
    Store(m_shortcutSlots[size_t(kExtraSlot + index)], kind, id, count);
    SendSlot(kExtraSlot + index);
}

SHORTCUT_SLOT CSession::GetShortcutSlot(int slot) const {
    return slot >= 0 && slot < kSlotCount ? m_shortcutSlots[size_t(slot)] : SHORTCUT_SLOT{};
}
