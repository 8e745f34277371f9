/*
 * Copies a character's shortcut entries and skill use levels between CSession and the settings
 * store, entry by entry. Load and Save build their keys and value names through the same helpers,
 * so what one writes the other finds. The loads do nothing when the store is null or the key does
 * not exist, while the saves create the key first. The session's server name and character slot
 * take part in the names, so both must be set before any of the four calls.
 */
#include "login/shortcut_settings.h"

#include <cstring>

#include "data/lua/skill_info.h"
#include "files/server_key_name.h"
#include "platform/core/settings.h"
#include "session/session.h"

namespace login {
namespace {

// 36 entries at 9 to a page make four pages, 0 to 3.
constexpr int kShortcutCount = 36;
constexpr int kPageSize = 9;
constexpr size_t kShortcutTextBytes = 32;
const char kEmptyShortcut[] = "nothing";

// One run of skill ids, both ends included, with the session accessors that hold its levels. The
// lambdas capture nothing, which is what lets them convert to plain function pointers.
struct SkillRange {
    int first, last;
    void (*set)(CSession&, int id, int level);
    int (*get)(const CSession&, int id);
};

// Load and Save both walk this table, so a range added here is covered in both directions. It now
// spans 5300 + 45 + 243 = 5588 ids, each of them one store access per pass.
const SkillRange kSkillRanges[] = {
    {1, 5300, [](CSession& s, int id, int v) { s.SetSkillUseLevel(id, v); },
     [](const CSession& s, int id) { return s.GetSkillUseLevel(id); }},
    {8000, 8044, [](CSession& s, int id, int v) { s.SetHomunSkillUseLevel(id, v); },
     [](const CSession& s, int id) { return s.GetHomunSkillUseLevel(id); }},
    {8200, 8442, [](CSession& s, int id, int v) { s.SetMerSkillUseLevel(id, v); },
     [](const CSession& s, int id) { return s.GetMerSkillUseLevel(id); }},
};

// Entry 3, service type 1 and slot 0 with the prefix SITEM give "SITEM3_1_0". These names are the
// stored format: changing them orphans the values already saved.
std::string NumberedName(const char* prefix, int entry, int serviceType, int slot) {
    return std::string(prefix) + std::to_string(entry) + "_" + std::to_string(serviceType) + "_" +
           std::to_string(slot);
}

std::string SkillValueName(int id, int slot) { return GetSkillIdName(id) + std::to_string(slot); }

// The stored text up to its first zero, at most 32 bytes.
std::string StoredShortcutText(const std::string& raw) {
    const std::string cut = raw.substr(0, kShortcutTextBytes);
    // Saved texts are padded with zeros to 32 bytes, so "abc" comes back as 3 bytes here. A text
    // that fills all 32 has no zero of its own, and c_str() supplies the end.
    return cut.substr(0, std::strlen(cut.c_str()));
}

} // namespace

std::string ShortcutTextValueName(int entry, int serviceType, int slot) {
    return NumberedName("SITEM", entry, serviceType, slot);
}

std::string ShortcutLevelValueName(int entry, int serviceType, int slot) {
    return NumberedName("S_SKILL_USE_LEVEL", entry, serviceType, slot);
}

std::string ShortcutKey(const CharacterSettingsPlace& place, const CSession& session) {
    return place.programKey + "\\ShortcutItem\\" + ServerSettingsPart(session.m_serverName);
}

std::string SkillUseLevelKey(const CharacterSettingsPlace& place) {
    return place.programKey + "\\SkillUseLevelInfo";
}

void LoadShortcutSettings(const CharacterSettingsPlace& place, CSession& session) {
    const std::string key = ShortcutKey(place, session);
    if (!place.store || !place.store->KeyExists(key)) return;
    const int slot = session.m_charSlot;
    for (int i = 0; i < kPageSize; ++i) session.m_shortcutTexts[size_t(i)] = kEmptyShortcut;
    session.m_shortcutValues.fill(0);
    for (int i = 0; i < kShortcutCount; ++i) {
        // The page follows the entry: 8 is still on page 0, 9 starts page 1 and 35 is on page 3.
        // It is put back to 0 after the loop.
        session.m_shortcutPage = uint8_t(i / kPageSize);
        const auto raw = place.store->GetString(key, ShortcutTextValueName(i, place.serviceType, slot));
        const std::string text = raw ? StoredShortcutText(*raw) : std::string();
        // A text starting with '#' has to wait for its level, because SetShortcutTextLevel takes
        // both. It is therefore set last, after SetShortcutLevel.
        const bool levelled = raw && !text.empty() && text[0] == '#';
        if (!raw) session.SetShortcutText(i, kEmptyShortcut);
        else if (!levelled) session.SetShortcutText(i, text);
        const auto level = place.store->GetNumber(key, ShortcutLevelValueName(i, place.serviceType, slot));
        session.SetShortcutLevel(i, level ? int(*level) : 0);
        if (levelled) session.SetShortcutTextLevel(i, text, session.GetShortcutLevel(i));
    }
    session.m_shortcutPage = 0;
}

void SaveShortcutSettings(const CharacterSettingsPlace& place, const CSession& session) {
    if (!place.store) return;
    const std::string key = ShortcutKey(place, session);
    const int slot = session.m_charSlot;
    place.store->CreateKey(key);
    for (int i = 0; i < kShortcutCount; ++i) {
        std::string padded = session.GetShortcutText(i).substr(0, kShortcutTextBytes);
        padded.resize(kShortcutTextBytes, '\0');
        place.store->SetString(key, ShortcutTextValueName(i, place.serviceType, slot), padded);
        // A negative level wraps to a large unsigned number, -1 to 0xFFFFFFFF, and the int cast on
        // loading turns it back.
        place.store->SetNumber(key, ShortcutLevelValueName(i, place.serviceType, slot),
                               uint32_t(session.GetShortcutLevel(i)));
    }
}

void LoadSkillUseLevels(const CharacterSettingsPlace& place, CSession& session) {
    const std::string key = SkillUseLevelKey(place);
    if (!place.store || !place.store->KeyExists(key)) return;
    for (const SkillRange& range : kSkillRanges)
        for (int id = range.first; id <= range.last; ++id) {
            const auto value = place.store->GetNumber(key, SkillValueName(id, session.m_charSlot));
            // A stored level counts only if IsLevelUseSkill accepts the id. Every other id is set
            // to 0, which also overwrites levels left from a character loaded earlier.
            const int level = value && IsLevelUseSkill(id) ? int(*value) : 0;
            range.set(session, id, level);
        }
}

void SaveSkillUseLevels(const CharacterSettingsPlace& place, const CSession& session) {
    if (!place.store) return;
    const std::string key = SkillUseLevelKey(place);
    place.store->CreateKey(key);
    for (const SkillRange& range : kSkillRanges)
        for (int id = range.first; id <= range.last; ++id)
            place.store->SetNumber(key, SkillValueName(id, session.m_charSlot), uint32_t(range.get(session, id)));
}

} // namespace login
