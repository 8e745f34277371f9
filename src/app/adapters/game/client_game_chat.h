#pragma once
// What the game mode's chat asks of the client: the window manager's
// stored line and chat windows, the keyboard's modifier state, the
// language, the guild, the desktop's browser, the file layer, the data
// scripts' help texts and the sound manager's volumes.
#include "game/game_chat_neighbours.h"

class UIWindowMgr;

class ClientGameChat final : public game::IGameChat {
public:
    explicit ClientGameChat(UIWindowMgr& mgr) : m_mgr(mgr) {}

    std::string GetChatMsg() override;
    void SetChatMsg(const std::string& text) override;
    void ClearChatMsg() override;
    void ChatUiMessage(int message, const std::string& text, uint32_t colour, int displayType) override;
    bool IsInChatRoom() override;
    void InvalidateChatInput() override;
    int ChatMode() override;
    bool IsCtrlHeld() override;
    bool IsAltHeld() override;
    std::string FontEscape() override;
    int32_t GuildId() override;
    bool OpenWebAddress(const std::string& address) override;
    std::optional<std::vector<uint8_t>> ReadDataFile(const std::string& name) override;
    std::vector<std::string> HelpLines() override;
    void SetEffectVolume(int volume) override;
    void SetMusicVolume(int volume) override;
    // --- the remaining chat commands ---
    bool IsFrameSkipOn() override;
    void SetFrameSkip(bool on) override;
    int32_t* ButtonSoundOnlySwitch() override;
    // --- end of the remaining chat commands ---

private:
    UIWindowMgr& m_mgr;
};

