#pragma once
// What the game data tables need from the rest of the client beyond the
// Lua bridge's neighbours (data/lua/neighbours.h): the session's word tables
// and Lua bridge, the guild's session values, the forbidden-word mask, the
// windows the tables refresh or notify, and wave playing. Each neighbour is
// a small interface installed at start-up (the real subsystem or a named
// placeholder) through shell::Install<I>(); tests install what they use.
// A call that finds its neighbour missing is a wiring fault
// (shell/neighbour_slot.h).
#include <cstdint>
#include <string>

#include "data/lua/neighbours.h"

class CLuaBridge;
struct PARTY_BOOKING_ENTRY;

// The session's word tables that the character file names are built from.
// Every look-up is bounded: an index outside its table gives the table's
// default word.
class ISessionWords {
public:
    static constexpr const char* kRole = "session word tables";
    virtual ~ISessionWords() = default;
    virtual std::string JobSprWord(int jobIndex) = 0;
    virtual std::string SexWord(int sex) = 0;
    virtual std::string AccessoryWord(int headgearId) = 0;
    virtual std::string ShieldWord(int shieldClass) = 0;
    // The weapon word of the class's real weapon id.
    virtual std::string WeaponWord(int weaponClass) = 0;
    virtual std::string WeaponNameByItem(int itemId) = 0;
    virtual std::string ImfJobWord(int jobIndex) = 0;
    // sex 1: the male head words, 0: the female ones; any other sex: empty.
    virtual std::string HeadWord(int sex, int head) = 0;
    virtual std::string JobPathWord(int jobIndex) = 0;
    virtual std::string BodyPaletteJobWord(int jobIndex) = 0;
    virtual void FixHeadNumber(int& head, int job) = 0;
    virtual bool CanShowShield(int job, int shieldClass) = 0;
    virtual int RiddenJob(int job) = 0;
    virtual int UnriddenJob(int job) = 0;
};

// The session's one long-lived Lua bridge (null while there is none).
class ISessionLua {
public:
    static constexpr const char* kRole = "session Lua bridge";
    virtual ~ISessionLua() = default;
    virtual CLuaBridge* LuaBridge() = 0;
};

// What the guild record reads of the session.
class IGuildSession {
public:
    static constexpr const char* kRole = "session guild values";
    virtual ~IGuildSession() = default;
    virtual std::string PlayerName() = 0;
    // The pending guild money amount; it is reset to 0.
    virtual int32_t TakePendingGuildMoney() = 0;
};

// The forbidden-word filter: a text with every listed word masked (the text
// itself when it holds none).
class IWordMask {
public:
    static constexpr const char* kRole = "forbidden-word mask";
    virtual ~IWordMask() = default;
    virtual std::string MaskBadWords(const std::string& text) = 0;
};

// The window manager's side of the guild, clan and party booking tables.
class ITableWindows {
public:
    static constexpr const char* kRole = "table windows";
    virtual ~ITableWindows() = default;
    // UI message 60 to each existing guild page window.
    virtual void RefreshGuildWindows() = 0;
    // UI message 60 to the clan window, when it exists.
    virtual void RefreshClanWindow() = 0;
    // UI message 1: a chat line.
    virtual void AddChatLine(const std::string& text, uint32_t colour, int chatType) = 0;
};

// The party booking list window (window id 169), as the manager asks it.
class ISeekPartyListWindow {
public:
    static constexpr const char* kRole = "party booking list window";
    virtual ~ISeekPartyListWindow() = default;
    virtual bool IsOpen() = 0;
    // The window's own test against the conditions of its current search.
    virtual bool MatchesSearch(const PARTY_BOOKING_ENTRY& entry) = 0;
    // Plays the window's alarm when its alarm check box is set.
    virtual void PlayAlarm() = 0;
};

// Plays a wave once: the name, the position relative to the listener, the
// maximum and minimum distance and a volume factor.
class IWavePlayer {
public:
    static constexpr const char* kRole = "wave player";
    virtual ~IWavePlayer() = default;
    virtual void PlayWave(const std::string& name, float x, float y, float z, float maxDistance,
                          float minDistance, float volume) = 0;
};
