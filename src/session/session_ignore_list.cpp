// Small session helpers: the ignored whisper names, the guild-name tests,
// the choice between an actor's two attack actions, the code an actor id is
// shown as, the dragged item's sprite, the extra skills and the skill levels
// that rise while the skill window shows them.
#include <algorithm>
#include <initializer_list>

#include "data/tables/guild_info.h"
#include "files/res_mgr.h"
#include "session/session.h"

// --- Ignored whisper names ---

void CSession::AddIgnoredWhisperName(const std::string& name) { m_ignoredWhisperNames.push_back(name); }

// The match is exact, case included, and only the first one is erased. AddIgnoredWhisperName does
// not look for duplicates, so a name added twice needs two removals.
void CSession::RemoveIgnoredWhisperName(const std::string& name) {
    const auto it = std::find(m_ignoredWhisperNames.begin(), m_ignoredWhisperNames.end(), name);
    if (it != m_ignoredWhisperNames.end()) m_ignoredWhisperNames.erase(it);
}

void CSession::ClearIgnoredWhisperNames() { m_ignoredWhisperNames.clear(); }

// --- Guild names ---

bool CSession::IsGuildMember(const std::string& name) const {
    const std::list<GUILD_MEMBER_INFO> members = g_guildInfo.m_memberList;
    for (const GUILD_MEMBER_INFO& member : members)
        if (member.m_charName == name) return true;
    // Without a guild there is no master: an empty name is nobody's.
    return !g_guildInfo.m_masterName.empty() && name == g_guildInfo.m_masterName;
}

// --- Attack actions ---

namespace {

bool In(int value, std::initializer_list<int> values) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

bool IsDualWieldJob(int job) { return In(job, {12, 4013, 4035, 4059, 4065, 4101}); }

// Whether job j of the row set uses its second action with real weapon class
// c and the actor's value v; the rows answer false for any other job.
bool SecondAction(int j, int c, int v) {
    // For this group v picks the class list: job 0 with class 6 answers true at v 1 and false at v
    // 0, and a v other than 0 or 1 answers false for every class.
    if (In(j, {0, 23, 4001, 4023, 4045, 4190, 4191})) {
        if (v == 0) return c == 1;
        if (v == 1) return In(c, {2, 3, 6, 7, 8, 9, 10, 23});
        return false;
    }
    if (In(j, {2, 5, 4003, 4006, 4025, 4028})) return c == 1;
    if (In(j, {1, 7, 13, 14, 21, 4002, 4008, 4014, 4015, 4022, 4024, 4030, 4036, 4037, 4044, 4054, 4060, 4066, 4073,
               4102, 4109, 4110}) ||
        (j >= 4080 && j <= 4083) || (j >= 4088 && j <= 4096))
        return c == 4 || c == 5;
    if (In(j, {3, 4004, 4026})) return c != 11;
    if (In(j, {6, 11, 17, 19, 20, 4007, 4012, 4018, 4020, 4021, 4029, 4034, 4040, 4042, 4043, 4056, 4062, 4068,
               4069, 4072, 4075, 4076, 4079, 4084, 4085, 4098, 4104, 4105, 4108, 4111}))
        return c == 11;
    if (In(j, {8, 4009, 4031, 4057, 4063, 4099})) return c == 15;
    if (In(j, {9, 4010, 4032, 4055, 4061, 4097, 4049})) return (c == 1 && v == 1) || ((c == 10 || c == 23) && v == 0);
    if (In(j, {10, 18, 4011, 4019, 4033, 4041, 4058, 4064, 4071, 4078, 4086, 4087, 4100, 4107, 4112}))
        return In(c, {2, 6, 7, 8});
    if (IsDualWieldJob(j)) return c == 16 || (c >= 25 && c <= 30);
    if (In(j, {15, 4016, 4038, 4070, 4077, 4106})) return c == 0 || c == 12;
    if (In(j, {16, 4017, 4039, 4067, 4074, 4103})) return In(c, {5, 10, 15, 23});
    if (In(j, {24, 4215})) return c >= 18 && c <= 21;
    if (j == 25) return c == 22;
    return false;
}

} // namespace

bool CSession::IsAttack2Motion(int job, int v, int weapon) {
    int weaponClass = weapon;
    // Numbers up to 30 are already a weapon class. A larger one packs two item ids, the right hand
    // in the low 16 bits and the left in the high 16: 78775473 splits into right 1201 and left
    // 1202.
    if (weapon > 30) {
        const int right = weapon & 0xFFFF;
        const int left = int(uint32_t(weapon) >> 16);
        if (IsDualWieldJob(job) && GetWeaponClass(left) > 0) weaponClass = GetDualWeaponType(right, left);
        else weaponClass = GetWeaponClass(right);
    }
    return SecondAction(job, GetRealWeaponId(weaponClass), v);
}

// --- Id codes ---

char CSession::IdCodeLetter(uint32_t digit) {
    // The project's digit codes: one letter for each digit 0..9.
    static constexpr char kDigitCodes[] = "KQWXZJVPYB";
    return kDigitCodes[digit % 10];
}

