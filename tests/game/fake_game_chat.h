#pragma once
// The game mode's chat neighbour for tests: the stored line, every UI
// message with its text, colour and display type, the modifiers, the guild
// and the files it is given.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/game_chat_neighbours.h"

namespace gametest {

struct ChatUi {
    int message;
    std::string text;
    uint32_t colour;
    int displayType;
    bool operator==(const ChatUi&) const = default;
};

class FakeGameChat final : public game::IGameChat {
public:
    std::string GetChatMsg() override { return stored; }
    void SetChatMsg(const std::string& text) override { stored = text; }
    void ClearChatMsg() override { stored.clear(); }
    void ChatUiMessage(int message, const std::string& text, uint32_t colour, int displayType) override {
        ui.push_back({message, text, colour, displayType});
    }
    bool IsInChatRoom() override { return inChatRoom; }
    void InvalidateChatInput() override { ++invalidated; }
    bool IsCtrlHeld() override { return ctrl; }
    bool IsAltHeld() override { return alt; }
    std::string FontEscape() override { return fontEscape; }
    int32_t GuildId() override { return guildId; }
    int ChatMode() override { return chatMode; }
    bool OpenWebAddress(const std::string& address) override {
        opened.push_back(address);
        return true;
    }
    std::optional<std::vector<uint8_t>> ReadDataFile(const std::string& name) override {
        const auto at = files.find(name);
        if (at == files.end()) return std::nullopt;
        return at->second;
    }
    std::vector<std::string> HelpLines() override { return helpLines; }
    void SetEffectVolume(int volume) override { effectVolume = volume; }
    void SetMusicVolume(int volume) override { musicVolume = volume; }
    // --- the remaining chat commands ---
    bool IsFrameSkipOn() override { return frameSkip; }
    void SetFrameSkip(bool on) override { frameSkip = on; }
    int32_t* ButtonSoundOnlySwitch() override { return hasSound ? &buttonSoundOnly : nullptr; }
    bool frameSkip = true, hasSound = true;
    int32_t buttonSoundOnly = 0;
    // --- end of the remaining chat commands ---

    // Every UI message as "message text colour type" ("shown" for 3).
    std::vector<std::string> Messages() const {
        std::vector<std::string> out;
        for (const ChatUi& m : ui)
            out.push_back(m.message == 3 ? "shown"
                                         : std::to_string(m.message) + " " + m.text + " " + std::to_string(m.colour) +
                                               " " + std::to_string(m.displayType));
        return out;
    }
    // The chat lines (UI message 1) only, as texts.
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        for (const ChatUi& m : ui)
            if (m.message == 1) lines.push_back(m.text);
        return lines;
    }

    std::string stored, fontEscape;
    std::vector<ChatUi> ui;
    bool inChatRoom = false, ctrl = false, alt = false;
    int invalidated = 0;
    int32_t guildId = 0;
    int chatMode = 0;
    std::vector<std::string> opened, helpLines;
    std::map<std::string, std::vector<uint8_t>> files;
    int effectVolume = -1, musicVolume = -1;
};

} // namespace gametest
