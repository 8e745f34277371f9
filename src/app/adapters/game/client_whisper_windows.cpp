/*
 * Passes received whispers to the window manager, which takes C strings and a signed colour; the
 * cast keeps the colour's 32 bits.
 */
#include "app/adapters/game/client_whisper_windows.h"

#include "ui/manager/ui_window_mgr.h"

bool ClientWhisperWindows::DeliverWhisperToWindow(const std::string& name, const std::string& line, uint32_t colour,
                                                  uint32_t partnerId) {
    return m_mgr.ReceiveWhisper(name.c_str(), line.c_str(), int(colour), partnerId);
}

void ClientWhisperWindows::AddWhisperSender(const std::string& name) { m_mgr.AddWhisperName(name.c_str()); }
