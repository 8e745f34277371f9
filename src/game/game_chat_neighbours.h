#pragma once
// What the game mode's chat asks of the client: the window manager's stored
// chat line and its chat windows, the keyboard's modifiers, the language's
// font escape, the guild, the browser, the data files and the help texts of
// the data scripts. The client implements it over the real subsystems
// (src/app/adapters/game/client_game_chat.h); tests record.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace game {

class IGameChat {
public:
    virtual ~IGameChat() = default;

    // --- The stored chat line (the window manager keeps it) ---
    virtual std::string GetChatMsg() = 0;
    virtual void SetChatMsg(const std::string& text) = 0;
    virtual void ClearChatMsg() = 0;

    // --- The chat windows ---
    // UI message 1 (a line), 5 (a chat-room line) or 19 (an announcement's
    // second form) with the text, colour 0x00BBGGRR and display type.
    virtual void ChatUiMessage(int message, const std::string& text, uint32_t colour, int displayType) = 0;
    // The player sits in a chat room (the room window is open).
    virtual bool IsInChatRoom() = 0;
    // The chat-input window is redrawn.
    virtual void InvalidateChatInput() = 0;
    // The chat mode chosen in the chat window: 0 normal, 1 party, 2 guild,
    // 3 clan; a plain line is sent by it.
    virtual int ChatMode() = 0;

    // --- The keyboard ---
    virtual bool IsCtrlHeld() = 0;
    virtual bool IsAltHeld() = 0;

    // --- The player ---
    // The language tag of the keyboard's language: "|" and two hex digits of
    // its character set in font-escape mode, else empty.
    virtual std::string FontEscape() = 0;
    // The player's guild id (0 without a guild).
    virtual int32_t GuildId() = 0;

    // --- Outside the client ---
    // Opens an http or https address in the desktop's browser; false when
    // refused or failed.
    virtual bool OpenWebAddress(const std::string& address) = 0;
    // A data file read whole through the file layer; none when it cannot be
    // opened.
    virtual std::optional<std::vector<uint8_t>> ReadDataFile(const std::string& name) = 0;
    // The help lines of the data scripts ("HelpMsgStr" through
    // "GetTableSizeForC" and "getHelpMsg"); empty when the calls fail.
    virtual std::vector<std::string> HelpLines() = 0;
    // The sound-effect (2D and 3D) and the music volume, held within 0..127.
    virtual void SetEffectVolume(int volume) = 0;
    virtual void SetMusicVolume(int volume) = 0;

    // --- the remaining chat commands ---
    // The frame timer's fixed-step switch ("/skip"): while on, a frame runs
    // every step that is due and draws once.
    virtual bool IsFrameSkipOn() = 0;
    virtual void SetFrameSkip(bool on) = 0;
    // The sound manager's button-sound-only word ("/tingonly"; "/sound"
    // clears it when it turns the effects on); null without sound.
    virtual int32_t* ButtonSoundOnlySwitch() = 0;
    // --- end of the remaining chat commands ---
};

} // namespace game
