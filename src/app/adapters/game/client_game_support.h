#pragma once
// The game mode's entry, exit, actor-menu and replay services in the
// client: the path and route finders, the tips of the day, the settings
// store, the player's gauge, the music switch and the window manager.
#include "game/game_support.h"
#include "shell/pending_routes.h"

class UIWindowMgr;

class ClientGameSupport final : public game::IGameSupport {
public:
    explicit ClientGameSupport(UIWindowMgr& mgr) : m_mgr(mgr) {}

    void SetUpPathFinding(CWorld& world) override;
    bool HasTipsToShow() override;
    void SaveShortcutsAndUseLevels() override;
    void ClearGuildInfo() override;
    UIWindow* CreatePlayerGauge(int x, int y) override;
    void DeleteWindow(UIWindow* window) override;
    bool IsMusicOn() override;
    void PlayDefaultMusic() override;
    void StopMusic() override;
    void PlayServerMusic(const std::string& file, int loops) override;
    // PLACEHOLDER: the player's actor keeps no vending state yet.
    bool IsPlayerVending() override { return false; }
    // The name request goes out through the window manager (0x89B).
    void SendNameRequest(const std::string& name) override;
    // PLACEHOLDER: the window manager's friend requests are not built; the
    // requests are counted.
    void SendFriendRequest(const std::string&) override { ++m_friendRequests; }
    std::string IdCodeText(int32_t id) override;
    void StartWhisperTo(const std::string& name, const std::string& mark, const std::string& idCode) override;
    bool IsFriend(const std::string& name) override;
    bool IsGuildMember(const std::string& name) override;
    bool IsYellowAccount(int32_t accountId) override;
    bool IsAdminAccount(int32_t accountId) override;
    // The number window on top: `command1` with `value1` (the mode message it
    // posts), the prompt text, then `command2` with `value2` (the number).
    void OpenCommandWindow(int command1, int value1, int textId, int command2, int value2) override;
    void CopyToClipboard(const std::string& text) override;
    // The egg shows in the inventory again and the session has no pet.
    void ReturnPetToEgg() override;
    // The record goes to the script of the homunculus (0) or the mercenary
    // (1) while the game mode runs; nothing without a script.
    void SendCompanionAiMessage(int companion, const int32_t record[6]) override;
    int ServerType() override;
    // "Replay\<local date>_<time>.qrf".
    std::string ProposeReplayFileName() override;
    // The entry queue's chunk 12 and the window manager's chunks 18
    // (windows), 19 (its own state) and 20 (reserved).
    std::vector<uint8_t> ReplaySnapshot(int chunk) override;
    void RestoreReplayChunk(int chunk, const std::vector<uint8_t>& bytes) override;
    std::string CurrentFolder() override;

    int m_friendRequests = 0, m_petReturns = 0;

private:
    UIWindowMgr& m_mgr;
    PendingRoutes m_pendingChunks{"replay chunk", PendingRoutes::Format::Decimal,
                                  {5}};
};
