// The session's skill lists: the player's, the companions' and the guild's
// skills as the server sends them, and the skill tree of the player's job as
// the skill-tree script builds it.
#include <algorithm>
#include <iterator>
#include <list>

#include "data/lua/lua_bridge.h"
#include "data/lua/skill_info.h"
#include "session/session.h"
#include "session/session_windows.h"
#include "ui/manager/window_id.h"
#include "ui/manager/window_messages.h"

namespace {

// More steps than any job chain has; a script answering more is cut here.
constexpr int kMaxInheritSteps = 32;

using SkillList = std::list<SKILL_INFO>;

// Gives the first entry with the id, or the list's own end(), so callers must compare the result
// with end() of the same list before using it.
SkillList::iterator FindIn(SkillList& list, int id)
{
    return std::find_if(list.begin(), list.end(), [id](const SKILL_INFO& s) { return s.m_skillId == id; });
}

// Returns a copy, so a caller can't change the session's entry through it. An id the list lacks
// gives a default-constructed SKILL_INFO instead of an error.
SKILL_INFO CopyOf(const SkillList& list, int id)
{
    for (const SKILL_INFO& skill : list)
        if (skill.m_skillId == id) return skill;
    return SKILL_INFO();
}

SKILL_INFO CopyAt(const SkillList& list, int index)
{
    // The bounds test has to come first, since std::next past end() is undefined. With three
    // skills, index 2 gives the last one, while 3 and -1 give a default record.
    if (index < 0 || size_t(index) >= list.size()) return SKILL_INFO();
    return *std::next(list.begin(), index);
}

// The numbers an update brings; the name, valid flag, tree numbers and
// required skills of the stored entry stay.
void CopyLevels(SKILL_INFO& into, const SKILL_INFO& from, bool withType)
{
    // AddPlayerSkill and AddGuildSkill pass false, so the type stored with the first record
    // survives their later updates.
    if (withType) into.m_type = from.m_type;
    into.m_level = from.m_level;
    into.m_spCost = from.m_spCost;
    into.m_attackRange = from.m_attackRange;
    into.m_upgradable = from.m_upgradable;
}

// True when appended, false when the first entry with the id took the
// record's numbers.
bool AddOrUpdate(SkillList& list, const SKILL_INFO& skill, bool withType)
{
    const auto found = FindIn(list, skill.m_skillId);
    if (found == list.end()) {
        list.push_back(skill);
        return true;
    }
    CopyLevels(*found, skill, withType);
    return false;
}

}  // namespace

SKILL_INFO CSession::GetPlayerSkillInfo(int id) const { return CopyOf(m_skillList, id); }
SKILL_INFO CSession::GetHomunSkillInfo(int id) const { return CopyOf(m_homunSkillList, id); }
SKILL_INFO CSession::GetMerSkillInfo(int id) const { return CopyOf(m_merSkillList, id); }
SKILL_INFO CSession::GetGuildSkillInfoAt(int index) const { return CopyAt(m_guildSkillList, index); }
SKILL_INFO CSession::GetPlayerSkillInfoAt(int index) const { return CopyAt(m_skillList, index); }
SKILL_INFO CSession::GetHomunSkillInfoAt(int index) const { return CopyAt(m_homunSkillList, index); }
SKILL_INFO CSession::GetMerSkillInfoAt(int index) const { return CopyAt(m_merSkillList, index); }

SKILL_INFO CSession::GetSkillInfo(int id) const
{
    // Companion ids are tested first; an id neither test claims is looked up among the player's
    // skills.
    if (IsHomunSkill(id)) return GetHomunSkillInfo(id);
    if (IsMerSkill(id)) return GetMerSkillInfo(id);
    return GetPlayerSkillInfo(id);
}

int CSession::GetAnySkillUseLevel(int id) const
{
    if (IsHomunSkill(id)) return GetHomunSkillUseLevel(id);
    if (IsMerSkill(id)) return GetMerSkillUseLevel(id);
    return GetSkillUseLevel(id);
}

