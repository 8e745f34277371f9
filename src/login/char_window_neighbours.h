#pragma once
// What the character select and creation windows ask of the client: the
// login mode's messages and answers, message boxes, texts, the connection,
// sounds, the remembered slot, the name filter, the figures' resources and
// robes, and the select window's context menu. The client implements it
// over the real subsystems (src/app/adapters/login/client_char_windows.*); tests record.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "login/char_figure_overlay.h"
#include "login/char_preview.h"

namespace login {

class ICharWindowNeighbours : public ICharRobeDrawer {
public:
    // The current mode's message and its answer (0 without a mode).
    virtual intptr_t SendModeMsg(int message, intptr_t a = 0, intptr_t b = 0) = 0;
    // A modal box with the login caption (280 x 120); the button id that
    // closed it. Kinds: 0 OK, 2 Yes/No.
    virtual int ErrorMsg(const std::string& text, int kind) = 0;
    virtual bool IsModalBoxOpen() = 0;
    // The e-mail address box, run modally; 147 when it was confirmed.
    virtual int RunEmailAddressBox() = 0;
    virtual std::string MsgStr(int id) = 0;
    virtual int ServiceType() = 0;
    virtual void SendPacket(const std::vector<uint8_t>& packet) = 0;
    virtual void PlayButtonSound() = 0;
    // The slot remembered under the program key ("CURSLOT").
    virtual std::optional<uint32_t> ReadCurrentSlot() = 0;
    virtual void WriteCurrentSlot(uint32_t slot) = 0;
    // The name holds no word of the word filter.
    virtual bool IsNameClean(const std::string& name) = 0;
    // The configured word no character name may hold, in any case.
    virtual std::string ReservedNameWord() = 0;
    virtual ICharFigureSource& Figures() = 0;
    // The session's job-look check: no body sprite for the job and sex.
    virtual bool IsJobLookMissing(int job, int sex) = 0;
    virtual uint32_t NowMs() = 0;
    // Seconds since 1970 (deletion times are given so).
    virtual int64_t UnixTime() = 0;
    // The select window's context menu: a first entry replaces the old menu.
    virtual void AddSelectMenuEntry(int key, const std::string& text, bool first) = 0;
    virtual void CloseSelectMenu() = 0;
    virtual bool IsSelectMenuOpen() = 0;
    // The mouse button state of this frame (3: pressed elsewhere).
    virtual int MouseButtonState() = 0;
};

// Registers the constructors of windows 4 (creation), 5 (select), 127
// (unified choice) and 128 (rename) with the
// window manager; they reach the client through `neighbours`.
void RegisterCharWindows(ICharWindowNeighbours& neighbours);
void UnregisterCharWindows();

} // namespace login
