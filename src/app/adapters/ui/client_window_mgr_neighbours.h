#pragma once
// The window manager's neighbours in the client: the session's Lua bridge
// and options, the map properties, the replay player, the current mode and
// the sound effects.
#include "ui/manager/window_mgr_neighbours.h"

class ClientWindowMgrNeighbours final : public IWindowMgrNeighbours,
                                        public IWindowMgrInputNeighbours,
                                        public IWindowMgrSessionNeighbours,
                                        public IWindowMgrSounds {
public:
    bool GetWindowInfo(int windowId, int* width, int* height, int* x, int* y) override;
    int32_t CurrentMapProperty(int32_t key) override;
    bool IsReplayPlaying() override;
    int ServiceType() override;
    int GetOptionValue(const char* name, int defaultValue) override;
    void SetStoreSearchOpen(bool open) override;
    void SendModeMsg(int message, intptr_t a) override;

    // --- Input: the client's mouse, held keys, hot-key script and connection ---
    WindowMgrMouseState ReadMouse() override;
    bool IsKeyHeld(int vk) override;
    int GetBehaviorOfHotKey(int key, int modifier) override;
    bool SendPacket(uint8_t* packet, int length) override;
    uint32_t AccountId() override;
    bool HasGameMode() override;
    bool HasCurrentMode() override;
    bool IsQuitting() override;
    void Disconnect() override;
    // --- end of input ---

    // --- Session: the player's companions, groups, chat macros and display settings ---
    bool HasCompanion(Companion which) override;
    bool IsGuildMember() override;
    bool IsClanMember() override;
    bool PartyHasMembers() override;
    int ChatTarget() override;
    std::string ChatMacro(int index) override;
    bool IsEmotionMessage(const std::string& text) override;
    int ParseChatCommand(const std::string& line, int& id, std::string (&args)[3]) override;
    void ToggleDisplaySwitch() override;
    void ClearCompanionCommand(Companion which) override;
    bool WantsDetailLevelWindow() override;
    std::string PlayerName() override;
    void SetBookingStatusOpen(bool open) override;
    // Whispers: the session's whisper options, friend list and guild.
    WhisperOptions GetWhisperOptions() override;
    bool IsInFriendList(const std::string& name) override;
    bool IsGuildMemberName(const std::string& name) override;
    bool IsFriendLookAlike(const std::string& name) override;
    bool IsGuildMemberLookAlike(const std::string& name) override;
    std::string GetIdCodeText(uint32_t number) override;
    // --- end of session ---

    // --- Sounds: the resource manager and the sound manager ---
    bool HasResource(const char* name) override;
    void PlayWave(const char* name, float x, float y, float z, int maxDistance, int minDistance,
                  float volume) override;
    // --- end of sounds ---
};