// Updates the tree first, then the player's list. A false refresh only drops the message sent
// here: UpdateTreeSkill still refreshes the windows when it changes an entry that exists.
bool CSession::AddPlayerSkill(const SKILL_INFO& skill, bool refresh)
{
    UpdateTreeSkill(SKILL_INFO(skill));
    const bool appended = AddOrUpdate(m_skillList, skill, false);
    if (refresh) RefreshSkillWnds();
    return appended;
}

// Differs from AddPlayerSkill only for a skill already listed, whose type is then replaced too.
bool CSession::AddPlayerSkillWithType(const SKILL_INFO& skill, bool refresh)
{
    UpdateTreeSkill(SKILL_INFO(skill));
    const bool appended = AddOrUpdate(m_skillList, skill, true);
    if (refresh) RefreshSkillWnds();
    return appended;
}

bool CSession::AddHomunSkill(const SKILL_INFO& skill, bool refresh)
{
    const bool appended = AddOrUpdate(m_homunSkillList, skill, true);
    if (refresh) RefreshHomunSkillWnds();
    return appended;
}

bool CSession::AddMerSkill(const SKILL_INFO& skill, bool refresh)
{
    const bool appended = AddOrUpdate(m_merSkillList, skill, true);
    if (refresh) RefreshMerSkillWnds();
    return appended;
}

// Sends no window message, unlike the other add methods; showing the change is left to the caller.
bool CSession::AddGuildSkill(const SKILL_INFO& skill) { return AddOrUpdate(m_guildSkillList, skill, false); }

void CSession::UpdateTreeSkill(const SKILL_INFO& skill)
{
    SKILL_INFO* entry = FindTreeSkill(skill.m_skillId);
    if (!entry) {
        // A skill in no tree tab goes to the extra list, but only if valid; an invalid one is
        // dropped here.
        if (skill.m_isValid) AddExtraSkill(skill);
        return;
    }
    CopyLevels(*entry, skill, true);
    // A skill used at a chosen level starts at the level it got and follows
    // it down, never up.
    if (skill.m_level != 0 && IsLevelUseSkill(skill.m_skillId)) {
        // With no level chosen yet, a skill arriving at level 5 sets the choice to 5. A later
        // level 3 lowers it to 3, and a later 7 leaves it at 3. Level 0 never gets here, so the
        // choice outlives it.
        const int chosen = GetSkillUseLevel(skill.m_skillId);
        if (chosen <= 0 || skill.m_level < chosen) SetSkillUseLevel(skill.m_skillId, skill.m_level);
    }
    RefreshSkillWnds();
}

void CSession::AddExtraSkill(const SKILL_INFO& skill)
{
    // An entry already held is updated before the validity test below, so even an invalid record
    // can change its numbers, while only a valid one can create an entry.
    const auto found = FindIn(m_jobSkillTree, skill.m_skillId);
    if (found != m_jobSkillTree.end()) {
        CopyLevels(*found, skill, true);
        RefreshSkillWnds();
        return;
    }
    if (!skill.m_isValid) return;
    SKILL_INFO extra = skill;
    // The copy loses the tree numbers it came with: position -1 marks it as having no place in a
    // tab.
    extra.m_treePosition = -1;
    extra.m_scriptValue = 0;
    m_jobSkillTree.push_back(extra);
}

void CSession::DeleteSkill(int id)
{
    // The tabs are searched first and the first hit ends the call. RemovePlayerSkill runs only for
    // an id no tab holds.
    for (SkillList& tab : m_skillTreeTabs) {
        const auto found = FindIn(tab, id);
        if (found == tab.end()) continue;
        // The tree keeps the skill, at the level the player had stored, at
        // the end of its tab.
        SKILL_INFO kept = *found;
        if (const auto stored = m_skillLevelMap.find(id); stored != m_skillLevelMap.end())
            kept.m_level = stored->second.first;
        // The copy was taken before this point because erase invalidates found. The level falls
        // back to the entry's current one when m_skillLevelMap has no record.
        tab.erase(found);
        tab.push_back(kept);
        RefreshSkillWnds();
        return;
    }
    RemovePlayerSkill(id);
}

