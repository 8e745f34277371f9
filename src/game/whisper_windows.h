#pragma once
// What the game mode's received whispers ask of the window manager: the
// separate whisper window of a partner, and the chat window's list of
// whisper partners offered for replies. The client implements it over the
// window manager (src/app/adapters/game/client_whisper_windows.h); tests record.
#include <cstdint>
#include <string>

namespace game {

class IWhisperWindows {
public:
    virtual ~IWhisperWindows() = default;
    // The line in the open whisper window of `name` (colour 0x00BBGGRR,
    // the partner's character id or 0); false when no such window showed it.
    virtual bool DeliverWhisperToWindow(const std::string& name, const std::string& line, uint32_t colour,
                                        uint32_t partnerId) = 0;
    // The name joins the whisper partners the chat window offers.
    virtual void AddWhisperSender(const std::string& name) = 0;
};

} // namespace game
