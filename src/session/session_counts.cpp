// The count operations and the skill-tree tabs.
#include "session/session.h"

#include <algorithm>

// Reads the cash shop lists and shortcut texts and fills the skill tabs, with an index out of
// range giving an empty answer or no change.
int CSession::GetCashShopItemCount(int category) const {
    if (category < 0 || size_t(category) >= m_cashShopLists.size()) return 0;
    return int(m_cashShopLists[size_t(category)].size());
}

bool CSession::IsCashShopEmpty() const {
    // Having no categories at all also counts as empty.
    return std::all_of(m_cashShopLists.begin(), m_cashShopLists.end(), [](const ITEM_LIST& l) { return l.empty(); });
}

const std::string& CSession::GetShortcutText(int index) const {
    // Static, so the returned reference outlives the call.
    static const std::string s_none;
    if (index < 0 || size_t(index) >= m_shortcutTexts.size()) return s_none;
    return m_shortcutTexts[size_t(index)];
}

void CSession::AddSkill(int list, const SKILL_INFO& skill) {
    if (list < 0 || size_t(list) >= m_skillTreeTabs.size()) return;
    m_skillTreeTabs[size_t(list)].push_back(skill);
}

SKILL_INFO* CSession::FindTreeSkill(int32_t skillId) {
    for (std::list<SKILL_INFO>& tab : m_skillTreeTabs)
        for (SKILL_INFO& skill : tab)
            if (skill.m_skillId == skillId) return &skill;
    // Tabs are searched in order, and the first match wins.
    return nullptr;
}
