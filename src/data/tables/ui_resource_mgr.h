#pragma once
// The file names of a player character's sprites, actions, palettes and
// imf file, built from the session's word tables (and, for robes, from the
// Lua function ReqRobSprName). Names are byte strings in the data's code
// page with the backslash as separator. kind 0 builds an action file name,
// 1 a sprite file name.
#include <string>

#include "data/global_manager.h"

class CUIResourceMgr : public GlobalManager<CUIResourceMgr> {
public:
    virtual ~CUIResourceMgr() = default;

    // A job id above 3950 has 3950 taken off.
    static int JobTableIndex(int job) { return job > 3950 ? job - 3950 : job; }

    std::string GetJobWord(int jobIndex) const;
    std::string GetSexWord(int sex) const;
    std::string GetAccessoryWord(int headgearId) const;
    std::string GetShieldWord(int shieldClass) const;
    std::string GetWeaponWord(int weaponClass) const;
    std::string GetImfJobWord(int jobIndex) const;
    // The text of ReqRobSprName; empty when the call fails or gives none.
    std::string GetRobeWord(int robe) const;

    std::string GetBodyName(int kind, int job, int sex) const;
    // A head number outside 0 to 29 becomes 13, in the caller's variable too.
    std::string GetHeadName(int kind, int sex, int& head) const;
    std::string GetAccessoryName(int kind, int sex, const int& head, int headgearId) const;
    std::string GetAccessoryNameByWord(int kind, int sex, const std::string& word) const;
    std::string GetHeadPaletteName(int head, int job, int sex, int palette) const;
    std::string GetBodyPaletteName(int job, int sex, int palette) const;
    std::string GetShieldName(int kind, int job, int sex, int shieldClass) const;
    std::string GetRobeName(int kind, int job, int sex, int robe, bool riding) const;
    std::string GetWeaponName(int kind, int jobIndex, int sex, int weaponClass, int itemId) const;
    std::string GetWeaponGlowName(int kind, int jobIndex, int sex, int weaponClass, int itemId,
                                  int glow) const;
    std::string GetImfName(int job, int sex) const;

private:
    friend class GlobalManager<CUIResourceMgr>;
    CUIResourceMgr() { m_isCreated = true; }
    std::string WeaponWordFor(int weaponClass, int itemId) const;
    std::string WeaponFileName(int kind, int jobIndex, int sex, int weaponClass, int itemId,
                               const std::string& suffix) const;
};
