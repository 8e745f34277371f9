#pragma once
// The window manager's guild, clan and chat windows as the data tables see
// them: the guild and clan windows that are open hear the refreshes (the
// manager's own operations). Stands for the chat line until the chat windows
// are built: chat lines are dropped, and the first one says so once.
#include "data/tables/table_neighbours.h"
#include "shell/stand_in.h"
#include "ui/manager/ui_window_mgr.h"

class TableWindowsPlaceholder final : public ITableWindows, public StandIn {
public:
    TableWindowsPlaceholder() : StandIn("the chat windows' lines from the data tables") {}
    void RefreshGuildWindows() override { g_windowMgr.RefreshGuildWindows(); }
    void RefreshClanWindow() override { g_windowMgr.RefreshClanWindow(); }
    void AddChatLine(const std::string&, uint32_t, int) override { Reached(); }
};
