#pragma once
// Stands for the window manager's guild, clan and chat windows as the data
// tables see them: none exist, so refreshes and chat lines are dropped, and
// the first one says so once.
#include "data/tables/table_neighbours.h"
#include "shell/stand_in.h"

class TableWindowsPlaceholder final : public ITableWindows, public StandIn {
public:
    TableWindowsPlaceholder() : StandIn("the guild, clan and chat windows") {}
    void RefreshGuildWindows() override { Reached(); }
    void RefreshClanWindow() override { Reached(); }
    void AddChatLine(const std::string&, uint32_t, int) override { Reached(); }
};
