// Map music, indoor maps and world file names; item and weapon names; the
// greeting whispered to every friend; the round-trip average; and the
// upkeep of the skill levels that rise while the skill windows show them.
#include <algorithm>
#include <numeric>

#include "data/items/item_desc.h"
#include "data/items/item_tables.h"
#include "game/mode_messages.h"
#include "session/map_table_key.h"
#include "session/session.h"
#include "session/session_windows.h"
#include "shell/mode.h"
#include "shell/mode_mgr.h"

namespace {

const char kDefaultMusic[] = "bgm\\01.mp3";
// The Korean text is spelled as CP949 bytes, so it does not depend on the encoding in which this
// source is saved.
const char kItemFolder[] = "\xBE\xC6\xC0\xCC\xC5\xDB\\";   // "아이템\"
const char kFallbackItem[] = "\xBB\xE7\xB0\xFA";           // "사과"
const char kGreeting[] = "(Hi) ";
const char kSmile[] = "*^_^*";
constexpr uint8_t kMostPendingWhispers = 40;
constexpr size_t kPingSamplesKept = 3;

// The row of the normalised map name, or null.
const TEXT_TABLE_ROW* FindMapRow(const std::vector<TEXT_TABLE_ROW>& table, const std::string& mapFile) {
    // The binary search needs the table sorted by m_key, with keys normalised the way MapTableKey
    // does it.
    const std::string key = MapTableKey(mapFile);
    const auto found = std::lower_bound(table.begin(), table.end(), key,
                                        [](const TEXT_TABLE_ROW& row, const std::string& k) { return row.m_key < k; });
    // lower_bound gives the first key not below the one sought: looking for "b" among "a" and "c"
    // lands on "c", so equality must still be checked.
    return found != table.end() && found->m_key == key ? &*found : nullptr;
}

}  // namespace

std::string CSession::GetMapBgmName(const std::string& mapFile) const {
    const TEXT_TABLE_ROW* row = FindMapRow(m_mp3NameTable, mapFile);
    // A row that is found must hold at least one word.
    return row ? row->m_words[0] : kDefaultMusic;
}

bool CSession::IsIndoorMap(const std::string& mapFile) const { return FindMapRow(m_indoorMapTable, mapFile); }

std::string CSession::GetRswFileName(const std::string& mapFile) {
    // Five characters are the shortest name with a letter, a dot and a three-letter extension.
    // "map01.gat" becomes "map01.rsw"; the old extension is replaced without being checked.
    if (mapFile.size() < 5) return mapFile;
    return mapFile.substr(0, mapFile.size() - 3) + "rsw";
}

std::string CSession::GetItemSpriteName(const char* itemIdText, bool identified) const {
    const ITEM_DESC& desc = GetItemTableEntry(SaturatingAtoi(itemIdText ? itemIdText : ""));
    const char* name = identified ? desc.m_identifiedResName : desc.m_unidentifiedResName;
    // A null and an empty resource name both lead to the fallback.
    return std::string(kItemFolder) + (name && *name ? name : kFallbackItem);
}

// The data scripts name a weapon by the class number of its item.
std::string CSession::GetWeaponNameByItemId(int32_t itemId) { return WeaponNameByItem(GetItemClass(itemId)); }

void CSession::GreetFriends(const char* text) {
    const std::string greeting = std::string(kGreeting) + (text ? text : kSmile);
    for (const MEMBER_INFO& entry : m_friendList) {
        // Set anew for each friend and before the whisper, whose message carries only the friend's
        // name.
        if (Windows()) Windows()->SetChatMsg(greeting.c_str());
        if (CMode* mode = g_modeMgr.m_curMode)
            mode->SendMsg(mode_msg::kWhisper, reinterpret_cast<intptr_t>(entry.m_name.c_str()));
        // Stops at 40, so the 8-bit counter cannot wrap.
        m_pendingWhisperCount = std::min<uint8_t>(uint8_t(m_pendingWhisperCount + 1), kMostPendingWhispers);
    }
}

// Averages the newest three samples: 30, 60, 90 and then 120 drops the 30 and gives 90.
void CSession::AddPingSample(uint32_t ms) {
    m_pingSamples.push_back(int32_t(ms));
    while (m_pingSamples.size() > kPingSamplesKept) m_pingSamples.pop_front();
    uint64_t sum = 0;
    // The cast back to uint32_t restores samples that were stored as signed. The list holds at
    // least the new sample, so the division below has a nonzero divisor.
    for (int32_t sample : m_pingSamples) sum += uint32_t(sample);
    m_averagePing = uint32_t(sum / m_pingSamples.size());
}

// --- Rising skill levels -----------------------------------------------------

void CSession::SyncSkillLevelRecord(SKILL_INFO& a, SKILL_INFO& b) {
    const auto found = m_skillLevelMap.find(b.m_skillId);
    if (found == m_skillLevelMap.end()) return;
    const auto [stored, upper] = found->second;
    b.m_level = stored;
    if (a.m_level == upper) m_skillLevelQueue.push_back(a.m_skillId);
}

void CSession::SetAllSkillLevelFlags() {
    // Sets the flags that exist; no skill is added.
    for (auto& [id, flag] : m_skillLevelFlags) flag = true;
}

void CSession::ResetFirstSkillLevel() {
    // Only the stored level is zeroed; the upper one stays.
    if (!m_skillLevelMap.empty()) m_skillLevelMap.begin()->second.first = 0;
}

// Cleared together, so no flag or queued id outlives its level pair.
void CSession::ClearSkillLevelTables() {
    m_skillLevelMap.clear();
    m_skillLevelFlags.clear();
    m_skillLevelQueue.clear();
}
