#pragma once
// The received whispers' window calls in the client, through the window
// manager: a partner's line goes to the partner's whisper window (opened
// first when the whisper options allow), and the chat window's whisper
// partners.
#include "game/whisper_windows.h"

class UIWindowMgr;

class ClientWhisperWindows final : public game::IWhisperWindows {
public:
    explicit ClientWhisperWindows(UIWindowMgr& mgr) : m_mgr(mgr) {}
    bool DeliverWhisperToWindow(const std::string& name, const std::string& line, uint32_t colour,
                                uint32_t partnerId) override;
    void AddWhisperSender(const std::string& name) override;

private:
    UIWindowMgr& m_mgr;
};
