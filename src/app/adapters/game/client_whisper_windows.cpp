#include "app/adapters/game/client_whisper_windows.h"

#include "ui/manager/ui_window_mgr.h"

bool ClientWhisperWindows::DeliverWhisperToWindow(const std::string&, const std::string&, uint32_t, uint32_t) {
    m_separateWindows.Reach();
    return false;  // not shown
}

void ClientWhisperWindows::AddWhisperSender(const std::string& name) { m_mgr.AddWhisperName(name.c_str()); }