void CSession::RemovePlayerSkill(int id)
{
    if (const auto found = FindIn(m_skillList, id); found != m_skillList.end()) m_skillList.erase(found);
    // The same id may also sit among the skills outside the tabs, so both lists are searched; the
    // windows are told only when this second one loses an entry.
    const auto extra = FindIn(m_jobSkillTree, id);
    if (extra == m_jobSkillTree.end()) return;
    m_jobSkillTree.erase(extra);
    RefreshSkillWnds();
}

int CSession::GetInheritJobAt(int step)
{
    // Two lookups in a row: step to job, then job to its replacement. If the step gives 7 and the
    // second table answers -1 for 7, the result is 7; any other answer replaces it.
    const int job = m_luaBridge.GetTableNumber("JobInheritTable", 0, int32_t(step));
    const int inherited = m_luaBridge.GetTableNumber("JOB_INHERIT_LIST2", 0, int32_t(job));
    return inherited == -1 ? job : inherited;
}

void CSession::UpdateInheritJob()
{
    int32_t steps = -1;
    // A failed call is stored as -1, the same value as an unknown job, whatever the call left in
    // steps.
    if (!m_luaBridge.CallByName("GetInheritJob", "d>d", m_job, &steps)) steps = -1;
    m_inheritJob = steps;
}

void CSession::InitSkillTree()
{
    int32_t steps = -1;
    // Returning before the lists are cleared keeps the old tree when the script fails or doesn't
    // know the job.
    if (!m_luaBridge.CallByName("GetInheritJob", "d>d", m_job, &steps) || steps == -1) return;
    for (SkillList& tab : m_skillTreeTabs) tab.clear();
    m_jobSkillTree.clear();
    // Runs from the highest step down to 1: an answer of 3 builds steps 3, 2, 1, and 40 starts at
    // 32. An answer of 0 builds nothing and leaves the lists empty.
    for (int step = std::min(int(steps), kMaxInheritSteps); step >= 1; --step) {
        const int job = GetInheritJobAt(step);
        // The flag is 1 only when this step and the one above it both give a non-zero job, so at
        // step 3 the tables are also asked about step 4.
        const int last = job != 0 && GetInheritJobAt(step + 1) != 0 ? 1 : 0;
        m_luaBridge.CallByName("InitSkillTreeView", "dd", job, last);
    }
}

void CSession::RefreshSkillWnds()
{
    // The shortcut bar and quick-slot window have buttons that hold skills, so they must reread
    // along with the tree window.
    SendToWindow(window_ids::kSkillTreeWnd, window_msg::kReread);
    SendToWindow(window_ids::kShortcutBarWnd, window_msg::kReread);
    SendToWindow(window_ids::kQuickSlotWnd, window_msg::kReread);
}

void CSession::RestoreSkillInfo(int id)
{
    // Searched in this order, and only the first list holding the id is restored.
    SkillList* const lists[] = {&m_skillList, &m_homunSkillList, &m_merSkillList};
    for (SkillList* list : lists) {
        const auto found = FindIn(*list, id);
        if (found == list->end()) continue;
        // The stored level is put into a copy and sent through the normal add method, so the tree
        // and the windows follow the change as they do for a server update.
        SKILL_INFO restored = *found;
        if (const auto stored = m_skillLevelMap.find(id); stored != m_skillLevelMap.end())
            restored.m_level = stored->second.first;
        if (list == &m_skillList) AddPlayerSkill(restored, true);
        else if (list == &m_homunSkillList) AddHomunSkill(restored, true);
        else AddMerSkill(restored, true);
        return;
    }
}

void CSession::RefreshHomunSkillWnds()
{
    SendToWindow(window_ids::kHomunSkillWnd, window_msg::kReread);
    SendToWindow(window_ids::kShortcutBarWnd, window_msg::kReread);
}

void CSession::RefreshMerSkillWnds()
{
    SendToWindow(window_ids::kMercenarySkillWnd, window_msg::kReread);
    SendToWindow(window_ids::kShortcutBarWnd, window_msg::kReread);
}
