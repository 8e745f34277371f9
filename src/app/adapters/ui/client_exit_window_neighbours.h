#pragma once
// The quit, restart, rebirth and escape windows' neighbours in the client:
// the running game mode's player-dead flag and revive-item check, and the
// window manager's yes/no box.
#include "windows/hud/exit_window_neighbours.h"

class ClientExitWindowNeighbours final : public IExitWindowNeighbours {
public:
    bool IsPlayerDead() override;
    bool HasReviveItem() override;
    int AskYesNo(const char* text, const char* caption, int width, int height) override;
};
