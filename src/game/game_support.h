#pragma once
// What the game mode's map entry and exit, its actor menu and its replay
// messages ask of the rest of the client: the path finder and the route
// finder of the map, the tips of the day, the saved shortcut settings, the
// player's gauge, the music switch, the window manager's name, friend and
// clipboard requests, the companions' AI, and the replay's snapshots. The
// client implements it over the real subsystems (src/app/
// adapters/game/client_game_support.h); tests record.
#include <cstdint>
#include <string>
#include <vector>

class CWorld;
class UIWindow;

namespace game {

// A modal box with Yes (150) and No buttons.
constexpr int kBoxYesNo = 2;
constexpr int kAnswerYes = 150;

class IGameSupport {
public:
    virtual ~IGameSupport() = default;

    // --- Entering and leaving a map ---
    // The path finder and the navigation route finder take the world's
    // attribute grid (and ground).
    virtual void SetUpPathFinding(CWorld& world) = 0;
    // The tips-at-start-up setting is on and, loaded now if it was not, the
    // tips of the day hold at least one tip.
    virtual bool HasTipsToShow() = 0;
    // The shortcut bar's entries with their use levels, then the chosen use
    // level of every skill, into the settings store.
    virtual void SaveShortcutsAndUseLevels() = 0;
    // The guild information of the previous character goes.
    virtual void ClearGuildInfo() = 0;

    // --- The player's gauge (mode message 41) ---
    // A 60 x 9 gauge at (x, y) with the session's hit and spell points,
    // added under the other windows.
    virtual UIWindow* CreatePlayerGauge(int x, int y) = 0;
    // Queued for deletion.
    virtual void DeleteWindow(UIWindow* window) = 0;

    // --- Music (mode message 90) ---
    virtual bool IsMusicOn() = 0;
    virtual void PlayDefaultMusic() = 0;
    virtual void StopMusic() = 0;
    // A music file the zone server chose, played `loops` times.
    virtual void PlayServerMusic(const std::string& file, int loops) = 0;

    // --- The actor menu (mode message 24) ---
    virtual bool IsPlayerVending() = 0;
    virtual void SendNameRequest(const std::string& name) = 0;
    virtual void SendFriendRequest(const std::string& name) = 0;
    // The texts the menu shows of a player: its identification code.
    virtual std::string IdCodeText(int32_t accountId) = 0;
    // UI message 14: a whisper to the name, with its mark and code.
    virtual void StartWhisperTo(const std::string& name, const std::string& mark, const std::string& idCode) = 0;
    virtual bool IsFriend(const std::string& name) = 0;
    virtual bool IsGuildMember(const std::string& name) = 0;
    virtual bool IsYellowAccount(int32_t accountId) = 0;
    virtual bool IsAdminAccount(int32_t accountId) = 0;
    // The small command window (182 x 46): two commands and a text between.
    virtual void OpenCommandWindow(int command1, int value1, int textId, int command2, int value2) = 0;
    virtual void CopyToClipboard(const std::string& text) = 0;
    // The pet's egg is unhatched again and the pet's data and window go.
    virtual void ReturnPetToEgg() = 0;
    // The companion's AI (0 homunculus, 1 mercenary) gets an AI message
    // record when its AI runs.
    virtual void SendCompanionAiMessage(int companion, const int32_t record[6]) = 0;

    // --- Replay recording (mode message 271) ---
    virtual int ServerType() = 0;
    // The window manager's proposed name of a new replay file.
    virtual std::string ProposeReplayFileName() = 0;
    // A snapshot chunk of the session, the world, the windows or the game
    // mode, as the recorder stores it.
    virtual std::vector<uint8_t> ReplaySnapshot(int chunk) = 0;
    // Restores a chunk of a played replay (its owner reads it).
    virtual void RestoreReplayChunk(int chunk, const std::vector<uint8_t>& bytes) = 0;
    virtual std::string CurrentFolder() = 0;
};

} // namespace game
