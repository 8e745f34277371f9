#pragma once
// The session's side of the game data tables: the one long-lived Lua bridge
// of the run, the map-information (party booking) object, the pending
// guild money, the job-name table and the word tables the character file
// names are built from. The session record is made of it and uses it; the
// data tables reach it through their neighbours (table_neighbours.h). The
// word tables hold their default words until they are loaded.
#include <cstdint>
#include <string>
#include <vector>

#include "data/lua/lua_bridge.h"
#include "data/tables/party_booking_mgr.h"
#include "data/tables/table_neighbours.h"
#include "data/tables/word_table.h"

class SessionDataTables : public ISessionWords, public ISessionLua, public IGuildSession {
public:
    SessionDataTables();
    ~SessionDataTables() override;

    // Reads "MapInfoTable.scp" into the map properties (archives first); a
    // missing file empties them, and under the default service shows
    // "Load MapInfoTable Failed!".
    void LoadMapInfoTable();

    // ISessionWords
    std::string JobSprWord(int jobIndex) override { return m_jobSprWords.Get(jobIndex); }
    std::string SexWord(int sex) override { return m_sexWords.Get(sex); }
    std::string AccessoryWord(int headgearId) override { return m_accessoryWords.Get(headgearId); }
    std::string ShieldWord(int shieldClass) override { return m_shieldWords.Get(shieldClass); }
    std::string WeaponWord(int weaponClass) override;
    std::string WeaponNameByItem(int itemId) override;
    std::string ImfJobWord(int jobIndex) override { return m_imfJobWords.Get(jobIndex); }
    std::string HeadWord(int sex, int head) override;
    std::string JobPathWord(int jobIndex) override { return m_jobPathWords.Get(jobIndex); }
    std::string BodyPaletteJobWord(int jobIndex) override { return m_bodyPaletteWords.Get(jobIndex); }
    void FixHeadNumber(int& head, int job) override;
    bool CanShowShield(int job, int shieldClass) override;
    int RiddenJob(int job) override { return job; }
    int UnriddenJob(int job) override { return job; }
    // The real weapon id of a weapon class (Lua GetRealWeaponId); the class
    // itself when the call fails.
    int GetRealWeaponId(int weaponClass);

    // The sprite-name tables: the built-in rows, then the data scripts'
    // accessory and weapon names (every answer is copied out of Lua).
    void InitJobSpriteNames(int serviceType);
    // The job names: the built-in rows of the service type, then the data
    // scripts' answers.
    void LoadJobNames(int serviceType);
    static constexpr size_t kJobNameCount = 25018;
    // "Vudazu" for an id without a name and outside the table.
    const std::string& GetJobName(int job) const;
    std::string GetImfJobName(int spriteIndex) const;

    // ISessionLua
    CLuaBridge* LuaBridge() override { return &m_luaBridge; }

    // IGuildSession (the session record answers its player's name; the tables
    // alone have none)
    std::string PlayerName() override { return std::string(); }
    int32_t TakePendingGuildMoney() override;

    CLuaBridge m_luaBridge;
    CPartyBookingMgr m_mapInfo;  // map list and region information
    int32_t m_pendingGuildMoney = 0;

    std::vector<std::string> m_jobNameTable;  // by job id (GetJobName)
    WordTable m_jobSprWords;
    WordTable m_sexWords;
    WordTable m_accessoryWords;
    WordTable m_shieldWords;
    WordTable m_weaponWords;
    WordTable m_imfJobWords;
    WordTable m_maleHeadWords;
    WordTable m_femaleHeadWords;
    WordTable m_jobPathWords;
    WordTable m_bodyPaletteWords;
};
