#pragma once
// The per-character settings kept in the settings store: the session's 36
// shortcut entries (per server and character slot) and the chosen use level
// of every levelled skill (per character slot). Loaded when a character is
// chosen, saved when the game ends. Nothing is reported: a missing key
// leaves the session as it is, a missing value reads as empty / level 0.
#include <string>

class CSession;
namespace platform {
class SettingsStore;
}

namespace login {

struct CharacterSettingsPlace {
    platform::SettingsStore* store = nullptr;
    std::string programKey;  // full path, "HKEY_LOCAL_MACHINE\..."
    int serviceType = 0;
};

// Value names keep their numbers apart ("SITEM<i>_<s>_<c>"), so entry 1 of
// service type 12 and entry 11 of service type 2 never share a value.
std::string ShortcutTextValueName(int entry, int serviceType, int slot);
std::string ShortcutLevelValueName(int entry, int serviceType, int slot);
// The key of the session's selected server.
std::string ShortcutKey(const CharacterSettingsPlace& place, const CSession& session);
std::string SkillUseLevelKey(const CharacterSettingsPlace& place);

void LoadShortcutSettings(const CharacterSettingsPlace& place, CSession& session);
void SaveShortcutSettings(const CharacterSettingsPlace& place, const CSession& session);
void LoadSkillUseLevels(const CharacterSettingsPlace& place, CSession& session);
void SaveSkillUseLevels(const CharacterSettingsPlace& place, const CSession& session);

} // namespace login
