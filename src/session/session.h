#pragma once
// The session record: the one record of the logged-in account and the
// played character (identity, look, status, items, companions, options) and
// of the tables loaded at start, which every subsystem reads and writes.
// Its members are grouped in the field headers below; most are public and
// written from outside. Construction has no side effects: start-up calls
// CreateItemInfoMgr, Reset and Init explicitly.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "session/chat_command_table.h"
#include "session/hotkey_info.h"
#include "session/session_companion_fields.h"
#include "session/session_contract_fields.h"
#include "data/lua/neighbours.h"
#include "data/tables/session_data_tables.h"
#include "session/session_identity_fields.h"
#include "session/session_late_fields.h"
#include "session/session_list_fields.h"
#include "session/session_option_fields.h"
#include "session/session_skill_fields.h"
#include "session/session_status_fields.h"
#include "session/session_table_fields.h"

class CActRes;
class CSprRes;
struct CActMotion;
class ISessionWindows;
struct ChatLineRule;
class ISessionActor;
class ISessionNavigation;
class ISessionWindows;
class ISessionWorld;
class ISkillEffectActor;
namespace platform {
class IClock;
}

class CSession : public SessionDataTables,
                 public SessionSkillFields,
                 public SessionIdentityFields,
                 public SessionTableFields,
                 public SessionStatusFields,
                 public SessionListFields,
                 public SessionOptionFields,
                 public SessionCompanionFields,
                 public SessionLateFields,
                 public SessionContractFields,
                 public SessionChatTables,
                 public ISkillLists {
public:
    CSession();
    ~CSession() override;
    CSession(const CSession&) = delete;
    CSession& operator=(const CSession&) = delete;

    // --- Life cycle ---------------------------------------------------------
    // Creates the item-information manager when there is none and reads its
    // table script; a failure shows "ItemInfo file Init" and start-up goes on.
    void CreateItemInfoMgr();
    // Stores the reset values and writes the program folder as the install
    // path under the user's key.
    void Reset(const std::string& programFolder);
    // The program folder under the user's key in the settings store:
    // "QvnPath", or "TirvelPath" on the test server (server type 1).
    void WriteInstallPath(const std::string& programFolder);
    // The rest of the reset: the map properties, the chat-ban log read
    // again, the store-search results, the status-driven looks and the
    // cash-shop lists.
    void ResetTablesAndLists();
    // Seeds the random generator, loads the data tables, stores the defaults
    // (InitDefaults) and reads the options; under service type 0 it loads the
    // nine embedded fonts (a missing one ends the process).
    void Init(int serviceType);
    void Init();  // for the running service type
    // Every start-up table in its fixed order (the job, chat command and
    // item tables, the data scripts, the defaults); the result is that of
    // the world-map position table, the last.
    bool LoadTables(int serviceType);
    // The tables whose texts follow the language: the messages, the
    // forbidden words, the map names and the item names.
    void ReloadLanguageTables();
    void InitDefaults();
    // Reads the options once at start, after the start-up scripts ran the
    // option file: the saved chat-command switches ("SetCmdOnOffList"),
    // then each option in its order with the camera clamps. Every option is
    // its default when there is no file.
    void LoadOptionFile();
    // Writes the option file once at shut-down: the option scripts' head
    // ("SaveToFileCmdOnOffValueEx", taken into memory) and the 30 option
    // lines, in one write that leaves the old file whole when it fails.
    void SaveOptionFile();
    // A saved option: the answer of the option scripts' "l_GetOptionValue"
    // when they define it, else the entry of the table "OptionInfoList" that
    // the saved option file ("SaveData/OptionInfo.lua" in the working folder)
    // fills. A missing entry, or the answer -1, yields the default.
    int GetOptionValue(const char* name, int defaultValue);
    // The same for reals (-1.0, or a value that is not finite, yields the
    // default) and texts ("-1" yields the default).
    float GetOptionFloat(const char* name, float defaultValue);
    std::string GetOptionText(const char* name, const std::string& defaultValue);
    // One option line appended to the file text being built.
    static void WriteOptionInt(std::string& file, const char* key, int value);
    static void WriteOptionFloat(std::string& file, const char* key, float value);
    static void WriteOptionString(std::string& file, const char* key, const std::string& text);

    // --- Hot keys, status icons and the other script lookups ---------------
    // Entries 30, 36, 43, 45 and 48 of hot-key list 1 are never shown.
    static bool IsHiddenHotKey(int list, int index);
    // The hidden entries met while a window of `count` shown entries is
    // widened past each of them (0 for any list but 1).
    static int CountHiddenHotKeys(int list, int count);
    // Entry `index` of hot-key list `list` ("GetHotKey"); the record stays
    // default when the call fails or the index is outside the script's list.
    void GetHotKey(HOTKEY_INFO& out, int list, int index);
    // The number of shown entries of the list; 0 when the script has none.
    int GetOriginalHotKeyListSize(int list);
    // The script's index of a shown position, -1 beyond the list.
    int GetOriginalHotKeyIndex(int list, int position);
    void ResetDefaultHotKeys();
    // The icon file of a status in its group (0..5), the script's answer
    // first; empty when the status has no icon in that group.
    std::string GetStatusIconFileName(int statusId, int group);
    bool IsPetAccessory(int itemId);
    // The pet's illustration ("GetPetIllustName_V3"), else the no-image one.
    std::string GetPetIllustName(int petId);
    // The ten emotion shortcut texts: the messages, replaced by the saved
    // shortcut texts of the user's settings.
    void LoadEmotionShortcuts();

    // The machine's physical memory in bytes (the system's answer unless a
    // test gives its own).
    std::function<uint64_t()> m_physicalMemoryQuery;
    static constexpr uint64_t kLowMemoryBytes = 163000000;

    // --- Neighbours ---------------------------------------------------------
    // The window manager's side (shell::Install<ISessionWindows>), or null:
    // the session also runs without windows (the tools that read the data,
    // the data and session tests), and then no window is told.
    ISessionWindows* Windows() const;
    // The current world, set by the game mode while a map is shown and null
    // between maps: state of the session, not a neighbour.
    void SetWorld(ISessionWorld* world) { m_world = world; }
    // The tick source of the server clock (the system clock when none).
    void SetClock(platform::IClock* clock) { m_clock = clock; }
    // Milliseconds since 1970 in UTC (the system's when none).
    std::function<int64_t()> m_wallClockMs;

    // --- Refresh notifications (each pokes the windows showing the value) --
    void RedrawPlayerInfoWnds();
    // In the game mode, unless HP or SP is above its maximum: the basic
    // information window, then the game mode's HP display.
    void RefreshHpSpDisplay();
    void InvalidateHomunInfoWnd();  // in the game mode only
    void InvalidateMerInfoWnd();    // in the game mode only
    void RefreshMerchantItemWnd();
    void RefreshItemStoreWnd();
    void RefreshPartyListWnd();
    void RefreshFriendListWnd();
    void SetCartType(int32_t type);
    // Rebuilds the job's skill tree, then the skill list and the basic
    // information window's layout.
    void UpdateSkillTreeForJob();
    // Rebuilds the skill-tree tabs of the player's job chain through the
    // skill-tree script (session_skills.cpp).
    void InitSkillTree();
    void UpdateMonsterSnap(bool aimingSkill);
    void ClearStatBonus();
    // Empties the store-search results: both page counters 0, the three
    // selection cursors -1.
    void ClearStoreSearchResults();
    // The status-driven look id of kind 2, 1 and 0 becomes -1 where its flag
    // is set.
    void ClearStatusLookIds(bool kind2, bool kind1, bool kind0);
    void ClearHomunCommand();
    int ClearMerCommand();
    void SetPlayerPos(int32_t x, int32_t y, int32_t dir);

    // --- Notifying setters ---------------------------------------------------
    // HP and SP: nothing happens when the value is unchanged.
    void SetHp(int32_t value);
    void SetMaxHp(int32_t value);
    void SetSp(int32_t value);
    void SetMaxSp(int32_t value);
    void SetHomunHp(int32_t value);
    void SetHomunMaxHp(int32_t value);
    void SetHomunSp(int32_t value);
    void SetHomunMaxSp(int32_t value);
    // The third, fourth and fifth homunculus value words (2..4).
    void SetHomunValue(int word, int32_t value);
    void SetMerHp(int32_t value);
    void SetMerMaxHp(int32_t value);
    void SetMerSp(int32_t value);
    void SetMerMaxSp(int32_t value);
    void SetJob(int32_t job);
    // The values of the player-information windows; each store redraws them,
    // changed or not. StatBonus, Stat and StatRaiseValue take an index 0..5,
    // StatusVariable the variable number 41..54 (53 excepted).
    enum class PlayerInfo {
        Money, Sv0, Sv3, Sv4, Exp, Level, StatusPoint, ExpNext, JobLevel, SkillPoint,
        GuildActionFlag, HomunSkillPoint, StatBonus, Stat, StatRaiseValue, AttackDelay,
        StatusVariable, JobExpNext, JobExp,
    };
    void SetPlayerInfo(PlayerInfo which, int32_t value, int index = 0);

    // --- Equipment and trade slots ------------------------------------------
    // The array slots (0..9) a location mask fills, lowest first, at most
    // three, the rest -1; ammunition gives 15 alone.
    static void GetEquipSlotsByLocation(int32_t location, int (&slots)[3]);
    void ClearEquipment();
    bool SetEquipItem(const ITEM_INFO& item);
    void ClearViewedEquipment();
    bool SetViewedEquipItem(const ITEM_INFO& item);
    void ClearCostumeEquipment();
    bool SetCostumeEquipItem(const ITEM_INFO& item);
    void ClearViewedCostumeEquipment();
    bool SetViewedCostumeEquipItem(const ITEM_INFO& item);
    bool IsItemEquipped(int32_t itemIndex) const;
    void ClearMyExchangeOffer();
    void ClearOtherExchangeOffer();
    int GetMyExchangeItemCount() const;
    bool IsMyExchangeFull() const;
    bool IsItemInMyExchange(int32_t itemIndex) const;
    void SetMyExchangeMoney(int32_t money);
    void SetOtherExchangeMoney(int32_t money);

    // --- Server clock and skill use levels -----------------------------------
    void SetServerTime(uint32_t tick);
    uint32_t GetServerTime() const;
    // Jumps forward at once when the server is ahead; creeps back by 144 ms
    // after four syncs in a row more than 144 ms behind.
    void SyncServerTime(uint32_t tick);
    // The UTC date and time shifted by nine hours, folded into 32 bits.
    uint32_t GetWallClockMs() const;
    int SetSkillUseLevel(int id, int level);
    void SetHomunSkillUseLevel(int id, int level);
    int GetHomunSkillUseLevel(int id) const;
    void SetMerSkillUseLevel(int id, int level);
    int GetMerSkillUseLevel(int id) const;
    int GetSkillUseLevel(int id) const;
    int GetSkillFollowUpEffect(int id) const;  // -1 outside 0..5300
    int GetSkillHitEffect(int id) const;       // -1 outside 0..5300

    // --- Job predicates and the displayed job --------------------------------
    static bool IsPcJob(int job);
    static bool IsNpcJob(int job);
    static bool IsLevel175Job(int job);
    // m_job, or the variant that a bit of m_effectState selects.
    int GetDisplayJob() const;
    static bool IsWeaponClassForJob(int job, int weaponClass);
    // n above 2000 is an item id, read as its item's class number.
    static bool HasShieldSprite(int job, int n);
    static float GetAttackMotionFactor(int job, int n, int weaponClass, int variant);
    static void SetSpriteKindIndex(int& target, int kind);

    // --- Job, actor and companion predicates ---------------------------------
    static bool IsMonsterActor(const ISessionActor* actor);
    static bool IsPlayerJob(int job);
    static bool IsEmblemMonsterJob(int job);
    static bool IsPetEggItem(int itemId);
    static bool IsPlainDamageType(int type);
    static bool IsHomunOrMerJob(int job);
    static bool IsMerJob(int job);
    static bool IsHomunJob(int job);
    static bool IsHomunSJob(int job);
    static bool IsUnnamedSkill(int skillId);
    static bool IsItemTypeGroup20(int type);
    static bool IsItemTypeGroup21(int type);
    static bool IsItemTypeGroup22(int type);
    static bool IsTalveNoviceJob(int job);
    static bool IsExpandedTalveNoviceJob(int job);
    static bool IsTovasenYeldoRebellionJob(int job);
    static bool IsBabyJob(int job);
    static bool IsSexLockedJob(int job, int female);
    bool IsMyHomunId(int id) const;
    bool IsMyMerId(int id) const;
    bool IsMyPetId(int id) const;
    bool IsMyCompanionId(int id) const;
    // False without a world player.
    bool IsMyGuildId(int32_t id) const;
    // Null without a world.
    ISessionActor* GetGameActorById(int32_t id) const;
    bool IsPvpMap() const;
    bool IsBattlegroundMap() const;
    bool IsPartyMember(int32_t accountId, bool onlineOnly) const;
    // Whether the status is among the window manager's active status icons.
    bool HasStatus(int statusId) const;
    bool HasStatus107() const { return HasStatus(107); }
    bool HasStatus29() const { return HasStatus(29); }
    static int GetWeaponClass(int32_t itemId);  // -1 for 2101..2199
    static int GetItemClass(int32_t itemId);
    static int GetRiddenJob(int job);
    static int GetUnriddenJob(int job);
    static float GetBabyJobScale(int job);
    static int GetDualWeaponType(int rightItemId, int leftItemId);
    // ISessionWords: the character file names use the session's job tables.
    int RiddenJob(int job) override { return GetRiddenJob(job); }
    int UnriddenJob(int job) override { return GetUnriddenJob(job); }
    bool CanShowShield(int job, int shieldClass) override { return HasShieldSprite(job, shieldClass); }

    // --- Start-up scripts, job names and job sprite names --------------------
    // Runs the game-data and saved-setting scripts in their fixed order into
    // the session's Lua state (opened on the first run).
    void LoadLuaDataFiles();
    void LoadLuaDataFiles(int serverType);
    // The sprite-name tables and the job names are SessionDataTables'
    // (InitJobSpriteNames, GetJobName, GetImfJobName). InitJobNames loads the
    // job names, then sizes the skill use-level vectors.
    void InitJobNames(int serviceType);
    // --- actors appearing: shadow sizes ---
    // The location radius a non-player job's shadow is drawn with: the data
    // scripts' "GetNpcLocationRadius" r as 2r + 1 when it answers other than
    // 0, else the shadow factor kept for the job, else 1.
    float GetNpcLocationRadius(int job);
    // --- end of actors appearing: shadow sizes ---

    // --- Pet and monster tables (the three talk and skill XML documents) ---
    // Reads "PetTalkTable.xml" (language folder first), "MonsterSkillInfo.xml"
    // and "MonsterTalkTable.xml"; a missing file leaves its document empty.
    void LoadXmlTables();
    void InitPetEmotionTable();
    // Bands 0..4 of the pet's fullness (0..100) and intimacy (0..1000).
    static int GetPetHungerLevel(int fullness);
    static int GetPetIntimacyLevel(int intimacy);
    // job x 1000 + event x 100 + hunger x 10 + the account's sex.
    int GetPetTalkId(int petJob, int event, int hungerLevel);
    // The emotion id x 10 + 2 of a hunger and intimacy band and an event
    // (0..6); -1 when there is none or any index is outside its table.
    int GetPetEmotion(int hungerLevel, int intimacyLevel, int event) const;
    void ResetPetInfo();
    static std::string GetPetHungerText(int fullness);
    static std::string GetPetIntimacyText(int intimacy);
    // A random line of the pet's for its hunger band and an event; empty when
    // the table has none.
    std::string GetPetTalkText(int petJob, int hungerLevel, int event);
    // A random line of a monster job's for an event (0..6; the skill events
    // 1..3 by skill id), as "name : text"; empty when there is none or the
    // speaker has no name (the pet's own name stands in for the user's pet).
    std::string GetMonsterTalkText(int job, int event, int skillId, const std::string& speakerName,
                                   int32_t speakerId);
    // "name : text" of a line (one leading and one trailing tab dropped); with
    // substitute the male forms of address become female ones.
    std::string MakeTalkLine(const std::string& text, const std::string& speakerName, int32_t speakerId,
                             bool substitute) const;
    // The action and loop type a monster plays for a skill; action -1 when
    // the table has no row, 0 and 0 when the row lacks either value.
    void GetMonsterSkillInfo(const std::string& monsterName, int skillId, int& action, int& loopType);
    // "몬스터\<english job name>.act" / ".spr"; empty when there is no such file.
    std::string GetMonsterActName(int job);
    std::string GetMonsterSprName(int job);

    // --- Hit and attack sound tables ---
    // The job index of a body-hit entry: the job for 0..29, job - 3950 from
    // 4001 on; -1 outside the table.
    static int BodyHitSoundIndex(int job);
    void InitBodyHitSounds();
    // Every weapon class's hit sound from the data scripts'
    // "ReqWeaponHitWaveName", "_hit_mace.wav" where they give none.
    void LoadWeaponHitSounds();
    void InitAttackSounds();
    static const char* RandomEnemyHitSound();
    static const char* RandomFistSound();
    std::string GetBodyHitSound(int job) const;
    std::string GetWeaponHitSound(int weapon);
    std::string GetAttackSound(int weaponClass) const;

    // --- Ignore list, guild names, attack motion, id codes, extra skills ---
    void AddIgnoredWhisperName(const std::string& name);
    void RemoveIgnoredWhisperName(const std::string& name);
    void ClearIgnoredWhisperNames();
    // The name of a guild member or of the guild master.
    bool IsGuildMember(const std::string& name) const;
    // Whether an actor of the job swinging the weapon (a class up to 30, else
    // an item value) uses its second attack action; v is the actor's value.
    bool IsAttack2Motion(int job, int v, int weapon);
    // The id's decimal digits in the project's digit codes, "-" before the
    // hundreds when anything stands before them; empty for 0.
    static std::string GetIdCodeText(uint32_t number);
    // The same as a player reads it, saying what it is: "ID " and the code;
    // empty for 0.
    static std::string GetIdCodeLabel(uint32_t number);
    // The code letter of one decimal digit (0 to 9): every id code the
    // windows show is written with these.
    static char IdCodeLetter(uint32_t digit);
    // "아이템\<name>" when its action file exists, else the fallback sprite.
    static std::string GetItemDragSpriteName(const std::string& resourceName);
    // true when the record was appended, false when an entry was updated.
    bool SetExtraSkill(const SKILL_INFO& record);
    // A copy of the entry; a record with skill id -1 when there is none.
    SKILL_INFO FindExtraSkill(int skillId) const;
    void NoteSkillLevelRise(const SKILL_INFO& record);
    void UpdateSkillLevelMap(SKILL_INFO& record);
    void ApplySkillLevelRise(int& level, int skillId, int secondSkillId);

    // --- Character file names -------------------------------------------------
    std::string GetBodyActName(int job, int sex) const;
    std::string GetBodySprName(int job, int sex) const;
    // A head number outside 0..29 becomes 13, in the caller's variable too.
    std::string GetHeadActName(int& head, int sex) const;
    std::string GetHeadSprName(int& head, int sex) const;
    std::string GetAccessoryActName(int sex, const int& head, int headgearId) const;
    std::string GetAccessorySprName(int sex, const int& head, int headgearId) const;
    std::string GetShieldActName(int job, int sex, int shield) const;
    std::string GetShieldSprName(int job, int sex, int shield) const;
    std::string GetImfName(int job, int sex) const;
    std::string GetHeadPaletteName(int head, int job, int sex, int hairColour) const;
    std::string GetBodyPaletteName(int job, int sex, int bodyColour) const;
    std::string GetMyImfName() const;
    std::string GetMyHeadPaletteName() const;
    std::string GetMyBodyPaletteName() const;
    // A byte 0x00..0x1F or 0x7F anywhere in the text (double-byte text passes).
    static bool HasControlChar(const std::string& text);

    // --- Player name and sex ------------------------------------------------
    // Masks the 64 bytes of the name into m_playerName.
    void SetPlayerName(const char (&name)[64]);
    // A name of fewer than 64 bytes: zero-padded to 64 first, never read past.
    void SetPlayerName(const char* name);
    // The unmasked name in the session's one buffer (every call overwrites
    // it); always terminated.
    const char* GetPlayerName();
    void SetSex(int sex);
    int GetSex();
    std::string PlayerName() override { return GetPlayerName(); }

    // --- Counts -------------------------------------------------------------
    int GetInventoryCount() const { return int(m_inventoryList.size()); }
    int GetShopItemCount() const { return int(m_shopItemList.size()); }
    int GetPurchaseItemCount() const { return int(m_purchaseList.size()); }
    int GetSellItemCount() const { return int(m_sellList.size()); }
    int GetStorageItemCount() const { return int(m_storageList.size()); }
    int GetCartItemCount() const { return int(m_cartList.size()); }
    int GetVendorItemCount() const { return int(m_vendorItemList.size()); }
    int GetBuyingStoreCandidateCount() const { return int(m_buyingStoreCandidates.size()); }
    int GetMyShopItemCount() const { return int(m_myShopList.size()); }
    int GetVendorPurchaseCount() const { return int(m_vendorPurchaseList.size()); }
    int GetShopMakeItemCount() const { return int(m_shopMakeList.size()); }
    int GetPartyMemberCount() const { return int(m_partyList.size()); }
    int GetFriendCount() const { return int(m_friendList.size()); }
    // Categories 0..9; any other answers 0.
    int GetCashShopItemCount(int category) const;
    bool IsCashShopEmpty() const;
    const std::list<std::string>& GetIgnoredWhisperNames() const { return m_ignoredWhisperNames; }
    // Empty outside 0..35.
    const std::string& GetShortcutText(int index) const;
    // --- Shortcut entries (set by the login settings and the shortcut bar) ---
    // The plain setter empties every other entry of the current page holding
    // the same text, then stores the text ("nothing" for an empty one).
    void SetShortcutText(int index, const std::string& text);
    // The levelled setter empties (text "nothing", level 0) every other entry
    // of the current page with the same text and level, then stores both (an
    // empty text is stored as "nothing" with level 0).
    void SetShortcutTextLevel(int index, const std::string& text, int level);
    // Outside 0..35 the getter answers 0 and the setter does nothing.
    int GetShortcutLevel(int index) const;
    void SetShortcutLevel(int index, int level);
    // --- end of shortcut entries ---

    // --- Skill-tree tabs (the table script's skill lists) --------------------
    // Appends to tab 0..2; any other list number is ignored.
    void AddSkill(int list, const SKILL_INFO& skill) override;
    // The first record with that id in tab 0, 1 or 2, in that order; null
    // when none.
    SKILL_INFO* FindTreeSkill(int32_t skillId);
    SKILL_INFO* FindSkill(int32_t skillId) override { return FindTreeSkill(skillId); }

    // --- Skill lists (session_skills.cpp) ---
    static bool IsHomunSkill(int id) { return id >= 8000 && id <= 8044; }
    static bool IsMerSkill(int id) { return (id >= 8200 && id <= 8241) || (id >= 8400 && id <= 8442); }
    static bool IsPercentSpSkill(int id) { return id == 2039 || id == 2464; }
    // Copies; an empty record when nothing matches.
    SKILL_INFO GetPlayerSkillInfo(int id) const;
    SKILL_INFO GetHomunSkillInfo(int id) const;
    SKILL_INFO GetMerSkillInfo(int id) const;
    SKILL_INFO GetGuildSkillInfoAt(int index) const;
    SKILL_INFO GetPlayerSkillInfoAt(int index) const;
    SKILL_INFO GetHomunSkillInfoAt(int index) const;
    SKILL_INFO GetMerSkillInfoAt(int index) const;
    // From the list the id's range selects (homunculus, mercenary, player).
    SKILL_INFO GetSkillInfo(int id) const;
    int GetAnySkillUseLevel(int id) const;
    // Add or update; true when appended, false when the first entry with the
    // id was updated.
    bool AddPlayerSkill(const SKILL_INFO& skill, bool refresh);
    bool AddPlayerSkillWithType(const SKILL_INFO& skill, bool refresh);
    bool AddHomunSkill(const SKILL_INFO& skill, bool refresh);
    bool AddMerSkill(const SKILL_INFO& skill, bool refresh);
    bool AddGuildSkill(const SKILL_INFO& skill);
    void UpdateTreeSkill(const SKILL_INFO& skill);
    void AddExtraSkill(const SKILL_INFO& skill);
    void DeleteSkill(int id);
    void RemovePlayerSkill(int id);
    int GetInheritJobAt(int step);
    // Asks the skill-tree script ("GetInheritJob") for the player's job
    // and keeps its answer in m_inheritJob (-1 when the call fails).
    void UpdateInheritJob();
    void RefreshSkillWnds();
    void RefreshHomunSkillWnds();
    void RefreshMerSkillWnds();
    // The player's, else the homunculus's, else the mercenary's record of a
    // skill goes back to the level the rising-level table stored for it
    // (unchanged when the table has none), and that list's windows are
    // refreshed; nothing when no list holds the skill.
    void RestoreSkillInfo(int id);
    // --- end of skill lists ---

    // --- Skill effects (session_skill_effects.cpp, skill_effect_rows.cpp) ---
    void InitSkillEffectTables();
    int GetLuaBeginEffect(int skillId, int& motion);
    void GetSkillBeginEffect(int skillId, int& effect, int& motion);
    void GetSkillCastEffect(int skillId, int& effect, int& motion, int element, int job);
    bool LaunchLuaSkillEffects(int skillId, int level, ISkillEffectActor* user, ISkillEffectActor* target);
    bool LaunchLuaUseSkillEffects(int skillId, int level, ISkillEffectActor* user, ISkillEffectActor* target);
    bool LaunchLuaGroundSkillEffects(int skillId, float x, float y, float z);
    void LaunchSkillUseEffect(int skillId, int level, ISkillEffectActor* user, ISkillEffectActor* target);
    // --- end of skill effects ---

    // --- Fonts, screenshots and overlays ---
    std::string ReplaceUnderscores(const std::string& text) const;
    // 1 while a distortion of the upside-down kind runs.
    int IsViewUpsideDown() const;
    // --- end of fonts, screenshots and overlays ---

    // --- Chat commands (chat_command_table.h, chat_line_parser.cpp) ---
    // Builds the chat command tables once, after the message table.
    void InitChatCommandTables(int serviceType) { BuildChatCommandTables(serviceType, m_chatMessageText); }
    // The command id of a word (case matters); 3 when it is no command.
    int FindChatCommand(const char* word) const { return LookUpChatCommand(word); }
    // Parses a typed line: `id` is always written; the arguments are only
    // assigned or appended to as the command says. Returns the offset of the
    // chat text in the line, or -1 when the line is no chat message.
    int ParseChatCommand(const char* line, int& id, std::string (&args)[3]);
    // True when the line's first word (lower-cased) names an emotion in the
    // data scripts ("ReqEmotionByMsgStr" answers 0 or more); the script
    // plays it. False for a null or empty line or when the call fails.
    bool IsEmotionMessage(const char* text);
    // --- end of chat commands ---

    // --- Item pictures ---
    // "유저인터페이스\item\<resource name>.bmp".
    static std::string MakeItemBmpName(const char* resourceName);
    // The same with the item table's identified (or unidentified) resource
    // name of the item whose id is the text's number; an item the table does
    // not hold names no picture ("...\item\.bmp", which loads nothing).
    std::string MakeItemBmpNameById(const char* itemIdText, bool identified) const;
    // Unidentified grey, else the card colour, else yellow for wear state 2,
    // else white (ARGB).
    static uint32_t GetItemNameColor(const ITEM_INFO& item);
    // Version 0 or below: the guild's built-in flag picture. Otherwise
    // "<server>_<guild>_<version>.ebm" with the server name made a safe file
    // name; empty when the result would not be a plain emblem file name (a
    // negative guild id).
    std::string MakeEmblemFileName(int32_t guildId, int32_t emblemVersion) const;
    // --- end of item pictures ---

    // --- Names, numbers and small services (session_names.cpp) ---
    // Kind 7 only, and only for an account of the client information's
    // administrator list.
    bool HasAdminRight(int kind) const;
    // Empty, or a blank first or last byte: such a name is refused.
    static bool HasEdgeBlank(const std::string& text);
    // Drops every ',' in place (a blank fills each freed byte at the end);
    // true when what remains is only digits and blanks.
    static bool StripCommasAndCheckNumber(char* text);
    static bool IsPlainTalkChar(int ch);
    // 0 when b looks like a (an 'I' for an 'l', up to two letters changed,
    // letters put in front or one slipped in), else 1. Names are compared
    // within 24 bytes: a longer one is cut.
    static int CompareLookAlikeName(const char* a, const char* b);
    // Some friend's (guild member's) name looks like `name`.
    bool IsFriendName(const std::string& name) const;
    bool IsGuildMemberLookAlike(const std::string& name) const;
    // The colour of the party member at list position `index`.
    static uint32_t GetPartyMemberColor(int index);
    // A hit sound of kind 3 (fire), 4 (wind) or any other, drawn from the
    // project's random sequence.
    static const char* GetHitSoundName(int kind);
    // A rectangle laid out for 1280 x 1024 below a 17-pixel band, scaled to
    // the client size; null is left alone.
    static void ScaleLayoutRect(int32_t* rect);
    // Every map rectangle of the world-map pages 0 .. m_worldMapPageCount - 1
    // and every page's bounds, scaled as ScaleLayoutRect scales; 1. The
    // world map runs it once a run (m_worldMapScaled), at its first showing.
    int ScaleWorldMapRects();
    // --- end of names, numbers and small services ---

    // --- Item and member lookups (session_lookups.cpp) ---
    // Copies; the empty record (item index 0) when nothing is there.
    ITEM_INFO GetInventoryItemAt(int i) const;
    ITEM_INFO GetPurchaseItemAt(int i) const;
    ITEM_INFO GetVendorPurchaseItemAt(int i) const;
    ITEM_INFO GetSellItemAt(int i) const;
    ITEM_INFO GetShopMakeItemAt(int i) const;
    ITEM_INFO GetCartItemAt(int i) const;
    ITEM_INFO GetBuyingStoreCandidateAt(int i) const;
    ITEM_INFO GetStorageItemAt(int i) const;
    ITEM_INFO GetShopItemAt(int i) const;
    ITEM_INFO GetMyShopItemAt(int i) const;
    ITEM_INFO GetVendorItemAt(int i) const;
    ITEM_INFO GetCashItemAt(int category, int i) const;
    ITEM_INFO FindInventoryItem(int32_t itemIndex) const;
    ITEM_INFO FindInventoryItemById(int32_t itemId, bool identifiedOnly) const;
    ITEM_INFO GetPurchaseItemById(const std::string& idText) const;
    ITEM_INFO FindVendorPurchaseItem(const std::string& idText) const;
    ITEM_INFO FindVendorPurchaseItemByIndex(int32_t itemIndex) const;
    ITEM_INFO FindVendorPurchaseSnapshotItem(int32_t itemIndex) const;
    ITEM_INFO FindSellItem(int32_t itemIndex) const;
    ITEM_INFO FindShopMakeItem(int32_t itemIndex) const;
    ITEM_INFO FindCartItem(int32_t itemIndex) const;
    ITEM_INFO FindBuyingStoreCandidate(int32_t itemIndex) const;
    ITEM_INFO FindStorageItem(int32_t itemIndex) const;
    ITEM_INFO FindMyShopItem(int32_t itemIndex) const;
    ITEM_INFO FindMyShopItemById(int32_t itemId) const;
    bool HasInventoryItem(int32_t itemIndex) const;
    bool HasShopItem(int32_t itemIndex) const;
    int32_t GetPurchaseAmountById(const std::string& idText) const;
    int32_t GetVendorPurchaseAmountById(const std::string& idText) const;
    int32_t GetVendorPurchaseAmount(int32_t itemIndex) const;
    int32_t GetSellAmount(int32_t itemIndex) const;
    int32_t GetShopMakeAmount(int32_t itemIndex) const;
    int32_t GetCartAmount(int32_t itemIndex) const;
    int32_t GetBuyingStoreCandidateAmount(int32_t itemIndex) const;
    int32_t GetStorageAmount(int32_t itemIndex) const;
    int32_t GetShopItemAmount(int32_t itemIndex) const;
    int32_t GetShopItemAmountById(const ITEM_INFO& item) const;
    int16_t GetShopItemAltPrice(const ITEM_INFO& item) const;
    // Price times count over the list, in 64 bits: no total wraps.
    int64_t GetPurchaseTotal() const;
    uint64_t GetVendorPurchaseTotal() const;
    // Kept in 16 bits: it wraps.
    int16_t GetPurchaseAltTotal() const;
    bool IsSellListCovered() const;
    // Null outside categories 0..9 or when nothing matches.
    ITEM_INFO* FindCashItem(int category, int32_t itemId);
    bool IsInLastCashCategory(int32_t itemId) const;
    void MarkInventoryItem(int32_t itemIndex);
    void MarkStorageItem(int32_t itemIndex);
    void MarkCartItem(int32_t itemIndex);
    void ClearNewItemFlags();
    void SetShopMakePrice(int i, int32_t price);
    void SetShopMakeAmount(int i, int32_t count);
    // Slots 0..9, and 15 for the ammunition; empty elsewhere.
    ITEM_INFO GetEquipSlotItem(int slot) const;
    ITEM_INFO GetViewedEquipSlotItem(int slot) const;
    // The worn item an item would replace, or null.
    const ITEM_INFO* GetWornItemForLocation(const ITEM_INFO& item) const;
    // Slots 0..9; empty elsewhere.
    ITEM_INFO GetExchangeOfferItem(int slot) const;
    ITEM_INFO GetExchangePartnerItem(int slot) const;
    void AddToExchangeOffer(const ITEM_INFO& item);
    void AddToExchangePartner(const ITEM_INFO& item);
    MEMBER_INFO FindPartyMemberByName(const std::string& name) const;
    MEMBER_INFO FindPartyMember(int32_t accountId) const;
    MEMBER_INFO GetPartyMemberAt(int i) const;
    MEMBER_INFO GetFriendAt(int i) const;
    int32_t GetPartyMemberAidByName(const std::string& name) const;
    void SetPartyMemberRole(int32_t accountId, int32_t role);
    int CountPartyMembersInState0() const;
    bool HasFriendNamed(const std::string& name) const;
    // 0 when no friend has both ids; else stores the state, tells the chat
    // when "/loginout" is on, and answers 1.
    int SetFriendOnline(int32_t accountId, int32_t charId, uint8_t online);
    bool IsWhisperNameIgnored(const std::string& name) const;
    bool IsActorChatIgnored(int32_t actorId) const;
    void IgnoreActorChat(int32_t actorId);
    void UnignoreActorChat(int32_t actorId);
    void ClearIgnoredActors();
    // Reads "BuyingStoreItemList.txt" (at most kMaxBuyingStoreIds ids); false
    // when the file is missing.
    bool LoadBuyingStoreItemList();
    // The same from bytes in memory (the list's fuzzer and tests).
    void ReadBuyingStoreItemList(const void* data, size_t size);
    static constexpr size_t kMaxBuyingStoreIds = 4096;
    // The inventory items whose id is on the buying-store list.
    void BuildBuyingStoreCandidates();
    // The inventory items another player's buying store wants (the vendor
    // list, matched by item id), each at that store's price.
    void BuildSellToBuyerCandidates();
    // --- end of item and member lookups ---

    // --- Balloons and markers ---
    // The owner of the shop picked in the store search window (0: none).
    int32_t m_storeSearchPickedOwnerId = 0;
    // --- end of balloons and markers ---
    // --- Loading window ---
    // A loading window shows a loading picture at random (a chat command of
    // the game mode switches it; off at start).
    bool m_isRandomLoadingScreen = false;
    // --- end of loading window ---

    // --- Character windows: names, maps and look helpers ---
    // No byte with its high bit set (an empty text is plain ASCII).
    static bool IsAsciiText(const std::string& text);
    // The display name of a map file from the sorted map-name table; the
    // text of message 187 when the table does not hold it. A name whose
    // last "@" stands at byte 4 or later loses the three bytes that start
    // four bytes before it first.
    std::string GetMapDisplayName(const std::string& mapFile) const;
    // Fills the map-name table from "mapNameTable.txt" (the language
    // folder's copy when there is one): '#'-ended tokens taken two by two as
    // (map file name, display name), sorted by the file name; a trailing odd
    // token is ignored. False, with an empty table, when the file is missing.
    bool LoadMapNameTable();
    // The same two-by-two reading for "mp3NameTable.txt".
    bool LoadMp3NameTable();
    // "indoorRswTable.txt": every token one map file name, sorted.
    bool LoadIndoorMapTable();
    // "ViewPointTable.txt" and "fogParameterTable.txt" (map_record_tables.h);
    // false, with an empty table, when the file is missing.
    bool LoadViewPointTable();
    bool LoadFogTable();
    // "mapPosTable.txt": a first line "<pages>@", then records of six
    // '#'-ended fields (page, map name, x1, y1, x2, y2). False when the file
    // is missing. The page count is taken from the first "@" while it is -1,
    // held to 0..64 and to the records the file holds.
    bool LoadMapPosTable();
    void ReadMapPosTable(const char* data, size_t size);
    // The data scripts' "ReqshadowFactor" of every job id that answers 0 or
    // more.
    void LoadShadowFactors();

    // --- Chat-ban log (prohibition_log.h) ---
    // Reads the log file into the list (a missing file: empty list).
    void LoadProhibitionLog();
    // Records a ban given to the account's actor in view (none: nothing is
    // recorded) and writes the log.
    void AddProhibitionLog(int32_t accountId, int32_t minutes);
    enum class BanRemoval { NoRecord, Shorter, Removed };
    // Takes back the account's latest ban when the minutes cover it, and
    // writes the log; the answer's text is ChatBanRemovalText.
    BanRemoval RemoveProhibitionLog(int32_t accountId, int32_t minutes);
    static const char* ChatBanRemovalText(BanRemoval result);
    static const char* ChatBanCaption();
    // The bans on the character of the account's actor in view given on this
    // server; -1 when no such actor is in view.
    int CountProhibitionLogByActor(int32_t accountId);
    int32_t m_lastBanCountCharacterId = 0;
    // --- Guild emblem cache ---
    // Stores an emblem the server sent as the only cached version of that
    // guild on this server (MakeEmblemFileName's name in "_tmpEmblem").
    void SaveEmblemFile(const void* data, size_t length, int32_t guildId, int32_t emblemVersion);
    // The same below another base folder (the working folder otherwise).
    void SaveEmblemFileIn(const std::string& baseFolder, const void* data, size_t length, int32_t guildId,
                          int32_t emblemVersion);
    // The motion of an overlay (headgear) action animated in step with a
    // base action: the base motion picks a run of motions of the overlay and
    // the time since `start` the one within it. Null when the overlay does
    // not hold a whole multiple (above one) of the base's motions.
    const CActMotion* GetOverlayMotion(const CActRes* base, const CActRes* overlay, int action, int baseMotion,
                                       uint32_t start, int* motionOut) const;
    // The headgear action and sprite named by a word (and the sex) from the
    // resource manager; null when the file does not exist.
    CActRes* GetAccessoryActRes(int sex, const std::string& word) const;
    CSprRes* GetAccessorySprRes(int sex, const std::string& word) const;
    // True when a character of that job cannot be drawn for the sex: there
    // is no body sprite for them.
    bool IsJobLookMissing(int job, int sex) const;
    // --- end of the character windows' helpers ---

    // --- Shortcut slots, costumes, look names, map helpers, list updates ---
    // Shortcut bar slots: 0..35 are four pages of nine, 36 and 37 the two
    // extra slots. Placing an entry first empties its duplicates on the
    // shown page (the extra slots among themselves); every changed slot is
    // sent to the game mode (mode message 253 with the slot number). A slot
    // number outside the range changes nothing; the getter answers an empty
    // slot there.
    void ClearShortcutSlots();
    void ClearExtraShortcutSlots();
    void SetShortcutSlot(int kind, uint32_t id, int count, int slot);
    void SetExtraShortcutSlot(int kind, uint32_t id, int count, int index);
    SHORTCUT_SLOT GetShortcutSlot(int slot) const;
    // Shortcut texts: the first page becomes "nothing"; all 36 values 0.
    void ResetShortcutTexts();
    void ClearShortcutValues();
    // Empties every entry of the shown page holding the text, then stores
    // it at `index` ("nothing" for an empty text).
    void SetShortcutItemText(const std::string& text, int index);
    // A costume location mask (0x8000, the ammunition, is none).
    static bool IsCostumeLocation(int32_t location);
    bool UnequipCostumeItem(int32_t location);
    // A copy of slot 0..9; an empty record for any other slot.
    ITEM_INFO GetCostumeEquipSlotItem(int slot) const;
    ITEM_INFO GetViewedCostumeEquipSlotItem(int slot) const;
    // Robe, weapon and weapon-glow file names (.act or .spr).
    std::string GetRobActName(int job, int sex, int robe, int riding) const;
    std::string GetRobSprName(int job, int sex, int robe, int riding) const;
    std::string GetWeaponActName(int job, int sex, int weaponClass, int itemId) const;
    std::string GetWeaponSprName(int job, int sex, int weaponClass, int itemId) const;
    std::string GetWeaponGlowActName(int job, int sex, int weaponClass, int itemId, int glow) const;
    std::string GetWeaponGlowSprName(int job, int sex, int weaponClass, int itemId, int glow) const;
    // The name-table words (the table's default word outside it).
    std::string GetBodySpriteNameAt(int index) const;
    std::string GetSexNameAt(int sex) const;
    std::string GetAccessoryNameAt(int viewId) const;
    std::string GetShieldNameAt(int viewId) const;
    std::string GetWeaponNameOf(int viewId);
    // Kind 0..2; any other kind changes nothing.
    void SetStatusLookId(int32_t value, int kind);
    void SetMotionByKey(int32_t actorId, int32_t value);
    int32_t GetMotionByKey(int32_t actorId) const;  // -1 when absent
    // Replaces the active state of a known quest (false) or appends the
    // record and redraws the quest display (true).
    bool SetQuestState(const QUEST_STATE_INFO& quest);
    void ClearQuestStateList();
    // The first held quest of the id; null when none.
    QUEST_STATE_INFO* FindQuestState(uint32_t questId);
    // UI message 23 to the quest window (134) and the new quest window
    // (205, which then rebuilds its in-progress list and rereads its
    // information panel), the quest display redrawn; the detail window
    // (135) alone.
    void RefreshQuestWnds();
    void RefreshQuestDetailWnd();

    // Map names: a name whose last "@" stands at byte 4 or later loses the
    // three bytes that start four bytes before it first.
    std::string GetMapBgmName(const std::string& mapFile) const;  // "bgm\01.mp3" when unknown
    bool IsIndoorMap(const std::string& mapFile) const;
    // A name of five bytes or more ends in "rsw" instead of its last three.
    static std::string GetRswFileName(const std::string& mapFile);
    // "아이템\" and the item's identified (or unidentified) resource name.
    std::string GetItemSpriteName(const char* itemIdText, bool identified) const;
    std::string GetWeaponNameByItemId(int32_t itemId);
    // Whispers "(Hi) " and the text (or a smile) to every friend; the
    // pending-whisper count rises with each, up to 40.
    void GreetFriends(const char* text);
    uint8_t m_pendingWhisperCount = 0;
    // Keeps the last three round trips and their average.
    void AddPingSample(uint32_t ms);
    // Rising skill levels shown by the skill windows.
    void SyncSkillLevelRecord(SKILL_INFO& a, SKILL_INFO& b);
    void SetAllSkillLevelFlags();
    void ResetFirstSkillLevel();
    void ClearSkillLevelTables();

    // List updates: each change tells the windows that show the list.
    void ClearInventory();
    void ClearNormalInventoryItems();
    void ClearEquipInventoryItems();
    void ClearPurchaseList();
    void ClearShopLists();
    void ClearVendorLists();
    void ClearVendorPurchaseList();
    void ClearVendorItemList();
    void ClearShopMakeItems();
    void ClearCartItems();
    void ClearStorageItems();
    void ClearMyShopItems();
    void ClearCandidateList();
    void ClearCashShopLists();
    void ClearCashShopList(int category);  // 0..9
    void ClearPartyList();
    void ClearFriendList();
    void ClearItemsAndEquipment();
    void ResetCharacterState();
    void SetInventoryItem(const ITEM_INFO& item);
    bool AddInventoryItem(const ITEM_INFO& item);
    void AddPurchaseItem(const ITEM_INFO& item);
    void AddVendorPurchaseItem(const ITEM_INFO& item);
    bool AddCartItem(const ITEM_INFO& item);
    bool AddStorageItem(const ITEM_INFO& item);
    void AddShopItemById(const ITEM_INFO& item);
    void AddShopItemByIndex(const ITEM_INFO& item);
    void AddMyShopItem(const ITEM_INFO& item);
    void AddVendorItem(const ITEM_INFO& item);
    void RemoveInventoryItem(int32_t itemIndex, int32_t count);
    void RemovePurchaseItem(const ITEM_INFO& item);
    void RemoveVendorPurchaseItem(const ITEM_INFO& item);
    void RemoveSellItem(const ITEM_INFO& item);
    void RemoveShopItem(const ITEM_INFO& item);
    void RemoveShopItemById(const ITEM_INFO& item);
    void RemoveVendorItem(const ITEM_INFO& item);
    bool RemoveCartItem(int32_t itemIndex, int32_t count);
    bool RemoveStorageItem(int32_t itemIndex, int32_t count);
    // The sold entry's id text is copied into `item` first.
    void RemoveMyShopItem(ITEM_INFO& item);
    void RemoveMyShopItemById(ITEM_INFO& item);
    // With `fromInventory` the entry starts as the inventory's entry of the
    // summary's index (none there: nothing is added).
    void AddShopItem(const ITEM_SUMMARY& summary, bool fromInventory);
    void AddShopItemWithCount(const ITEM_SUMMARY& summary, int32_t count, int16_t value);
    // Only while the inventory still holds the whole count: the count taken
    // (the item's count, or 0 when nothing was added).
    int32_t AddSellItem(const ITEM_INFO& item);
    // Moves pieces of a shop entry (same item index) onto the sell list: the
    // shop entry loses only what the sell list took. The count moved; 0 when
    // the shop list lacks the index or the inventory does not cover it.
    int32_t MoveShopItemToSellList(const ITEM_INFO& item);
    bool AddShopMakeItem(const ITEM_INFO& item, bool second);
    bool RemoveShopMakeItem(const ITEM_INFO& item, bool second);
    bool AddCandidateItem(const ITEM_INFO& item, int kind);
    bool RemoveCandidateItem(const ITEM_INFO& item, int kind);
    void CopyCartToCandidates();
    void SnapshotVendorPurchaseList();
    bool EquipItem(const ITEM_INFO& item);
    bool UnequipItem(int32_t location);
    void SetAmmoItemIndex(int32_t itemIndex);
    // The party member's colour: on a re-added member the colour of its
    // place, else 0 (the new member takes the colour of the next place).
    uint32_t AddPartyMember(const MEMBER_INFO& member);
    void AddFriend(const MEMBER_INFO& member);
    void RemovePartyMember(const std::string& name);
    bool RemoveFriend(int32_t characterId);
    // --- end of slots, looks, map helpers and list updates ---

    // --- Replay snapshot chunks 3 to 11 and 13 ---
    // Each writer answers its chunk's record list; each reader takes the
    // chunk and answers the position after the last record read, or -1 when
    // the chunk is empty or does not open with its tag. Every record goes
    // through one checked field reader: a record of another width than its
    // field is refused, texts are cut at their field and always end in a
    // zero, nested lists are walked inside their record only.
    std::vector<uint8_t> MakeReplayCharInfo();
    int LoadReplayCharInfo(const std::vector<uint8_t>& chunk);
    std::vector<uint8_t> MakeReplayCharInfo2();
    int LoadReplayCharInfo2(const std::vector<uint8_t>& chunk);
    std::vector<uint8_t> MakeReplayQuestList();
    int LoadReplayQuestList(const std::vector<uint8_t>& chunk);
    std::vector<uint8_t> MakeReplayParty();
    int LoadReplayParty(const std::vector<uint8_t>& chunk);
    std::vector<uint8_t> MakeReplayItems();
    int LoadReplayItems(const std::vector<uint8_t>& chunk);
    std::vector<uint8_t> MakeReplayCompanions();
    int LoadReplayCompanions(const std::vector<uint8_t>& chunk);
    std::vector<uint8_t> MakeReplayMemorialDungeon();
    int LoadReplayMemorialDungeon(const std::vector<uint8_t>& chunk);
    std::vector<uint8_t> MakeReplayShortcuts();
    int LoadReplayShortcuts(const std::vector<uint8_t>& chunk);
    // The chunk of that number (3 to 11 or 13; chunk 11 is an empty list);
    // empty for any other number, which the reader leaves alone (-1).
    std::vector<uint8_t> MakeReplayChunk(int chunk);
    int LoadReplayChunk(int chunk, const std::vector<uint8_t>& bytes);
    // The chunks a recording takes from the session, in the order it writes
    // them (chunk 12, the battleground queue's, is its manager's).
    static constexpr int kReplaySessionChunks[] = {3, 4, 6, 7, 8, 9, 10, 11, 13};
    static bool IsReplaySessionChunk(int chunk);
    // Before chunk 3 is read at playback start: no pet until chunk 9 says
    // otherwise.
    void ResetForReplay();
    // --- end of replay snapshot chunks ---

private:
    // --- Chat commands ---
    const ChatLineRule* MatchChatLineRule(const std::string& word, size_t wordCount,
                                                 const char** matchedWord) const;
    void ToggleMinEffect();
    // --- end of chat commands ---

    void StoreResetValues();
    bool LoadPairTable(const char* fileName, std::vector<TEXT_TABLE_ROW>& table);
    bool LoadMapRecordTable(const char* fileName, size_t valueCount, std::vector<TEXT_TABLE_ROW>& table);
    bool WriteChatBanLog() const;
    void StoreStatusDefaults();
    void StoreGameFlagDefaults();
    uint32_t NowTick() const;
    bool InGameMode() const;
    void SendToWindow(int windowId, int message);
    // The user and target sides of the skill-effect script; with
    // alwaysAimAtTarget a new-style user effect gets the target's id even
    // when user and target are one actor.
    bool LaunchScriptedSkillSides(int skillId, int level, ISkillEffectActor* user, ISkillEffectActor* target,
                                  bool alwaysAimAtTarget);
    void LaunchArrowRing(ISkillEffectActor& user, ISkillEffectActor& target);
    void StoreHpSp(int32_t& field, int32_t value);
    void StoreHomunValue(int32_t& field, int32_t value);
    void StoreMerValue(int32_t& field, int32_t value);
    void StorePlayerInfo(int32_t& field, int32_t value);
    int32_t* PlayerInfoField(PlayerInfo which, int index);
    std::string GetBodyFileName(int kind, int job, int sex) const;
    std::string GetHeadFileName(int kind, int& head, int sex) const;
    std::string GetAccessoryFileName(int kind, int sex, const int& head, int headgearId) const;
    std::string GetShieldFileName(int kind, int job, int sex, int shield) const;
    // --- Wearing, taking off and list updates ---
    void ShowItemChatLine(const ITEM_INFO& item, int msgId, uint32_t colour);
    void TakeOff(EQUIP_ARRAY& items, int32_t location);
    // --- end of wearing, taking off and list updates ---

    // Navigation's side (shell::Install<ISessionNavigation>), or null: like
    // the windows, the session reads its scripts without it.
    ISessionNavigation* Navigation() const;

    ISessionWorld* m_world = nullptr;
    platform::IClock* m_clock = nullptr;
    char m_playerNameBuffer[65] = {};
    bool m_ownsItemInfoMgr = false;
};

extern CSession g_session;

// How often the start-up tables have been loaded.
extern int g_tableLoadCount;

// The "/lightmap" switch: the ground draws lightmaps only while it is on.
extern int g_lightmapOn;

// atoi's reading of a decimal number, held to the int range instead of
// overflowing.
int SaturatingAtoi(const char* text);

// Sets the sprite halving flags from the sprite quality option
// "SPRITEMODE": 0 halves width and height, 1 height only, any other value
// keeps sprites at full size.
void ApplySpriteMode(int spriteMode);

// The machine's physical memory in bytes.
uint64_t SystemPhysicalMemory();

// Milliseconds since 1970 in UTC, from the system's wall clock.
int64_t SystemWallClockMs();

// A job id of the Talve novice family, expanded ones included.
bool IsAnyTalveNoviceJob(int job);
