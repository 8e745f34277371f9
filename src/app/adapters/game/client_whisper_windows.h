#pragma once
// The received whispers' window calls in the client: the chat window's
// whisper partners through the window manager. The separate whisper
// windows are not built yet: a whisper always goes to the chat window.
#include "game/whisper_windows.h"
#include "shell/stand_in.h"

class UIWindowMgr;

class ClientWhisperWindows final : public game::IWhisperWindows {
public:
    explicit ClientWhisperWindows(UIWindowMgr& mgr) : m_mgr(mgr) {}
    bool DeliverWhisperToWindow(const std::string& name, const std::string& line, uint32_t colour,
                                uint32_t partnerId) override;
    void AddWhisperSender(const std::string& name) override;

private:
    struct SeparateWindows final : StandIn {
        SeparateWindows() : StandIn("the separate whisper windows (whispers show in the chat window)") {}
        void Reach() const { Reached(); }
    };
    UIWindowMgr& m_mgr;
    SeparateWindows m_separateWindows;
};
