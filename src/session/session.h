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
#include "session/session_companion_fields.h"
#include "session/session_contract_fields.h"
#include "data/lua/neighbours.h"
#include "session/session_data_tables.h"
#include "session/session_identity_fields.h"
#include "session/session_late_fields.h"
#include "session/session_list_fields.h"
#include "session/session_option_fields.h"
#include "session/session_skill_fields.h"
#include "session/session_status_fields.h"
#include "session/session_table_fields.h"

class CGameActor;
class ISessionWindows;
struct ChatLineRule;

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
    // Seeds the random generator, loads the data tables, stores the defaults
    // (InitDefaults) and reads the options; under service type 0 it loads the
    // nine embedded fonts (a missing one ends the process).
    void Init(int serviceType);
    void Init();  // for the running service type
    void InitDefaults();
    void LoadOptions();
    void SaveOptions() {}
    int GetOptionValue(const char* name, int defaultValue) const;

    // The machine's physical memory in bytes (the system's answer unless a
    // test gives its own).
    std::function<uint64_t()> m_physicalMemoryQuery;
    static constexpr uint64_t kLowMemoryBytes = 163000000;

    // --- Windows ------------------------------------------------------------
    void SetWindows(ISessionWindows* windows) { m_windows = windows; }
    ISessionWindows* Windows() const { return m_windows; }
    void RedrawPlayerInfoWnds();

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

    // --- Skill-tree tabs (the table script's skill lists) --------------------
    // Appends to tab 0..2; any other list number is ignored.
    void AddSkill(int list, const SKILL_INFO& skill) override;
    // The first record with that id in tab 0, 1 or 2, in that order; null
    // when none.
    SKILL_INFO* FindTreeSkill(int32_t skillId);
    SKILL_INFO* FindSkill(int32_t skillId) override { return FindTreeSkill(skillId); }

    // --- Job names ----------------------------------------------------------
    // The name stored for `job` in the job-name table; empty outside it.
    const std::string& GetJobName(int job) const;
    void SetJobName(int job, const std::string& name);

    // --- Fonts, screenshots and overlays ---
    std::string ReplaceUnderscores(const std::string& text) const;
    // 1 on a battleground map; no world is loaded yet, so never.
    int IsBattlegroundMap() const { return 0; }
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
    // --- end of chat commands ---

    // --- Balloons and markers: what they look up (none until the world and
    // the emblems are built) ---
    CGameActor* GetGameActorById(int32_t id) const { (void)id; return nullptr; }
    std::string MakeEmblemFileName(int32_t guildId, int32_t emblemVersion) const {
        (void)guildId, (void)emblemVersion;
        return {};
    }
    // 1 on a map where every player is hostile; no world is loaded yet, so never.
    int IsPvpMap() const { return 0; }
    // The owner of the shop picked in the store search window (0: none).
    int32_t m_storeSearchPickedOwnerId = 0;
    // --- end of balloons and markers ---

private:
    // --- Chat commands ---
    const ChatLineRule* MatchChatLineRule(const std::string& word, size_t wordCount,
                                                 const char** matchedWord) const;
    void ToggleMinEffect();
    // --- end of chat commands ---

    void StoreResetValues();
    void StoreStatusDefaults();
    void StoreGameFlagDefaults();

    ISessionWindows* m_windows = nullptr;
    char m_playerNameBuffer[65] = {};
    bool m_ownsItemInfoMgr = false;
};

extern CSession g_session;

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