std::string CSession::GetIdCodeText(uint32_t number) {
    std::string text;
    // The divisor starts at the highest power of ten a uint32_t holds, so each digit is visited.
    // Leading zeros are skipped and inner ones kept: 1005 gives "Q-KKJ", 57 gives "JP" and 0 gives
    // an empty text.
    for (uint32_t divisor = 1000000000u; divisor != 0; divisor /= 10) {
        const uint32_t digit = number / divisor % 10;
        // The dash goes in before the hundreds letter, and only when a letter already stands
        // there: 100 gives "QKK" without one.
        if (divisor == 100 && !text.empty()) text += '-';
        if (digit == 0 && text.empty()) continue;
        text += IdCodeLetter(digit);
    }
    return text;
}

std::string CSession::GetIdCodeLabel(uint32_t number) {
    const std::string code = GetIdCodeText(number);
    return code.empty() ? code : "ID " + code;
}

// --- Dragged items ---

std::string CSession::GetItemDragSpriteName(const std::string& resourceName) {
    const std::string folder = "\xbe\xc6\xc0\xcc\xc5\xdb\\";  // 아이템\ .
    const std::string name = folder + resourceName;
    CResMgr* resources = GetResMgr();
    // Existence is tested with the .act file, but the name is returned without an extension. An
    // empty resource name, no resource manager or a missing file all end at the fallback below,
    // which is not tested.
    if (!resourceName.empty() && resources && resources->Exists((name + ".act").c_str())) return name;
    return folder + "zy_pekizalzotvife";
}

// --- Extra skills ---

bool CSession::SetExtraSkill(const SKILL_INFO& record) {
    for (SKILL_INFO& entry : m_extraSkillList) {
        if (entry.m_skillId != record.m_skillId) continue;
        // A known skill keeps its place, and just these four fields are taken over; the rest of
        // the entry stays as first added.
        entry.m_level = record.m_level;
        entry.m_spCost = record.m_spCost;
        entry.m_attackRange = record.m_attackRange;
        entry.m_upgradable = record.m_upgradable;
        return false;
    }
    m_extraSkillList.push_back(record);
    return true;
}

SKILL_INFO CSession::FindExtraSkill(int skillId) const {
    for (const SKILL_INFO& entry : m_extraSkillList)
        if (entry.m_skillId == skillId) return entry;
    // Callers tell a miss by the id -1, since the result is a copy and never null.
    SKILL_INFO none;
    none.m_skillId = -1;
    return none;
}

// --- Rising skill levels ---

void CSession::NoteSkillLevelRise(const SKILL_INFO& record) {
    if (record.m_level == 0) return;
    for (const std::list<SKILL_INFO>& tab : m_skillTreeTabs)
        for (const SKILL_INFO& entry : tab) {
            if (entry.m_skillId != record.m_skillId) continue;
            // The skill tree must still hold the old level when this runs, because that level
            // becomes the lower half of the pair: tree level 3 and record level 5 store {3, 5}. An
            // equal or lower record stores nothing.
            if (entry.m_level >= record.m_level) return;
            m_skillLevelMap[record.m_skillId] = {entry.m_level, record.m_level};
            m_skillLevelFlags[record.m_skillId] = true;
            return;
        }
}

void CSession::UpdateSkillLevelMap(SKILL_INFO& record) {
    const auto found = m_skillLevelMap.find(record.m_skillId);
    if (found != m_skillLevelMap.end()) {
        auto& [stored, upper] = found->second;
        const int level = record.m_level;
        // With the pair {3, 5}, level 4 moves the pair to {4, 5} and raises the record to 5.
        // Levels 5 and 2 leave both as they are. Level 3, equal to the stored one, or 6, past the
        // upper one, queues the id, and the loop below drops its pair and flag.
        if (level != stored && level <= upper) {
            if (stored < level && level < upper) {
                stored = level;
                record.m_level = upper;
            }
        } else {
            m_skillLevelQueue.push_back(record.m_skillId);
        }
    }
    for (int32_t id : m_skillLevelQueue) {
        m_skillLevelMap.erase(id);
        m_skillLevelFlags.erase(id);
    }
    m_skillLevelQueue.clear();
}

void CSession::ApplySkillLevelRise(int& level, int skillId, int secondSkillId) {
    const auto found = m_skillLevelMap.find(secondSkillId);
    if (found == m_skillLevelMap.end()) return;
    // With two different ids the stored level is given on every call and the flag is left alone.
    // With equal ids it is given once: for the pair {3, 5} the first call sets level to 3 and
    // lowers the flag, and later calls leave level as passed.
    if (skillId != secondSkillId) {
        level = found->second.first;
        return;
    }
    auto flag = m_skillLevelFlags.find(skillId);
    if (flag != m_skillLevelFlags.end() && flag->second) {
        level = found->second.first;
        flag->second = false;
    }
}
