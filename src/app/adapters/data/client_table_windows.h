#pragma once
// The window manager's guild, clan and chat windows as the data tables see
// them: the guild and clan windows that are open hear the refreshes, and a
// table's chat line reaches the chat window as UI message 1 (the manager's
// own operations).
#include "data/tables/table_neighbours.h"
#include "shell/ui_messages.h"
#include "ui/manager/ui_window_mgr.h"

class ClientTableWindows final : public ITableWindows {
public:
    void RefreshGuildWindows() override { g_windowMgr.RefreshGuildWindows(); }
    void RefreshClanWindow() override { g_windowMgr.RefreshClanWindow(); }
    void AddChatLine(const std::string& text, uint32_t colour, int chatType) override {
        g_windowMgr.DispatchUiMessage(ui_msg::kChatLine, reinterpret_cast<intptr_t>(text.c_str()), colour, chatType);
    }
};
